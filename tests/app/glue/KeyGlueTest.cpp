// Host key words to console key codes, and the road of a key from the host
// to the console software's key manager (or to the tap-tempo key).
#include "app/glue/KeyGlue.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/glue/PanelGlue.h"
#include "console/panel/PanelGlue.h"
#include "console/runtime/Periodical.h"
#include "console/hmi/input/HMIKey.h"
#include "console/widgets/lcd/LCDCrsNameEdit.h"
#include "console/widgets/ui/TempoTask.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "support/ScopedGlobal.h"

namespace {

TEST(HostKeyToConsoleKey, GroupRulesComeFirstThenTheExactWords)
{
    struct Case {
        int word;
        int key;
    } cases[] = {
        {0x0304, 4},       // F5
        {0x0300, 0},       {0x0307, 7},     {0x0308, -1},    {0x030A, -1},  // F11 is no console key
        {0x030B, 2050},    {0x0000, 128},   {0x0003, 131},   // cursor keys
        {0x040D, 1922},    {0x041B, 1923},  {0x042B, 1920},  {0x042D, 1921},
        {0x0441, -1},      {0x0800, 1408},  {0x0807, 1415},  {0x0808, -1},
        {0x0903, 515},     {0x0A03, 771},   {0x0B03, 643},   {0x0C04, 260},
        {0x0D02, 386},     {0x0E07, 903},   {0x0F03, 1027},  {0x1005, 1797},
        {0x0102, 1920},    {0x0103, 1921},  {0x0104, 2303},  {0x0105, 2187},
        {0x0106, 1922},    {0x0107, 1923},  {0x0108, 2048},  {0x0109, -1},
        {0x1100, 2049},    {0x1101, 1664},  {0x1104, 1667},  {0x1105, 1926},
        {0x1106, 1152},    {0x1109, 1155},  {0x110A, -1},    {0x0200, -1},
        {0xFFFF, -1},      {-1, -1},        {0x10000, -1},
        // The Alt column: user defined keys, then PREV, NEXT, PLAY, REC.
        {0x2031, 1792},    {0x2038, 1799},  {0x2039, -1},    {0x2030, -1},
        {0x202C, 1536},    {0x202E, 1537},  {0x2070, 1538},  {0x2050, 1538},
        {0x2072, 1539},    {0x2061, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(HostKeyToConsoleKey(c.word), c.key) << std::hex << c.word;
}

TEST(HostKeyToConsoleKey, CharactersAreKeysOnlyWhileANameEditIsOpen)
{
    EXPECT_EQ(HostKeyToConsoleKey(0x0441), -1);
    {
        CLCDCrsNameEdit edit(GetDataStreamZero(), nullptr, 6);
        CLCDCrsNameEdit second(GetDataStreamZero(), nullptr, 6);  // the first open one stays current
        EXPECT_EQ(CLCDCrsNameEdit::GetCurrent(), &edit);
        EXPECT_EQ(HostKeyToConsoleKey(0x0441), 2241) << "A";
        EXPECT_EQ(HostKeyToConsoleKey(0x0461), 2273) << "a stays lower case";
        EXPECT_EQ(HostKeyToConsoleKey(0x0420), 2208);
        EXPECT_EQ(HostKeyToConsoleKey(0x047F), 2303);
        EXPECT_EQ(HostKeyToConsoleKey(0x042B), 2219) << "+ is typed";
        EXPECT_EQ(HostKeyToConsoleKey(0x040D), 1922) << "Enter either way";
        EXPECT_EQ(HostKeyToConsoleKey(0x041B), 1923);
        EXPECT_EQ(HostKeyToConsoleKey(0x0480), -1);
    }
    EXPECT_EQ(CLCDCrsNameEdit::GetCurrent(), nullptr);
    EXPECT_EQ(HostKeyToConsoleKey(0x0441), -1);
}

// Records what reaches the console's key manager, with the modifier flags
// it held at that moment.
class KeyGlueRecordingKeys : public CUIKeyManager {
public:
    bool shift = false, control = false;
    std::vector<std::pair<int, int>> downs, ups;
    bool IsShiftDown() override { return shift; }
    bool IsControlDown() override { return control; }
    void OnKeyDown(int code) override { downs.push_back({code, GetModifierBits()}); }
    void OnKeyUp(int code) override { ups.push_back({code, GetModifierBits()}); }
};

class RecordingTempo : public CTempoTask {
public:
    std::vector<int> triggers;
    void Trigger(int kind) override { triggers.push_back(kind); }
};

class KeyGlue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An Alt key whose release an in-program case's end cut off comes up
        // before the recording starts (no key manager hears it).
        for (const AltConsoleKey& k : kAltConsoleKey) OnHostKeyUp(kHostWordAltBase | k.character);
        ASSERT_EQ(AltConsoleKeysDown(), 0u);
        CreateHMIPeriodicalService();
        keys = std::make_unique<KeyGlueRecordingKeys>();
        currentKeys.emplace(keys.get());
        tempoTask.emplace(gTempoTask, &tempo);
    }
    void TearDown() override
    {
        tempoTask.reset();
        currentKeys.reset();
        keys.reset();
        DestroyHMIPeriodicalService();
    }
    std::unique_ptr<KeyGlueRecordingKeys> keys;
    std::optional<ScopedKeyManager> currentKeys;  // `keys`, from SetUp to TearDown
    RecordingTempo tempo;
    std::optional<test::ScopedGlobal<CTempoTask*>> tempoTask;  // from SetUp to TearDown
};

TEST_F(KeyGlue, AKeyRefreshesTheModifiersThenGoesToTheKeyManager)
{
    keys->shift = true;
    OnHostKeyDown(772);
    ASSERT_EQ(keys->downs, (std::vector<std::pair<int, int>>{{4, 0x1000}})) << "Shift held when F5 went down";
    keys->shift = false;
    keys->control = true;
    OnHostKeyUp(772);
    EXPECT_EQ(keys->ups, (std::vector<std::pair<int, int>>{{4, 0x2000}}));
    OnHostKeyDown(0x0808);  // no console key
    OnHostKeyUp(0xFFFF);
    EXPECT_EQ(keys->downs.size(), 1u);
    EXPECT_EQ(keys->ups.size(), 1u);
    EXPECT_TRUE(tempo.triggers.empty());
}

TEST_F(KeyGlue, AnAltKeyGoesDownOnceAndUpWithItsCharacter)
{
    using Keys = std::vector<std::pair<int, int>>;
    OnHostKeyDown(0x202C);  // Alt+, (PREV), then the keyboard's repeat while it winds
    OnHostKeyDown(0x202C);
    EXPECT_EQ(keys->downs, (Keys{{1536, 0}}));
    OnHostKeyUp(0x042C);  // Alt let go first: the comma comes up without it
    OnHostKeyUp(0x042C);  // up already
    EXPECT_EQ(keys->ups, (Keys{{1536, 0}}));
    OnHostKeyDown(0x2031);  // Alt+1
    OnHostKeyUp(0x2031);
    OnHostKeyDown(0x2031);  // and again: a new press
    OnHostKeyUp(0x2031);
    OnHostKeyUp(0x2032);  // never went down
    EXPECT_EQ(keys->downs, (Keys{{1536, 0}, {1792, 0}, {1792, 0}}));
    EXPECT_EQ(keys->ups, (Keys{{1536, 0}, {1792, 0}, {1792, 0}}));
}

TEST_F(KeyGlue, F11IsTheTapTempoKeyAndNothingElse)
{
    OnHostKeyDown(kHostWordTapTempo);
    OnHostKeyUp(kHostWordTapTempo);
    EXPECT_EQ(tempo.triggers, (std::vector<int>{0}));
    EXPECT_TRUE(keys->downs.empty());
    EXPECT_TRUE(keys->ups.empty());
    tempoTask->Set(nullptr);
    OnHostKeyDown(kHostWordTapTempo);  // no tempo task: nothing happens
    EXPECT_TRUE(keys->downs.empty());
}

TEST_F(KeyGlue, WithoutAKeyManagerKeysGoNowhere)
{
    ScopedKeyManager none(nullptr);
    ConsoleKeyDown(4);
    ConsoleKeyUp(4);
    EXPECT_TRUE(keys->downs.empty());
    EXPECT_EQ(gHMIKeyManager, nullptr);
}

// The panel's keys reach the key map through the glue the start-up installs.
TEST_F(KeyGlue, ThePanelsKeyWordsGoThroughTheHostPanelGlue)
{
    CPanelGlue& glue = HostPanelGlue();
    glue.OnHostKeyDown(0x0C01);  // CH DISP
    glue.OnHostKeyUp(0x0C01);
    glue.OnHostKeyDown(0xFFFF);  // no console key
    EXPECT_EQ(keys->downs, (std::vector<std::pair<int, int>>{{257, 0}}));
    EXPECT_EQ(keys->ups, (std::vector<std::pair<int, int>>{{257, 0}}));
}

}  // namespace
