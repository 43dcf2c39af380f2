/*
 * Builds the two-page group mix window out of pane scripts and carries out its solo focus and
 * reset actions. Draw procedures paint the fixed headings and bars, the column functions add the
 * live controls of one group, and BuildView joins the two into a mix view and an EQ view per page.
 * GroupMixBuildWindows fills the static script slots once, and the page, tab and memo accessors
 * hand out references to those statics. QuilloGrpMixEqView is the shared switch: the EDIT EQ key
 * changes it and CLCDPanePrmBlkGrpMix swaps the view's script in response.
 */
#include "console/screens/pmm/QuilloGroupMixWindows.h"

#include <cstddef>
#include <cstdio>

#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/screens/pmm/QuilloControls.h"
#include "console/kit/pmm/QuilloCopyMixPopup.h"
#include "console/screens/pmm/QuilloFKeys.h"
#include "console/kit/pmm/QuilloImages.h"
#include "console/screens/pmm/QuilloLedDial.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloPopups.h"
#include "console/screens/pmm/QuilloPrefPopups.h"
#include "console/screens/pmm/QuilloSteppers.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UIValueStepper.h"

namespace {

constexpr const char* kGroupMixTitle = "Pimbo GROUP MIX";
constexpr int kPages = 2;
constexpr int kColumnLeft = 112;
constexpr int kColumnStep = 72;

// Group parameters: solo, EQ low, mid and high gain, mid frequency, level,
// pan, reverb send.
enum : int { kSolo = 1, kEqLow = 2, kEqMid = 3, kEqFreq = 4, kEqHigh = 5, kLevel = 6, kPan = 7, kRevSend = 8 };

// The group number, counted from 0, goes into the index field. The solo key and the group dials
// read it back with QuilloPrmId::Index to learn which group they belong to, so moving it to
// another field breaks both. Unit and port are left 0 here.
PrmId GroupPrm(int group, int prm) { return QuilloPrmId::Make(QuilloPrmId::kMixGrp, 0, 0, group, 0, prm); }
constexpr PrmId kReverbOn = QuilloPrmId::Make(QuilloPrmId::kMixFx, 0, 0, 0, 0, 0);

// The screen's own steppers and formatters, alive for the whole run (the
// console-wide ones come and go with the console software).
CUIValueStepperLevelTbl& RevSendStepper()
{
    // The table index runs from 0 to kLevelTable128Size - 1, both ends included. As a
    // function-local static the stepper is created on first use and keeps its address, which
    // matters because the dial scripts are given a pointer to it.
    static CUIValueStepperLevelTbl stepper(GetLevelTable128(), 0, kLevelTable128Size - 1, true);
    return stepper;
}
CUIValueStepperNormal& PanStepper()
{
    static CUIValueStepperNormal stepper(0);
    return stepper;
}
CUIValueStepperGain& GainStepper()
{
    static CUIValueStepperGain stepper(true);
    return stepper;
}
CUIValueFormatterLevelOnly& GroupMixLevelFormatter()
{
    static CUIValueFormatterLevelOnly formatter;
    return formatter;
}
CUIValueFormatterPan& PanFormatter()
{
    static CUIValueFormatterPan formatter;
    return formatter;
}
CUIValueFormatterFreq3& FreqFormatter()
{
    static CUIValueFormatterFreq3 formatter;
    return formatter;
}

// --- the views' texts and bars ------------------------------------------------------------------

constexpr int kHeadColumn = 176;  // the title band and the headings
constexpr int kBar = 179;
constexpr int kBarsRight = 686;   // the bars end at x 685

// A heading: its text origin, and whether the text ends at x.
struct SHeading {
    int x, y;
    const char* text;
    bool right;
};

// Right-aligned headings end at x 98, just inside the heading column, whose fill in DrawView stops
// at x 101. The y values are tuned to the control rows of AddMixColumn, so moving a row there
// means moving its heading here.
constexpr SHeading kMixHeadings[] = {
    {308, 6, "GROUP MIX", false}, {98, 42, "NAME", true},    {98, 61, "SOLO", true},    {32, 80, "EQ", false},
    {98, 80, "GRAPH", true},      {10, 104, "REVERB", false}, {98, 104, "SEND", true},   {98, 118, "[dB]", true},
    {98, 154, "PAN", true},       {98, 195, "VOLUME", true},  {98, 209, "[dB]", true},
};
// Top edges of the separators; DrawView paints from y to y + 2, so 73 covers rows 73 and 74.
constexpr int kMixBars[] = {73, 94, 137, 180};

// The title is split in two entries so that "(EQ)" stands at its own x beside "GROUP MIX". The
// rows follow AddEqColumn: high gain, mid gain, mid frequency, then low gain.
constexpr SHeading kEqHeadings[] = {
    {291, 6, "GROUP MIX", false}, {368, 6, "(EQ)", false},  {98, 42, "NAME", true},   {32, 61, "EQ", false},
    {98, 61, "GRAPH", true},      {20, 93, "HI", false},    {98, 85, "GAIN", true},   {98, 99, "[dB]", true},
    {16, 150, "MID", false},      {98, 127, "GAIN", true},  {98, 141, "[dB]", true},  {98, 164, "FREQ", true},
    {98, 178, "[Hz]", true},      {18, 208, "LO", false},   {98, 200, "GAIN", true},  {98, 214, "[dB]", true},
};
constexpr int kEqBars[] = {76, 118, 191};

// The title band, the heading column, the black column area, the group
// numbers of the page, the headings and the bars across the view.
template <size_t H, size_t B>
void DrawView(CHMIGraphPort& port, int page, const SHeading (&headings)[H], const int (&bars)[B])
{
    // The fills come before any text because they cover the whole view and would wipe it out. The
    // heading column stops before x 101 and the black area starts at 103, so two pixel columns
    // between them are left unpainted here.
    port.SetBackColor(kHeadColumn);
    port.FillRect(CHMIRect(3, 3, kBarsRight, 21));
    port.FillRect(CHMIRect(3, 21, 101, 234));
    port.SetBackColor(0);
    port.FillRect(CHMIRect(103, 21, kBarsRight, 234));
    SetLCDTextStyle(port);
    for (int k = 0; k < kQuilloGroupColumns; ++k) {
        char number[12];
        // Groups are counted from 0 internally and from 1 on screen: with 8 columns, page 1 and k
        // = 2 give 8 * 1 + 2 + 1 = 11. Twelve bytes hold the longest 32-bit int with its sign and
        // terminator.
        std::snprintf(number, sizeof number, "%d", kQuilloGroupColumns * page + k + 1);
        // 146 is the middle of the first name pane, which BuildView puts at x 111 with width 70:
        // 111 + 35 = 146. The number of column 1 is therefore centred at 218.
        port.MoveTo(146 + kColumnStep * k, 24);
        port.DrawStringCentered(number);
    }
    for (const SHeading& h : headings) {
        port.MoveTo(h.x, h.y);
        if (h.right)
            port.DrawStringRight(h.text);
        else
            port.DrawString(h.text);
    }
    port.SetBackColor(kBar);
    for (int y : bars) port.FillRect(CHMIRect(3, y, kBarsRight, y + 2));
}

void DrawMixView(CHMIPane*, CHMIGraphPort& port, int32_t page) { DrawView(port, page, kMixHeadings, kMixBars); }

void DrawEqView(CHMIPane*, CHMIGraphPort& port, int32_t page)
{
    // This call has to stay first: it fills the background, and it leaves the port's background
    // colour at kBar, which the two rectangles below rely on.
    DrawView(port, page, kEqHeadings, kEqBars);
    // The mid band's frequency row and the bands' column.
    port.FillRect(CHMIRect(50, 160, kBarsRight, 162));
    port.FillRect(CHMIRect(48, 78, 51, 234));
}

// --- the scripts ---------------------------------------------------------------------------------

CHMIScript& GroupMixPageScript(int page)
{
    // Static slots give each page script a fixed address before it has any content. That is needed
    // because the shared key bar refers to page 1's script while page 0 is still being built.
    static CHMIScript scripts[kPages];
    return scripts[page];
}
CHMIScript& MixViewScript(int page)
{
    static CHMIScript scripts[kPages];
    return scripts[page];
}
CHMIScript& EqViewScript(int page)
{
    static CHMIScript scripts[kPages];
    return scripts[page];
}

SHMICtrlFields GroupCtrl(int group, int prm) { return HMICtrl<CUICtrlPrmSelQuillo>(GroupPrm(group, prm)); }

// A knob of group g's parameter with its stepper and focus frame, and its
// value box (41 x 16) at `box` from it.
template <class Dial, class Box = CLCDPaneQuilloLedValueBox>
void AddDial(CHMIScriptBuilder& b, CHMIPoint at, int group, int prm, const CHMIValueStepper* stepper,
             const CHMIRect& frame, CUIValueFormatter* formatter, CHMIPoint box = HMIPt(28, 7))
{
    // The stepper and the frame margin are added right after the dial because they qualify the
    // pane just added. Another pane slipped in between would receive them instead.
    b.Add<Dial>(at, GroupCtrl(group, prm));
    b.Add<CtrlStepper>(stepper).Add<CursorFrameMargin>(frame.left, frame.top, frame.right, frame.bottom);
    // The value box is nested in the dial and gets its own control on the same parameter, so the
    // text shows the value that the knob edits.
    b.Children([&](CHMIScriptBuilder& c) { c.Add<Box>(box, GroupCtrl(group, prm), HMISz(41, 16), formatter); });
}

void AddCurve(CHMIScriptBuilder& b, int x, int y, int group)
{
    b.Add<CLCDCrsEQGraphQuilloGrp>(HMIPt(x + 25, y), HMISz(17, 13), group);
    // The margins are offsets from the pane's edges: the frame runs from x + 25 - 28 = x - 3 to x
    // + 25 + 17 + 27 = x + 69. The next column is 72 further on and its frame starts at x + 72 - 3
    // = x + 69, so a wider margin would run into the neighbour.
    b.Add<CursorFrameMargin>(-28, -4, 27, 4);
}

// Column x of the mix view: solo, curve, reverb send, pan and level of group g.
void AddMixColumn(CHMIScriptBuilder& b, int x, int g)
{
    // The control given here does double duty: it is the solo switch, and CLCDCrsVImgBtnQuilloGrp
    // takes the group to select from its parameter id. The left margin of -28 brings the frame to
    // x - 3, in line with the dials below.
    b.Add<CLCDCrsVImgBtnQuilloGrp>(HMIPt(x + 25, 60), GroupCtrl(g, kSolo), GetQuilloImage(kQuilloImgSolo));
    b.Add<CursorFrameMargin>(-28, -5, 26, 4);
    AddCurve(b, x, 77, g);
    AddDial<CLCDCrsQuilloLedDialRevSend>(b, HMIPt(x, 101), g, kRevSend, &RevSendStepper(), CHMIRect(-3, -7, 43, 10),
                                         &GroupMixLevelFormatter());
    AddDial<CLCDCrsQuilloLedDialPan>(b, HMIPt(x, 144), g, kPan, &PanStepper(), CHMIRect(-3, -7, 43, 10),
                                     &PanFormatter());
    AddDial<CLCDCrsQuilloLedDialGrpLevel>(b, HMIPt(x, 192), g, kLevel, &QuilloLevelStepper, CHMIRect(-3, -12, 43, 15),
                                          &GroupMixLevelFormatter());
}

// Column x of the EQ view: curve, high gain, mid gain and frequency, low gain.
void AddEqColumn(CHMIScriptBuilder& b, int x, int g)
{
    AddCurve(b, x, 59, g);
    const CHMIRect gainFrame(-3, -7, 43, 9);
    AddDial<CLCDCrsQuilloLedDialEqGain>(b, HMIPt(x, 83), g, kEqHigh, &GainStepper(), gainFrame, &GroupMixLevelFormatter());
    AddDial<CLCDCrsQuilloLedDialEqGain>(b, HMIPt(x, 125), g, kEqMid, &GainStepper(), gainFrame, &GroupMixLevelFormatter());
    // The frequency knob is mirrored: it stands at x + 40 with its box 41 pixels to the left, at x
    // - 1. Its frame margin of -43 again gives x - 3, so the cursor frames in the column share one
    // left edge. The R box sets the text closer to the right edge than the gain boxes do.
    AddDial<CLCDCrsQuilloLedDialEqFreq, CLCDPaneQuilloLedValueBoxR>(b, HMIPt(x + 40, 162), g, kEqFreq,
                                                                    &QuilloEqFreqStepper, CHMIRect(-43, -2, 3, 3),
                                                                    &FreqFormatter(), HMIPt(-41, 7));
    AddDial<CLCDCrsQuilloLedDialEqGain>(b, HMIPt(x, 198), g, kEqLow, &GainStepper(), gainFrame, &GroupMixLevelFormatter());
}

// A view of a page: its texts, then every column's group name and controls.
CHMIScript BuildView(int page, HMIPaneDrawProc* texts, void (*column)(CHMIScriptBuilder&, int, int))
{
    CHMIScriptBuilder b;
    // This pane's draw procedure fills the whole column area, so it goes in ahead of the names and
    // controls that stand on it. The page travels as its user value and comes back as the draw
    // procedure's last argument.
    b.Add<CHMIPaneGen>(HMIPt(0, 0), texts, page);
    for (int k = 0; k < kQuilloGroupColumns; ++k) {
        // On page 1 with k = 2 this gives g = 10 and x = 112 + 144 = 256; the number drawn above
        // that column is 11.
        const int g = kQuilloGroupColumns * page + k, x = kColumnLeft + kColumnStep * k;
        b.Add<CLCDCrsQuilloGrpName>(HMIPt(x - 1, 39), HMISz(70, 16), g);
        column(b, x, g);
    }
    return b.Build();
}

// The keys of both pages and both views; each page then marks its own tab.
const CHMIScript& FKeyBar()
{
    // Built once, on the first call, and included by both pages. Nothing in it may depend on the
    // current page; what differs per page is added after the include in GroupMixBuildWindows.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDFKeyTabOthersG>(0, "LAYER\r1-8", &FKeySwitchWindow, HMIScriptUserValue(GroupMixPageScript(0)));
        b.Add<CLCDFKeyTabOthersG>(1, "LAYER\r9-16", &FKeySwitchWindow, HMIScriptUserValue(GroupMixPageScript(1)));
        // The key works directly on the view variable within 0 to 1. The pane block listens to
        // that same variable, so no window has to be reopened to change views.
        b.Add<CLCDFKeyCmdrCtrl>(2, HMICtrl<CUICtrlVarCharRange>(&QuilloGrpMixEqView, 0, 1), "EDIT\rEQ");
        b.Add<CLCDFKeyCmdrCtrl>(4, HMICtrl<CUICtrlPrmSelQuillo>(kReverbOn), "REVERB\rON");
        b.Add<CLCDFKeyCmdrSelQuilloGrpCtrl>(5, GroupCtrl(0, kSolo), "SOLO\rCLEAR");
        // RESET opens the question and changes no data itself; the reset is done by
        // ApplyResetQuilloGroupMix after the user agrees.
        b.Add<CLCDFKeyCmdr>(6, "RESET", &ConfirmResetQuilloGroupMix, 0);
        b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
        return b.Build();
    }();
    return script;
}

// These texts repeat the tab labels in FKeyBar, since each page adds its own current-tab key at
// the same position. A label changed in one place must be changed in the other, or the tab's text
// differs between the pages.
constexpr const char* kGroupMixTabLabels[kPages] = {"LAYER\r1-8", "LAYER\r9-16"};

void GroupMixBuildWindows()
{
    static bool built = false;
    if (built) return;
    // The flag is set before the loop, not after it, because the loop calls QuilloGrpMixTabs,
    // which calls this function again. With the flag still false that call would start building
    // anew and recurse without end.
    built = true;
    for (int page = 0; page < kPages; ++page) {
        // Both view scripts are assigned into their static slots, and the page script then takes
        // the addresses of those slots, so the views must not be moved to local variables.
        MixViewScript(page) = BuildView(page, &DrawMixView, &AddMixColumn);
        EqViewScript(page) = BuildView(page, &DrawEqView, &AddEqColumn);
        GroupMixPageScript(page) =
            CHMIScriptBuilder()
                .Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 380), kGroupMixTitle, nullptr)
                .Children([page](CHMIScriptBuilder& b) {
                    b.Add<CrsMemo>(&QuilloGrpMixCrsMemo(page));
                    // Calling QuilloGrpMixTabs here re-enters GroupMixBuildWindows, which returns
                    // at once because the build is already marked as done.
                    b.Add<TabIndex>(&QuilloGrpMixTabs(), page);
                    b.Include(QuilloFramedSelUnitHeader());
                    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 65), HMISz(-1, -1), nullptr)
                        .Children([page](CHMIScriptBuilder& f) {
                            f.Add<CLCDPanePrmBlkGrpMix>(HMIPt(7, 13), HMISz(688, 236), &MixViewScript(page),
                                                        &EqViewScript(page));
                        });
                    b.Add<CLCDPaneTabCurLineG>(HMIPt(0, 0));
                    b.Include(FKeyBar());
                    // Added after the shared bar so that it takes the place of the bar's ordinary
                    // tab key for this page.
                    b.Add<CLCDFKeyTabCurrentG>(page, kGroupMixTabLabels[page]);
                })
                .Build();
    }
}

}  // namespace

// --- the views' block -----------------------------------------------------------------------------

CLCDPanePrmBlkGrpMix::CLCDPanePrmBlkGrpMix(CDataStream& stream, CHMIPane* parent) : CLCDPanePrmBlk(stream, parent)
{
    // The base constructor has already consumed its own fields, so the next reference in the
    // stream is the EQ script. WriteScript writes in that same order; a field added on one side
    // must be added on the other.
    mEqScript = HMIReadRef<const CHMIScript>(stream);
    BindVar(&QuilloGrpMixEqView);
}

int CLCDPanePrmBlkGrpMix::GetBlockState() const
{
    // A value of the variable other than 1 counts as the mix view, so an unexpected value still
    // gives a valid state.
    return QuilloGrpMixEqView == 1 ? 2 : 1;
}

const CHMIScript* CLCDPanePrmBlkGrpMix::GetChildScript() const
{
    // The 2 tested here is the EQ state that GetBlockState answers, so the two methods must keep
    // the same numbering. mChildScript is the mix view, passed to the base class by WriteScript.
    return mState == 2 ? mEqScript : mChildScript;
}

void CLCDPanePrmBlkGrpMix::OnChange()
{
    UpdateBlock();
    HMIFKeyManager().RequestUpdate();
}

// --- the solo key ---------------------------------------------------------------------------------

void CLCDCrsVImgBtnQuilloGrp::OnStateChanged()
{
    // Moving the cursor onto the key is enough to select its group; no press is needed. Without a
    // target server, or with a control that is not a parameter control, the selection stays as it
    // is.
    if (GetState() == kFocused && gTargetQuilloServer)
        if (auto* control = dynamic_cast<CHMICtrlPrm*>(GetControl()))
            gTargetQuilloServer->SetGroup(QuilloPrmId::Index(control->GetPrmId()));
    // Runs for every state change, outside the condition, so the cursor frame is handled even when
    // no group was selected.
    CLCDCursorFrame::OnStateChanged();
}

// --- pages -------------------------------------------------------------------------------------------

CUITabWindowMemorizer& QuilloGrpMixTabs()
{
    // The list has eight tab slots and this screen fills the first two; their order must match the
    // TabIndex values and the tab keys.
    static CUITabWindowMemorizer tabs(
        {&GroupMixPageScript(0), &GroupMixPageScript(1), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    // The build comes after the static is complete, not inside its initialiser, because it calls
    // back into this function. Re-entering a static while it is being initialised is undefined
    // behaviour.
    GroupMixBuildWindows();
    return tabs;
}

const CHMIScript& QuilloGrpMixPage(int page)
{
    GroupMixBuildWindows();
    // Any page other than 0 means the second page, which keeps the array index within 0 and 1.
    // QuilloGrpMixCrsMemo does the same.
    return GroupMixPageScript(page ? 1 : 0);
}

CHMICrsMemo& QuilloGrpMixCrsMemo(int page)
{
    static CHMICrsMemo memos[kPages];
    return memos[page ? 1 : 0];
}

// --- reset ---------------------------------------------------------------------------------------------

bool ConfirmResetQuilloGroupMix(int32_t, CHMIFKeyCmdr* key)
{
    return ConfirmQuilloAction(key, kGroupMixTitle, "This resets Group Mix (Group Names not changed)", "Reset", "RESET",
                               &ApplyResetQuilloGroupMix);
}

int ApplyResetQuilloGroupMix(intptr_t, CHMIFKeyCmdr* key)
{
    // The closer needs a name: a temporary would be destroyed at the end of this statement, while
    // a named object lives until the function returns, after the edit.
    const CHMIFKeyWinCloser closer(key);
    EditSelectedQuilloImage(&ResetQuilloGroupMix, false);
    return 1;
}
