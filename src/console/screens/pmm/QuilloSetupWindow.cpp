/*
 * Builds the setup popup for the selected mixer unit and opens or closes it from a range of panel
 * keys. A key picks a unit by its position in port 1's list, makes it the selected unit and opens
 * the one shared window, whose script is built on first use. Knobs, source faders and group dials
 * come from loops over tables and indexes, and their captions are drawn separately, so positions
 * in the drawing functions and in the script must change together. While the popup is open, OnKey
 * can turn SEL and SOLO presses into a request for the channel display.
 */
#include "console/screens/pmm/QuilloSetupWindow.h"

#include "console/frame/LCDScreen.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/PrmRW.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/screens/pmm/QuilloControls.h"
#include "console/screens/pmm/QuilloFKeys.h"
#include "console/screens/pmm/QuilloLedDial.h"
#include "console/screens/pmm/QuilloManagerWindow.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloScreenLinks.h"
#include "console/screens/pmm/QuilloSourceWindows.h"
#include "console/screens/pmm/QuilloUnitList.h"
#include "console/screens/pmm/QuilloUnitPanes.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UIPanelHandlers.h"

CHMICrsMemo QuilloSetupCrsMemo;
const CUIDialValueCnvQuilloVol& QuilloVolDialCnv = gUIDialValueCnvQuilloVol;
const CUIDialValueCnvQuilloLmt& QuilloLmtDialCnv = gUIDialValueCnvQuilloLmt;

namespace {

constexpr int kFirstSetupKey = 398;
// The range covers 64 keys, for list positions 0 to 63.
constexpr int kLastSetupKey = 461;
constexpr int kSetupPort = 1;  // the setup keys address port 1's list

// The level-table steppers of the knobs: the console's 128 levels, and its
// levels up to 0 dB.
CUIValueStepperLevelTbl gLevelTo10dB(GetLevelTable128(), 0, 127, true);
CUIValueStepperLevelTbl gLevelTo0dB(GetLevelTable128(), 0, 97, true);

// The index picks the source or group inside a block; blocks without such a division use 0.
constexpr PrmId Base(int block, int index, int prm) { return QuilloPrmId::Make(block, 0, 0, index, 0, prm); }
constexpr PrmId kGroupSolo = Base(QuilloPrmId::kMixGrp, 0, 1);

// A missing user store counts as "off", so the key handling that depends on these settings stays
// inactive.
bool UserSetting(int prm) { return gLocalUsrPrmRW && gLocalUsrPrmRW->Get(UserPrmId(prm)) != 0; }

// The sub-display of a source fader: "Pimbo SRC<n> LEVEL" and the level.
class CLCDSubDispDrawQuilloSrcLevel : public CLCDSubDispDrawQuilloPrm {
public:
    // The formatter is looked up when the drawer is made, so gUIFormatters has to be set by then
    // for the level to get one.
    CLCDSubDispDrawQuilloSrcLevel()
        : CLCDSubDispDrawQuilloPrm("SRC", "LEVEL", gUIFormatters ? &gUIFormatters->level : nullptr)
    {
    }
    // Its fields are its own: nothing is read from the script.
    void ReadStream(CDataStream&) override {}
};

// Works as a factory: each call makes a new drawer and ties it to the holder of the cursor frame
// created last. It must therefore run right after that frame is created; with no frame the drawer
// is returned unbound.
CLCDSubDispPrmDraw* NewSrcLevelDrawer()
{
    auto* drawer = new CLCDSubDispDrawQuilloSrcLevel;
    if (CLCDCursorFrame* frame = CLCDCursorFrame::GetLastCreated()) drawer->Bind(frame->GetHolder());
    return drawer;
}

// The value under a group knob: the level without its unit.
class CLCDPaneQuilloLedLevelBox : public CLCDPaneQuilloLedValueBox {
public:
    CLCDPaneQuilloLedLevelBox(CDataStream& stream, CHMIPane* parent) : CLCDPaneQuilloLedValueBox(stream, parent)
    {
        // Only fills a gap: a formatter given by the script stays. AddGroupRow passes null, so its
        // boxes get the level without unit.
        if (!GetFormatter() && gUIFormatters) SetFormatter(&gUIFormatters->levelOnly);
    }
};

// --- drawing ------------------------------------------------------------------------------------

void SetText(CHMIGraphPort& port, const CHMITextFont& font)
{
    port.SetForeColor(34);
    port.SetFont(&font);
    port.SetBackTransparent();
}

void DrawAt(CHMIGraphPort& port, int x, int y, const char* text)
{
    port.MoveTo(x, y);
    port.DrawString(text);
}

void DrawCentred(CHMIGraphPort& port, int x, int y, const char* text)
{
    port.MoveTo(x, y);
    port.DrawStringCentered(text);
}

void DrawUpperBand(CHMIGraphPort& port, CDataStream&)
{
    port.SetForeColor(0);
    port.DrawLine(0, 93, 720, 93);
}

void SetupDrawUnitFrame(CHMIGraphPort& port, CDataStream&) { DrawQuilloListHeader(port, 4, 3); }

void DrawKnobFrame(CHMIGraphPort& port, CDataStream&)
{
    SetText(port, gLCDTextFont5x9pl);
    // Captions with two words take two entries, at y 7 and 16; single words sit between them at y
    // 11. From left to right they follow the order of the table in AddKnobs.
    const struct {
        int x, y;
        const char* text;
    } captions[] = {{4, 7, "AUX"},  {4, 16, "IN"},   {25, 7, "AMB"},  {25, 16, "MIC"}, {44, 7, "LINE"},
                    {44, 16, "OUT"}, {65, 11, "BASS"}, {87, 11, "TRE"}, {109, 11, "LIM"}, {128, 11, "VOL"}};
    for (const auto& c : captions) DrawAt(port, c.x, c.y, c.text);
    port.SetBackColor(0);
    // Two-pixel separators stand before LINE OUT, BASS and VOL.
    for (int x : {42, 63, 124}) port.FillRect(CHMIRect(x, 3, x + 2, 46));
}

void SetupDrawSourceFrame(CHMIGraphPort& port, CDataStream&)
{
    SetText(port, gLCDTextFont14pl);
    DrawCentred(port, 328, 5, "SOURCE LEVEL");
    const char* blocks[] = {"1-8", "9-16", "17-24", "25-32", "33-40"};
    // The step of 132 is the same as between the fader blocks in AddSourceFaders, which puts the
    // captions at x 62, 194, 326, 458 and 590.
    for (int b = 0; b < 5; ++b) DrawCentred(port, 62 + 132 * b, 23, blocks[b]);
}

void DrawGroupFrame(CHMIGraphPort& port, CDataStream&)
{
    SetText(port, gLCDTextFont14pl);
    port.MoveTo(268, 5);
    // Only the first part is positioned; each further one continues where the pen stopped.
    for (const char* part : {"GROUP MIX", " (", "VOLUME", ")"}) port.DrawString(part);
    DrawAt(port, 30, 31, "LAYER");
    DrawAt(port, 36, 47, "9-16");
    DrawAt(port, 30, 80, "LAYER");
    DrawAt(port, 41, 96, "1-8");
}

// --- parts of the script ------------------------------------------------------------------------

struct SKnob {
    int x;
    int block, prm;
    // Null for converter or stepper means that the knob keeps its own behaviour.
    const CUIDialValueConverter* converter;
    const CHMIValueStepper* stepper;
};

void AddKnobs(CHMIScriptBuilder& b)
{
    // The four level knobs have both a converter and a stepper, the limiter only a converter, and
    // bass and treble neither. The first knob stops at 0 dB, the other levels go on to the top of
    // the table.
    const SKnob knobs[] = {
        {3, QuilloPrmId::kMixMisc, 4, &QuilloVolDialCnv, &gLevelTo0dB},
        {23, QuilloPrmId::kMixMisc, 2, &QuilloVolDialCnv, &gLevelTo10dB},
        {44, QuilloPrmId::kMixAux, 2, &QuilloVolDialCnv, &gLevelTo10dB},
        {65, QuilloPrmId::kMixMain, 0, nullptr, nullptr},
        {85, QuilloPrmId::kMixMain, 2, nullptr, nullptr},
        {105, QuilloPrmId::kMixMain, 5, &QuilloLmtDialCnv, nullptr},
        {126, QuilloPrmId::kMixMain, 4, &QuilloVolDialCnv, &gLevelTo10dB},
    };
    for (const SKnob& k : knobs) {
        b.Add<CLCDPaneQuilloVolKnob>(HMIPt(k.x, 27), HMICtrl<CUICtrlPrmSelQuillo>(Base(k.block, 0, k.prm)));
        // Stepper and converter apply to the control added just before, so they have to follow
        // their knob inside the loop.
        if (k.stepper) b.Add<CtrlStepper>(k.stepper);
        if (k.converter) b.Add<DialConverter>(k.converter);
    }
}

void AddSourceFaders(CHMIScriptBuilder& b)
{
    for (int block = 0; block < 5; ++block)
        for (int k = 0; k < 8; ++k) {
            // Sources count from 0. Block 2, k 3 gives source 19, the twentieth, at x 3 + 264 + 48
            // = 315.
            const int source = 8 * block + k;
            b.Add<CLCDCrsFaderQuilloChV>(HMIPt(3 + 132 * block + 16 * k, 39),
                                         HMICtrl<CUICtrlPrmSelQuillo>(Base(QuilloPrmId::kMixCh, source, 14)));
            b.Add<CtrlStepper>(&gLevelTo10dB);
            // The function is passed, not a drawer, so each fader's cursor frame can have one of
            // its own.
            b.Add<CursorFramePrmDraw>(&NewSrcLevelDrawer);
        }
}

// One row of eight groups from `first`.
void AddGroupRow(CHMIScriptBuilder& b, int first)
{
    for (int k = 0; k < 8; ++k) {
        // With first 8 and k 2 this is group 10, counted from 0, at x 144.
        const int group = first + k;
        // The dial and the value box below get the same control fields, so both show the same
        // parameter.
        const SHMICtrlFields level = HMICtrl<CUICtrlPrmSelQuillo>(Base(QuilloPrmId::kMixGrp, group, 6));
        b.Add<CLCDCrsQuilloGrpName>(HMIPt(72 * k, 0), HMISz(70, 16), group);
        b.Add<CLCDCrsQuilloLedDialGrpLevel>(HMIPt(72 * k + 1, 18), level);
        b.Add<CtrlStepper>(&QuilloLevelStepper);
        b.Add<CursorFrameMargin>(-3, -2, 43, 3);
        b.Children([&](CHMIScriptBuilder& d) {
            d.Add<CLCDPaneQuilloLedLevelBox>(HMIPt(28, 7), level, HMIPt(41, 16), nullptr);
        });
    }
}

// The key's user value has 32 bits, too few for a pointer on a 64-bit platform. The registry's
// number stands in for the address.
int32_t TabsUserValue(CUITabMemorizer& tabs) { return static_cast<int32_t>(RefRegistry::Register(&tabs)); }

const CHMIScript& SetupScript()
{
    static const CHMIScript script = [] {
        // The source screen's windows exist before its tabs are offered.
        (void)QuilloSourceListWindow();
        return CHMIScriptBuilder()
            .Add<CLCDWinPopupQuilloOverview>(HMIPt(-1, -1), HMISz(-1, 381), "Pimbo SETUP", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CrsMemo>(&QuilloSetupCrsMemo);
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, 94), HMINativeDrawScript<&DrawUpperBand>())
                    .Children([](CHMIScriptBuilder& u) {
                        u.Add<CLCDPaneQuilloDisplayed>(HMIPt(0, 0),
                                                       HMICtrl<CUICtrlPrmSys>(SysPrmId(kSysPrmEngMonSelect)));
                        u.Add<CLCDPaneFrameBlueSi2>(HMIPt(172, 7), HMISz(358, 80),
                                                    HMINativeDrawScript<&SetupDrawUnitFrame>())
                            .Children([](CHMIScriptBuilder& f) {
                                f.Add<CLCDCrsQuilloListOneLine>(HMIPt(3, 32), HMISz(352, 28));
                                // The cursor cannot leave the unit list in directions 2 and 3.
                                f.Add<CursorNeighbour>(2, CHMICursor::kNoNeighbour);
                                f.Add<CursorNeighbour>(3, CHMICursor::kNoNeighbour);
                                f.Add<CLCDPaneQuilloSelSysVersion>(HMIPt(46, 62));
                                f.Add<CLCDPaneQuilloSelPanelVersion>(HMIPt(186, 62));
                            });
                        u.Add<CLCDPaneFrameBlueSi2>(HMIPt(533, 38), HMISz(148, 49),
                                                    HMINativeDrawScript<&DrawKnobFrame>())
                            .Children(&AddKnobs);
                    });
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 95), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& l) {
                    l.Add<CLCDPaneFrameBlueS>(HMIPt(22, 10), HMISz(659, 81), HMINativeDrawScript<&SetupDrawSourceFrame>())
                        .Children(&AddSourceFaders);
                    l.Add<CLCDPaneFrameBlueS>(HMIPt(13, 101), HMISz(676, 120), HMINativeDrawScript<&DrawGroupFrame>())
                        .Children([](CHMIScriptBuilder& g) {
                            // The upper row starts at group index 8 and the lower at 0, matching
                            // the "9-16" and "1-8" labels that DrawGroupFrame puts beside them.
                            g.Add<CHMIPane>(HMIPt(99, 21)).Children([](CHMIScriptBuilder& r) { AddGroupRow(r, 8); });
                            g.Add<CHMIPane>(HMIPt(99, 70)).Children([](CHMIScriptBuilder& r) { AddGroupRow(r, 0); });
                        });
                });
                b.Add<CLCDFKeyCmdrArrow>(0, "PREV\rUNIT", &SelectPrevQuilloUnit, 1);
                b.Add<CLCDFKeyCmdrArrow>(1, "NEXT\rUNIT", &SelectNextQuilloUnit, 2);
                b.Add<CLCDFKeyCmdr>(2, "SOURCE\rLEV/PAN", &OpenCurrentTabAction, TabsUserValue(QuilloSourceTabs()));
                b.Add<CLCDFKeyCmdr>(3, "SOURCE\rASSIGN", &OpenCurrentTabAction, TabsUserValue(QuilloAssignTabs()));
                b.Add<CLCDFKeyCmdr>(4, "GROUP\rMIX", &OpenCurrentTabAction, TabsUserValue(QuilloGrpMixTabs()));
                b.Add<CLCDFKeyCmdr>(5, "PREF", &OpenWindowScriptFor, HMIScriptUserValue(QuilloPreferencesPopup()));
                // Carries the solo parameter of group index 0.
                b.Add<CLCDFKeyCmdrSelQuilloGrpCtrl>(6, HMICtrl<CUICtrlPrmSelQuillo>(kGroupSolo), "SOLO\rCLEAR");
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    }();
    return script;
}

}  // namespace

// --- window -------------------------------------------------------------------------------------

bool CLCDWinPopupQuilloOverview::OnKey(int key)
{
    // The base window has first claim; only keys it leaves alone are looked at here.
    if (CLCDWinPopupSelQuillo::OnKey(key)) return true;
    const int group = CUIKeyManager::GetKeyGroup(key);
    if (group == kUIKeyGroupSel) {
        if (!UserSetting(kUserPrmChDisplayWithSelect)) return false;
    } else if (group == kUIKeyGroupSolo) {
        // SOLO needs both settings: one lets it act like a select, the other lets a select show
        // the channel.
        if (!UserSetting(kUserPrmSelectWithSolo) || !UserSetting(kUserPrmChDisplayWithSelect)) return false;
    } else {
        return false;
    }
    // Finds the channel that the panel currently has on this key's strip. Without a handler there
    // is none, and the key is left alone.
    const CTargetCh* ch =
        gCurPanelChStripHandler ? gCurPanelChStripHandler->GetAssignedStrip(CUIKeyManager::GetKeyIndex(key)) : nullptr;
    // DCA and mute strips are left out along with empty ones, so their keys do not ask for a
    // channel display.
    if (!ch || ch->IsNone() || ch->GetKind() == kTargetChDca || ch->GetKind() == kTargetChMute) return false;
    // A SOLO key whose solo is on switches it off: no channel display then.
    // The strip's solo is read where the panel's listeners read it.
    if (group == kUIKeyGroupSolo && gCurPrmRW && gCurPrmRW->Get(ch->GetPrmId(ch->GetIndex(), kChPrmSolo, 0)) != 0)
        return false;
    // Asks for the channel display by simulating a press of its key. The result is still false, so
    // the SEL or SOLO key itself is not reported as used up.
    HMIKeyManager().KeyDown(kKeyHomeChannel);
    return false;
}

// --- opening ------------------------------------------------------------------------------------

CLCDUniStatusWindow& QuilloSetupWindow()
{
    // Made on first use and shared by all callers, which is how OpenQuilloSetupByKey can find and
    // close a popup that an earlier key opened.
    static CLCDUniStatusWindow window(&SetupScript());
    return window;
}

CUIActionRangeKeyHandler QuilloSetupKeys(kFirstSetupKey, kLastSetupKey, &OpenQuilloSetupByKey);

// The result tells whether the window was opened or closed. Keys outside the range, positions
// without a unit and a missing target server give false and leave the selection alone.
bool OpenQuilloSetupByKey(int key)
{
    // Key 400, for example, means position 2, the third unit in the list.
    const int position = key - kFirstSetupKey;
    if (position < 0 || key > kLastSetupKey || !gTargetQuilloServer) return false;
    CLCDUniStatusWindow& setup = QuilloSetupWindow();
    const CTargetQuilloList list(kSetupPort);
    // Pressing the key of the unit already shown closes the popup. With another unit or port
    // selected, the key goes on to select its own unit.
    if (setup.FindOpenWindow() && gTargetQuilloServer->GetPort() == kSetupPort &&
        list.IndexOf(gTargetQuilloServer->GetUnit()) == position)
        return setup.Close();
    const int unit = list.GetUnit(position);
    // A negative unit means that the list has nothing at this position.
    if (unit < 0) return false;
    // Selecting comes before opening, because the popup's base class remembers the selected unit
    // when it is constructed. In the other order a new popup would watch the previous unit.
    gTargetQuilloServer->SetPortUnit(kSetupPort, unit);
    return setup.Open(nullptr, 0);
}
