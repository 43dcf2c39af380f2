/*
 * Builds the gate, compressor, limiter and EQ library popups on top of the channel library's list,
 * window and block classes. Each Open function passes its popup's word and script to
 * OpenLibraryPopup, and OpenOutputDynLibrary first picks compressor or limiter by the selected
 * channel's dynamics type. The gate, limiter and EQ lists stay on one library, while the
 * compressor list moves between the input and output libraries as the selection changes. That list
 * also watches the dynamics type and closes its window when an output channel no longer runs a
 * compressor.
 */
#include "console/kit/library/DynLibPopups.h"

#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/store/SceneRW.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/data/library/LibManager.h"
#include "console/kit/library/LibFrame.h"

uint32_t gEqLibMask = 0;

namespace {

// The output channels' dynamics type and its compressor value.
constexpr int kDynTypePrm = 62;
constexpr int kDynTypeComp = 1;
constexpr int kEqFilterBits = 2;

const CHMIScript* gGateLibWord = nullptr;
const CHMIScript* gCompLibWord = nullptr;
const CHMIScript* gLmtLibWord = nullptr;
const CHMIScript* gEqLibWord = nullptr;
SHMIScrollPosition gGatePosition;
SHMIScrollPosition gCompPosition;
SHMIScrollPosition gLmtPosition;
SHMIScrollPosition gEqPosition;

int SelDynType()
{
    // With no channel or no scene the result is -1, which differs from kDynTypeComp, so callers
    // treat it as "not a compressor".
    if (!gSelTargetCh || !gCurSceneRW) return -1;
    return gSelTargetCh->GetPrmRef(kDynTypePrm).Get(gCurSceneRW);
}

// A channel library list on the library of one kind (looked up when the
// list is built, so it follows the managers of the running program).
template <int kKind>
class CLCDCrsChKindLibList : public CLCDCrsChLibList {
public:
    CLCDCrsChKindLibList(CDataStream& stream, CHMIPane* parent)
        : CLCDCrsChLibList(stream, parent), mKindManager(CLibManagerServer::GetManager(kKind))
    {
    }
    // Replaces the base choice between the channel and output channel libraries, so the selected
    // kind has no influence on which library is listed.
    CLibManager* GetLibManager() override { return mKindManager; }

private:
    CLibManager* mKindManager;
};

// A dynamics library popup: title, target box, list group at (191, 30),
// the popup word and the user bar.
CHMIScript DynPopup(const char* title, const CHMIScript& listGroup, const CHMIScript** word, const CHMIScript* self)
{
    // The list group is included while this runs, so it must be complete before the call; the
    // popup functions below declare their list ahead of the script for that reason. The word and
    // self are passed on as addresses only, as self is still being built.
    CHMIScriptBuilder b;
    b.Add<CLCDWindowPopup2>(HMIPt(-1, -1), HMISz(-1, 295), title, nullptr);
    b.Children([&](CHMIScriptBuilder& w) {
        w.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([&](CHMIScriptBuilder& f) {
            f.Include(LibTargetChGroup());
            f.Add<CHMIPane>(HMIPt(191, 30)).Children([&](CHMIScriptBuilder& p) { p.Include(listGroup); });
        });
        AddStoreScriptWord(w, word, self);
        w.Include(LibUserBar());
    });
    return b.Build();
}

}  // namespace

// ---- the compressor list

CLCDCrsCompLibList::CLCDCrsCompLibList(CDataStream& stream, CHMIPane* parent) : CLCDCrsChLibList(stream, parent) {}

bool CLCDCrsCompLibList::IsOutputSelected() const
{
    return gSelTargetCh && IsOutputChKind(gSelTargetCh->GetKind());
}

void CLCDCrsCompLibList::ReadRest(CDataStream& stream)
{
    // The counts come from the input library: the output manager is read
    // after the list's fields, so the list is built on mManager.
    CLCDCrsChLibList::ReadRest(stream);
    // Must come straight after the base fields, as it is the next reference in the script. The
    // popup below writes null here, which leads to the lookup of kLibKindOutComp two lines down.
    mOutputManager = HMIReadRef<CLibManager>(stream);
    if (!mManager) mManager = CLibManagerServer::GetManager(kLibKindComp);
    if (!mOutputManager) mOutputManager = CLibManagerServer::GetManager(kLibKindOutComp);
    BindDynType();
    // Needed when an output channel is already selected as the list is built: the list was set up
    // on the input manager, so its notifiers have to be moved, or the window closed if the type is
    // not compressor.
    if (GetLibManager() != mManager) OnDynTypeChanged();
}

CLibManager* CLCDCrsCompLibList::GetLibManager()
{
    // Answers calls that arrive before ReadRest has settled mManager, so the base class has a
    // library to work with while it reads its fields.
    if (!mManager) return CLibManagerServer::GetManager(kLibKindComp);
    return IsOutputSelected() && mOutputManager ? mOutputManager : mManager;
}

// Only output channels have their type watched. For any other selection the binding is cleared, so
// an earlier output channel's type is no longer followed.
void CLCDCrsCompLibList::BindDynType()
{
    if (IsOutputSelected()) {
        const SPrmRef ref = gSelTargetCh->GetPrmRef(kDynTypePrm);
        mDynType.InitPrm(ref.mId, ref.mOffset);
    } else {
        mDynType.ClearPrm();
    }
}

void CLCDCrsCompLibList::OnTargetChChanged()
{
    CLCDCrsChLibList::OnTargetChChanged();
    BindDynType();
    // Called directly because a new channel can bring another library, or an output without a
    // compressor, even though no watched type has changed.
    OnDynTypeChanged();
}

void CLCDCrsCompLibList::OnDynTypeChanged()
{
    CLibManager* manager = GetLibManager();
    // Applies only while the output library is listed; an input channel keeps the list open
    // whatever parameter 62 holds.
    if (manager == mOutputManager && SelDynType() != kDynTypeComp) {
        if (CHMIWindow* window = GetRootWindow()) window->RequestClose();
        return;
    }
    // Both are dropped before the new manager is examined, so a manager that is no server, or has
    // no preset server, leaves no notifier tied to the previous library.
    mNotifier.reset();
    mPresetNotifier.reset();
    if (auto* server = dynamic_cast<CLibManagerServer*>(manager)) {
        mNotifier = std::make_unique<CLibStateNotifier>(server, this);
        if (auto* presets = dynamic_cast<CLibManagerServer*>(server->GetPresetManager()))
            mPresetNotifier = std::make_unique<CLibStateNotifier>(presets, this);
    }
    CHMIPane::Invalidate();
}

// ---- EQ

CLibRecallFilter& EqLibFilter()
{
    static CLibRecallFilter filter(kEqFilterBits);
    return filter;
}

// ---- the popups

const CHMIScript& GateLibPopupScript()
{
    static const CHMIScript list = LibListGroup<CLCDCrsChKindLibList<kLibKindGate>>(nullptr, &gGatePosition);
    static const CHMIScript script = DynPopup("GATE/EXP LIBRARY", list, &gGateLibWord, &script);
    return script;
}

const CHMIScript& CompLibPopupScript()
{
    // The null needs its type spelled out so that it is written as a CLibManager reference, the
    // field that ReadRest takes as the output manager.
    static const CHMIScript list =
        LibListGroup<CLCDCrsCompLibList>(nullptr, &gCompPosition, static_cast<CLibManager*>(nullptr));
    static const CHMIScript script = DynPopup("COMP LIBRARY", list, &gCompLibWord, &script);
    return script;
}

const CHMIScript& LmtLibPopupScript()
{
    static const CHMIScript list = LibListGroup<CLCDCrsChKindLibList<kLibKindLmt>>(nullptr, &gLmtPosition);
    static const CHMIScript script = DynPopup("LIMITER LIBRARY", list, &gLmtLibWord, &script);
    return script;
}

namespace {

// The EQ RECALL PARAM box: lit buttons are recalled.
const CHMIScript& EqRecallBox()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDPaneSelBtnBox>(HMIPt(0, 0), HMISz(157, 66), "RECALL PARAM").Add<SelBtnBoxLabelPos>(23, 5);
        b.Children([](CHMIScriptBuilder& box) {
            // Unlike the channel library's buttons these have no callback: a press changes
            // gEqLibMask alone, and the PREVIEW and RECALL keys receive that mask through their
            // user value.
            box.Add<CLCDCrsSelBtnBlueRev>(HMIPt(5, 24), HMICtrl<CHMICtrlBitLong>(&gEqLibMask, 0), "HPF");
            box.Add<CLCDCrsSelBtnBlueRev>(HMIPt(5, 44), HMICtrl<CHMICtrlBitLong>(&gEqLibMask, 1), "EQ");
        });
        return b.Build();
    }();
    return script;
}

}  // namespace

// Output channels see the input EQ library too: the same list for both.
const CHMIScript& EqLibPopupScript()
{
    static const CHMIScript list = LibListGroup<CLCDCrsChKindLibList<kLibKindEq>>(&EqLibFilter(), &gEqPosition);
    static const CHMIScript script = [] {
        // A key's user value is a 32-bit integer, so the mask travels as its registered reference.
        // Both keys share this one, and therefore see the same button states.
        const int32_t mask = static_cast<int32_t>(RefRegistry::Register(&gEqLibMask));
        CHMIScriptBuilder b;
        // Reuses the channel library window with the same title twice, for its habit of closing
        // when the selection is neither an input nor an output channel.
        b.Add<CLCDWinPopupChLib>(HMIPt(-1, -1), HMISz(-1, 295), "EQ LIBRARY", nullptr, "EQ LIBRARY");
        b.Children([&](CHMIScriptBuilder& w) {
            w.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                f.Include(LibTargetChGroup());
                f.Add<CLCDPanePrmBlkChLib>(HMIPt(191, 30), HMISz(312, 202), &list, &list);
                // The null second script removes the recall box for output channels, while the
                // list block above shows the same list in both states.
                f.Add<CLCDPanePrmBlkChLib>(HMIPt(522, 43), HMISz(157, 66), &EqRecallBox(), nullptr);
            });
            AddStoreScriptWord(w, &gEqLibWord, &script);
            w.Include(LibUserBar());
            w.Add<CLCDFKeyLibList>(1, "PREVIEW", &LibPreviewKeyAction, mask, 3);
            w.Add<CLCDFKeyLibList>(3, "RECALL", &LibRecallKeyAction, mask, 0).Add<FKeyActive>();
        });
        return b.Build();
    }();
    return script;
}

bool OpenEqLibrary(int32_t, CHMIFKeyCmdr* key)
{
    return OpenLibraryPopup(LibPopupWord(&gEqLibWord, EqLibPopupScript()), FKeyCmdrWindow(key));
}

bool OpenGateLibrary(int32_t, CHMIFKeyCmdr* key)
{
    return OpenLibraryPopup(LibPopupWord(&gGateLibWord, GateLibPopupScript()), FKeyCmdrWindow(key));
}

bool OpenCompLibrary(int32_t, CHMIFKeyCmdr* key)
{
    return OpenLibraryPopup(LibPopupWord(&gCompLibWord, CompLibPopupScript()), FKeyCmdrWindow(key));
}

bool OpenLmtLibrary(int32_t, CHMIFKeyCmdr* key)
{
    return OpenLibraryPopup(LibPopupWord(&gLmtLibWord, LmtLibPopupScript()), FKeyCmdrWindow(key));
}

bool OpenOutputDynLibrary(int32_t user, CHMIFKeyCmdr* key)
{
    // Type 1 opens the compressor library; any other value, including the -1 of no selection or
    // scene, opens the limiter library.
    return SelDynType() == kDynTypeComp ? OpenCompLibrary(user, key) : OpenLmtLibrary(user, key);
}
