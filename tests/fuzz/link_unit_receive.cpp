// Snake unit lists and personal-mixer series from the link: frames given as a
// router byte (0 unit list, 1 mixer data, 2 mixer reply), a1 a2 a3 a4, the
// unit, a length byte and the body, through the routers and their parser
// slots; a complete parser is applied and deleted where the main frame
// would do it.
#include <cstddef>
#include <cstdint>

#include "host/core/Hook.h"
#include "link/online/LibraryRouting.h"
#include "link/online/UnitRouting.h"
#include "link/sysex/LibMsgParser.h"
#include "console/data/pmm/QuilloManagers.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/VeskSplitDevInfo.h"
#include "console/data/pmm/VeskStartup.h"

namespace {

bool ApplyParser(uint32_t, uintptr_t, intptr_t lParam)
{
    auto* parser = reinterpret_cast<CLibMsgParserGen*>(lParam);
    parser->Apply();
    delete parser;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilloUnitImage current;
    CreatePersonalMixers(current.mBytes);
    HookInstaller poster(gMainFramePoster, &ApplyParser);
    size_t pos = 0;
    while (pos + 7 <= size) {
        const int router = data[pos] % 3;
        uint32_t address = 0;
        for (int i = 1; i <= 4; ++i) address = address << 8 | (data[pos + i] & 0x7F);
        const int unit = data[pos + 5];
        size_t length = data[pos + 6];
        pos += 7;
        if (length > size - pos) length = size - pos;
        switch (router) {
        case 0: RouteVeskUnitList(0x30000000u | (address & 0x00FFFFFFu), data + pos, length); break;
        case 1: RoutePimboLibMessage(unit, address, data + pos, length); break;
        default: RoutePimboLibReply(unit, address, data + pos, length); break;
        }
        pos += length;
    }
    DeleteVeskUnitListParser();
    DeletePimboParser();
    DestroyPersonalMixers();
    GetQuilloMemoryManager().Reset();
    return 0;
}
