// Library series from the console: frames of the data and edit banks, each
// given as a2 a3 a4, a length byte and the body, fed to the entry and the
// edit parser the way the router hands them on; a complete parser's bytes
// are read.
#include <cstddef>
#include <cstdint>

#include "link/sysex/LibMsgParser.h"

namespace {

unsigned Touch(const CLibMsgParserBase& parser)
{
    unsigned sum = 0;
    const uint8_t* data = parser.GetData();
    for (size_t i = 0; data && i < parser.GetReceivedLength(); ++i) sum += data[i];
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLibMsgParser entries;
    CLibEditMsgParser edits;
    volatile unsigned sink = 0;
    size_t pos = 0;
    while (pos + 4 <= size) {
        const int a2 = data[pos] & 0x7F, a3 = data[pos + 1] & 0x7F, a4 = data[pos + 2] & 0x7F;
        size_t length = data[pos + 3];
        pos += 4;
        if (length > size - pos) length = size - pos;
        const int kind = a2 & 0x7E;
        const int offset = ((a2 & 1) << 14) | (a3 << 7) | a4;
        // The top bit of a3 picks the edit bank.
        CLibMsgParserBase& parser = (data[pos - 3] & 0x80) ? static_cast<CLibMsgParserBase&>(edits) : entries;
        if (parser.Receive(kind, offset, data + pos, length) == kLibRxComplete) {
            sink = sink + Touch(parser);
            parser.ResetIfKind(CLibMsgParserGen::kKindAny);
        }
        pos += length;
    }
    (void)sink;
    return 0;
}
