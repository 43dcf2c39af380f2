// The personal-mixer widgets on the LCD: LED-ring knobs, unit-bound
// controls, many-unit and group keys, unit stepping, the sub-display title,
// the popup bases, the version panes and the source fader.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/runtime/DataStream.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/pmm/QuilloControls.h"
#include "console/screens/pmm/QuilloFKeys.h"
#include "console/screens/pmm/QuilloLedDial.h"
#include "console/screens/pmm/QuilloPopups.h"
#include "console/screens/pmm/QuilloUnitPanes.h"
#include "support/QuilloWidgetFixture.h"

namespace {

using ruletest::Sys;

// The parameter kind sits from bit 27 up, so this base is 6 << 27, the same kind that the tests
// pass to QuilloPrmId::Make as 6.
constexpr PrmId kGroupBase = 0x30000000;  // group parameters: index = group
constexpr int kGroup = 3;
// Packs the group from bit 13 and the parameter number into the low bits: group 3, parameter 6
// gives 0x30006006. Unit and port stay zero until a control or OnSelected fills them in.
PrmId WidgetsGroupPrm(int prm, int group = kGroup) { return static_cast<PrmId>(kGroupBase | group << 13 | prm); }
// The port and unit are read at the time of the call, so the same id means another parameter once
// a test has changed the selection.
PrmId OnSelected(PrmId id)
{
    return QuilloPrmId::OnUnit(id, gTargetQuilloServer->GetPort(), gTargetQuilloServer->GetUnit());
}

// Shared helpers that build keys and control holders straight from script bytes, without opening a
// screen, and read or write the mixer store that those objects act on.
class QuilloWidgets : public quillotest::QuilloWidgetTest {
protected:
    // The keys work on mixer parameters, so they are destroyed in this hook and not left to the
    // fixture's own members, which go later.
    void BeforeMixersGo() override { keys.clear(); }
    static void Set(PrmId id, int value) { gQuilloCurStore->Set(id, value); }
    static int Get(PrmId id) { return gQuilloCurStore->Get(id); }
    // A key read from its script entry (after the key number).
    template <class K>
    K* MakeKey(PrmId id)
    {
        CHMIScriptWriter w;
        K::WriteScript(w, 0, HMICtrl<CUICtrlPrmQuillo>(id), "KEY");
        // The bytes are kept for the life of the fixture, so whatever a key still points to in
        // them stays valid. When the outer vector grows, the inner ones are moved and their
        // buffers stay where they are.
        bytes.push_back(w.TakeBytes());
        // Skips the leading byte, the key number, because the key's constructor reads the entry
        // from just after it.
        CDataStreamTable stream(bytes.back().data() + 1, static_cast<int>(bytes.back().size() - 1));
        keys.push_back(std::make_unique<K>(stream));
        // The fixture keeps ownership; the pointer is good until the keys are cleared.
        return static_cast<K*>(keys.back().get());
    }
    // Same route as MakeKey, but a bare control has no key number, so the stream starts at the
    // first byte. The caller owns the holder.
    template <class C>
    std::unique_ptr<CHMICtrlHolder> MakeHolder(PrmId id)
    {
        CHMIScriptWriter w;
        w.Raw(HMICtrl<C>(id).bytes);
        bytes.push_back(w.TakeBytes());
        CDataStreamTable stream(bytes.back().data(), static_cast<int>(bytes.back().size()));
        return std::make_unique<CHMICtrlHolder>(stream);
    }
    // Gives the id the control currently resolves to, which can change with the selection, unlike
    // GetBaseParamId. It works only for parameter controls: for others the cast yields null.
    static PrmId IdOf(CHMICtrlHolder& holder) { return dynamic_cast<CHMICtrlPrm*>(holder.GetControl())->GetPrmId(); }
    // The LCD pixel at (x, y) of a pane.
    int PanePixel(CHMIPane* pane, int x, int y) const
    {
        const CHMIPoint o = pane->GetOrigin();
        return Pixel(o.x + x, o.y + y);
    }

    // Declared before the keys, so it is destroyed after them, members being destroyed in reverse
    // order.
    std::vector<std::vector<uint8_t>> bytes;
    std::vector<std::unique_ptr<CHMIFKeyCmdr>> keys;
};

// --- LED-ring knobs ----------------------------------------------------------------------

class QuilloLedDials : public QuilloWidgets {
protected:
    // One dial of each kind on group 3 of the selected unit, 40 pixels apart.
    void OpenDials()
    {
        // The order of the Add calls fixes the dial numbers used below: 0 level, 1 reverb send, 2
        // pan, 3 EQ gain, 4 EQ frequency.
        window = OpenScreen([](CHMIScriptBuilder& b) {
            b.Add<CLCDCrsQuilloLedDialGrpLevel>(HMIPt(10, 10), HMICtrl<CUICtrlPrmSelQuillo>(WidgetsGroupPrm(6)));
            b.Add<CLCDCrsQuilloLedDialRevSend>(HMIPt(50, 10), HMICtrl<CUICtrlPrmSelQuillo>(WidgetsGroupPrm(8)));
            b.Add<CLCDCrsQuilloLedDialPan>(HMIPt(90, 10), HMICtrl<CUICtrlPrmSelQuillo>(WidgetsGroupPrm(7)));
            b.Add<CLCDCrsQuilloLedDialEqGain>(HMIPt(130, 10), HMICtrl<CUICtrlPrmSelQuillo>(WidgetsGroupPrm(2)));
            b.Add<CLCDCrsQuilloLedDialEqFreq>(HMIPt(170, 10), HMICtrl<CUICtrlPrmSelQuillo>(WidgetsGroupPrm(4)));
        });
        // ASSERT macros work only in functions returning void, which is why the window is passed
        // on through a member.
        ASSERT_NE(window, nullptr);
    }
    CLCDCrsQuilloLedDial* Dial(int n) { return Nth<CLCDCrsQuilloLedDial>(window, n); }
    // The colour at the centre of LED k, and of the centre mark.
    int Led(int n, int k)
    {
        // Pixel offsets within the dial, clockwise from the lower left (LED 0) over the top (LED
        // 6) to the lower right (LED 12). They depend on the artwork and must move with it.
        static const int kCentres[13][2] = {{5, 22}, {2, 18}, {1, 14}, {2, 9}, {5, 5}, {9, 2}, {14, 1},
                                            {18, 2}, {22, 5}, {25, 9}, {26, 14}, {25, 18}, {22, 22}};
        return PanePixel(Dial(n), kCentres[k][0], kCentres[k][1]);
    }
    int Mark(int n) { return PanePixel(Dial(n), 13, 25); }

    CHMIWindow* window = nullptr;
};

// Pixel values as the LCD returns them: the LED at the knob's position or a shown centre mark, an
// LED in the filled arc, and an LED that is off.
constexpr int kLit = 93, kFill = 91, kUnlit = 73;

TEST_F(QuilloLedDials, PositionsFollowEachKindsThresholds)
{
    OpenDials();
    struct Case {
        int dial, prm, value, position;
    };
    // Mostly pairs on either side of a threshold: level 199 is still position 11 and 200 is 12,
    // frequency 39 is 0 and 40 is 1. Pan is centred on 64 with its ends 60 away, at 4 and 124, and
    // 73 still counts as the middle.
    const Case cases[] = {
        {0, 6, 200, 12},   {0, 6, 199, 11},  {0, 6, -420, 0},    {0, 6, -419, 1},   {0, 6, 0, 6},
        {1, 8, 100, 12},   {1, 8, 99, 11},   {1, 8, -32768, 0},  {2, 7, 64, 6},     {2, 7, 4, 0},
        {2, 7, 124, 12},   {2, 7, 73, 6},    {3, 2, -130, 0},    {3, 2, 0, 6},      {3, 2, 130, 12},
        {4, 4, 39, 0},     {4, 4, 40, 1},    {4, 4, 12500, 12},  {4, 4, 1000, 7},
    };
    for (const Case& c : cases) {
        Set(OnSelected(WidgetsGroupPrm(c.prm)), c.value);
        // Read without a tick: the index is computed from the parameter at once, and only the
        // drawing waits.
        EXPECT_EQ(Dial(c.dial)->GetKnobIndex(), c.position) << "dial " << c.dial << " value " << c.value;
    }
}

TEST_F(QuilloLedDials, TheRingShowsPositionFillAndCentreMarkOnlyWhileTheGroupHasSources)
{
    OpenDials();
    // Pan at its default: position 6 and the centre mark.
    lcdtest::Tick(2);
    EXPECT_EQ(Led(2, 6), kLit);
    EXPECT_EQ(Mark(2), kLit);
    // At the centre a pan has no fill, so LED 4 stays dark; the level dial at the same position
    // fills it, because its arc starts at the low end.
    EXPECT_EQ(Led(2, 4), kUnlit);
    // Default - 60: position 0 with the upper-left fill, no mark.
    Set(OnSelected(WidgetsGroupPrm(7)), 4);
    lcdtest::Tick(2);
    EXPECT_EQ(Led(2, 0), kLit);
    // The pan fill spans the way from the position to the centre, so LED 4 now lies inside it.
    EXPECT_EQ(Led(2, 4), kFill);
    EXPECT_NE(Mark(2), kLit);
    // The level at 0: position 6 over the lower fills, and its mark.
    EXPECT_EQ(Led(0, 6), kLit);
    EXPECT_EQ(Led(0, 1), kFill);
    EXPECT_EQ(Led(0, 4), kFill);
    EXPECT_EQ(Mark(0), kLit);
    // The frequency at its default has no mark.
    EXPECT_NE(Mark(4), kLit);

    // No source in group 3: only the faces.
    Set(OnSelected(static_cast<PrmId>(0x38000000 | kGroup << 13)), -1);
    lcdtest::Tick(2);
    // Every kind of dial must go dark, including LEDs 4 and 6, which were filled or lit a moment
    // ago.
    for (int n = 0; n < 5; ++n) {
        for (int k : {0, 4, 6, 7, 12})
            EXPECT_EQ(Led(n, k), kUnlit) << n << " LED " << k;
        EXPECT_NE(Mark(n), kLit) << n;
    }
    // Another unit, whose group 3 has its source: the LEDs come back.
    gTargetQuilloServer->SetUnit(3);
    lcdtest::Tick(2);
    // Unit 2's pan was left at 4, position 0, so a lit LED 6 also proves that the value now comes
    // from unit 3.
    EXPECT_EQ(Led(2, 6), kLit);
}

// --- controls --------------------------------------------------------------------------------

TEST_F(QuilloWidgets, SelectorControlsFollowTheSelectedUnitAndTheMonitorUnit)
{
    // Index 2 at bit 13 survives into the resolved id, while the 5 at bit 7 does not. The base id
    // still returns everything as written.
    auto sel = MakeHolder<CUICtrlPrmSelQuillo>(static_cast<PrmId>(0x30000006 | 2 << 13 | 5 << 7));
    EXPECT_EQ(IdOf(*sel), QuilloPrmId::Make(6, 2, 0, 2, 0, 6)) << "unit 2 of port 0, selector 0";
    EXPECT_EQ(static_cast<CUICtrlPrmS*>(sel->GetControl())->GetBaseParamId(),
              static_cast<PrmId>(0x30000006 | 2 << 13 | 5 << 7));
    // Stored before the selection moves, so reading -55 afterwards shows that the existing control
    // reads its value from the new unit and port.
    Set(QuilloPrmId::Make(6, 6, 1, 2, 0, 6), -55);
    gTargetQuilloServer->SetPortUnit(1, 6);
    EXPECT_EQ(IdOf(*sel), QuilloPrmId::Make(6, 6, 1, 2, 0, 6)) << "only unit and port change";
    EXPECT_EQ(sel->GetControl()->GetValue(), -55);

    // Put straight into the values before the control exists; the next change goes through SetSys
    // and has to reach a control already in place.
    sys.values[Sys(kSysPrmEngMonDevId)] = 7;
    auto monitor = MakeHolder<CUICtrlPrmEngMonQuillo>(static_cast<PrmId>(0x30000006));
    EXPECT_EQ(IdOf(*monitor), QuilloPrmId::Make(6, 7, 1, 0, 0, 6));
    SetSys(kSysPrmEngMonDevId, 5);
    EXPECT_EQ(IdOf(*monitor), QuilloPrmId::Make(6, 5, 1, 0, 0, 6)) << "the monitor unit, always port 1";
    gTargetQuilloServer->SetPortUnit(0, 1);
    EXPECT_EQ(IdOf(*monitor), QuilloPrmId::Make(6, 5, 1, 0, 0, 6)) << "not the selection";

    auto fixed = MakeHolder<CUICtrlPrmQuillo>(QuilloPrmId::Make(6, 9, 1, 0, 0, 6));
    // Unit 1 of port 0 is selected at this point, so reading -66 shows that a plain control keeps
    // the unit and port in its own id.
    Set(QuilloPrmId::Make(6, 9, 1, 0, 0, 6), -66);
    EXPECT_EQ(fixed->GetControl()->GetValue(), -66);
}

// --- keys ------------------------------------------------------------------------------------

TEST_F(QuilloWidgets, TheManyUnitKeyActsOnTheListedUnitsOfTheSelectedPort)
{
    // Carries no unit or port; the key supplies them for each listed unit, as OnUnit does in the
    // checks.
    const PrmId mute = static_cast<PrmId>(0x28000005);
    auto* key = MakeKey<CLCDFKeyCmdrQuilloCtrl>(mute);
    // One key object serves both rounds, so it must look up the port and its list on each use and
    // not remember them from its creation.
    for (int port : {0, 1}) {
        SCOPED_TRACE(port);
        gTargetQuilloServer->SetPortUnit(port, port ? 6 : 2);
        const std::vector<int> listed = port ? std::vector<int>{5, 6, 7} : std::vector<int>{1, 2, 3};
        const int unlisted = 9;
        EXPECT_FALSE(key->IsOn());
        Set(QuilloPrmId::OnUnit(mute, port, unlisted), 1);
        EXPECT_FALSE(key->IsOn()) << "an unlisted unit does not light it";
        // One listed unit is enough to light the key. The last one is set first, so a key that
        // looked only at the first or the selected unit would fail.
        Set(QuilloPrmId::OnUnit(mute, port, listed[2]), 1);
        EXPECT_TRUE(key->IsOn());
        Set(QuilloPrmId::OnUnit(mute, port, listed[0]), 1);
        // With units 1 and 3 on and unit 2 off, pressing clears them all and does not invert each
        // one.
        EXPECT_TRUE(key->Execute());
        for (int unit : listed)
            EXPECT_EQ(Get(QuilloPrmId::OnUnit(mute, port, unit)), 0) << unit;
        EXPECT_EQ(Get(QuilloPrmId::OnUnit(mute, port, unlisted)), 1) << "left alone";
        EXPECT_FALSE(key->IsOn());
        EXPECT_EQ(Get(QuilloPrmId::OnUnit(mute, 1 - port, 1)), 0);
    }
    key->SetEnabled(false);
    // Port 1 is still selected after the loop and unit 5 is in its list, so only the disabled
    // state can stop the key.
    Set(QuilloPrmId::OnUnit(mute, 1, 5), 1);
    EXPECT_FALSE(key->Execute()) << "not available";
    EXPECT_EQ(Get(QuilloPrmId::OnUnit(mute, 1, 5)), 1);
}

TEST_F(QuilloWidgets, TheGroupKeyClearsTheSelectedUnitsSixteenGroups)
{
    // Names group 0, yet the key covers all groups of the unit.
    const PrmId solo = WidgetsGroupPrm(1, 0);
    auto* key = MakeKey<CLCDFKeyCmdrSelQuilloGrpCtrl>(solo);
    gTargetQuilloServer->SetUnit(3);
    // The first, a middle and the last group, so that a loop stopping short at either end is
    // caught.
    for (int g : {0, 7, 15})
        Set(OnSelected(WidgetsGroupPrm(1, g)), 1);
    Set(QuilloPrmId::Make(6, 1, 0, 4, 0, 1), 1);  // another unit's
    EXPECT_TRUE(key->IsOn());
    EXPECT_TRUE(key->Execute());
    for (int g = 0; g < kQuilloGroupCount; ++g)
        EXPECT_EQ(Get(OnSelected(WidgetsGroupPrm(1, g))), 0) << g;
    EXPECT_EQ(Get(QuilloPrmId::Make(6, 1, 0, 4, 0, 1)), 1);
    EXPECT_FALSE(key->IsOn());
}

TEST_F(QuilloWidgets, PrevAndNextStepThroughTheListAndStopAtItsEnds)
{
    struct Case {
        int from;
        bool next;
        int to;
    };
    // The list is 1, 2, 3. The ends do not wrap round, and unit 9, which is not listed, stays
    // selected. The step functions return true even when nothing moves.
    for (const Case& c : {Case{1, false, 1}, Case{3, true, 3}, Case{2, true, 3}, Case{2, false, 1}, Case{9, true, 9}}) {
        gTargetQuilloServer->SetUnit(c.from);
        EXPECT_TRUE(c.next ? SelectNextQuilloUnit(2, nullptr) : SelectPrevQuilloUnit(1, nullptr));
        EXPECT_EQ(gTargetQuilloServer->GetUnit(), c.to) << c.from << (c.next ? " next" : " prev");
    }
}

TEST_F(QuilloWidgets, TheSubDisplayTitleNamesTheControlsSourceOrGroup)
{
    // Source numbers count from zero in the id and from one on the display, so index 16 must read
    // as SRC17.
    auto holder = MakeHolder<CUICtrlPrmSelQuillo>(static_cast<PrmId>(0x08000000 | 16 << 13 | 14));
    CLCDSubDispDrawQuilloPrm drawer("SRC", "LEVEL", nullptr);
    char title[64];
    drawer.FormatTitle(title, sizeof title);
    EXPECT_EQ(std::string(title), "Pimbo SRC LEVEL") << "no control: no number";
    EXPECT_EQ(drawer.GetPrmIndex(), -1);
    drawer.Bind(holder.get());
    drawer.FormatTitle(title, sizeof title);
    EXPECT_EQ(std::string(title), "Pimbo SRC17 LEVEL");
}

// --- popups -------------------------------------------------------------------------------

TEST_F(QuilloWidgets, AUnitPopupClosesWhenItsUnitLeavesAndTheMonitorPopupWhenTheMonitorChanges)
{
    const CHMIScript unitPopup =
        CHMIScriptBuilder().Add<CLCDWinPopupSelQuillo>(HMIPt(-1, -1), HMISz(200, 100), nullptr, nullptr).Build();
    ASSERT_NE(OpenWindowScript(&unitPopup), nullptr);
    // The popup belongs to the unit selected when it opened, here 2. That is why it closes below
    // although unit 3, the current selection, is still listed.
    gTargetQuilloServer->SetUnit(3);
    lcdtest::Tick(2);
    EXPECT_EQ(Ids().size(), 1u) << "another selection keeps it";
    test::ListQuilloUnits(0, {1, 3});
    lcdtest::Tick(2);
    EXPECT_TRUE(Ids().empty()) << "unit 2 left the list";

    const CHMIScript monitorPopup =
        CHMIScriptBuilder().Add<CLCDWinPopupEngMonQuillo>(HMIPt(-1, -1), HMISz(200, 100), nullptr, nullptr).Build();
    ASSERT_NE(OpenWindowScript(&monitorPopup), nullptr);
    // Changing another monitor setting must leave the popup open; only a new monitor unit number
    // closes it.
    SetSys(kSysPrmEngMonMonitorOnly, 0);
    EXPECT_EQ(Ids().size(), 1u);
    SetSys(kSysPrmEngMonDevId, 6);
    EXPECT_TRUE(Ids().empty());
}

// --- versions and the source fader ------------------------------------------------------------

TEST_F(QuilloWidgets, VersionPanesShowTheSelectedOrTheMonitorUnitsWords)
{
    const uint16_t version = 0x1234;
    // Written into the raw image of port 1's unit 7 as a 16-bit word in the machine's own byte
    // order; memcpy needs no alignment at that offset.
    std::memcpy(gQuilloCurStore->GetUnitImage(1, 7) + kQuilloPanelVersionOffset, &version, sizeof version);
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneQuilloSelSysVersion>(HMIPt(10, 10));
        b.Add<CLCDPaneQuilloEngMonPanelVersion>(HMIPt(10, 30));
    });
    auto text = [&](int n) {
        char out[16];
        Nth<CLCDPaneQuilloVersion>(w, n)->FormatVersion(out, sizeof out);
        return std::string(out);
    };
    EXPECT_EQ(text(0), "1.003");
    EXPECT_EQ(text(1), "") << "no monitor unit: the label alone";
    SetSys(kSysPrmEngMonDevId, 7);
    EXPECT_EQ(text(1), "1.234") << "port 1's unit 7, though port 0 is selected";
    // Even with a unit number far outside the list, the pane must still give its label.
    gTargetQuilloServer->SetPortUnit(0, 200);
    EXPECT_EQ(Nth<CLCDPaneQuilloVersion>(w, 0)->GetLabel(), std::string("System:"));
}

// Stores the values passed to Show instead of drawing them, so a test can check how often and when
// the fader calls it.
class WidgetsRecordingDrawer : public CLCDSubDispDrawQuilloPrm {
public:
    WidgetsRecordingDrawer() : CLCDSubDispDrawQuilloPrm("SRC", "LEVEL", nullptr) {}
    void Show(int value) override { shown.push_back(value); }
    std::vector<int> shown;
};

TEST_F(QuilloWidgets, FocusingASourceFaderSelectsItsSourceAndATickLaterShowsItsLevel)
{
    Set(QuilloPrmId::Make(1, 2, 0, 16, 0, 14), -120);
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        // The plain pane comes first and sits to the right, giving the focus a place to start
        // from, so that cursor left reaches the fader. The fader is therefore pane 1.
        b.Add<lcdwidgettest::FramedPane>(HMIPt(100, 10));
        b.Add<CLCDCrsFaderQuilloChV>(HMIPt(10, 10), HMICtrl<CUICtrlPrmSelQuillo>(static_cast<PrmId>(0x08000000 | 16 << 13 | 14)));
    });
    auto* fader = Nth<CLCDCrsFaderQuilloChV>(w, 1);
    ASSERT_NE(fader, nullptr);
    WidgetsRecordingDrawer drawer;
    fader->AttachDrawer(&drawer, false);
    // Makes sure the later match is caused by the focus change and was not already true.
    EXPECT_NE(gTargetQuilloServer->GetSource(), 16);
    ASSERT_TRUE(Key(kHMIKeyCursorLeft));
    lcdtest::Tick(1);
    EXPECT_EQ(gTargetQuilloServer->GetSource(), 16);
    // The source is selected within one tick but the level is held back. Ten ticks later exactly
    // one Show must have come, as the comparison with a one-element list demands.
    EXPECT_TRUE(drawer.shown.empty());
    lcdtest::Tick(10);
    EXPECT_EQ(drawer.shown, std::vector<int>{-120});
    // The drawer is a local and the fader lives on with the screen, so it is detached before it
    // goes out of scope.
    fader->AttachDrawer(nullptr, false);
}

}  // namespace
