// The personal-mixer records of the library-message hub, byte for byte.
#include "link/online/MidiTxHub.h"

#include <gtest/gtest.h>

#include "link/online/ConsoleOutput.h"
#include "link/sysex/QuilloAddressMap.h"
#include "support/UnitLinkFixture.h"

namespace {

using QuilloHub = test::UnitLinkTest;

// The expected strings are whole messages, so the byte before F7 is checked too. Address and data
// bytes plus that byte come to a multiple of 128: in the first case 01 0A 00 06 07 adds up to 24,
// and 128 - 24 is 68 hex.
TEST_F(QuilloHub, UnitCommandsParametersRequestsAndTheEndOfATransfer)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; they reach the
        // hub through its global.
        void (*send)();
        const char* bytes;
    };
    const Case cases[] = {
        {"unit command 3 of unit 5, bank 1", [] { gMidiTxHub.SendQuilloUnitParam(1, 5, 3, 7); },
         "F0 41 05 00 00 38 12 01 0A 00 06 07 68 F7"},
        {"end of transfer, port 0", [] { gMidiTxHub.SendQuilloEndOfTransfer(0, 3); },
         "F0 41 03 00 00 38 12 00 15 7F 7F 00 6D F7"},
        {"end of transfer, port 1", [] { gMidiTxHub.SendQuilloEndOfTransfer(1, 3); },
         "F0 41 03 00 00 38 12 01 15 7F 7F 00 6C F7"},
        {"a level of minus infinity on mix channel 3 of unit 5, port 1",
         [] { SendQuilloParam(QuilloPrmId::Make(QuilloPrmId::kMixCh, 5, 1, 3, 0, 14), -32768); },
         "F0 41 05 00 00 38 12 01 00 03 1C 40 00 20 F7"},
        {"through SendQuilloPrm", [] { gMidiTxHub.SendQuilloPrm(QuilloPrmId::Make(QuilloPrmId::kMixCh, 5, 1, 3, 0, 14), -1, 0); },
         "F0 41 05 00 00 38 12 01 00 03 1C 7F 7F 62 F7"},
        {"a memory name request", [] { gMidiTxHub.RequestQuilloData(1, 4, 3, 2); },
         "F0 41 04 00 00 38 11 01 13 00 00 00 00 00 02 6A F7"},
    };
    for (const Case& c : cases) {
        // Without this, the messages of earlier cases would still be in the one-element comparison
        // below.
        out.sysex.clear();
        c.send();
        EXPECT_EQ(Sent(), std::vector<std::string>{c.bytes}) << c.what;
    }
}

TEST_F(QuilloHub, ModeOneAndIdentifiersWithoutAddressSendNothing)
{
    // The same identifier and value go out as a message in the test above when the last argument
    // is 0.
    gMidiTxHub.SendQuilloPrm(QuilloPrmId::Make(QuilloPrmId::kMixCh, 5, 1, 3, 0, 14), -1, 1);
    SendQuilloParam(QuilloPrmId::Make(QuilloPrmId::kMixAsgn, 5, 0, 40, 0, 0), 1);
    SendQuilloParam(QuilloPrmId::Make(9, 5, 0, 0, 0, 0), 1);
    EXPECT_TRUE(out.sysex.empty());
}

}  // namespace
