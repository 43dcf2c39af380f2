// The destination select popups: FX DESTINATION SELECT for the selected
// effect's output (opened by the effect rack's DESTINATION button) and the
// two RECORDER DESTINATION SELECT popups for the recorder's left (source
// 104) and right (105) output (opened from the Console menu).  Each shows
// the lowest input channel patched from its output, a diagram of the output
// and a radio button for each of the 32 input channels: pressing one patches
// the channel from the output, or unpatches it when it is patched from it
// already; a channel patched from another source is asked about first while
// "Confirm Patchbay" is on.  While a popup is open the panel's SEL keys do
// the same.  The FX popup closes when its effect stops being fed from an
// AUX output.
#pragma once

#include <cstdint>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/panel/UIPanelChSelInPbAssigner.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/FxTarget.h"
#include "console/kit/panes/ChNameBoxes.h"

class CUITabWindowMemorizer;

// The recorder's outputs as input-patchbay sources.
inline constexpr int kRecReturnSourceL = 104, kRecReturnSourceR = 105;

// The channel patched from the destination's source: "CH<n>" and its name,
// or "NONE".  Fields: position, width, height.
class CLCDPaneSelDst : public CHMIPaneRect, public CPrmListenerChName {
public:
    CLCDPaneSelDst(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    // Finds the channel again (the name follows it) and redraws.
    virtual void Refresh();
    // The source number shown.
    virtual int GetSource() = 0;

    // The lowest input channel patched from the source (-1: none).
    int FindChannel() { return mChSrc.FindChannelWithValue(mSource); }

    using CHMIPane::Draw;
    using CPrmListenerChName::GetPrmId;

protected:
    int mSource = -1;

private:
    // Tells the pane of any channel's new source once the pane is built.
    class CRefresher : public CPrmDrawTarget {
    public:
        explicit CRefresher(CLCDPaneSelDst& pane) : mPane(pane) {}
        virtual ~CRefresher() = default;
        void Draw() override
        {
            if (mArmed) mPane.Refresh();
        }
        bool mArmed = false;

    private:
        CLCDPaneSelDst& mPane;
    };
    CRefresher mRefresher{*this};
    CPrmListenerInPbChSrc mChSrc{&mRefresher};
};

// The selected effect's output (its side).
class CLCDPaneSelDstFx : public CLCDPaneSelDst, public CTargetFxListener {
public:
    using CLCDPaneSelDst::CLCDPaneSelDst;
    int GetSource() override;
    void OnTargetFxChanged() override;
};

// A fixed source.  Fields: the rectangle's, then the source number (4 bytes).
class CLCDPaneSelDstRec : public CLCDPaneSelDst {
public:
    CLCDPaneSelDstRec(CDataStream& stream, CHMIPane* parent);
    int GetSource() override { return mFixed; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int source)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.I32(source);
    }

private:
    int mFixed;
};

// The diagram of the output: its unit's box with L and R on both sides and
// the line from the output's side to the destination box.  Fields:
// position, width, height.
class CLCDPaneSelDstInfo : public CHMIPaneRect, public CPrmListener {
public:
    CLCDPaneSelDstInfo(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    // The caption under the box; none here.
    virtual void DrawCaption(CHMIGraphPort& port) { (void)port; }
    // The unit's texts in its box; none here.
    virtual void DrawSourceBox(CHMIGraphPort& port, const CHMIRect& box) { (void)port, (void)box; }
    // The output is the unit's R side.
    virtual bool IsRightSide() = 0;
    // Binds the listeners to the unit; nothing here.
    virtual void BindSource() {}

    using CHMIPane::Draw;
};

// The selected effect: "FX<n>" and its name, "SEND/RETURN" under it.
class CLCDPaneSelDstInfoFx : public CLCDPaneSelDstInfo, public CTargetFxListener {
public:
    CLCDPaneSelDstInfoFx(CDataStream& stream, CHMIPane* parent);
    bool IsRightSide() override;
    void DrawCaption(CHMIGraphPort& port) override;
    void DrawSourceBox(CHMIGraphPort& port, const CHMIRect& box) override;
    // The effect's source (prm 5 of its side) and its name.
    void BindSource() override;
    void OnTargetFxChanged() override;

private:
    CPrmListenerName mName{kUnitNameLength, 256, static_cast<CHMIPane*>(this)};
};

// The recorder.  Fields: the rectangle's, then the source number (4 bytes).
class CLCDPaneSelDstInfoRec : public CLCDPaneSelDstInfo {
public:
    CLCDPaneSelDstInfoRec(CDataStream& stream, CHMIPane* parent);
    bool IsRightSide() override { return mSource == kRecReturnSourceR; }
    void DrawSourceBox(CHMIGraphPort& port, const CHMIRect& box) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int source)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.I32(source);
    }

private:
    int mSource;
};

// A channel radio whose press is refused while its control's lock refuses.
class CLCDCrsRadioSelDst : public CLCDCrsRadioChNameBox {
public:
    using CLCDCrsRadioChNameBox::CLCDCrsRadioChNameBox;
    bool Push() override;
};

// The radio of one input channel: lit while the channel is patched from the
// radio value.  Fields: those of the channel-name radio (the held control a
// plain value -1..117, no caption, the radio value, kind CH and the index),
// then the PrmId of the channel's patch source (4 bytes); the control's lock
// and id (the channel index) follow as items.
class CLCDCrsRadioSelDstWC : public CLCDCrsRadioSelDst, public CPrmListener {
public:
    CLCDCrsRadioSelDstWC(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    // Patches, unpatches or asks first (see the file comment); false when
    // the lock refuses.
    bool Push() override;
    // The channel's new source goes to the held control.
    void OnChange() override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int value, int channel);

    using CHMIPane::Draw;
    using CHMIPane::GetId;
};

// The same for the selected effect's output: the radio value follows it.
class CLCDCrsRadioSelDstFx : public CLCDCrsRadioSelDstWC, public CTargetFxListener {
public:
    CLCDCrsRadioSelDstFx(CDataStream& stream, CHMIPane* parent);
    void OnTargetFxChanged() override;
};

// The question before a channel patched from another source is re-patched:
// "<channel> is already assigned to <port>." with ASSIGN; true when it opened.
bool AskSelDstReassign(int channel, int source);

// FX DESTINATION SELECT: the assigner's output is the selected effect's.
class CLCDWindowPopupFxDst : public CLCDWindowPopup2,
                             public CTargetFxListener,
                             public CUIPanelChSelInPbAssigner,
                             public CPrmListener {
public:
    CLCDWindowPopupFxDst(CDataStream& stream, CHMIPane* parent);
    CUIPanelChSelHandler* GetChSelHandler() override { return this; }
    void DrawBackground(CHMIGraphPort& port) override;
    // The effect's source changed: closes unless it is an AUX output.
    void OnChange() override;
    void OnTargetFxChanged() override;
    // After the effect's lock (the unit's right and the input patchbay's).
    void AssignTarget(const CTargetCh& channel, bool same) override;

    using CHMIPane::Draw;
    using CHMIPane::GetId;

private:
    void UpdateFxDestination();
};

// RECORDER DESTINATION SELECT.  Fields: the popup's, then the source
// number (4 bytes).
class CLCDWindowPopupRecDst : public CLCDWindowPopup, public CUIPanelChSelInPbAssigner {
public:
    CLCDWindowPopupRecDst(CDataStream& stream, CHMIPane* parent);
    CUIPanelChSelHandler* GetChSelHandler() override { return this; }
    void DrawBackground(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const char* title,
                            int source)
    {
        CHMIWindow::WriteScript(w, position, size, title, nullptr);
        w.I32(source);
    }
};

// The popups' one-tab memorizers; `output` 0 is the recorder's L output, 1 its R.
CUITabWindowMemorizer& FxDstSelectTabs();
CUITabWindowMemorizer& RecDstSelectTabs(int output);
// The cleared cursor memories of every destination select popup.
void ResetSelDstPopups();
// Opens RECORDER DESTINATION SELECT of the recorder's output 0 or 1; nothing
// while the console is locked.  True when it opened.
bool OpenRecDstSelectPopup(int output);
