/*
 * Builds the GEQ page and carries out its key actions for the edited effect unit. The band holder
 * and the LINK key take their parameters from the current target unit. FLAT works in two stages:
 * the key checks the lock and opens a question, and the question's OK action finds the editor
 * again and resets its bands. Only the holder's pane id travels between the two stages, so that id
 * must stay the same in the holder and in the request.
 */
#include "console/screens/fx/pages/FxEditPageGeq.h"

#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/kit/fx/FxControls.h"
#include "console/screens/fx/rack/GeqEditWindow.h"
#include "console/widgets/message/LCDMsgWindow.h"

namespace {

constexpr int kFxGeqLinkKey = 0;
// Key numbers count from 0, so 2 is F3; number 1 is left without a key on this page.
constexpr int kFxGeqFlatKey = 2;
constexpr int kFxGeqLibraryKey = 3;
constexpr int kFxGeqFirstRangeKey = 4;

PrmId FxGeqTypeId(int unit) { return GetFxPrmId(unit, kUnitPrmAlgorithm, 0); }

// The window a question was asked over, while it is still one of the GEQ
// editors (a closed editor leaves nothing to flatten).
CHMIWindow* FxGeqFlatOwnerWindow(CHMIFKeyCmdr* cmdr)
{
    // Walks from the button to its box, to the question's window and to the pane that opened it; a
    // null at any step ends the search with null. The owner must then lie in the open GEQ editor
    // or, failing that, in the open effect editor.
    CHMIPane* box = cmdr ? cmdr->GetOwnerPane() : nullptr;
    CHMIWindow* question = box ? box->GetRootWindow() : nullptr;
    CHMIPane* owner = question ? question->GetOwner() : nullptr;
    if (!owner) return nullptr;
    CHMIWindow* editor = GeqEditWindow().FindOpenWindow();
    if (editor && owner->GetRootWindow() == editor) return editor;
    editor = FxEditUniWindow().FindOpenWindow();
    return editor && owner->GetRootWindow() == editor ? editor : nullptr;
}

}  // namespace

// ---- band holder

CFxEditPaneGeqFaderHolder::CFxEditPaneGeqFaderHolder(CDataStream& stream, CHMIPane* parent)
    : CFxEditPaneGeqFaderHolderBase(stream, parent)
{
    SetId(kGeqFaderHolderId);
}

SPrmRef CFxEditPaneGeqFaderHolder::GetBandPrmRef(int band)
{
    // Takes a band counted from 0 and adds the first band's element, so band 0 is element 2.
    return SPrmRef(CTargetFxListener::GetServer()->GetPrmId(kUnitPrmValues, band + kGeqBandPrmFirst));
}

CHMIControl* CFxEditPaneGeqFaderHolder::CreateBandControl(int prm, CHMICtrlHolder* holder)
{
    // Here prm is already the element number, so no offset is added as in GetBandPrmRef. Without
    // the lock set the control is created with a null lock.
    return CreateGeqBandControl<CUICtrlPrmSelFx>(holder, CTargetFxListener::GetServer()->GetPrmId(kUnitPrmValues, prm),
                                                 gFxCtrlLocks ? &gFxCtrlLocks->selFx : nullptr);
}

// ---- keys

CFxEditFKeyGeqLink::CFxEditFKeyGeqLink(CDataStream& stream) : CLCDFKeyGeqLinkBase(stream) { UpdateLinkTarget(); }

void CFxEditFKeyGeqLink::UpdateLinkTarget() { BindLinkPair(CTargetFxListener::GetServer()->GetUnit(), &FxGeqTypeId); }

bool AskGeqFlat(CHMIPane* owner)
{
    // The request carries the pane id instead of a pointer, and FlatFxGeqBands looks the pane up
    // when OK is pressed.
    CUIMsgConfirmCreator question("make GEQ flat", nullptr, false);
    CUIMsgWinReqConfirm request;
    request.mText = question.Create();
    request.mBtnLabel = "FLAT";
    request.mUserData = kGeqFaderHolderId;
    request.mOnOK = &FlatFxGeqBands;
    return request.Open(owner);
}

bool FKeyConfirmFxGeqFlat(int32_t /*user*/, CHMIFKeyCmdr* cmdr)
{
    // The lock is tested before the question opens; a missing lock set counts as locked.
    if (!gFxCtrlLocks || CUICtrlLock::CheckLocked(gFxCtrlLocks->selFx)) return false;
    return AskGeqFlat(cmdr ? cmdr->GetOwnerPane() : nullptr);
}

int FlatFxGeqBands(intptr_t user, CHMIFKeyCmdr* cmdr)
{
    CHMIWindow* editor = FxGeqFlatOwnerWindow(cmdr);
    CHMIPane* pane = editor ? editor->FindPane(static_cast<int>(user)) : nullptr;
    // The cast is to the base holder, whose virtual GetBandPrmRef supplies the parameters, so one
    // action serves both editors. A null or different pane gives a null holder and no band is
    // written.
    if (auto* holder = dynamic_cast<CFxEditPaneGeqFaderHolderBase*>(pane); holder && gCurSceneRW) {
        for (int band = 0; band < CFxEditPaneGeqFaderHolderBase::kBands; ++band)
            gCurSceneRW->SetDefaultChecked(holder->GetBandPrmRef(band).GetId(), kPrmWriteEdit);
    }
    // Closing comes last because the editor was found through the question's own panes. It also
    // happens when nothing was reset.
    if (cmdr) cmdr->CloseWindow();
    return 1;
}

void AddGeqOnFaderKeys(CHMIScriptBuilder& b)
{
    static const char* const kCaptions[3] = {"20-630\rON FADER", "125-4k\rON FADER", "630-20k\rON FADER"};
    // Ranges count from 1 but keys and captions from their first entry: r = 3 gives key 4 + 3 - 1
    // = 6 and caption 2.
    for (int r = 1; r <= 3; ++r) b.Add<CFxEditFKeyGeqOnFader>(kFxGeqFirstRangeKey + r - 1, kCaptions[r - 1], r);
}

// ---- page

const CHMIScript& FxEditPageGeq()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        AddGeqBandFrames(b, [](CHMIScriptBuilder& f) {
            f.Add<CFxEditPaneGeqFaderHolder>(HMIPt(39, 40));
        });
        b.Add<CFxEditPaneFKeyHolder>(HMIPt(0, 0));
        b.Add<CFxEditFKeyGeqLink>(kFxGeqLinkKey, HMICtrl<CUICtrlPrmSelFx>(PrmId{kUnitPrmPairLink}), "LINK\rGEQ1/2");
        b.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockSelFx>);
        b.Add<CLCDFKeyCmdr>(kFxGeqFlatKey, "FLAT", &FKeyConfirmFxGeqFlat, 0);
        b.Add<CLCDFKeyCmdr>(kFxGeqLibraryKey, "LIBRARY", &FKeyOpenFxLibrary, 0);
        AddGeqOnFaderKeys(b);
        return b.Build();
    }();
    return script;
}
