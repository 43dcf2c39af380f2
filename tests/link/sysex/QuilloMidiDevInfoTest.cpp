// A personal mixer's device information: its header, map and values.
#include <gtest/gtest.h>

#include <memory>

#include "link/sysex/LibDT1Msg.h"
#include "link/sysex/MidiDevInfo.h"
#include "link/sysex/MidiExFrame.h"
#include "link/sysex/QuilloAddressMap.h"
#include "link/sysex/QuilloLibMsg.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "support/PersonalMixers.h"

namespace {

using namespace QuilloPrmId;

TEST(QuilloMidiDevInfo, TheUnitsHeaderMapValuesAndDescriptors)
{
    test::PersonalMixers mixers;
    const CQuilloMidiDevInfo info(1, 5);
    EXPECT_EQ(info.GetDeviceId(), 5);
    EXPECT_EQ(info.GetHeader()[5], 0x38);
    EXPECT_EQ(info.GetMaxDataBytes(), 128);
    // The port leads, and the second byte is 0x10 plus the kind for data or 0x20 plus the kind for
    // replies. Kind 20 keeps only its low four bits, 4, hence 0x24.
    EXPECT_EQ(info.GetLibDataAddress(4), 0x01140000);
    EXPECT_EQ(info.GetLibReplyAddress(20), 0x01240000) << "kind & 15";

    const PrmId level = Make(kMixCh, 5, 1, 3, 0, 14);
    PrmId id = 0;
    int kind = -1;
    // The address carries port, index and field but no unit; unit 5 in the identifier comes from
    // the object that translates it.
    EXPECT_EQ(info.AddressToPrmId(MidiExPackAddress(1, 0, 3, 0x1C), &id, &kind), 2);
    EXPECT_EQ(id, level) << "the information's unit";
    WriteQuilloPrmFromUnit(level, -300);
    EXPECT_EQ(info.GetPrmValue(level), -300);

    for (int kind : {0, 2, 3, 4, 5}) {
        std::unique_ptr<CLibSetupper> s(info.CreateLibSetupper(kind, 1));
        EXPECT_EQ(s->GetKind(), kind);
        EXPECT_EQ(s->GetAddressByte(0), 1);
        EXPECT_EQ(s->GetAddressByte(1), 0x10 + kind);
    }
    // These kinds still yield an object, not null, but its Prepare fails. Kind 16 is not folded to
    // 0 here, unlike in the reply address.
    for (int kind : {1, 6, 16}) {
        std::unique_ptr<CLibSetupper> s(info.CreateLibSetupper(kind, 1));
        EXPECT_EQ((std::pair{s->GetKind(), s->GetNumber()}), (std::pair{255, -1})) << kind;
        EXPECT_FALSE(s->Prepare());
    }
    EXPECT_EQ(std::unique_ptr<CLibEditSetupper>(info.CreateLibEditSetupper(0, 0, 0)), nullptr);
}

}  // namespace
