// System parameters with side effects.  Each listener watches its system
// parameter(s) on the system notifier and acts on the next flush after a
// change, never inside the write itself.  CSysPrmListeners holds them all for
// the life of the HMI task.
#pragma once

#include <cstdint>
#include <memory>

#include "console/params/system/NetPrmListeners.h"
#include "console/params/system/MacAdrs.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/panel/recorder/CorvanPrm.h"
#include "console/params/id/PrmNames.h"
#include "console/data/pmm/QuilloEngMonPrmManager.h"
#include "console/params/target/TargetCh.h"

// Listeners whose parameter drives console hardware: watched, no effect here.
class CSysPrmPassive : public CPrmListenerSys {
public:
    explicit CSysPrmPassive(PrmId id) { InitPrm(id); }
    void OnChange() override {}
};

class CSysPrmLedIntensity : public CSysPrmPassive {
public:
    CSysPrmLedIntensity() : CSysPrmPassive(SysPrmId(kSysPrmLedIntensity)) {}
};
// The new value is read; nothing else.
class CSysPrmLcdIntensity : public CSysPrmPassive {
public:
    CSysPrmLcdIntensity() : CSysPrmPassive(SysPrmId(kSysPrmLcdIntensity)) {}
};
class CSysPrmLcdContrast : public CSysPrmPassive {
public:
    CSysPrmLcdContrast() : CSysPrmPassive(SysPrmId(kSysPrmLcdContrast)) {}
};
class CSysPrmSamplingRate : public CSysPrmPassive {
public:
    CSysPrmSamplingRate() : CSysPrmPassive(SysPrmId(kSysPrmSamplingRate)) {}
};
class CSysPrmVeskUIMode : public CSysPrmPassive {
public:
    CSysPrmVeskUIMode() : CSysPrmPassive(SysPrmId(kSysPrmVeskUIMode)) {}
};
class CSysPrmMidiOutThru : public CSysPrmPassive {
public:
    CSysPrmMidiOutThru() : CSysPrmPassive(SysPrmId(kSysPrmMidiOutThru)) {}
};
class CSysPrmSciBaudRate : public CSysPrmPassive {
public:
    CSysPrmSciBaudRate() : CSysPrmPassive(SysPrmId(kSysPrmSciBaudRate)) {}
};
class CSysPrmRecorderPlayMode : public CSysPrmPassive {
public:
    CSysPrmRecorderPlayMode() : CSysPrmPassive(SysPrmId(kSysPrmRecorderPlayMode)) {}
};
class CSysPrmMuteAllOutButton : public CSysPrmPassive {
public:
    CSysPrmMuteAllOutButton() : CSysPrmPassive(SysPrmId(kSysPrmAllOutputsMute)) {}
};
class CSysPrmQuilloMonitorSw : public CSysPrmPassive {
public:
    CSysPrmQuilloMonitorSw() : CSysPrmPassive(SysPrmId(kSysPrmQuilloMonitorSw)) {}
};
class CSysPrmQuilloMonitorAtt : public CSysPrmPassive {
public:
    CSysPrmQuilloMonitorAtt() : CSysPrmPassive(SysPrmId(kSysPrmQuilloMonitorAtt)) {}
};

// Remote transmit switch of a port (0 MIDI, 1 USB) and kind (1 control
// change, 2 System Exclusive): parameter 26, copy port, element kind.
class CSysPrmRemoteTxSw : public CPrmListenerSys {
public:
    CSysPrmRemoteTxSw(int port, int kind);
    void OnChange() override;

protected:
    int mPort;
    int mKind;
};
class CSysPrmRemoteTxSwMidiCC : public CSysPrmRemoteTxSw {
public:
    CSysPrmRemoteTxSwMidiCC() : CSysPrmRemoteTxSw(0, 1) {}
};
// Off: recorder unit 0 is marked disconnected.
class CSysPrmRemoteTxSwMidiSysEx : public CSysPrmRemoteTxSw {
public:
    CSysPrmRemoteTxSwMidiSysEx() : CSysPrmRemoteTxSw(0, 2) {}
    void OnChange() override;
};
class CSysPrmRemoteTxSwUsbfCC : public CSysPrmRemoteTxSw {
public:
    CSysPrmRemoteTxSwUsbfCC() : CSysPrmRemoteTxSw(1, 1) {}
};
class CSysPrmRemoteTxSwUsbfSysEx : public CSysPrmRemoteTxSw {
public:
    CSysPrmRemoteTxSwUsbfSysEx() : CSysPrmRemoteTxSw(1, 2) {}
};
// Receive switch 27[0].2; off: recorder unit 0 is marked disconnected.
class CSysPrmRemoteRxSwMidiSysEx : public CPrmListenerSys {
public:
    CSysPrmRemoteRxSwMidiSysEx();
    void OnChange() override;
};

// Parameter 57: -1 none, 0..7 AUX 1..8, 8..11 MATRIX 1..4, 12.
class CSysPrmSendsOnFader : public CPrmListenerSys {
public:
    CSysPrmSendsOnFader();
    void OnChange() override;
};

// Parameter 58: releasing the MAIN C fader stores the reference levels.
class CSysPrmMainCFaderTouched : public CPrmListenerSys {
public:
    CSysPrmMainCFaderTouched();
    void OnChange() override;
};

// Engineer's monitor: parameter 63 (unit number, -1 none, -2 clear) and its
// MAC address in parameter 51.0..51.5, kept in step with the personal mixers
// of snake port 1 while offline.  It hears of the snake network's unit lists
// as a snake-status listener.
class CSysPrmEngMonDevID : public CPrmListenerSys, public CUIVeskStatusListener {
public:
    CSysPrmEngMonDevID();
    void OnChange() override;
    void OnSubChange(CPrmListener* sub) override;
    // The unit list of snake port `port` changed; only port 1's counts.
    void OnVeskUnitChanged(int port) override;
    CQuilloEngMonPrmManager* GetMirror() const { return mMirror.get(); }

private:
    void SetMac(const uint8_t mac[6]);

    CPrmListenerSys mMac[6];
    // The offline mirroring of the selected unit into the monitor unit.
    std::unique_ptr<CQuilloEngMonPrmManager> mMirror;
};

// Recorder unit status: parameter 82 element i follows the status value of
// recorder unit i; a transport change updates the unit's transport.  Its
// members watch recorder parameters 0x02000007 and 0x09000016 of units 0..3
// (unit number in bits 28-31).
class CSysPrmMidiTransport : public CPrmListenerSys {
public:
    static constexpr PrmId kRecorderStatusPrm = 0x02000007;
    static constexpr PrmId kRecorderTransportPrm = 0x09000016;

    CSysPrmMidiTransport();
    void OnChange() override {}
    void OnSubChange(CPrmListener* sub) override;
    // The member on recorder parameter 0x02000007 of unit changed to value.
    void OnRecorderStatus(int unit, int value);
    // The member on recorder parameter 0x09000016 of unit changed.
    void OnRecorderTransport(int unit);
    // 3, 2, 2, 1, 0 for status 0..4; -1 for any other value.
    static int StatusToSysValue(int status);

private:
    CPrmListenerCorvan mStatus[4];
    CPrmListenerCorvan mTransport[4];
};

// LED blackout: parameter 64 with members 49 and 50.0..50.3.
class CSysPrmLedBlackout : public CPrmListenerSys {
public:
    CSysPrmLedBlackout();
    void OnChange() override;
    void OnSubChange(CPrmListener* sub) override;

private:
    CPrmListenerSys mPrm49;
    CPrmListenerSys mPrm50[4];
};

// Recorder control target: parameter 46 with member 45.
class CSysPrmRecCtrlTarg : public CPrmListenerSys {
public:
    CSysPrmRecCtrlTarg();
    void OnChange() override;

private:
    CPrmListenerSys mPrm45;
};

// Members 2, 3, 78, 79; no effect.
class CSysPrmNotifyMixFxTask : public CPrmListenerSys {
public:
    CSysPrmNotifyMixFxTask();
    void OnSubChange(CPrmListener*) override {}

private:
    CPrmListenerSys mMembers[4];
};

// Use transport 0: the UI transport refreshes; otherwise the transport of that kind.
void RefreshRecorderTransport(int useTransport, int kind);

// Every system-parameter listener, then the network listeners, in
// construction order (destroyed in reverse).
class CSysPrmListeners {
public:
    CSysPrmListeners() = default;
    CSysPrmListeners(const CSysPrmListeners&) = delete;
    CSysPrmListeners& operator=(const CSysPrmListeners&) = delete;

    CSysPrmLedIntensity mLedIntensity;
    CSysPrmLcdIntensity mLcdIntensity;
    CSysPrmLcdContrast mLcdContrast;
    CSysPrmSamplingRate mSamplingRate;
    CSysPrmVeskUIMode mVeskUIMode;
    CSysPrmMidiOutThru mMidiOutThru;
    CSysPrmSciBaudRate mSciBaudRate;
    CSysPrmRecorderPlayMode mRecorderPlayMode;
    CSysPrmMuteAllOutButton mMuteAllOutButton;
    CSysPrmRemoteTxSwMidiCC mRemoteTxSwMidiCC;
    CSysPrmRemoteTxSwMidiSysEx mRemoteTxSwMidiSysEx;
    CSysPrmRemoteTxSwUsbfCC mRemoteTxSwUsbfCC;
    CSysPrmRemoteTxSwUsbfSysEx mRemoteTxSwUsbfSysEx;
    CSysPrmRemoteRxSwMidiSysEx mRemoteRxSwMidiSysEx;
    CSysPrmSendsOnFader mSendsOnFader;
    CSysPrmMainCFaderTouched mMainCFaderTouched;
    CSysPrmQuilloMonitorSw mQuilloMonitorSw;
    CSysPrmQuilloMonitorAtt mQuilloMonitorAtt;
    CSysPrmEngMonDevID mEngMonDevID;
    CSysPrmMidiTransport mMidiTransport;
    CSysPrmLedBlackout mLedBlackout;
    CSysPrmRecCtrlTarg mRecCtrlTarg;
    CSysPrmNotifyMixFxTask mNotifyMixFxTask;
    // The network settings, on the network notifier.
    CNetPrmDevID mNetDevID;
    CNetPrmWLan mNetWLan;
    CNetPrmLan mNetLan;
};
