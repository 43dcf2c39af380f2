// Small panes shared by the channel edit popups and the channel display:
// a block with a mono and a linked layout, a block whose layout follows a
// control, a band header tied to the selected EQ band, the box naming the
// channel being edited, selected-channel controls with their own lock, and
// the meter position that the metering points give the channel display.
#pragma once

#include <cstdint>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/hmi/script/HMIScript.h"
#include "console/widgets/lcd/LCDPaneColorBox.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"
#include "console/widgets/ui/UISelectedEqBand.h"

class CHMICursor;

// Keeps the build's current pane, control and cursor across a rebuild of
// children in the middle of building a script.
class CHMIBuildKeeper {
public:
    CHMIBuildKeeper();
    ~CHMIBuildKeeper();
    CHMIBuildKeeper(const CHMIBuildKeeper&) = delete;
    CHMIBuildKeeper& operator=(const CHMIBuildKeeper&) = delete;

private:
    CHMIPane* mPane;
    CHMIControl* mControl;
    CHMICursor* mCursor;
};

// Mono layout (state 1) for a channel that is not stereo-linked, linked
// layout (state 2) for a linked one (MAIN always).  Script: the block's
// fields (position, size, mono children, mono draw script), then the linked
// children and the linked draw script.
class CChEditPaneLinkSwitcher : public CLCDPanePrmBlk, public CTargetChListener {
public:
    CChEditPaneLinkSwitcher(CDataStream& stream, CHMIPane* parent);

    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    const uint8_t* GetBlockDrawScript() const override;
    void OnTargetChChanged() override { UpdateBlock(); }
    void OnTargetLinkChanged() override { UpdateBlock(); }
    const CHMIScript* GetLinkedScript() const { return mLinkedScript; }
    const uint8_t* GetLinkedDraw() const { return mLinkedDraw; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const CHMIScript* mono,
                            const uint8_t* monoDraw, const CHMIScript* linked, const uint8_t* linkedDraw)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, mono, monoDraw);
        w.Ref(linked).Ref(linkedDraw);
    }

private:
    const CHMIScript* mLinkedScript;
    const uint8_t* mLinkedDraw;
};

// Holds a control and shows one of two child scripts, chosen by
// ChooseScript from the control's value; a new choice rebuilds the
// children.  Script: position, size, the control, first and second script.
class CChEditPanePrmSwitcher : public CHMIPaneRect, public CHMICtrlHolder {
public:
    CChEditPanePrmSwitcher(CDataStream& stream, CHMIPane* parent);

    // Builds the children at once.
    void ReadRest(CDataStream& stream) override;
    const CHMIScript* GetChildScript() const override;
    // The value moved (by this control or elsewhere): rebuild on a new choice.
    void OnValueChanged(int position) override;
    void OnSourceChanged() override { OnValueChanged(0); }

    // The script for the control's current value; the first in this class.
    virtual const CHMIScript* ChooseScript(int value) const { (void)value; return mFirst; }
    int GetHeldValue() const;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const SHMICtrlFields& control,
                            const CHMIScript* first, const CHMIScript* second)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.Raw(control.bytes).Ref(first).Ref(second);
    }

protected:
    const CHMIScript* mFirst;
    const CHMIScript* mSecond;
    const CHMIScript* mShown = nullptr;
};

// The key-in filter Q: the second script (with the Q) for the band-pass
// type 2 only.
class CChEditPaneSwKeyInFilterQ : public CChEditPanePrmSwitcher {
public:
    using CChEditPanePrmSwitcher::CChEditPanePrmSwitcher;
    const CHMIScript* ChooseScript(int value) const override { return value == 2 ? mSecond : mFirst; }
};

// A titled header of one band of a band handler, redrawn when the selected
// band changes.  Script: position, size, label, handler, band (byte).
class CChEditPaneEqBandHeader : public CHMIPaneRect, public CUISelEqBandListener {
public:
    CChEditPaneEqBandHeader(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return 67; }
    int32_t GetContextValue() const override { return 2; }
    void OnStateChanged() override { Draw(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const char* label,
                            const CUIEqBandHandler* handler, int band)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.Ref(label).Ref(handler).U8(static_cast<uint8_t>(band));
    }

private:
    const char* mLabel;
};

// The channel being edited: its long name and its name with the colour mark.
// Script: as the information box.
class CChEditPaneSrcInfo : public CLCDPaneInfoBoxBFi2, public CTargetChListener {
public:
    CChEditPaneSrcInfo(CDataStream& stream, CHMIPane* parent);

    void DrawInfo(CHMIGraphPort& port) override;
    void OnTargetChChanged() override;

    const CPrmListenerChName& GetNameListener() const { return mName; }

private:
    // Names the selected channel, without a redraw.
    void FollowTarget();

    CPrmListenerChName mName;
};

// A selected-channel parameter whose own lock checks the user's rights on
// the selected channel.  Script: the parameter, then the input- and the
// output-section byte of the lock.
class CChEditCtrlPrmSelCh : public CUICtrlPrmSelCh, public CUICtrlLockSelCh {
public:
    CChEditCtrlPrmSelCh(CDataStream& stream, CHMICtrlHolder* holder);

    static void WriteScript(CHMIScriptWriter& w, PrmId prm, int inputMask, int outputMask)
    {
        CUICtrlPrm::WriteScript(w, prm);
        w.U8(static_cast<uint8_t>(inputMask)).U8(static_cast<uint8_t>(outputMask));
    }
};

// The phantom power switch of the input port patched to the selected channel.
class CChEditCtrlPrmSelChPhantom : public CUICtrlPrmSelChIB {
public:
    using CUICtrlPrmSelChIB::CUICtrlPrmSelChIB;
};

// The meter position (1..5) of the channel display's main meters, from the
// input metering point for input channels and the output metering point for
// output channels; a point without a position keeps the last one.
class CChDispMainMeterPos : public CTargetChListener, public CPrmListenerSys {
public:
    CChDispMainMeterPos();

    void OnTargetChChanged() override { UpdateMeterPos(); }
    void OnChange() override { UpdateMeterPos(); }
    void OnSubChange(CPrmListener* /*sub*/) override { UpdateMeterPos(); }
    virtual void UpdateMeterPos();
    virtual void OnMeterPosChanged() {}

    int GetMeterPos() const { return mMeterPos; }

protected:
    int mMeterPos = 0;

private:
    CPrmListenerSysSub mOutputPoint;
};
