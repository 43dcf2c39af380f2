// The transports the panel's transport keys drive: the console's built-in
// song player (the UI transport) and one transport per route to a recorder
// unit (kind 0 MIDI, 2 snake port A, 3 snake port B; the kind is also the
// unit's number in the recorder memory).  A recorder transport writes its
// commands into the recorder memory, reads its state back from it, and runs
// a local time-code counter while playing or recording.  Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "host/core/Hook.h"
#include "console/runtime/ObjList.h"
#include "console/runtime/Periodical.h"
#include "console/runtime/RtmTask.h"
#include "console/hmi/subdisp/TransportCtrl.h"
#include "console/params/id/PrmId.h"

enum TransportState : int {
    kTransportStop = 0,
    kTransportPause = 1,
    kTransportPlay = 2,
    kTransportRecStandby = 3,
    kTransportRec = 4,
};

// Hours, minutes, seconds, frames.
struct STimeCode {
    int hours = 0, minutes = 0, seconds = 0, frames = 0;
    bool operator==(const STimeCode&) const = default;
};
// Packed: byte 0 hours, 1 minutes, 2 seconds, 3 frames, two BCD digits each
// (01:02:03:04 is 0x04030201).  Unpacking reads each nibble as a digit.
uint32_t PackTimeCode(const STimeCode& tc);
STimeCode UnpackTimeCode(uint32_t packed);
// Carries and borrows at `fps` frames per second; hours wrap at a day (the
// answer says whether they did).  With drop-frame counting frames 0 and 1
// are skipped at the start of every minute but every tenth.
bool NormaliseTimeCode(STimeCode& tc, int fps, bool dropFrame);

class CTransportCtrl;

// Told of a transport's new state and of a new song list.
class CTransportListener : public CObjLinker<CTransportListener> {
public:
    virtual ~CTransportListener() = default;
    virtual void OnTransportState(CTransportCtrl*) {}
    virtual void OnSongListChanged() {}
};

// The built-in song player: always stopped at 0.
class CUITransport : public CTransportCtrl {
public:
    int GetState() override { return kTransportStop; }
    int GetSeconds() override { return 0; }
    // The name of the current song of the recorder song list (its first).
    bool GetTitle(char* buffer, int length) override;
    int Refresh() override { return 0; }
    // Every listener hears of it.
    void NotifySongListChanged();
    CObjAnchor<CTransportListener>& GetListeners() { return mListeners; }

private:
    CObjAnchor<CTransportListener> mListeners;
};

// A received MIDI time code: hours, minutes, seconds, frames.
struct CMidiMTCRxData {
    uint8_t mBytes[4] = {};
    // 0 hours (5 bits: the frame-rate bits are dropped), 1 minutes and
    // 2 seconds (6 bits), 3 frames (5 bits), else 0.
    int Get(int index) const;
};

class CMidiTransport;

// Advances its transport's time code every 32 ms.
class CEmuTimeCodeCounter : public CHMIPeriodical {
public:
    explicit CEmuTimeCodeCounter(CMidiTransport* transport);
    void OnPeriodical() override;

private:
    CMidiTransport* mTransport;
};

// The millisecond clock of the time-code counters (RtmGetTickMs unless a
// test replaces it).
extern Hook<uint32_t (*)()> gTransportClock;

class CMidiTransport : public CTransportCtrl {
public:
    CMidiTransport();
    ~CMidiTransport() override;

    int GetState() override { return mState; }
    int GetSeconds() override;
    bool GetTitle(char*, int) override { return false; }
    int Refresh() override { return mState; }
    virtual int GetKind() const { return -1; }
    virtual void Command(int type);
    virtual void SetTimeCode(uint32_t packed);
    virtual void Step(uint32_t packed, int frames);
    // Runs a command record (code, value); answers the state for code 4 of
    // this class, else 0.
    virtual int Execute(int code, int value);
    // Posts Execute through the HMI task (it runs at once).
    int PostExecute(int code, int value);

    // The counter's step: takes over a received time code, then adds the
    // frames that passed since the last step while playing or recording.
    void AdvanceTimeCode();
    // A time code received from MIDI, taken over at the next step.
    void ReceiveTimeCode(const CMidiMTCRxData& data, uint32_t when);

    uint32_t GetTimeCode() const { return mTimeCode; }
    uint32_t GetLastAdvance() const { return mLastAdvance; }
    CObjAnchor<CTransportListener>& GetListeners() { return mListeners; }

protected:
    // The state setter: a new state is shown on the recorder sub-display
    // that shows this transport and told to every listener.
    void SetState(int state);
    // The frame-rate index 0..3 (24, 25, 30 drop frame, 30).
    virtual int GetFrameRateIndex();

    uint8_t mState = kTransportStop;
    uint32_t mTimeCode = 0;
    uint32_t mLastAdvance = 0;
    uint32_t mCreditUs = 0;  // time since the last frame counted, before mLastAdvance

private:
    int DoExecute(ViaTaskParam* param);

    uint8_t mReceived = 0;
    CMidiMTCRxData mRx;
    uint32_t mRxTime = 0;
    std::unique_ptr<CEmuTimeCodeCounter> mCounter;
    CObjAnchor<CTransportListener> mListeners;
};

// A recorder unit's position as the unit counts it.
struct SUnitTime {
    int64_t position = 0;  // units of the position scale since 00:00:00:00
    STimeCode tc;
    int64_t frames = 0;    // since 00:00:00:00
    int frameType = 0;     // 1 29.97 drop frame, 2 29.97, 3 25, 4 24, else 30
    int scale = 0;         // 0 1000, 1 2000, 2 918.75 units a second
};

class CCorvanTransport : public CMidiTransport {
public:
    explicit CCorvanTransport(int kind) : mKind(static_cast<uint8_t>(kind)) {}

    // The recorder model's name.
    bool GetTitle(char* buffer, int length) override;
    // The state from the unit's command and status item.
    int Refresh() override;
    int GetKind() const override { return mKind; }
    // Writes the unit's command item; the state follows through Refresh.
    void Command(int type) override;
    void Step(uint32_t packed, int frames) override;
    int Execute(int code, int value) override;

    // Unit times of this transport's unit.
    SUnitTime UnitTimeFromPosition(int64_t position);
    SUnitTime UnitTimeFromFrames(int64_t frames);
    SUnitTime UnitTimeFromTimeCode(STimeCode tc);
    SUnitTime SongStart();

protected:
    int GetFrameRateIndex() override;

private:
    PrmId UnitPrm(int block, int item) const;
    void FillFormat(SUnitTime& t);
    void LocateBack(int value);

    uint8_t mKind;
};

CUITransport& GetUITransport();
// Where the song player's title comes from: the recorder song list installs
// it at start-up (null: no song).
extern Hook<bool (*)(char*, int)> gUITransportTitle;
// The recorder transport of kind 0, 2 or 3; null for other kinds and
// outside CreateTransports .. DestroyTransports.
CCorvanTransport* GetTransportByKind(int kind);
// Start-up: the three recorder transports; shut-down in reverse.
void CreateTransports();
void DestroyTransports();
// Every transport by kind (kUITransportKind the song player's); start-up
// installs it in gTransportLookup for the sub-display.
CTransportCtrl* FindTransport(int kind);
