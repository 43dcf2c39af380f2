/*
 * Builds the popup that edits one GEQ unit and routes the panel keys that open it. The window
 * script is made once and names no unit; the popup, the band holder and the link key each read the
 * unit from the target-GEQ server and take up the new one when it reports a change.
 * ToggleGeqEditForKey therefore selects the unit first and opens the window second. The key
 * handler and the remembered cursors start afresh together in CreateGeqEditKeyHandler.
 */
#include "console/screens/fx/rack/GeqEditWindow.h"

#include <memory>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/pages/FxEditPageGeq.h"
#include "console/kit/library/GeqLibPopup.h"
#include "console/kit/fx/FxControls.h"
#include "console/screens/fx/rack/FxRackPanes.h"
#include "console/screens/fx/rack/GeqBandListeners.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

constexpr int kGeqEditPopupHeight = 381;
// The band area is placed at this y, so the strip and the 236 high band area end at 91 + 236 =
// 327.
constexpr int kGeqEditStripHeight = 91;
constexpr int kGeqEditWidth = 702;
// Key slots count from 0: slot 0 is F1, 2 is F3, 3 is F4 and 7 is F8.
constexpr int kGeqEditLinkKey = 0;
constexpr int kGeqEditFlatKey = 2;
constexpr int kGeqEditLibraryKey = 3;
constexpr int kGeqEditCloseKey = 7;

std::unique_ptr<CUIActionRangeKeyHandler> gGeqEditKeyHandler;

PrmId GeqEditTypeId(int unit) { return GetGeqPrmId(unit, kUnitPrmAlgorithm, 0); }

// The selected-GEQ strip, built from a script made when the popup is: its
// controls refer to the locks of the time.
class CLCDPaneGeqEditStrip : public CLCDPanePrmBlk {
public:
    // mChildren is built only after the base constructor has run, so nothing in the base
    // constructor can rely on GetChildScript.
    CLCDPaneGeqEditStrip(CDataStream& stream, CHMIPane* parent)
        : CLCDPanePrmBlk(stream, parent), mChildren(BuildScript())
    {
    }
    // The children go before the script they were built from.
    ~CLCDPaneGeqEditStrip() override { DestroyChildren(); }
    // The state is constant because the strip has a single view, the script built for this
    // instance.
    int GetBlockState() const override { return 1; }
    const CHMIScript* GetChildScript() const override { return &mChildren; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, nullptr, nullptr);
    }

private:
    static CHMIScript BuildScript()
    {
        CHMIScriptBuilder b;
        AddSelGeqStrip(b);
        return b.Build();
    }

    CHMIScript mChildren;
};

// The line over the lower frame, on the row between the frames.
void DrawGeqBandLowerFrameLine(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    CHMIGraphPortColorSaver colors(port);
    port.SetBackColor(0);
    // The upper frame covers rows 0 to 204 and this pane starts at 206, so y -1 to 0 here is row
    // 205 of the band area.
    port.FillRect(0, -1, kGeqEditWidth, 0);
}

void AddGeqEditPanes(CHMIScriptBuilder& b)
{
    b.Add<CHMIPaneScript>(HMIPt(0, 0), SelGeqStripBackground());
    b.Add<CHMIPaneRect>(HMIPt(0, kGeqEditStripHeight), HMISz(kGeqEditWidth, 236)).Children([](CHMIScriptBuilder& body) {
        AddGeqBandFrames(body, [](CHMIScriptBuilder& f) {
            f.Add<CGeqEditPaneGeqFaderHolder>(HMIPt(39, 40));
        });
    });
    b.Add<CLCDPaneGeqEditStrip>(HMIPt(0, 0), HMISz(kGeqEditWidth, kGeqEditStripHeight));
    b.Add<CFxEditPaneFKeyHolder>(HMIPt(0, 0));
    // The caption given here is replaced by the one BindLinkPair writes, since the key's GetLabel
    // returns that text. The lock entry after it belongs to this control, so the two stay
    // together.
    b.Add<CGeqEditFKeyGeqLink>(kGeqEditLinkKey, HMICtrl<CUICtrlPrmSelGeq>(PrmId{kUnitPrmPairLink}), "LINK\rGEQ1/2");
    b.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockSelGeqLink>);
    b.Add<CLCDFKeyCmdr>(kGeqEditFlatKey, "FLAT", &FKeyConfirmGeqFlat, 0);
    b.Add<CLCDFKeyCmdr>(kGeqEditLibraryKey, "LIBRARY", &FKeyOpenGeqLibrary, 0);
    AddGeqOnFaderKeys(b);
    b.Add<CLCDFKeyCmdr>(kGeqEditCloseKey, "CLOSE", &FKeyCloseWindow, 0);
}

}  // namespace

void AddGeqBandFrames(CHMIScriptBuilder& b, const std::function<void(CHMIScriptBuilder&)>& holder)
{
    // holder is captured by reference, so Children has to run this callback before the function
    // returns. An empty holder is skipped, because calling an empty std::function throws.
    b.Add<CLCDPaneFrameDBlueB>(HMIPt(0, 0), HMISz(-1, 205), nullptr).Children([&holder](CHMIScriptBuilder& f) {
        if (holder) holder(f);
    });
    b.Add<CLCDPaneFrameDBlueB>(HMIPt(0, 206), HMISz(-1, -1), HMINativeDrawScript<&DrawGeqBandLowerFrameLine>())
        .Children([](CHMIScriptBuilder& f) {
            // The offset moves the origin for the included script: the frame lies at y 206, so its
            // positions count from 206 - 296 = -90 in the band area.
            f.Add<CHMIPane>(HMIPt(-15, -296)).Children([](CHMIScriptBuilder& s) { s.Include(GeqHalfStepScript()); });
        });
}

// ---- popup

CLCDWinPopupEditGeq::CLCDWinPopupEditGeq(CDataStream& stream, CHMIPane* parent) : CLCDWinPopupGeqFader(stream, parent)
{
    // OnTargetGeqChanged covers later changes only, so the first memo is set here. A unit outside
    // 0..3 gives the group a null memo.
    GetOwnGroup()->SetMemo(GeqEditCursorMemos(CTargetGeqListener::GetServer()->GetUnit()));
}

bool CLCDWinPopupEditGeq::OnKey(int key)
{
    if (CLCDWinPopupGeqFader::OnKey(key)) return true;
    return HandlePopupChannelKey(this, key);
}

// Without gFxCtrlLocks there is no lock to point at, so callers must be ready for null.
CHMICtrlLock* CLCDWinPopupEditGeq::GetGeqBandLock() { return gFxCtrlLocks ? &gFxCtrlLocks->selGeq : nullptr; }

void CLCDWinPopupEditGeq::OnTargetGeqChanged()
{
    CHMICrsGroup* group = GetOwnGroup();
    group->LoseFocus();  // keeps the focused cursor in the old GEQ's memo
    // This must stay between the two focus calls: any earlier and the old GEQ's cursor would be
    // stored in the new GEQ's memo.
    group->SetMemo(GeqEditCursorMemos(CTargetGeqListener::GetServer()->GetUnit()));
    group->RestoreFocus();
}

CHMICrsMemo* GeqEditCursorMemos(int unit)
{
    // Static storage keeps the cursors while the popup is closed and the returned addresses valid.
    static CHMICrsMemo memos[kFxUnitCount];
    return unit >= 0 && unit < kFxUnitCount ? &memos[unit] : nullptr;
}

const CHMIScript& GeqEditPopupScript()
{
    // Built once and reused for each opening, so nothing in it may depend on the unit or the locks
    // of the moment.
    static const CHMIScript script = CHMIScriptBuilder()
                                         .Add<CLCDWinPopupEditGeq>(HMIPt(-1, -1), HMISz(-1, kGeqEditPopupHeight),
                                                                   "GEQ EDIT", nullptr)
                                         .Children(&AddGeqEditPanes)
                                         .Build();
    return script;
}

CLCDUniStatusWindow& GeqEditWindow()
{
    static CLCDUniStatusWindow window(&GeqEditPopupScript());
    return window;
}

// ---- keys 392-395

bool ToggleGeqEditForKey(int key)
{
    const int unit = key - kGeqEditFirstKey;
    if (unit < 0 || unit >= kFxUnitCount) return false;
    CLCDUniStatusWindow& window = GeqEditWindow();
    CTargetGeqServer& server = GetTargetGeqServer();
    // With GEQ 3 shown, key 394 gives unit 2 and closes the window. Key 393 gives unit 1, selects
    // it and goes on to Open.
    if (window.FindOpenWindow() && server.GetUnit() == unit) return window.Close();
    if (server.GetUnit() != unit) server.Select(unit, false);
    return window.Open(nullptr, 0);
}

void CreateGeqEditKeyHandler()
{
    // A second call returns before the memos are cleared, so it also leaves the remembered cursors
    // alone.
    if (gGeqEditKeyHandler) return;
    // A new console session opens each GEQ EDIT on its first cursor.
    for (int unit = 0; unit < kFxUnitCount; ++unit) *GeqEditCursorMemos(unit) = CHMICrsMemo();
    gGeqEditKeyHandler =
        std::make_unique<CUIActionRangeKeyHandler>(kGeqEditFirstKey, kGeqEditLastKey, &ToggleGeqEditForKey);
}

void DestroyGeqEditKeyHandler() { gGeqEditKeyHandler.reset(); }

// ---- band holder

CGeqEditPaneGeqFaderHolder::CGeqEditPaneGeqFaderHolder(CDataStream& stream, CHMIPane* parent)
    : CFxEditPaneGeqFaderHolderBase(stream, parent)
{
    SetId(kGeqFaderHolderId);
}

SPrmRef CGeqEditPaneGeqFaderHolder::GetBandPrmRef(int band)
{
    return SPrmRef(CTargetGeqListener::GetServer()->GetPrmId(kUnitPrmValues, band + kGeqBandPrmFirst));
}

CHMIControl* CGeqEditPaneGeqFaderHolder::CreateBandControl(int prm, CHMICtrlHolder* holder)
{
    // prm is used as the element number as it stands, whereas GetBandPrmRef adds kGeqBandPrmFirst
    // to a band number.
    return CreateGeqBandControl<CUICtrlPrmSelGeq>(holder, CTargetGeqListener::GetServer()->GetPrmId(kUnitPrmValues, prm),
                                                  gFxCtrlLocks ? &gFxCtrlLocks->selGeq : nullptr);
}

// ---- F-keys

CGeqEditFKeyGeqLink::CGeqEditFKeyGeqLink(CDataStream& stream) : CLCDFKeyGeqLinkBase(stream) { UpdateLinkTarget(); }

// Called from the constructor for the first unit and again on each change of the selected GEQ.
void CGeqEditFKeyGeqLink::UpdateLinkTarget() { BindLinkPair(CTargetGeqListener::GetServer()->GetUnit(), &GeqEditTypeId); }

bool FKeyOpenGeqLibrary(int32_t user, CHMIFKeyCmdr* cmdr) { return cmdr && OpenGeqLibPopup(user, cmdr->GetOwnerPane()); }

bool FKeyConfirmGeqFlat(int32_t /*user*/, CHMIFKeyCmdr* cmdr)
{
    // FLAT is refused when the lock objects do not exist, as well as when the selected GEQ is
    // locked.
    if (!gFxCtrlLocks || CUICtrlLock::CheckLocked(gFxCtrlLocks->selGeq)) return false;
    CHMIPane* owner = cmdr ? cmdr->GetOwnerPane() : nullptr;
    return AskGeqFlat(owner ? owner->GetRootWindow() : nullptr);
}
