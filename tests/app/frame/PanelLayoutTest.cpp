// The panel layout script built under a root pane: the panes, keys and ids
// of the main table with its key groups and sub-tables, and the six strip
// layouts of the strip frame.
#include "app/frame/PanelLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/panel/PanePanelSwLayerAux.h"
#include "host/ui/pane/LValueCtrl.h"
#include "support/PaneTestKit.h"
#include "console/panel/PaneButtonsFrame.h"
#include "console/panel/PaneEmuChStripFrame.h"
#include "console/panel/PaneEmuLCD.h"
#include "console/panel/PanePanelChStrip.h"
#include "console/panel/PanePanelSwLED.h"

namespace {

// Gathers the panes below the given one that are a T or derive from it, parent before child and
// siblings in list order. The starting pane itself is left out. Callers compare counts and
// sequences, so both the derived matches and the order matter.
template <class T>
std::vector<T*> Find(LPane* pane)
{
    std::vector<T*> found;
    // The walk calls itself, so it needs a named std::function captured by reference.
    std::function<void(LPane*)> walk = [&](LPane* p) {
        for (LPane* c = p->Children().GetTop(); c; c = c->GetNextObject()) {
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
            walk(c);
        }
    };
    walk(pane);
    return found;
}

// Climbs the parent chain, so depth does not matter; a pane counts as inside itself, and a null
// pane gives false.
bool Inside(LPane* pane, LPane* ancestor)
{
    for (LPane* p = pane; p; p = p->Parent())
        if (p == ancestor) return true;
    return false;
}

// Each test gets the whole main table freshly built under a 965 x 685 root, the space that the
// expected rectangles are measured in.
class PanelLayout : public hosttest::HostFixture {
protected:
    void SetUp() override
    {
        hosttest::HostFixture::SetUp();
        // Images and the script come before the build: the key rectangles expected below follow
        // from the sizes of the keys' images.
        ImageBank()->RegisterResourceImages();
        CompletePanelLayoutScript();
        root = new LPaneRoot(nullptr, LRect{0, 0, 965, 685});
        root->AdjustSize(gNullDataStream);
        root->BuildFromTable(GetMainPanelTable());
    }
    void TearDown() override
    {
        // The root goes while the host set up by the base fixture is still there, the reverse of
        // SetUp.
        root->Destroy();
        hosttest::HostFixture::TearDown();
    }
    // Null when pane 1001 is absent or of another class, so the tests assert on the result before
    // using it.
    CPaneEmuChStripFrame* StripFrame() { return dynamic_cast<CPaneEmuChStripFrame*>(root->FindPaneById(1001)); }

    LPaneRoot* root = nullptr;
};

TEST_F(PanelLayout, TheMainTableBuildsTheLcdTheOnlineKeyTheTwoButtonsFramesAndTheStripFrame)
{
    const auto lcds = Find<CPaneEmuLCD>(root);
    ASSERT_EQ(lcds.size(), 1u);
    EXPECT_EQ(lcds[0]->mId, 1000);
    EXPECT_EQ(lcds[0]->GetRootRect(), (LRect{11, 11, 811, 491}));

    const auto online = Find<CPanePanelSwOnline>(root);
    ASSERT_EQ(online.size(), 1u);
    EXPECT_EQ(online[0]->GetLedNumber(), 900);
    EXPECT_EQ(online[0]->GetKeyWord(), 0xFFFF);
    // The four pictures are stacked, so the key is 96 / 4 = 24 high: 9 to 33, and 825 to 905
    // across.
    EXPECT_EQ(online[0]->GetRootRect(), (LRect{825, 9, 905, 33})) << "its image's size (80 x 96, four pictures)";

    LPane* normal = root->FindPaneById(1003);
    LPane* sof = root->FindPaneById(1004);
    // The second cast is what tells the two frames apart: the plain frame must not be of the
    // sends-on-fader class.
    ASSERT_TRUE(dynamic_cast<CPaneButtonsFrame*>(normal) && !dynamic_cast<CPaneButtonsFrameSOF*>(normal));
    ASSERT_NE(dynamic_cast<CPaneButtonsFrameSOF*>(sof), nullptr);
    EXPECT_EQ(normal->GetRootRect(), (LRect{814, 50, 965, 502}));
    EXPECT_EQ(sof->GetRootRect(), normal->GetRootRect()) << "the two frames lie on the same place";
    EXPECT_TRUE(normal->IsVisible());
    EXPECT_FALSE(sof->IsVisible()) << "the sends-on-fader frame starts hidden";
    EXPECT_EQ(Find<CPanePanelSwLED>(normal).size(), 17u + 4u);
    EXPECT_EQ(Find<CPanePanelSwLED>(sof).size(), 12u + 4u);
    // The leading 1 is the ONLINE key, which the search also matches as a CPanePanelSwLED; with
    // both frames that makes 38.
    EXPECT_EQ(Find<CPanePanelSwLED>(root).size(), 1u + 21u + 16u);

    // 1002 is in both frames' copies of the layer keys: the first found, in frame 1003, wins.
    LPane* aux = root->FindPaneById(1002);
    ASSERT_NE(dynamic_cast<CPanePanelSwLayerAux*>(aux), nullptr);
    EXPECT_TRUE(Inside(aux, normal));
    EXPECT_EQ(Find<CPanePanelSwLayerAux>(root).size(), 2u);

    CPaneEmuChStripFrame* strips = StripFrame();
    ASSERT_NE(strips, nullptr);
    EXPECT_EQ(strips->GetRootRect(), (LRect{0, 502, 965, 685}));
}

TEST_F(PanelLayout, TheKeyGroupsSubTablesAndSixStripLayoutsAreTablesOfTheirOwn)
{
    // A set drops duplicates: 1 main + 3 key groups + 2 sends-on-fader tables + 6 strip layouts
    // stay 12 only if no two getters return the same table. A null would count as a member too,
    // hence the separate check for it.
    std::set<const LPaneTable*> tables = {GetMainPanelTable()};
    for (PanelKeyGroup g : {PanelKeyGroup::Screen, PanelKeyGroup::Window, PanelKeyGroup::Scene})
        tables.insert(GetPanelKeyGroupTable(g));
    tables.insert(GetPanelSofLayerKeysTable());
    tables.insert(GetPanelSofFrameTable());
    for (int layout = 0; layout < 6; ++layout) tables.insert(GetStripLayoutTable(layout));
    EXPECT_EQ(tables.size(), 12u) << "each distinct";
    EXPECT_EQ(tables.count(nullptr), 0u);
    EXPECT_EQ(GetStripLayoutTable(-1), nullptr);
    EXPECT_EQ(GetStripLayoutTable(6), nullptr);

    // Sub-table B alone builds the sends-on-fader frame's own keys.
    LPaneRoot* sof = new LPaneRoot(nullptr, LRect{0, 0, 965, 685});
    sof->AdjustSize(gNullDataStream);
    sof->BuildFromTable(GetPanelSofFrameTable());
    EXPECT_FALSE(Find<CPanePanelSwLED>(sof).empty());
    // This second root belongs to the test alone; TearDown destroys only the fixture's.
    sof->Destroy();
}

TEST_F(PanelLayout, EveryKeyCarriesItsLampControlImageKeyWordAndLedAsListed)
{
    // Key word and LED number of each key of frame 1003 (-1: none).
    const std::set<std::pair<int, int>> expected = {
        {0x0C01, 401}, {0x0C00, 400}, {0x0C02, 402}, {0x0C04, 404}, {0x0C05, 405}, {0x0C06, 406},
        {0x0C0B, 411}, {0x0C0C, 412}, {0x0D00, 413}, {0x0D01, 414}, {0x0D02, 415}, {0x0D03, 416},
        {0x0C07, 407}, {0x1101, -1},  {0x1102, -1},  {0x1103, -1},  {0x1104, -1},  {0x1105, 418},
        {0x0800, 0},   {0x0801, 1},   {0x0802, 2}};
    // The pairs are collected in sets, so the order of the keys is free. A repeated pair would
    // collapse, but the first test counts 21 and 16 keys, which matches the set sizes here. The
    // keys without a LED stay distinct through their key words.
    std::set<std::pair<int, int>> normal, sof;
    for (CPanePanelSwLED* k : Find<CPanePanelSwLED>(root->FindPaneById(1003)))
        normal.insert({k->GetKeyWord(), k->GetLedNumber()});
    EXPECT_EQ(normal, expected);
    for (CPanePanelSwLED* k : Find<CPanePanelSwLED>(root->FindPaneById(1004)))
        sof.insert({k->GetKeyWord(), k->GetLedNumber()});
    EXPECT_EQ(sof.size(), 16u);
    // The key word and the LED number rise together: the eighth AUX key is 0x0E07 with LED 607,
    // the fourth MTX key 0x0F03 with LED 703.
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(sof.count({0x0E00 + n, 600 + n})) << "AUX key " << n + 1;
    for (int n = 0; n < 4; ++n) EXPECT_TRUE(sof.count({0x0F00 + n, 700 + n})) << "MTX key " << n + 1;

    // Places (a key is as big as one picture of its image), classes and labels.
    struct Case {
        int word;
        LRect rect;
        const char* label1;
        const char* label2;  // null: a one-line key
    } cases[] = {
        {0x0C01, {825, 73, 887, 99}, "CH DISP", nullptr},
        {0x0C02, {825, 131, 887, 157}, "EFFECTS/", "GEQ"},
        {0x0C0B, {890, 131, 952, 157}, "TALKBACK/", "OSC"},
        {0x0D03, {890, 214, 952, 231}, "SENDS", nullptr},
        {0x0C07, {825, 283, 887, 313}, "SCENE", nullptr},
        {0x1104, {890, 343, 952, 369}, "STORE", nullptr},
        {0x1105, {825, 423, 887, 457}, "SENDS", "ON FADER"},
        {0x0801, {868, 465, 908, 493}, "CH", "17-32"},
        {0x0802, {911, 465, 951, 493}, "AUX", "Mtx/Dca"},
    };
    for (const Case& c : cases) {
        CPanePanelSwLEDwTS* key = nullptr;
        // Only frame 1003 is searched, because the layer keys have copies in frame 1004 at which
        // the key word alone could not choose.
        for (CPanePanelSwLEDwTS* k : Find<CPanePanelSwLEDwTS>(root->FindPaneById(1003)))
            if (k->GetKeyWord() == c.word) key = k;
        ASSERT_NE(key, nullptr) << std::hex << c.word;
        EXPECT_EQ(key->GetRootRect(), c.rect) << std::hex << c.word;
        EXPECT_STREQ(key->GetLabel(), c.label1);
        // The two-line class is also found as a one-line key, so this cast decides which one it
        // is, and a one-line entry must fail it.
        auto* two = dynamic_cast<CPanePanelSwLEDwTS2*>(key);
        EXPECT_EQ(two != nullptr, c.label2 != nullptr) << c.label1;
        // EXPECT carries on after a mismatch, so the guard keeps a null from being read.
        if (two && c.label2) {
            EXPECT_STREQ(two->GetLabel2(), c.label2);
        }
    }
    CPanePanelSwLED* bus8 = nullptr;
    for (CPanePanelSwLED* k : Find<CPanePanelSwLED>(root->FindPaneById(1004)))
        if (k->GetKeyWord() == 0x0E07) bus8 = k;
    ASSERT_NE(bus8, nullptr);
    EXPECT_EQ(bus8->GetRootRect(), (LRect{890, 219, 930, 247}));

    // Each lamp is a byte control over its own cell, 0 to 2, addressed by
    // 11000 + the LED number.
    LValueCtrl* chDisp = root->FindValueCtrl(11401);
    LValueCtrl* meter = root->FindValueCtrl(11400);
    ASSERT_TRUE(chDisp && meter);
    EXPECT_EQ(chDisp->GetRange(), (std::pair<int, int>{0, 2}));
    // A value above the range is clamped and the stored one returned: 5 becomes 2.
    EXPECT_EQ(chDisp->SetValue(5), 2);
    // LED 400's control still reads 0 after LED 401's was set, which a shared cell would not give.
    EXPECT_EQ(meter->GetValue(0), 0) << "a cell of its own";
    EXPECT_TRUE(root->SetCtrlValue(11900, 1));
    EXPECT_EQ(root->FindValueCtrl(11900)->GetValue(0), 1) << "the ONLINE key's lamp";
}

TEST_F(PanelLayout, TheStripFrameBuildsTheStripsOfItsLayout)
{
    CPaneEmuChStripFrame* frame = StripFrame();
    ASSERT_NE(frame, nullptr);
    // Modes 0 to 5 are the strip layouts; 6 and -1 lie outside them and must leave the frame
    // empty. The main strip takes the number after the last plain one, so 24 plain strips (0 to
    // 23) give main strip 24.
    struct Case {
        int mode;
        int strips;      // plain strips, numbered 0..strips-1
        int groups;      // titles, numbered 0..groups-1
        int mainNumber;  // -1: no main strip
        bool mainTitled;
    } cases[] = {{0, 24, 3, 24, false}, {1, 24, 2, 24, false}, {2, 24, 2, 24, false}, {3, 12, 1, 12, false},
                 {4, 16, 2, 16, true},  {5, 16, 3, 16, true},  {6, 0, 0, -1, false},  {-1, 0, 0, -1, false}};
    // One frame goes through all the modes, so each step also checks that the previous layout's
    // panes are gone: mode 3 after mode 2 must show 12 plain strips, not 36.
    for (const Case& c : cases) {
        frame->SetFrameMode(c.mode);
        // The mode is kept as given, even when it has no layout.
        EXPECT_EQ(frame->GetFrameMode(), c.mode);
        std::vector<int> numbers, titles;
        int mains = 0, mainNumber = -1;
        CPanePanelChStripMain* main = nullptr;
        for (CPanePanelChStrip* s : Find<CPanePanelChStrip>(frame)) {
            EXPECT_EQ(s->mId, 3000 + s->GetStrip());
            EXPECT_EQ(s->GetSize(), (LSize{36, 161})) << "the strip image's size";
            // The search for strips returns the main strip as well; it is set apart here so that
            // the plain numbers can be compared alone.
            if (auto* m = dynamic_cast<CPanePanelChStripMain*>(s)) {
                ++mains, mainNumber = m->GetStrip(), main = m;
            } else {
                numbers.push_back(s->GetStrip());
            }
        }
        for (CPanePanelChGrpTitle* t : Find<CPanePanelChGrpTitle>(frame)) {
            titles.push_back(t->GetGroup());
            EXPECT_EQ(t->mId, 2000 + t->GetGroup());
        }
        std::vector<int> wantNumbers, wantTitles;
        for (int i = 0; i < c.strips; ++i) wantNumbers.push_back(i);
        for (int i = 0; i < c.groups; ++i) wantTitles.push_back(i);
        // Vectors, not sets: the strips must also come in ascending order in the pane tree,
        // without gaps or repeats.
        EXPECT_EQ(numbers, wantNumbers) << "mode " << c.mode;
        EXPECT_EQ(titles, wantTitles) << "mode " << c.mode;
        EXPECT_EQ(mains, c.mainNumber < 0 ? 0 : 1) << "mode " << c.mode;
        EXPECT_EQ(mainNumber, c.mainNumber) << "mode " << c.mode;
        EXPECT_EQ(Find<CPanePanelChTitleMain>(frame).size(), c.mainTitled ? 1u : 0u) << "mode " << c.mode;
        // Modes 6 and -1 have no main strip to look at.
        if (main) {
            const bool inSinkFrame = dynamic_cast<CPaneSinkFrameB*>(main->Parent()) != nullptr;
            EXPECT_EQ(inSinkFrame, c.mainTitled) << "mode " << c.mode;
            // A titled main strip sits inside a sink frame and so at another place than an
            // untitled one, which stands at the same point in modes 0 to 3.
            EXPECT_EQ(main->GetRootRect().TopLeft(), c.mainTitled ? (LPoint{867, 515}) : (LPoint{918, 517}));
        }
    }
    // Strip 8 of layout 0 opens its second group: frame at x 303, strip 0 of it.
    frame->SetFrameMode(0);
    EXPECT_EQ(root->FindPaneById(3008)->GetRootRect().TopLeft(), (LPoint{303, 515}));
    // Group numbers start at 0, so 2002 is the third title; it ends at y 514, just above the
    // strips' top at 515.
    EXPECT_EQ(root->FindPaneById(2002)->GetRootRect(), (LRect{716, 505, 776, 514}));
    // The mode shown again rebuilds nothing.
    LPane* first = frame->Children().GetTop();
    frame->SetFrameMode(0);
    // Layout 0 has panes, so this compares a real first child: the same pointer means the children
    // were kept.
    EXPECT_EQ(frame->Children().GetTop(), first);
}

}  // namespace
