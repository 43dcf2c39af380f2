// Values received from the console: converted by their kind and applied to
// the console-side scene store or the system store without being sent back.
#include "app/glue/ConsoleValues.h"

#include <gtest/gtest.h>

#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/MidiExFrame.h"
#include "console/params/id/PrmNames.h"
#include "support/ProjectFixture.h"

namespace {

// Checks the two halves of receiving a value separately: the fixture test hands signed values to
// ApplyConsoleParam and reads them back from the stores, while the plain test calls the conversion
// and address mapping directly, without the project fixture. Both cover the logged-in account and
// kNoPrmId.
class ConsoleValues : public projtest::ProjectTest {};

TEST_F(ConsoleValues, SceneAndSystemValuesAreStoredButNotSentBack)
{
    const PrmId fader = ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmFader);
    ApplyConsoleParam(fader, -100);
    EXPECT_EQ(gDspSceneRW->Get(fader), -100);
    EXPECT_EQ(gCurSceneRW->Get(fader), -100) << "one scene image";

    const PrmId dateFormat = SysPrmId(kSysPrmDateFormat);
    const int before = gPrmSysPrmRW->Get(dateFormat);
    // Writes whichever of 0 and 1 differs from the current value, so the read-back cannot pass on
    // an unchanged store.
    ApplyConsoleParam(dateFormat, before ? 0 : 1);
    EXPECT_EQ(gPrmSysPrmRW->Get(dateFormat), before ? 0 : 1);
    EXPECT_TRUE(sent.empty()) << "nothing is echoed to the console";

    const PrmId account = SysPrmId(kSysPrmLoggedInAccount);
    const int user = gPrmSysPrmRW->Get(account);
    // One above the current value, so an applied write would show.
    ApplyConsoleParam(account, user + 1);
    EXPECT_EQ(gPrmSysPrmRW->Get(account), user) << "the logged-in account is never applied";
    ApplyConsoleParam(kNoPrmId, 1);
}

TEST(ConsoleValueConversion, SignByKindExceptForDroppedParameters)
{
    // All 14 bits set: as a signed 14-bit number, 16383 - 16384 = -1.
    int value = 0x3FFF;
    EXPECT_TRUE(ConvertConsoleValue(ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmFader), kMidiExS14, &value));
    EXPECT_EQ(value, -1);
    value = 0x7F;
    EXPECT_TRUE(ConvertConsoleValue(SysPrmId(kSysPrmDateFormat), kMidiExMinusOne127, &value));
    EXPECT_EQ(value, -1);
    for (PrmId dropped : {kNoPrmId, SysPrmId(kSysPrmLoggedInAccount)}) {
        // Reset on each pass, since the call takes the value by pointer and could overwrite it.
        value = 0x7F;
        EXPECT_FALSE(ConvertConsoleValue(dropped, kMidiExS7, &value));
        EXPECT_EQ(value, 0x7F) << "left as it is";
    }
    PrmId id = 0;
    int kind = 0;
    EXPECT_EQ(MapConsoleAddress(MidiExPackAddress(0x04, 0x05, 0x00, 0x16), &id, &kind), 2);
    EXPECT_EQ(id, 0x04050008);
}

}  // namespace
