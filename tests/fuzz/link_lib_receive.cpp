// Library series from the console: frames of the data and edit banks, each
// given as a2 a3 a4, a length byte and the body (the top bit of a3 picks the
// edit bank), through the routers and their parser slot; a complete parser
// is read and dropped where the main frame would apply it.
#include <cstddef>
#include <cstdint>

#include "host/core/Hook.h"
#include "link/online/LibraryRouting.h"
#include "link/sysex/LibMsgParser.h"

namespace {

volatile unsigned gSink = 0;

bool TakeParser(uint32_t, uintptr_t, intptr_t lParam)
{
    auto* parser = reinterpret_cast<CLibMsgParserBase*>(lParam);
    const uint8_t* data = parser->GetData();
    for (size_t i = 0; data && i < parser->GetReceivedLength(); ++i) gSink = gSink + data[i];
    delete parser;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HookInstaller poster(gMainFramePoster, &TakeParser);
    size_t pos = 0;
    while (pos + 4 <= size) {
        const bool edit = data[pos + 1] & 0x80;
        const uint32_t address = (edit ? 0x23000000u : 0x20000000u) | uint32_t(data[pos] & 0x7F) << 16 |
                                 uint32_t(data[pos + 1] & 0x7F) << 8 | (data[pos + 2] & 0x7F);
        size_t length = data[pos + 3];
        pos += 4;
        if (length > size - pos) length = size - pos;
        if (edit)
            RouteLibraryEdit(address, data + pos, length);
        else
            RouteLibraryTransfer(address, data + pos, length);
        pos += length;
    }
    DeleteLibraryParser();
    return 0;
}
