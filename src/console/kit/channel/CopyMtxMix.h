// COPY MTX MIX: copies the mix of the selected matrix (every source's send
// switch and level towards it) into the matrices ticked as destinations.
// MATRIX SOURCE SELECT: a two-page picker of one input channel (or NONE)
// for the parameter that its caller leaves in gMtxSourcePrmRef; while it is
// open the SEL keys assign channels too.
#pragma once

#include <cstdint>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/widgets/lcd/LCDPaneColorBox.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/TargetCh.h"

class CHMIFKeyCmdr;

// Bit i: MTX i+1 is a destination.  Cleared before each opening.
extern uint8_t gCopyMtxMixDest;
// The parameter MATRIX SOURCE SELECT edits: an input channel index or -1.
extern SPrmRef gMtxSourcePrmRef;

inline constexpr int kMtxMixSources = 42;  // CH 1-32, AUX 1-8, MAIN, MAIN C

class CLCDWinPopupCopyMtxMix : public CLCDWindowPopup, public CTargetChListener {
public:
    CLCDWinPopupCopyMtxMix(CDataStream& stream, CHMIPane* parent);
    // Another matrix becomes the source; any other selection closes it.
    void OnTargetChChanged() override;
};

const CHMIScript& CopyMtxMixPopupScript();
// F-key 6 of the channel display on a MTX: clears the destinations, opens it.
bool OpenCopyMtxMixPopup(CHMIFKeyCmdr* command);
// Asks "Are you sure you want to paste?" ("PASTE"); the OK callback gets
// the key's window.
bool AskPaste(CHMIFKeyCmdr* command, UIMsgCallback* onOK);
// PASTE: asks the question.
bool ConfirmPasteMtxMix(int32_t user, CHMIFKeyCmdr* command);
// Its OK: closes the question, copies, closes the popup (the argument).
int PasteMtxMix(intptr_t popup, CHMIFKeyCmdr* command);
// The copy itself: the mix of the selected matrix's pair into each pair of
// the destination bits; nothing unless a matrix is selected.
void CopyMtxMix(uint8_t destinations);

// ---- MATRIX SOURCE SELECT

enum : int { kWinIdMtxSrcSel = 630 };

class CLCDWinPopupMtxSrcSel : public CLCDWindowPopup2, public CUIPanelChSelHandler, public CPrmListener {
public:
    CLCDWinPopupMtxSrcSel(CDataStream& stream, CHMIPane* parent);

    CUIPanelChSelHandler* GetChSelHandler() override { return this; }
    void UpdateLed(int strip) override;
    void OnPress(int strip) override;
    void RefreshLeds(int strip) override;
    void OnChange() override;

    // The channel the parameter names (none for -1).
    CTargetCh GetAssignedCh() const;
    // A SEL key of `target`: an input channel becomes the source, the
    // current source's key gives NONE; refused by the user's lock.
    void AssignCh(const CTargetCh& target);
};

// 24 channel radios in three columns of eight.  Script: position, first channel.
class CChEditPaneMtxSrcHolder : public CHMIPane {
public:
    CChEditPaneMtxSrcHolder(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    CHMIPoint GetRowOrigin() const { return mRowOrigin; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int first)
    {
        w.Point(position).U8(static_cast<uint8_t>(first));
    }

private:
    int mFirst = 0;
    CHMIPoint mRowOrigin{0, 0};
};

// The assigned source: NONE, or the channel with "DIRECT OUT".
class CLCDPaneInfoMtxSrcSel : public CLCDPaneInfoBox, public CPrmListenerChNumber {
public:
    CLCDPaneInfoMtxSrcSel(CDataStream& stream, CHMIPane* parent);
    void DrawInfo(CHMIGraphPort& port) override;
    void OnChange() override;
};

// The selected channel and which of its two matrix sources is edited.
class CLCDPaneInfoMtxCurCh : public CLCDPaneInfoBox, public CPrmListenerChName {
public:
    CLCDPaneInfoMtxCurCh(CDataStream& stream, CHMIPane* parent);
    void DrawInfo(CHMIGraphPort& port) override;
    using CPrmListenerChName::GetPrmId;
};

// Pages 0 "CH 1-24" and 1 "CH 25-48" (CH 25-32 exist).
const CHMIScript& MtxSrcSelPageScript(int page);
// "SELECT\rNONE": -1 unless the user's lock refuses.
bool SelectNoMtxSource(int32_t user, CHMIFKeyCmdr* command);
