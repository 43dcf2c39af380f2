/*
 * Lets the user choose what feeds one side of the targeted effect unit. A press on a channel or a
 * radio button writes that side's source parameter, and the boxes in the window listen to the same
 * parameter and redraw. The parameter depends on the target effect server, so the panes bind again
 * when the target changes. Pages are built on first use and kept in static storage together with
 * their cursor memos, because the scripts hold their addresses.
 */
#include "console/screens/select/SelSrcFx.h"

#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/select/SrcSelectPopups.h"

namespace {

constexpr const char* kFxSrcTitle = "FX INSERT/SOURCE SELECT";
constexpr const char* kFxSrcLabel = "Select Channel for FX INSERT";
constexpr const char* kFxSrcAuxOutLabel = "Select SOURCE for FX Input";
constexpr int kFxSrcTabCount = 3;
const char* const kFxSrcCaptions[kFxSrcTabCount] = {"CH 1-32\rINSERT", "BUS\rINSERT", "AUX\rOUT"};

CHMICrsMemo gFxSrcMemos[kFxSrcTabCount];

// Folds the server's sub number into a side index: 0 stays 0, and a nonzero sub gives 1.
int TargetSide() { return GetTargetFxServer().GetSub() != 0 ? 1 : 0; }

}  // namespace

// The id is worked out from the target server at the moment of the call. A kept copy goes on
// naming the old unit or side once the target moves, which is why the panes below bind again in
// OnTargetFxChanged.
PrmId SelSrcFxPrmId() { return GetTargetFxServer().GetPrmId(kUnitPrmInsertPosition, TargetSide()); }

// ---- window

CLCDWinPopupSelSrcFx::CLCDWinPopupSelSrcFx(CDataStream& stream, CHMIPane* parent) : CLCDWinPopupSelSrc(stream, parent)
{
    BindSourcePrm(GetFxPrmId(GetTargetFxServer().GetUnit(), kUnitPrmInsertPosition, TargetSide()));
}

int CLCDWinPopupSelSrcFx::NextSource(const CTargetCh& pressed, bool same, int current)
{
    // Channels other than AUX have no send-and-return mode, so the shared insert rule decides for
    // them.
    if (pressed.GetKind() != kTargetChAux) return SelSrcInsertForCh(pressed, same);
    const int aux = pressed.GetIndex();
    // In send-and-return mode the same key ends the cycle with none, while another AUX keeps the
    // mode: with AUX index 2 as output, pressing index 5 gives kSelSrcAuxOut + 5.
    if (current >= kSelSrcAuxOut && current < kSelSrcMtx) return same ? kSelSrcNone : kSelSrcAuxOut + aux;
    // From any other value a new AUX starts as an insert, and a second press of it moves on to
    // send and return.
    return same ? kSelSrcAuxOut + aux : kSelSrcAuxInsert + aux;
}

void CLCDWinPopupSelSrcFx::AssignCh(const CTargetCh& pressed, bool same)
{
    // NextSource needs the value from before the write to tell the two AUX modes apart, since
    // `same` does not say which mode is active.
    WriteAssigned(NextSource(pressed, same, GetSourceValue()), &gSelSrcLockFx);
}

// ---- source box

bool CLCDPaneSelSrcFx::GetSourceCh(int& kind, int& index) { return SelSrcValueToCh(GetSourceValue(), true, kind, index); }

void CLCDPaneSelSrcFx::BindSource() { mSource.InitPrm(SelSrcFxPrmId()); }

void CLCDPaneSelSrcFx::OnTargetFxChanged()
{
    // Bind first: a refresh before it would still show the previous target's source.
    BindSource();
    RefreshSource();
}

// ---- information pane

CLCDPaneSelSrcInfoFx::CLCDPaneSelSrcInfoFx(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneSelSrcInfoStereo(stream, parent), mName(kUnitNameLength, 256, static_cast<CHMIPane*>(this))
{
}

// The result tells an insert from the rest, not whether text was written. Send and return fills
// the text and still gives false; none leaves the buffer as the caller passed it.
bool CLCDPaneSelSrcInfoFx::GetModeText(char* text)
{
    const int value = GetValue();
    if (value == kSelSrcNone) return false;
    if (value >= kSelSrcAuxOut && value < kSelSrcMtx) {
        std::snprintf(text, 16, "%s/%s", "SEND", "RETURN");
        return false;
    }
    std::snprintf(text, 16, "%s %s", "FX", "INSERT");
    return true;
}

void CLCDPaneSelSrcInfoFx::DrawTarget(CHMIGraphPort& port, const CHMIRect& box)
{
    const int unit = GetTargetFxServer().GetUnit();
    char text[16];
    GetFxUnitLabel(text, unit);
    DrawBoxText(port, box, 6, text);
    // One byte longer than the name and zeroed, so a name of full length still ends in a null.
    // Nothing is drawn when GetFxName fails.
    char name[kUnitNameLength + 1] = {};
    if (GetFxName(name, unit)) DrawBoxText(port, box, 24, name);
}

void CLCDPaneSelSrcInfoFx::BindInfo()
{
    InitPrm(SelSrcFxPrmId());
    RefreshCache();
    // The name belongs to the unit and not to a side, so the side argument stays 0 even when side
    // 1 is targeted.
    mName.InitPrm(GetTargetFxServer().GetPrmId(kUnitPrmName, 0));
    mName.RefreshCache();
}

bool CLCDPaneSelSrcInfoFx::IsSecondSide() { return TargetSide() != 0; }

void CLCDPaneSelSrcInfoFx::OnTargetFxChanged()
{
    BindInfo();
    // The qualified call runs CHMIPane's own Draw, not an override. It comes after BindInfo so
    // that the box is drawn from the new target.
    CHMIPane::Draw();
}

// ---- control and action

void CUICtrlPrmRackFxIn::BindParam(PrmId /*baseId*/, int /*selector*/) { SetPrm(SelSrcFxPrmId()); }

bool SelectNoneFx(int32_t /*user*/, CHMIFKeyCmdr* /*command*/) { return SelSrcSelectNone(SelSrcFxPrmId(), gSelSrcLockFx); }

// ---- tabs

namespace {

void AddFxSrcButtons(CHMIScriptBuilder& b, int tab)
{
    // The id 0 is a placeholder: CUICtrlPrmRackFxIn::BindParam ignores its arguments and looks up
    // the targeted side itself.
    const SHMICtrlFields control = HMICtrl<CUICtrlPrmRackFxIn>(PrmId{0});
    const CHMICtrlLock* lock = &gSelSrcLockFx;
    if (tab == 0) {
        AddSelSrcChannelRadios(b, control, lock);
        return;
    }
    if (tab == 2) {
        for (int i = 0; i < kAuxBusCount; ++i)
            AddSelSrcRadio(b, HMIPt(245, 52 + 20 * i), control, kSelSrcAuxOut + i, kTargetChAux, i, nullptr, lock);
        return;
    }
    // Tab 1 remains here. The same AUX buses appear as on tab 2, but with insert values instead of
    // output values.
    for (int i = 0; i < kAuxBusCount; ++i)
        AddSelSrcRadio(b, HMIPt(145, 52 + 20 * i), control, kSelSrcAuxInsert + i, kTargetChAux, i, nullptr, lock);
    for (int i = 0; i < kMtxBusCount; ++i)
        AddSelSrcRadio(b, HMIPt(345, 52 + 20 * i), control, kSelSrcMtx + i, kTargetChMtx, i, nullptr, lock);
    // Rows are 20 apart, so the two main buttons stand at 152 and 172, below the matrix rows that
    // start at 52.
    for (int i = 0; i < 2; ++i)
        AddSelSrcRadio(b, HMIPt(345, 152 + 20 * i), control, kSelSrcMainL + i, kTargetChMain, i, nullptr, lock);
}

CHMIScript BuildFxSrcPage(int tab, const SSelSrcTabs& tabs)
{
    CHMIScriptBuilder b;
    b.Add<CLCDWinPopupSelSrcFx>(HMIPt(-1, -1), HMISz(-1, 374), kFxSrcTitle, SelSrcWindowDrawScript());
    b.Add<CrsMemo>(&gFxSrcMemos[tab]);
    b.Children([&](CHMIScriptBuilder& w) {
        AddSelSrcFrame(
            w,
            [](CHMIScriptBuilder& body) {
                body.Add<CLCDPaneSelSrcFx>(HMIPt(58, 58), HMISz(126, 26));
                body.Add<CLCDPaneSelSrcInfoFx>(HMIPt(191, 9), HMISz(353, 70));
            },
            tab == 2 ? kFxSrcAuxOutLabel : kFxSrcLabel, HMIPt(215, 5),
            [tab](CHMIScriptBuilder& box) { AddFxSrcButtons(box, tab); });
        AddSelSrcTabKeys(w, tabs, tab);
    });
    return b.Build();
}

}  // namespace

CUITabWindowMemorizer& FxSrcSelectTabs()
{
    static CUITabWindowMemorizer tabs({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    static CHMIScript pages[kFxSrcTabCount];
    static const bool built = [] {
        // The addresses are taken before any page is built, so tab 0 can already refer to tabs 1
        // and 2. The pages must stay static for those addresses to hold.
        const CHMIScript* const refs[kFxSrcTabCount] = {&pages[0], &pages[1], &pages[2]};
        const SSelSrcTabs layout = {kFxSrcTabCount, kFxSrcCaptions, refs, &tabs, &SelectNoneFx};
        for (int t = 0; t < kFxSrcTabCount; ++t) {
            pages[t] = BuildFxSrcPage(t, layout);
            tabs.mTabs[t] = &pages[t];
        }
        return true;
    }();
    (void)built;
    return tabs;
}

const CHMIScript& FxSrcSelectPageScript(int tab)
{
    // A tab outside 0..2 falls back to the first page; 3 gives tab 0. The three slots are filled
    // before the tabs are returned, so the pointer is set.
    const CHMIScript* page = FxSrcSelectTabs().GetTabScript(tab >= 0 && tab < kFxSrcTabCount ? tab : 0);
    return *page;
}

void ResetSelSrcFxPopup()
{
    // This call also builds the pages if nothing has asked for them yet.
    FxSrcSelectTabs().mCurrent = 0;
    for (CHMICrsMemo& memo : gFxSrcMemos) memo = CHMICrsMemo();
}
