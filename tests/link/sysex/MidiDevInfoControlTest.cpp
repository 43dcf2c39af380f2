/*
 * Checks the translation between two-byte control messages and mute or level parameters, in both
 * directions. A group and its first byte select the strip and whether mute or level is meant; the
 * second byte carries the value, for a level as a position in a table of 128 entries. The table
 * test fixes entries that the other two rely on.
 */
#include <gtest/gtest.h>

#include "link/sysex/MidiDevInfo.h"
#include "console/widgets/ui/LevelTables.h"

namespace {

TEST(MidiDevInfoControl, LevelTableOf128Positions)
{
    const int16_t* t = GetLevelTable128();
    const int cases[][2] = {{0, -32768}, {1, -800}, {4, -700}, {7, -600}, {51, -200}, {65, -107},
                            {66, -103},  {82, -50}, {97, 0},   {112, 50}, {115, 60},  {127, 100}};
    for (const auto& c : cases) EXPECT_EQ(t[c[0]], c[1]) << c[0];
    // The entries must rise strictly, since a level is turned into a position by where it falls
    // between them.
    for (int i = 1; i < 128; ++i) EXPECT_LT(t[i - 1], t[i]) << i;
}

// In the first byte a level counts strips from 1, a mute from 0 with 0x40 added. Group 1 starts at
// channel 24: 0x05 is channel 24 + 5 - 1 = 28, but 0x45 is channel 24 + 5 = 29.
TEST(MidiDevInfoControl, ControlPairToParameter)
{
    const COstraMidiDevInfo& info = GetOstraMidiDevInfo();
    struct Case {
        int group;
        uint8_t b0, b1;
        bool ok;
        PrmId id;
        int value;
    } cases[] = {
        {1, 0x05, 0x7F, true, 0x041C0008, 100},   // channel 28's fader at +10 dB
        {1, 0x45, 0x01, true, 0x041D0006, 1},     // channel 29's mute
        {15, 0x03, 0x61, true, 0x13000008, 0},    // the centre bus
        {15, 0x01, 0x00, true, 0x08000008, -32768},
        {9, 0x42, 0x00, true, 0x0B020003, 0},     // DCA mute is number 3
        {9, 0x03, 0x01, true, 0x0B020005, -800},  // DCA level number 5
        {13, 0x01, 0x61, true, 0x11000008, 0},
        {14, 0x48, 0x01, true, 0x07080006, 1},
        {0, 0x00, 0x10, false, 0, 0},             // b0 = 0: nothing
        {0, 0x19, 0x10, false, 0, 0},             // strip 24
        {2, 0x01, 0x10, false, 0, 0},             // no such group
    };
    for (const Case& c : cases) {
        PrmId id = 0;
        int value = 0;
        EXPECT_EQ(info.ControlToPrmId(c.group, c.b0, c.b1, &id, &value), c.ok) << c.group << " " << int(c.b0);
        if (!c.ok) continue;
        EXPECT_EQ(id, c.id) << std::hex << c.id;
        EXPECT_EQ(value, c.value) << std::hex << c.id;
    }
}

// A level takes the first position whose entry is not below it: -801 gives 1 (entry -800), while
// 101 lies above the last entry and stays at 127. A mute is reduced to on or off, so the value 3
// goes out as 1.
TEST(MidiDevInfoControl, ParameterToControlPair)
{
    const COstraMidiDevInfo& info = GetOstraMidiDevInfo();
    struct Case {
        PrmId id;
        int value;
        bool ok;
        int group;
        uint8_t b0, b1;
    } cases[] = {
        {0x041C0008, 100, true, 1, 0x05, 0x7F},
        {0x041D0006, 3, true, 1, 0x45, 0x01},
        {0x04000008, 0, true, 0, 0x01, 97},
        {0x04000008, -32768, true, 0, 0x01, 0},
        {0x04000008, -801, true, 0, 0x01, 1},   // between entries: the next position up
        {0x04000008, 101, true, 0, 0x01, 127},  // kept inside the table
        {0x0B070005, -200, true, 9, 0x08, 51},
        {0x0B080005, 0, false, 0, 0, 0},        // DCA 8
        {0x04200008, 0, false, 0, 0, 0},        // channel 32
        {0x08020008, 0, false, 0, 0, 0},
        {0x04000009, 0, false, 0, 0, 0},        // not mute or level
    };
    for (const Case& c : cases) {
        int group = -1;
        uint8_t b0 = 0, b1 = 0;
        EXPECT_EQ(info.PrmIdToControl(c.id, c.value, &group, &b0, &b1), c.ok) << std::hex << c.id;
        if (!c.ok) continue;
        EXPECT_EQ(group, c.group) << std::hex << c.id;
        EXPECT_EQ(b0, c.b0) << std::hex << c.id;
        EXPECT_EQ(b1, c.b1) << std::hex << c.id << " " << std::dec << c.value;
    }
}

}  // namespace
