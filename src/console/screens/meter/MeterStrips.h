// The strips of the METER screen: a focusable small fader under the
// channel's number and one or two level meters.  A strip is the cursor of
// its channel (cursor id kind << 8 | index), so the screen can follow the
// selected channel both ways.  Kinds: a mono channel strip (CH, MTX, MAIN L,
// MAIN R, MAIN C), an AUX strip that follows the centre-bus setting, a DCA
// strip (no meter), and the stereo strips of the MAIN pair and the monitor
// level.  Main thread only.
#pragma once

#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/CenterBusChSwitcher.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

class CLCDPaneLvMeterVS;
class CLCDPaneMeterChNumber;

// The strips' geometry and colours.
inline constexpr int kMeterStripWidth = 19, kMeterStripHeight = 113;
inline constexpr int kMeterDcaStripHeight = 98;
inline constexpr int kMeterStereoStripWidth = 27;
inline constexpr int kMeterChNumberHeight = 14;
inline constexpr int kMeterStripPaneIdBase = 1000;            // a channel strip's pane id: index + 1000
inline constexpr int kMeterMainStripId = kTargetChMain << 8;  // the MAIN pair: MAIN L's cursor id
// The strips' level writes are locked by the channel rule with these section masks.
inline constexpr int kMeterStripInputMask = 7, kMeterStripOutputMask = 2;

// The channel lock of a strip: the strip's channel by the channel rule with
// the strips' section masks.
class CMeterStripLock : public CUICtrlLockTargetChSelf {
public:
    CMeterStripLock()
    {
        mInputMask = kMeterStripInputMask;
        mOutputMask = kMeterStripOutputMask;
    }
};

// A strip's cursor id: kind << 8 | index.
constexpr int MeterStripId(int kind, int index)
{
    return kind << 8 | index;
}

// The fader part of every strip: the 15 x 41 track with its knob, the focus
// frame and the sub-display's
// "FADER" value in dB.  The held control steps over the 128-position level
// table and resets to 0.0 dB (step 97), under the strip's channel lock.
class CLCDCrsMeterHolder : public CLCDPaneFaderVSS, public CLCDCursorFrame, public CLCDSubDispPrmDraw {
public:
    CLCDCrsMeterHolder(CDataStream& stream, CHMIPane* parent);

    void DrawTrack(CHMIGraphPort& port) override;
    void DrawTitle(CHMIGraphPort& port) override;

    CMeterStripLock& GetLock() { return mLock; }
    const CTargetCh& GetLockTarget() const { return mLock; }

    using CHMIPane::Draw;
    using CHMIPane::GetId;

protected:
    // The track and knob rectangles moved by `offset`; the pane resized.
    void PlaceFader(CHMIPoint offset, int width, int height);
    // The 19- or 27-pixel background of a strip below its number.
    void DrawStripBackground(CHMIGraphPort& port, int width, int height);

    CMeterStripLock mLock;
};

// A mono strip: its own target (the strip's channel, read from the script),
// the fader on the channel's level (parameter 8), one meter and the number.
class CLCDCrsMeterHolderCh : public CLCDCrsMeterHolder, public CTargetChServer {
public:
    // Script: position, the control (a CUICtrlPrm on 0), kind and index bytes.
    CLCDCrsMeterHolderCh(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void DrawTitle(CHMIGraphPort& port) override;
    void OnTargetChanged() override;

    CLCDPaneLvMeterVS* GetMeter() const { return mMeter; }
    CLCDPaneMeterChNumber* GetChNumber() const { return mChNumber; }

    using CHMIPane::Draw;
    using CHMIPane::GetId;
    using CTargetChServer::GetPrmId;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int kind, int index);

protected:
    // Reads the fader and the channel; selects it.
    void ReadChannel(CDataStream& stream);
    // The channel-number pane of the strip's channel.
    void CreateChNumber();

    CLCDPaneLvMeterVS* mMeter = nullptr;
    CLCDPaneMeterChNumber* mChNumber = nullptr;
};

// An AUX strip: its target follows the centre-bus setting for its AUX.
class CLCDCrsMeterHolderAux : public CLCDCrsMeterHolderCh {
public:
    CLCDCrsMeterHolderAux(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;

private:
    CUICenterBusChSwitcher mCenterBusSwitcher;
};

// A DCA strip: 19 x 98, the fader on the DCA's level (parameter 5), no meter.
class CLCDCrsMeterHolderDCA : public CLCDCrsMeterHolderCh {
public:
    CLCDCrsMeterHolderDCA(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
};

// A stereo strip (27 x 113) on the script's parameter with meters m and m + 1.
class CLCDCrsMeterHolderLR : public CLCDCrsMeterHolder {
public:
    // Script: position, the control, the first meter's index (int16).
    CLCDCrsMeterHolderLR(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void DrawTitle(CHMIGraphPort& port) override;

    CLCDPaneLvMeterVS* GetMeter(int side) const { return mMeters[side & 1]; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, PrmId prm, int firstMeter);

private:
    CLCDPaneLvMeterVS* mMeters[2] = {nullptr, nullptr};
};

// The MAIN pair: the lock's channel is MAIN L, the cursor id MAIN L's.
class CLCDCrsMeterHolderMain : public CLCDCrsMeterHolderLR {
public:
    CLCDCrsMeterHolderMain(CDataStream& stream, CHMIPane* parent);
};

// The monitor level: never focused by the cursor; the mouse drags it only
// on the consoles of model code 4.
class CLCDCrsMeterHolderMon : public CLCDCrsMeterHolderLR {
public:
    CLCDCrsMeterHolderMon(CDataStream& stream, CHMIPane* parent);
    bool OnMouseDown(int button, CHMIPoint point) override;
    void DrawTitle(CHMIGraphPort& port) override;
};

// A channel's number on the channel's colour (19 x 14); redrawn when the
// colour parameter changes.
class CLCDPaneMeterChNumber : public CHMIPane, public CTargetCh, public CPrmListener {
public:
    // Script: position, kind and index bytes.
    CLCDPaneMeterChNumber(CDataStream& stream, CHMIPane* parent);
    // Made by a strip: at (0, 0) of the strip, no channel yet.
    explicit CLCDPaneMeterChNumber(CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void OnTargetChanged() override;

    using CHMIPane::Draw;
    using CTargetCh::GetPrmId;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int kind, int index)
    {
        w.Point(position).U8(static_cast<uint8_t>(kind)).U8(static_cast<uint8_t>(index));
    }
};
