// TALKBACK / OSCILLATOR: the talkback microphone's input and preamp, the
// talkback level, the oscillator (on, type, sine frequency, level and the
// PPM test keys), the fourteen destinations that talkback and oscillator
// share, and the meters of the signal, of each destination and of the
// monitor.  The TALKBACK/OSC key (0x10B) opens the screen and closes it
// again; LED 11 is lit while it is shown.  Main thread only.
#pragma once

#include <cstdint>

#include "console/hmi/script/HMIScript.h"
#include "console/kit/ScreenKeyCodes.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"

inline constexpr int kTbOscLed = 11;
inline constexpr const char* kTbOscTitle = "TALKBACK /\r OSCILLATOR";

// The oscillator's signal types (0x06000001).
enum TbOscType : int { kOscTypeSine = 0, kOscTypeWhiteNoise = 1, kOscTypePinkNoise = 2 };
// The dBFS of PPM marks 0..7.
inline constexpr int8_t kOscPpmMarkDbfs[8] = {-45, -30, -26, -22, -18, -14, -10, -6};
// The NORDIC test level (0.1 dB).
inline constexpr int kOscNordicTestLevel = -180;
// The meter modes of kSysPrmMeterKind the test keys follow.
enum TbOscMeterMode : int { kTbOscMeterDbfs = 0, kTbOscMeterBbc = 1, kTbOscMeterNordic = 2 };

// A destination's meter with a tag above it: the destination's number
// ("1".."8", "L"/"R") on the channel's colour.  Script: position, int16
// meter slot, the channel's kind and index (one byte each).
class CLCDPaneTbOscLvMeter : public CLCDPaneLvMeterVSF {
public:
    CLCDPaneTbOscLvMeter(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    const CTargetCh& GetTarget() const { return mTarget; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int index, int kind, int channel)
    {
        CLCDPaneLvMeter::WriteScript(w, position, index);
        w.U8(static_cast<uint8_t>(kind)).U8(static_cast<uint8_t>(channel));
    }

private:
    CTargetCh mTarget;
};

// SINE FREQ: built only while the oscillator makes a sine wave.  Script: the
// block's fields (the child script given, no draw script).
class CLCDPanePrmBlkOscFreq : public CLCDPanePrmBlk, public CPrmListener {
public:
    CLCDPanePrmBlkOscFreq(CDataStream& stream, CHMIPane* parent);
    int GetBlockState() const override;
    void OnChange() override { UpdateBlock(); }
};

// A PPM test key: its caption ("PPM 6") only in the BBC PPM meter mode,
// where a press sets the oscillator level to PPM mark n (the entry's user
// value) and answers true; blank and inert in the other modes.  The face
// follows the meter mode.  Script: as the plain key (no action).
class CLCDFKeyOscBBCPPMCmdr : public CLCDFKeyCmdr, public CPrmListenerSys {
public:
    explicit CLCDFKeyOscBBCPPMCmdr(CDataStream& stream);
    const char* GetLabel() const override;
    bool Execute() override;
    void OnChange() override { NotifyKeyListeners(); }

protected:
    int MeterMode() const;
    static bool SetOscLevel(int level);
};

// The same, in the NORDIC mode the -18 dBFS test key ("TEST" over
// "(-18dBFS)").
class CLCDFKeyOscBBCPPMCmdr1 : public CLCDFKeyOscBBCPPMCmdr {
public:
    using CLCDFKeyOscBBCPPMCmdr::CLCDFKeyOscBBCPPMCmdr;
    const char* GetLabel() const override;
    bool Execute() override;
};

// The row of the fourteen destination meters (AUX 1-8, MATRIX 1-4, MAIN L
// and R) at y 40 of the pane it is added to; MONITOR shows it too.
void AddTbOscMeterRow(CHMIScriptBuilder& b);
// The screen's frame and back colour, and the meter band's group labels,
// rules and marks (MONITOR's background starts the same).
void DrawTbOscBackground(CHMIGraphPort& port);

const CHMIScript& TbOscScreenScript();

// The TALKBACK/OSC key and the screen's remembered cursor; made with the
// home screens' keys.
void CreateTbOscScreen();
void DestroyTbOscScreen();
