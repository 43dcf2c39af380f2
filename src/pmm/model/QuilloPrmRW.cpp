#include "pmm/model/QuilloPrmRW.h"

#include <array>
#include <cstring>
#include <map>

namespace {
std::map<int, std::array<uint8_t, kQuilloImageSize>>& Images()
{
    static std::map<int, std::array<uint8_t, kQuilloImageSize>> images;
    return images;
}
int Key(int port, int unit) { return (port ? 1 : 0) << 8 | (unit & 0xFF); }
}  // namespace

uint8_t* CEveryQuilloPrmRW::GetUnitImage(int port, int unit)
{
    if (unit < 0 || unit > 127)
        return nullptr;
    const auto it = Images().find(Key(port, unit));
    return it == Images().end() ? nullptr : it->second.data();
}

void CEveryQuilloPrmRW::SetUnitImageVersion(int port, int unit, int version)
{
    if (unit < 0 || unit > 127)
        return;
    if (version < 0) {
        Images().erase(Key(port, unit));
        return;
    }
    auto& image = Images()[Key(port, unit)];
    const uint16_t word = static_cast<uint16_t>(version);
    std::memcpy(image.data() + kQuilloImageVersionOffset, &word, sizeof word);
}
