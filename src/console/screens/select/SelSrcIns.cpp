/*
 * Builds two insert popups, one for the targeted GEQ and one for the targeted external insert,
 * from a shared page builder. A table per popup supplies the texts, lock, memos, controls and
 * panes, and a template argument supplies the window class. A press goes through the shared insert
 * rule into the insert position parameter, and the source box follows that parameter. The external
 * insert's information pane listens to the on switch instead, which lets it close the popup. Panes
 * bind again when their target changes.
 */
#include "console/screens/select/SelSrcIns.h"

#include <cstdio>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/select/SrcSelectPopups.h"
#include "console/kit/fx/FxControls.h"

namespace {

constexpr int kSelSrcInsTabCount = 2;
const char* const kSelSrcInsCaptions[kSelSrcInsTabCount] = {"CH 1-32\rINSERT", "BUS\rINSERT"};

CHMICrsMemo gGeqSrcMemos[kSelSrcInsTabCount];
CHMICrsMemo gExtInsSrcMemos[kSelSrcInsTabCount];

// What differs between the two popups.
struct SSelSrcInsPopup {
    const char* title;
    const char* label;
    // Indexed by tab, so it must point to kSelSrcInsTabCount memos that live as long as the
    // scripts.
    CHMICrsMemo* memos;
    HMIFKeyAction* selectNone;
    const CHMICtrlLock* lock;
    // A function, so that the control fields are made when a page's buttons are added and not when
    // the table is set up.
    SHMICtrlFields (*control)();
    void (*body)(CHMIScriptBuilder& b);
    bool geq;  // NONE on the BUS tab; else MAIN C there
};

int ExtInsUnit() { return GetTargetExtInsServer().GetUnit(); }

}  // namespace

// The GEQ position is addressed with side 0 throughout, so unlike an effect a GEQ has no second
// side to choose here.
PrmId SelSrcGeqPrmId() { return GetTargetGeqServer().GetPrmId(kUnitPrmInsertPosition, 0); }
PrmId SelSrcExtInsPrmId() { return GetExtInsPrmId(ExtInsUnit(), kExtInsPrmPosition); }

// ---- GEQ

CLCDWinPopupSelSrcGeq::CLCDWinPopupSelSrcGeq(CDataStream& stream, CHMIPane* parent) : CLCDWinPopupSelSrc(stream, parent)
{
    // Bound to the unit targeted when the window is constructed.
    BindSourcePrm(GetGeqPrmId(GetTargetGeqServer().GetUnit(), kUnitPrmInsertPosition, 0));
}

void CLCDWinPopupSelSrcGeq::AssignCh(const CTargetCh& pressed, bool same)
{
    // The insert rule alone decides here. An AUX key has no extra send-and-return step as it has
    // in the FX popup, so the current value need not be read.
    WriteAssigned(SelSrcInsertForCh(pressed, same), &gSelSrcLockGeq);
}

bool CLCDPaneSelSrcGeq::GetSourceCh(int& kind, int& index) { return SelSrcValueToCh(GetSourceValue(), false, kind, index); }

void CLCDPaneSelSrcGeq::BindSource() { mSource.InitPrm(SelSrcGeqPrmId()); }

void CLCDPaneSelSrcGeq::OnTargetGeqChanged()
{
    // The source must point to the new GEQ before the refresh reads it.
    BindSource();
    RefreshSource();
}

bool CLCDPaneSelSrcInfoGeq::GetModeText(char* text)
{
    // For none the buffer is left untouched, so the caller must go by the result and not by the
    // text.
    if (GetValue() == kSelSrcNone) return false;
    std::snprintf(text, 16, "%s %s", "GEQ", "INSERT");
    return true;
}

void CLCDPaneSelSrcInfoGeq::DrawTarget(CHMIGraphPort& port, const CHMIRect& box)
{
    char text[16];
    // Units count from 0 and labels from 1: unit 0 reads "GEQ1".
    std::snprintf(text, sizeof text, "%s%d", "GEQ", GetTargetGeqServer().GetUnit() + 1);
    DrawBoxText(port, box, 15, text);
}

void CLCDPaneSelSrcInfoGeq::BindInfo()
{
    InitPrm(SelSrcGeqPrmId());
    RefreshCache();
}

void CLCDPaneSelSrcInfoGeq::OnTargetGeqChanged()
{
    // Bind and refresh the cache first, since GetModeText takes its value from this listener
    // during drawing.
    BindInfo();
    CHMIPane::Draw();
}

bool SelectNoneGeq(int32_t /*user*/, CHMIFKeyCmdr* /*command*/) { return SelSrcSelectNone(SelSrcGeqPrmId(), gSelSrcLockGeq); }

// ---- external insert

CLCDWinPopupSelSrcExtIns::CLCDWinPopupSelSrcExtIns(CDataStream& stream, CHMIPane* parent)
    : CLCDWinPopupSelSrc(stream, parent)
{
    BindSourcePrm(SelSrcExtInsPrmId());
}

void CLCDWinPopupSelSrcExtIns::AssignCh(const CTargetCh& pressed, bool same)
{
    WriteAssigned(SelSrcInsertForCh(pressed, same), &gSelSrcLockExtIns);
}

bool CLCDPaneSelSrcExtIns::GetSourceCh(int& kind, int& index)
{
    // Passes true where the window's ValueToCh passes false, so the box can name the AUX of an
    // output value that the window does not ask for.
    return SelSrcValueToCh(GetSourceValue(), true, kind, index);
}

void CLCDPaneSelSrcExtIns::BindSource() { mSource.InitPrm(SelSrcExtInsPrmId()); }

void CLCDPaneSelSrcExtIns::OnTargetExtInsChanged()
{
    BindSource();
    RefreshSource();
}

bool CLCDPaneSelSrcInfoExtIns::GetModeText(char* text)
{
    // There is no test for none as in the GEQ pane: GetValue holds the on switch here, not the
    // position, and so cannot tell whether a source is chosen.
    std::snprintf(text, 16, "%s %s", "EXT", "INSERT");
    return true;
}

void CLCDPaneSelSrcInfoExtIns::DrawTarget(CHMIGraphPort& port, const CHMIRect& box)
{
    char text[24];
    std::snprintf(text, sizeof text, "%s %s%d", "EXT", "FX", ExtInsUnit() + 1);
    DrawBoxText(port, box, 15, text);
}

void CLCDPaneSelSrcInfoExtIns::BindInfo()
{
    // Listens to the switch and not to the position. OnChange relies on this, since it takes 0 to
    // mean off; bound to the position, it would close the popup on a source value of 0.
    InitPrm(GetExtInsPrmId(ExtInsUnit(), kExtInsPrmOn));
    RefreshCache();
}

void CLCDPaneSelSrcInfoExtIns::OnTargetExtInsChanged()
{
    BindInfo();
    CHMIPane::Draw();
}

void CLCDPaneSelSrcInfoExtIns::OnChange()
{
    // Switched off: ask the window to close and skip the base handling. Without a root window
    // there is nothing to close, and the change is still dropped.
    if (GetValue() == 0) {
        if (CHMIWindow* window = GetRootWindow()) window->RequestClose();
        return;
    }
    CLCDPaneSelSrcInfo::OnChange();
}

bool SelectNoneExtIns(int32_t /*user*/, CHMIFKeyCmdr* /*command*/)
{
    return SelSrcSelectNone(SelSrcExtInsPrmId(), gSelSrcLockExtIns);
}

// ---- tabs

namespace {

void AddSelSrcInsButtons(CHMIScriptBuilder& b, const SSelSrcInsPopup& p, int tab)
{
    const SHMICtrlFields control = p.control();
    if (tab == 0) {
        AddSelSrcChannelRadios(b, control, p.lock);
        return;
    }
    // NONE stands at 32, one row of 20 above the first AUX at 52, and has no channel, hence kind
    // -1 and a caption of its own.
    if (p.geq) AddSelSrcRadio(b, HMIPt(145, 32), control, kSelSrcNone, -1, 0, "NONE", p.lock);
    for (int i = 0; i < kAuxBusCount; ++i)
        AddSelSrcRadio(b, HMIPt(145, 52 + 20 * i), control, kSelSrcAuxInsert + i, kTargetChAux, i, nullptr, p.lock);
    for (int i = 0; i < kMtxBusCount; ++i)
        AddSelSrcRadio(b, HMIPt(345, 52 + 20 * i), control, kSelSrcMtx + i, kTargetChMtx, i, nullptr, p.lock);
    for (int i = 0; i < 2; ++i)
        AddSelSrcRadio(b, HMIPt(345, 152 + 20 * i), control, kSelSrcMainL + i, kTargetChMain, i, nullptr, p.lock);
    // Continues the main rows: 152 and 172 come from the loop, 192 is next. On the GEQ page that
    // place stays empty.
    if (!p.geq) AddSelSrcRadio(b, HMIPt(345, 192), control, kSelSrcMainC, kTargetChMainC, 0, nullptr, p.lock);
}

template <class Window>
CHMIScript BuildSelSrcInsPage(const SSelSrcInsPopup& p, int tab, const SSelSrcTabs& tabs)
{
    CHMIScriptBuilder b;
    b.Add<Window>(HMIPt(-1, -1), HMISz(-1, 374), p.title, SelSrcWindowDrawScript());
    // The script gets the memo's address, so each tab keeps its own cursor position apart from the
    // other tab and the other popup.
    b.Add<CrsMemo>(&p.memos[tab]);
    b.Children([&](CHMIScriptBuilder& w) {
        AddSelSrcFrame(w, p.body, p.label, HMIPt(215, 5), [&](CHMIScriptBuilder& box) { AddSelSrcInsButtons(box, p, tab); });
        AddSelSrcTabKeys(w, tabs, tab);
    });
    return b.Build();
}

template <class Window>
void BuildSelSrcInsPages(CUITabMemorizer& memo, CHMIScript (&pages)[kSelSrcInsTabCount], const SSelSrcInsPopup& p)
{
    // Both addresses are known before either page is built, so the keys of page 0 can name page 1.
    // The caller must pass pages with static lifetime.
    const CHMIScript* const refs[kSelSrcInsTabCount] = {&pages[0], &pages[1]};
    const SSelSrcTabs layout = {kSelSrcInsTabCount, kSelSrcInsCaptions, refs, &memo, p.selectNone};
    for (int t = 0; t < kSelSrcInsTabCount; ++t) {
        pages[t] = BuildSelSrcInsPage<Window>(p, t, layout);
        // Puts the finished page into the memorizer's slot of the same index; GetTabScript is
        // later asked for that index.
        memo.mTabs[t] = &pages[t];
    }
}

// The entries follow the field order of SSelSrcInsPopup. The last one, true, gives the BUS tab its
// NONE button.
const SSelSrcInsPopup kGeqSrcPopup = {
    "GEQ INSERT SELECT",
    "Select Channel for GEQ INSERT",
    gGeqSrcMemos,
    &SelectNoneGeq,
    &gSelSrcLockGeq,
    [] { return HMICtrl<CUICtrlPrmSelGeq>(PrmId{kUnitPrmInsertPosition}); },
    [](CHMIScriptBuilder& body) {
        body.Add<CLCDPaneSelSrcGeq>(HMIPt(58, 58), HMISz(126, 26));
        body.Add<CLCDPaneSelSrcInfoGeq>(HMIPt(191, 9), HMISz(353, 70));
    },
    true,
};

// The last entry, false, puts MAIN C on the BUS tab in place of NONE.
const SSelSrcInsPopup kExtInsSrcPopup = {
    "EXT FX INSERT SELECT",
    "Select Channel for EXT FX INSERT",
    gExtInsSrcMemos,
    &SelectNoneExtIns,
    &gSelSrcLockExtIns,
    [] { return HMICtrl<CUICtrlPrmSelExtIns>(PrmId{kExtInsPrmPosition}); },
    [](CHMIScriptBuilder& body) {
        body.Add<CLCDPaneSelSrcExtIns>(HMIPt(58, 58), HMISz(126, 26));
        body.Add<CLCDPaneSelSrcInfoExtIns>(HMIPt(191, 9), HMISz(353, 70));
    },
    false,
};

// Out-of-range tabs, negative ones included, become 0, so the page lookups below meet a filled
// slot.
int ClampInsTab(int tab) { return tab >= 0 && tab < kSelSrcInsTabCount ? tab : 0; }

}  // namespace

CUITabMemorizer& GeqSrcSelectTabs()
{
    static CRackTabWindowMemorizer tabs(kSelSrcInsTabCount,
                                        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    static CHMIScript pages[kSelSrcInsTabCount];
    // The builder returns nothing, so the comma expression supplies the true. As a static
    // initializer it runs once, on the first call, after tabs and pages exist.
    static const bool built = (BuildSelSrcInsPages<CLCDWinPopupSelSrcGeq>(tabs, pages, kGeqSrcPopup), true);
    (void)built;
    return tabs;
}

CUITabWindowMemorizer& ExtInsSrcSelectTabs()
{
    static CUITabWindowMemorizer tabs({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    static CHMIScript pages[kSelSrcInsTabCount];
    static const bool built = (BuildSelSrcInsPages<CLCDWinPopupSelSrcExtIns>(tabs, pages, kExtInsSrcPopup), true);
    (void)built;
    return tabs;
}

const CHMIScript& GeqSrcSelectPageScript(int tab) { return *GeqSrcSelectTabs().GetTabScript(ClampInsTab(tab)); }
const CHMIScript& ExtInsSrcSelectPageScript(int tab) { return *ExtInsSrcSelectTabs().GetTabScript(ClampInsTab(tab)); }

void ResetSelSrcInsPopups()
{
    // The last tab, index 1, is the GEQ's starting tab, while the external insert starts on 0.
    // Asking for the tabs also builds the pages if that has not happened yet.
    GeqSrcSelectTabs().mCurrent = kSelSrcInsTabCount - 1;
    ExtInsSrcSelectTabs().mCurrent = 0;
    for (CHMICrsMemo& memo : gGeqSrcMemos) memo = CHMICrsMemo();
    for (CHMICrsMemo& memo : gExtInsSrcMemos) memo = CHMICrsMemo();
}
