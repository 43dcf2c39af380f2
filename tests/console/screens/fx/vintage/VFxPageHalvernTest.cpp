// The Halvern page in FX EDIT: MODE swapping the main row, the EQ and the
// detail row (and the FURTHER lamp) by the LCD mouse and the keys, the
// windows' texts from the reverb-time, frequency and name tables, the
// REV TIME rule under a short reverb through the encoder, the cursor's
// dead ends, the effect lock's refusal, and the reviewed pictures.
#include <string>
#include <vector>

#include "console/hmi/control/UICtrlVar.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxPageFixture.h"
#include "console/screens/fx/vintage/VFxFont.h"
#include "console/screens/fx/vintage/VFxPageHalvern.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "console/screens/fx/vintage/VFxTestPictures.h"
#include "console/screens/fx/vintage/VFxToggleBlock.h"
#include "console/screens/fx/vintage/VFxValueBoxes.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIKeyManager.h"

using namespace vfxpagetest;

namespace {

constexpr int kPageTestHalvern = kFxAlgoHalvern;
constexpr int kHalvernTestMode = 1;
constexpr int kHalvernTestRevTime = 3;
constexpr int kHalvernTestRevSel = 5;
constexpr int kHalvernTestBlank = -1;  // a window without a parameter
constexpr int kHalvernTestR03 = 0, kHalvernTestR37 = 7;

class VFxPageHalvernTest : public VFxPageTest {
protected:
    VFxPageHalvernTest() : VFxPageTest(kPageTestHalvern) {}

    void Open()
    {
        OpenFxEdit();
        ASSERT_NE(Nth<CVFxHalvernPaneBg>(0), nullptr) << "the Halvern page";
    }
    // The n-th pane of type T on the page (depth first).
    template <class T>
    static T* InPage(int n)
    {
        int i = 0;
        T* found = nullptr;
        Walk(Nth<CLCDPaneVFxBase>(0), [&](CHMIPane* p) {
            if (auto* t = dynamic_cast<T*>(p); t && !found && i++ == n) found = t;
        });
        return found;
    }
    // The parameter a window edits, kHalvernTestBlank for a blank one.
    static int ParamOf(CHMIPaneCtrlHolder* holder)
    {
        auto* prm = dynamic_cast<CHMICtrlPrm*>(holder->GetControl());
        return prm ? static_cast<int>((prm->GetPrmId() >> 8) & 0xFF) : kHalvernTestBlank;
    }
    // The parameters of the windows toggle block n shows, in script order.
    static std::vector<int> BlockParams(int n)
    {
        std::vector<int> params;
        Walk(InPage<CLCDPaneSelFxToggleCtrlPrmBlk>(n), [&](CHMIPane* p) {
            if (auto* box = dynamic_cast<CVFxCrsValueBoxVFD*>(p)) params.push_back(ParamOf(box));
        });
        return params;
    }
    // The window editing parameter n of FX 1.
    static CVFxCrsValueBoxVFD* Window(int param)
    {
        CVFxCrsValueBoxVFD* found = nullptr;
        Walk(Nth<CLCDPaneVFxBase>(0), [&](CHMIPane* p) {
            auto* box = dynamic_cast<CVFxCrsValueBoxVFD*>(p);
            if (box && !found && ParamOf(box) == param) found = box;
        });
        return found;
    }
    static CHMICursor* CursorAt(int param)
    {
        CHMIPane* box = Window(param);
        return box ? box->GetCursor() : nullptr;
    }
    static std::string Shown(int param)
    {
        CVFxCrsValueBoxVFD* box = Window(param);
        return box ? vfxvintagetest::VfdShown(*box) : "no window";
    }
    // Every control of the page in script order, blocks as they stand.
    static std::vector<CHMIPaneCtrlHolder*> Controls()
    {
        std::vector<CHMIPaneCtrlHolder*> all;
        Walk(Nth<CLCDPaneVFxBase>(0), [&](CHMIPane* p) {
            if (auto* h = dynamic_cast<CHMIPaneCtrlHolder*>(p)) all.push_back(h);
        });
        return all;
    }
    static CHMICursor* Focused() { return GetFocusedCursor(); }
    // The gate's detail windows: their own value 0..0, no lock, nothing shown.
    static void ExpectBlankDetails()
    {
        int blanks = 0;
        Walk(InPage<CLCDPaneSelFxToggleCtrlPrmBlk>(2), [&](CHMIPane* p) {
            auto* box = dynamic_cast<CVFxCrsValueBoxVFD*>(p);
            if (!box) return;
            ++blanks;
            auto* own = dynamic_cast<CUICtrlVarChar*>(box->GetControl());
            ASSERT_NE(own, nullptr);
            EXPECT_TRUE(own->HasOwnValue());
            EXPECT_EQ(own->GetRange().max, 0);
            EXPECT_EQ(own->GetLock(), &HMIDefaultLock()) << "no lock of its own";
            EXPECT_EQ(vfxvintagetest::VfdShown(*box), std::string(static_cast<size_t>(box->GetCells()), ' '));
        });
        EXPECT_EQ(blanks, 5);
    }
};

TEST_F(VFxPageHalvernTest, ModeSwapsTheRowsTheEqAndTheLampAndBack)
{
    Open();
    auto* reverbKey = InPage<CLCDCrsRadioBmp>(0);
    auto* gateKey = InPage<CLCDCrsRadioBmp>(1);
    auto* lamp = InPage<CVFxHalvernPaneFURTHER>(0);
    ASSERT_TRUE(reverbKey && gateKey && lamp);
    EXPECT_EQ(reverbKey->GetRadioValue(), 0);
    EXPECT_EQ(gateKey->GetRadioValue(), 1);
    const std::vector<int> mainReverb{2, 3, 4, 5, 6}, eqReverb{7, 8, 9, 10, 11, 12, 13, 14},
        detail{15, 16, 17, 18, 19};
    const std::vector<int> mainGate{20, 21, 22, kHalvernTestBlank, 24}, eqGate{25, 26, 27, 28, 29, 30, 31, 32},
        blanks(5, kHalvernTestBlank);
    struct Step {
        const char* how;
        int mode;
        std::vector<int> main, eq, details;
        int lamp;
    } const steps[] = {
        {"opened", 0, mainReverb, eqReverb, detail, 1},
        {"LCD mouse on NON LNR", 1, mainGate, eqGate, blanks, 0},
        {"enter on REVERB", 0, mainReverb, eqReverb, detail, 1},
        {"enter on NON LNR", 1, mainGate, eqGate, blanks, 0},
        {"LCD mouse on REVERB", 0, mainReverb, eqReverb, detail, 1},
    };
    for (const Step& s : steps) {
        const std::string how = s.how;
        CLCDCrsRadioBmp* key = how.find("NON LNR") != std::string::npos ? InPage<CLCDCrsRadioBmp>(1)
                                                                         : InPage<CLCDCrsRadioBmp>(0);
        if (how.find("mouse") != std::string::npos) Click(key);
        if (how.find("enter") != std::string::npos) {
            Focus(key);
            Key(kHMIKeyEnter);
        }
        Ticks(3);
        EXPECT_EQ(Get(Fx(0, kUnitPrmValues, kHalvernTestMode)), s.mode) << s.how;
        EXPECT_EQ(BlockParams(0), s.main) << s.how;
        EXPECT_EQ(BlockParams(1), s.eq) << s.how;
        EXPECT_EQ(BlockParams(2), s.details) << s.how;
        EXPECT_EQ(InPage<CVFxHalvernPaneFURTHER>(0)->GetImageIndex(), s.lamp) << s.how;
        EXPECT_EQ(InPage<CLCDCrsRadioBmp>(s.mode)->GetImageIndex(), 1) << s.how << ": the key lit";
        if (s.mode == 1) ExpectBlankDetails();
    }
}

TEST_F(VFxPageHalvernTest, WindowsShowTablesNamesAndDecimals)
{
    Open();
    struct Case {
        int mode;
        int revSel;
        int param;
        int value;
        const char* shown;
    } const cases[] = {
        {0, kHalvernTestR37, kHalvernTestRevTime, 38, "3.0"},
        {0, kHalvernTestR37, kHalvernTestRevTime, 108, "10"},
        {0, kHalvernTestR37, kHalvernTestRevTime, 197, "99"},
        {0, kHalvernTestR03, kHalvernTestRevTime, 9, "0.1"},
        {1, kHalvernTestR37, 21, 0, "-.9"},   // gate REV TIME
        {0, kHalvernTestR37, 8, 40, "0.80"},  // Hi FREQ
        {0, kHalvernTestR37, 8, 127, "9.99"},
        {0, kHalvernTestR37, 8, 20, "0.80"},  // from a project: below the range
        {0, kHalvernTestR37, 11, 0, "0.25"},  // Mid FREQ
        {0, kHalvernTestR37, 13, 0, "0.04"},  // Low FREQ
        {0, kHalvernTestR37, 13, 31, "1.00"},
        {1, kHalvernTestR37, 31, 31, "1.00"},  // gate Low FREQ
        {0, kHalvernTestR37, 7, 71, "  7.1"},  // Hi Q, four cells
        {0, kHalvernTestR37, 7, 160, " 16.0"},
        {0, kHalvernTestR37, 6, -60, " -6.0"},  // OUTPUT in dB, sign and all
        {0, kHalvernTestR37, 6, 60, "  6.0"},
        {0, kHalvernTestR37, 6, -180, "-18.0"},
        {0, kHalvernTestR37, 9, -120, "-12.0"},  // Hi GAIN
        {0, kHalvernTestR37, 16, 100, "100"},    // ATK GAIN
        {0, kHalvernTestR37, 4, 50, "0.50"},     // HF DAMP
        {0, kHalvernTestR37, kHalvernTestRevSel, 14, "P-A"},
        {0, kHalvernTestR37, kHalvernTestRevSel, 15, "   "},  // from a project: no name
        {0, kHalvernTestR37, 2, 125, "125"},                  // PRE DELAY, plain
    };
    for (const Case& c : cases) {
        Load(Fx(0, kUnitPrmValues, kHalvernTestMode), c.mode);
        Load(Fx(0, kUnitPrmValues, kHalvernTestRevSel), c.revSel);
        Load(Fx(0, kUnitPrmValues, c.param), c.value);
        Ticks(3);
        EXPECT_EQ(Shown(c.param), c.shown) << "parameter " << c.param << " at " << c.value;
    }
}

TEST_F(VFxPageHalvernTest, RevTimeStepsWithinTheReverbsRange)
{
    // The defaults as the console delivers them: 38 lies outside R0.3's 9..13.
    Load(Fx(0, kUnitPrmValues, kHalvernTestRevSel), kHalvernTestR03);
    Load(Fx(0, kUnitPrmValues, kHalvernTestRevTime), 38);
    Open();
    EXPECT_EQ(Shown(kHalvernTestRevTime), "3.0");
    Focus(CursorAt(kHalvernTestRevTime));
    EXPECT_EQ(Window(kHalvernTestRevTime)->GetControl()->GetStepper(), &gUICtrl->normal[1]);
    struct Step {
        int key;
        int stored;
        const char* shown;
    } const steps[] = {
        {kHMIKeyStepDown, 13, "0.5"},  // 37 asked, R0.3 ends at 13
        {kHMIKeyStepDown, 12, "0.4"},
        {kHMIKeyStepUp, 13, "0.5"},
        {kHMIKeyStepUp, 13, "0.5"},
    };
    for (const Step& s : steps) {
        Key(s.key);
        Ticks(3);
        EXPECT_EQ(Get(Fx(0, kUnitPrmValues, kHalvernTestRevTime)), s.stored);
        EXPECT_EQ(Shown(kHalvernTestRevTime), s.shown);
    }
    // REV SEL stepped up to R1.0 (9..18) keeps 13; the window follows a
    // value the rule moves.
    Focus(CursorAt(kHalvernTestRevSel));
    Key(kHMIKeyStepUp);
    Ticks(3);
    EXPECT_EQ(Shown(kHalvernTestRevSel), "R1.0");
    EXPECT_EQ(Shown(kHalvernTestRevTime), "0.5");
}

TEST_F(VFxPageHalvernTest, EqEdgesLeadNowhere)
{
    struct Case {
        int mode;
        int param;
        int key;
    } const cases[] = {
        {0, 9, kHMIKeyCursorRight},   // Hi GAIN
        {0, 10, kHMIKeyCursorLeft},   // Mid Q
        {0, 12, kHMIKeyCursorRight},  // Mid GAIN
        {0, 13, kHMIKeyCursorLeft},   // Low FREQ
        {0, 14, kHMIKeyCursorRight},  // Low GAIN
        {0, 19, kHMIKeyCursorRight},  // ATK LEV
        {1, 27, kHMIKeyCursorRight},  // gate Hi GAIN
        {1, 28, kHMIKeyCursorLeft},   // gate Mid Q
    };
    for (const Case& c : cases) {
        Load(Fx(0, kUnitPrmValues, kHalvernTestMode), c.mode);
        Open();
        CVFxCrsValueBoxVFD* from = Window(c.param);
        ASSERT_NE(from, nullptr) << c.param;
        Focus(CursorAt(c.param));
        Key(c.key);
        EXPECT_EQ(Focused(), CursorAt(c.param)) << "from parameter " << c.param;
        CloseAll();
    }
    // A move that is not a dead end: right from Hi Q lands on Hi FREQ.
    Load(Fx(0, kUnitPrmValues, kHalvernTestMode), 0);
    Open();
    Focus(CursorAt(7));
    Key(kHMIKeyCursorRight);
    EXPECT_EQ(Focused(), CursorAt(8));
}

TEST_F(VFxPageHalvernTest, WithoutTheRightEveryControlRefusesInBothModes)
{
    const int allowed = gLocalUsrPrmRW->Get(UserPrmId(kUserPrmFxAccess, 0));
    for (int mode : {0, 1}) {
        Load(Fx(0, kUnitPrmValues, kHalvernTestMode), mode);
        Open();
        SetUser(UserPrmId(kUserPrmFxAccess, 0), 0);
        for (CHMIPaneCtrlHolder* c : Controls()) {
            auto* prm = dynamic_cast<CHMICtrlPrm*>(c->GetControl());
            CHMICursor* cursor = static_cast<CHMIPane*>(c)->GetCursor();
            if (!prm || !cursor) continue;  // the lamp, the blank windows
            const PrmId id = prm->GetPrmId();
            const int before = Get(id);
            EXPECT_EQ(c->GetControl()->GetLock(), &gFxCtrlLocks->selFx) << std::hex << id;
            Focus(cursor);
            for (int way = 0; way < 3; ++way) {
                if (way == 0) Key(kHMIKeyStepUp);
                if (way == 1) Key(kHMIKeyEnter);
                if (way == 2) Click(c);
                Ticks(2);
                EXPECT_EQ(Get(id), before) << std::hex << id << " way " << way;
            }
            // Enter or a click on the other mode key would swap the blocks: none did.
            ASSERT_EQ(Get(Fx(0, kUnitPrmValues, kHalvernTestMode)), mode);
        }
        SetUser(UserPrmId(kUserPrmFxAccess, 0), allowed);
        CloseAll();
    }
}

TEST(VFxHalvernFormatters, RevTimeTextsAndTheCallersLength)
{
    const SFxValueTable& t = GetFxRevTimeTable();
    CUIValueFormatterHalvernRevTime f(2, 1, t.mNumbers, 0, t.mCount - 1);
    struct Case {
        int value;
        int size;
        const char* text;
    } const cases[] = {
        {0, 8, "-.9"}, {8, 8, "-.1"}, {13, 8, "0.5"}, {17, 8, "0.9"}, {18, 8, "1.0"}, {46, 8, "3.8"},
        {108, 8, "10"}, {109, 8, "11"}, {197, 8, "99"}, {-5, 8, "-.9"}, {500, 8, "99"}, {46, 3, "3."},
    };
    for (const Case& c : cases) {
        char text[8] = "xxxxxxx";
        f.Format(c.value, text, c.size);
        EXPECT_STREQ(text, c.text) << c.value;
    }
    CUIValueFormatterTable<int16_t> empty(4, 2, nullptr, 0, 0);
    char text[8] = "x";
    empty.Format(3, text, 8);
    EXPECT_STREQ(text, "") << "no table, no text";
}

TEST_F(VFxPageHalvernTest, LooksLikeTheReverbInBothModes)
{
    const int values[][2] = {{0, 60},  {2, 35},  {3, 46},  {4, 40},  {5, 7},   {6, 0},   {7, 71},  {8, 90},
                             {9, -30}, {10, 14}, {11, 48}, {12, 15}, {13, 6},  {14, 60}, {15, 70}, {16, 20},
                             {17, 55}, {18, 8},  {19, 64}, {20, 12}, {21, 0},  {22, 80}, {24, -5}, {25, 25},
                             {26, 127}, {27, 45}, {28, 36}, {29, 100}, {30, -90}, {31, 31}, {32, 0}};
    for (const auto& v : values) Load(Fx(0, kUnitPrmValues, v[0]), v[1]);
    Load(Fx(0, kUnitPrmValues, kHalvernTestMode), 0);
    Open();
    Focus(CursorAt(kHalvernTestRevTime));
    EXPECT_TRUE(MatchesLcd("halvern_page_reverb"));
    Load(Fx(0, kUnitPrmValues, kHalvernTestMode), 1);
    Ticks(3);
    Focus(CursorAt(21));
    EXPECT_TRUE(MatchesLcd("halvern_page_gate"));
}

}  // namespace
