// Values from the personal mixers: mapped, converted and applied without
// being sent back.
#include "app/glue/PimboValues.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/MidiExFrame.h"
#include "link/sysex/QuilloAddressMap.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "support/PersonalMixers.h"
#include "support/UnitLinkFixture.h"

namespace {

using namespace QuilloPrmId;

using PimboValues = test::UnitLinkTest;

TEST_F(PimboValues, AddressesOfAUnitMapToItsIdentifiersAndValuesGetTheirSign)
{
    PrmId id = 0;
    int kind = -1;
    EXPECT_EQ(MapPimboAddress(5, MidiExPackAddress(1, 0, 3, 0x1C), &id, &kind), 2);
    EXPECT_EQ(static_cast<uint32_t>(id), 0x0858600Eu);
    EXPECT_EQ(kind, kMidiExLevel);
    // The level is a 14-bit two's complement value: 0x3FFF is 16383, and 16383 - 16384 gives -1.
    int value = 0x3FFF;
    EXPECT_TRUE(ConvertPimboValue(id, kind, &value));
    EXPECT_EQ(value, -1);
    // By the sign rule alone this would be 8192 - 16384 = -8192; the lowest code is replaced by
    // -32768 instead.
    value = 0x2000;
    EXPECT_TRUE(ConvertPimboValue(id, kind, &value));
    EXPECT_EQ(value, -32768) << "the bottom of the level scale is minus infinity";
    // Not a level, so the value passes unchanged: 0x7F stays 127 and gets no sign, and the
    // conversion still reports success.
    value = 0x7F;
    EXPECT_TRUE(ConvertPimboValue(0, 1, &value));
    EXPECT_EQ(value, 0x7F);
}

// Records the indicator values the target server hands out.
class IndicatorRecorder : public CQuilloIndicatorListener {
public:
    void OnIndicator(int port, int unit, int value) override { seen.emplace_back(port, unit, value); }
    std::vector<std::tuple<int, int, int>> seen;
};

TEST_F(PimboValues, ApplyWritesTheStoreHandsRepliesToTheTargetServerAndSendsNothing)
{
    // Both recorders must exist before the first value is applied, or the checks for silence below
    // would prove nothing.
    IndicatorRecorder indicators;
    test::RecordingQuilloTransmitter units;
    const PrmId level = Make(kMixCh, 5, 1, 3, 0, 14);
    ApplyPimboParam(level, -120);
    EXPECT_EQ(gQuilloCurStore->Get(level), -120);
    // Neither value may leave a trace: the store keeps 0 for both, and no indicator is reported.
    const PrmId command = Make(kDevCtrl, 5, 1, 0, 0, 3), error = Make(kError, 5, 1, 0, 0, 0);
    ApplyPimboParam(command, 4);
    ApplyPimboParam(error, 9);
    EXPECT_EQ(gQuilloCurStore->Get(command), 0) << "device control is ignored";
    EXPECT_EQ(gQuilloCurStore->Get(error), 0) << "errors are ignored";
    EXPECT_TRUE(indicators.seen.empty());
    // A reply takes the other road: it skips the store and reaches the listener as port 1, unit 9,
    // value 1.
    const PrmId reply = Make(kDevCtrlReply, 9, 1, 0, 0, 2);
    ApplyPimboParam(reply, 1);
    EXPECT_EQ(indicators.seen, (std::vector<std::tuple<int, int, int>>{{1, 9, 1}}));
    EXPECT_EQ(gQuilloCurStore->Get(reply), 0) << "a reply is not stored";
    EXPECT_TRUE(out.sysex.empty()) << "nothing goes back to the units";
    EXPECT_TRUE(units.params.empty()) << "a value from a unit is not sent back to it";
}

}  // namespace
