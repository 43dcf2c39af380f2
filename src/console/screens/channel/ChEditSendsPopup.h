// The AUX / MTX SENDS popup of the selected channel and its matrix-only
// twin "MTX SENDS": four aux pair holders (or two matrix pair holders) with
// send level, ON and send point per bus, a pan row and PAN LINK for linked
// pairs, an AUX LINK (MTX LINK) switch per pair, and the F-keys ALL ON, ALL
// OFF, UNITY, ALL CH POINTS and CLOSE; the aux page and the matrix page are
// switched by the two tabs.  The SENDS key (387) opens the page that fits
// the selected send bus.  Main thread only.
#pragma once

#include <cstdint>

#include "console/hmi/input/HMICursor.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/kit/channel/ChEditPopup.h"
#include "console/screens/channel/ChEditSends.h"
#include "console/widgets/ui/UIKeyManager.h"

enum : int {
    kKeyChEditSends = 387,
    kLedChEditSends = 16,
    kSendsRowPitch = 41,
};

// The bus row under the cursor, the one UNITY acts on.
class CChEditTargetAux : public CTargetChServer {
};
class CChEditTargetMtx : public CTargetChServer {
};
// Null outside CreateSendsKeyHandler .. DestroySendsKeyHandler.
extern CChEditTargetAux* gAuxEditTarget;
extern CChEditTargetMtx* gMtxEditTarget;
// The remembered focus of the aux page and of the two matrix popups.
extern CHMICrsMemo gAuxSendsFocusMemo;
extern CHMICrsMemo gMtxSendsFocusMemo;

// A sends popup of one bus kind: the cursor's row becomes the kind's edit
// target; a newly selected send bus of the kind takes the focus.
class CLCDWinPopupBusSends : public CLCDWinPopupChEdit, public CUISelAuxListener {
public:
    CLCDWinPopupBusSends(CDataStream& stream, CHMIPane* parent, int kind);
    void NotifyUser(CHMICursor* cursor) override;
    void OnSelAuxChanged() override;

    int GetBusKind() const { return mKind; }

private:
    CTargetChServer* EditTarget() const;
    int mKind;
};
class CLCDWinPopupAuxSends : public CLCDWinPopupBusSends {
public:
    CLCDWinPopupAuxSends(CDataStream& stream, CHMIPane* parent) : CLCDWinPopupBusSends(stream, parent, kTargetChAux) {}
};
class CLCDWinPopupMtxSends : public CLCDWinPopupBusSends {
public:
    CLCDWinPopupMtxSends(CDataStream& stream, CHMIPane* parent) : CLCDWinPopupBusSends(stream, parent, kTargetChMtx) {}
};

// A pair of the popup: 636 x 81, the names at the left, the rows from x 126.
template <class Holder>
class CChDetailPaneSendHolderOf : public Holder {
public:
    CChDetailPaneSendHolderOf(CDataStream& stream, CHMIPane* parent) : Holder(stream, parent) {}
    int GetBackColor() const override { return 67; }
    void Erase() override;
    void DrawSelf(CHMIGraphPort& port) override;
    void BuildChildren() override;
    CLCDCrsVBarSendH* BuildBusRow(int bus, bool second) override;
    void BuildLinkedRow(int bus) override;
};
using CChDetailPaneAuxSendHolder = CChDetailPaneSendHolderOf<CChEditPaneAuxSendHolder>;
using CChDetailPaneMtxSendHolder = CChDetailPaneSendHolderOf<CChEditPaneMtxSendHolder>;

// A row's name field: the bus number and its name.  Script: position,
// size, the row offset (0 or 1) added to the pair's first bus.
template <class BG>
class CChDetailPaneSendsBGOf : public BG {
public:
    CChDetailPaneSendsBGOf(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int rowOffset)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.I8(static_cast<int8_t>(rowOffset));
    }
};
using CChDetailPaneAuxSendsBG = CChDetailPaneSendsBGOf<CChEditPaneAuxSendsBG>;
using CChDetailPaneMtxSendsBG = CChDetailPaneSendsBGOf<CChEditPaneMtxSendsBG>;

// The bracket beside a pair's LINK switch, light while the pair is linked.
// Script: position; the pair is the one holding the bus built last.
class CChDetailPaneBusLink : public CHMIPane, public CPrmListener {
public:
    CChDetailPaneBusLink(CDataStream& stream, CHMIPane* parent, int kind, int bus);
    void DrawSelf(CHMIGraphPort& port) override;
};
class CChDetailPaneAuxLink : public CChDetailPaneBusLink {
public:
    CChDetailPaneAuxLink(CDataStream& stream, CHMIPane* parent)
        : CChDetailPaneBusLink(stream, parent, kTargetChAux, gCurrentSendBus)
    {
    }
};
class CChDetailPaneMtxLink : public CChDetailPaneBusLink {
public:
    CChDetailPaneMtxLink(CDataStream& stream, CHMIPane* parent)
        : CChDetailPaneBusLink(stream, parent, kTargetChMtx, gCurrentSendBus)
    {
    }
};

// The AUX LINK (MTX LINK) switch of a pair: 35 x 35, its own lock on the
// pair; switching on asks through the link confirmation.
class CChDetailCrsBtnBusLink : public CLCDCrsColorBtnSwBF {
public:
    CChDetailCrsBtnBusLink(CDataStream& stream, CHMIPane* parent, int kind, int bus, const char* word);
    void DrawTitle(CHMIGraphPort& port) override;
    // Switching on asks first (unless the pair is linked or locked), by a
    // press or by the dial.
    bool Push() override;
    bool OnValueStep(int step, int flag) override;

    const CTargetCh& GetPair() const { return mLock; }

private:
    // True when switching on went to the confirmation.
    bool AskToLink();

    CUICtrlLockTargetChSelf mLock;
    const char* mWord;
};
class CChDetailCrsBtnAuxLink : public CChDetailCrsBtnBusLink {
public:
    CChDetailCrsBtnAuxLink(CDataStream& stream, CHMIPane* parent)
        : CChDetailCrsBtnBusLink(stream, parent, kTargetChAux, gCurrentSendBus, "AUX")
    {
    }
};
class CChDetailCrsBtnMtxLink : public CChDetailCrsBtnBusLink {
public:
    CChDetailCrsBtnMtxLink(CDataStream& stream, CHMIPane* parent)
        : CChDetailCrsBtnBusLink(stream, parent, kTargetChMtx, gCurrentSendBus, "MTX")
    {
    }
};

class CChDetailCrsBtnPanLink : public CLCDCrsColorBtnSwBF {
public:
    CChDetailCrsBtnPanLink(CDataStream& stream, CHMIPane* parent);
    void DrawTitle(CHMIGraphPort& port) override;
};

// The PAN LINK block: shown for input channels only.
class CLCDPanePrmBlkPanLink : public CLCDPanePrmBlkSelCh {
public:
    CLCDPanePrmBlkPanLink(CDataStream& stream, CHMIPane* parent)
        : CLCDPanePrmBlkSelCh(stream, parent), mBus(gCurrentSendBus)
    {
    }
    void BuildChildren() override;
    int GetBlockState() const override;

private:
    uint8_t mBus;
};

// A focus frame without a control.  Script: position, size.
class CChDetailCrsAuxDmmy : public CHMIPaneRect, public CLCDCursorFrame {
public:
    CChDetailCrsAuxDmmy(CDataStream& stream, CHMIPane* parent)
        : CHMIPaneRect(stream, parent), CLCDCursorFrame(this, nullptr)
    {
    }
};

// ALL CH POINTS: captioned and usable only while an input channel is selected.
class CChDetailFKeySendPoints : public CLCDFKeyCmdr, public CTargetChListener {
public:
    explicit CChDetailFKeySendPoints(CDataStream& stream);
    bool Execute() override;
    void DrawCaption(CHMIGraphPort& port, const CHMIRect& rect) override;
    void OnTargetChChanged() override { NotifyKeyListeners(); }
};

// The SENDS key: the aux page, the matrix page or "MTX SENDS" by the
// selected channel's sections and the selected send bus.
class CUIPUWKeyAuxSends : public CUIPUWKeyChEdit, public CUISelAuxListener, public CTargetChListener {
public:
    enum : int { kModeAux = 0, kModeMtx = 1, kModeFollowBus = 2 };
    CUIPUWKeyAuxSends();

    bool OnKeyAction(int code) override;
    const CHMIScript* GetScript() const override { return mChosen; }
    void OnSelAuxChanged() override;
    void OnTargetChChanged() override;

    // Chooses the popup; true when it differs from the previous choice.
    bool SelectPopup(int mode);
    // Closes the open page and opens page `mode` (0 aux, 1 matrix).
    bool SwitchSendsPage(int mode);
    int GetMode() const { return mMode; }

private:
    // The choice changed and the popup was open: the new one opens.
    void FollowChoice(int mode);

    int mMode = kModeFollowBus;
    const CHMIScript* mChosen = nullptr;
};
// The SENDS key; null outside CreateSendsKeyHandler .. DestroySendsKeyHandler.
extern CUIPUWKeyAuxSends* gAuxSendsKey;
CUIPUWKeyAuxSends* GetSendsKeyHandler();
void CreateSendsKeyHandler();
void DestroySendsKeyHandler();

// The remembered focus onto the selected send bus's row.
void SetAuxSendsFocus();
void SetMtxSendsFocus();

// F-key actions: 1 when they wrote, 0 when the lock refused.
bool SwitchSendsPage(int32_t page, CHMIFKeyCmdr* command);
bool SetAllAuxSendsOn(int32_t on, CHMIFKeyCmdr* command);
bool SetAuxSendUnity(int32_t user, CHMIFKeyCmdr* command);
bool SetAllMtxSendsOn(int32_t on, CHMIFKeyCmdr* command);
bool SetMtxSendUnity(int32_t user, CHMIFKeyCmdr* command);

// The window scripts: the aux page, the matrix page, "MTX SENDS".
const CHMIScript& AuxSendsPopupScript();
const CHMIScript& MtxSendsPageScript();
const CHMIScript& MtxSendsPopupScript();
