// One strip of the PREAMP EDIT popup: the preamp of one input port of the
// selected port bank (its +48V, PAD, gain dial and SENS box by the kind of
// unit at the port, and its level meter), headed by the port's number in the
// bank and the name of the input channel the port feeds.  The strip keeps its
// column; only the port it shows changes.  Its controls bind input-board
// parameters relative to the strip's port offset, and their locks follow
// the fed channel (the gain is refused on the talkback microphone's port).
#pragma once

#include <cstdint>

#include "console/hmi/pane/PrmListenerChName.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/params/notify/PrmListener.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UICtrlPrm.h"

// Input-board parameters of a port (block 1, index = port).
enum : int {
    kPaEditPrmUnit = 0,      // unit kind; bit 7 or 0: nothing connected
    kPaEditPrmGain1 = 1,     // unit kind 1: gain 0..55, pad, phantom power
    kPaEditPrmPad1 = 2,
    kPaEditPrmPhantom1 = 3,
    kPaEditPrmGain3 = 11,    // unit kind 3: gain 0..69, pad indication, phantom power
    kPaEditPrmPad3 = 12,
    kPaEditPrmPhantom3 = 13,
    kPaEditPrmSens5 = 17,    // unit kind 5: sensitivity 0..32
};
// The gain steps the pad takes off the shown gain.
inline constexpr int kPaEditPadSteps = 20;

// True when a unit-kind value means a unit is connected.
constexpr bool PaEditUnitConnected(int kind) { return kind != 0 && (kind & 0x80) == 0; }
// The offset that makes an input-board parameter number one of `port`.
constexpr int PaEditPortOffset(int port) { return 0x01000000 | (port & 0xFF) << 16; }
// The level meter of an input port: channel c of snake bank A 203 + c, of
// bank B 243 + c, of the console 283 + c; -1 for a port outside the banks.
int PaEditMeterOfPort(int port);

class CPBPanePreampChStrip : public CLCDPanePrmBlk, public CPrmListener {
public:
    static constexpr int kStripPaneId = 1001, kMeterPaneId = 1002;
    static constexpr int kWidth = 62, kHeight = 225, kBackColor = 67;

    // Column 0..9 of `holder`, at `origin` in it; shows no port.
    CPBPanePreampChStrip(int column, CHMIPoint origin, CHMIPane* holder);
    ~CPBPanePreampChStrip() override;

    // Shows `port` (-1: none): offset, block, fed channel, meter, header.
    void SetPort(int port);

    // Pane and block parts.
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return kBackColor; }
    const CHMIScript* GetChildScript() const override;
    // The children are built with this strip as the builder's current strip.
    void BuildChildren() override;
    // 0 without a port or unit, 1 unit kind 1, 2 kind 3, 3 kind 5, 4 any other.
    int GetBlockState() const override;

    // Listener part: hears every scene change and finds the fed channel.
    void AttachTo(CPrmNotifier* notifier) override;
    // The first input channel patched to the port; true when it changed.
    bool RefreshCache() override;
    void OnChange() override { CHMIPane::Invalidate(); }

    int GetColumn() const { return mColumn; }
    int GetPort() const { return mPort; }
    CPrmOffset* GetPortOffset() { return &mPortOffset; }
    // The input channel the port feeds (none when no channel is patched to it).
    const CTargetCh& GetFedCh() const { return mChName; }
    // The meter pane, null while the strip has no children.
    CHMIPane* GetMeterPane();

    // The strip whose children are being built (null otherwise).
    static CPBPanePreampChStrip* GetBuilding();
    // The strip that holds `pane`, null when none does.
    static CPBPanePreampChStrip* Containing(CHMIPane* pane);

private:
    CPBPanePreampChStrip(CDataStream& stream, int column, CHMIPane* holder);
    void DrawHeader(CHMIGraphPort& port);
    void BindMeter();

    // Follows the port's unit kind and rebuilds the strip when its state changes.
    class UnitListener : public CPrmListener {
    public:
        explicit UnitListener(CPBPanePreampChStrip* strip) : mStrip(strip) {}
        void OnChange() override;

    private:
        CPBPanePreampChStrip* mStrip;
    };

    CPrmOffset mPortOffset;
    int mColumn;
    int mPort = -1;
    CPrmListenerChName mChName;
    UnitListener mUnit{this};
};

// A control on an input-board parameter of the strip being built: the
// script's parameter number taken relative to the strip's port offset.
class CPaEditCtrlPrm : public CUICtrlPrmS {
public:
    CPaEditCtrlPrm(CDataStream& stream, CHMICtrlHolder* holder);
    void BindParam(PrmId baseId, int selector) override;

private:
    CPrmOffset* mOffset;
};

// The +48V switch's control: a kind of its own that writes as the plain
// control does.
class CPaEditCtrlPrmPhantom : public CPaEditCtrlPrm {
public:
    using CPaEditCtrlPrm::CPaEditCtrlPrm;
};

// The lock of a strip's switches: the user's rights to the fed channel
// (channel access and input permission 0); without a strip, input
// permission 0 alone.  Reads no script arguments.
class CPaEditCtrlLock : public CUICtrlLockTargetCh {
public:
    CPaEditCtrlLock();
    void ReadLockArgs(CDataStream& /*stream*/) override {}
    bool IsLocked() const override;

protected:
    CPBPanePreampChStrip* mStrip;
};

// The gain's lock: also refused while the strip's port is the talkback
// microphone's input, which the refusal notice then names.
class CPaEditCtrlLockPaGain : public CPaEditCtrlLock {
public:
    bool IsLocked() const override;
    void ShowLocked() override;
    bool IsTalkbackPort() const;
};

// The SENS box: the gain, 20 lower while the pad parameter (given after the
// box's fields, relative to the strip's port) is on.
class CPaEditPaneVBoxGain : public CLCDPaneValueBoxDSV, public CPrmListener {
public:
    CPaEditPaneVBoxGain(CDataStream& stream, CHMIPane* parent);
    int GetDisplayValue() override;
    void OnChange() override { CHMIPane::Invalidate(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, const char* title,
                            const CUIValueFormatter* formatter, int padPrm)
    {
        CLCDPaneValueBox::WriteScript(w, position, control, title, formatter);
        w.I32(padPrm);
    }
};
