#include "pmm/model/VeskSplitDevInfo.h"

#include <algorithm>
#include <array>
#include <cstring>

int CVeskSplitUnitInfo::GetUnitAt(int index) const
{
    return index >= 0 && index < GetCount() ? mUnits[static_cast<size_t>(index)] : -1;
}

int CVeskSplitUnitInfo::IndexOfUnit(int unit) const
{
    const auto it = std::find(mUnits.begin(), mUnits.end(), unit);
    return it == mUnits.end() ? -1 : static_cast<int>(it - mUnits.begin());
}

int CVeskSplitUnitInfo::GetNextUnit(int unit) const
{
    const int i = IndexOfUnit(unit);
    return i < 0 ? -1 : GetUnitAt(i + 1);
}

int CVeskSplitUnitInfo::GetPrevUnit(int unit) const
{
    const int i = IndexOfUnit(unit);
    return i <= 0 ? -1 : GetUnitAt(i - 1);
}

const uint8_t* CVeskSplitUnitInfo::GetDevInfo(int unit) const
{
    const auto it = mDevInfo.find(unit);
    return it == mDevInfo.end() || it->second.size() < 4 ? nullptr : it->second.data();
}

void CVeskSplitUnitInfo::AddUnit(int unit, const std::vector<uint8_t>& devInfo)
{
    mUnits.push_back(unit);
    if (!devInfo.empty())
        mDevInfo[unit] = devInfo;
}

void CVeskSplitUnitInfo::Clear()
{
    mUnits.clear();
    mDevInfo.clear();
}

CVeskSplitDevInfoManager* GetVeskSplitDevInfoManager(int port)
{
    static CVeskSplitDevInfoManager managers[2];
    return &managers[port ? 1 : 0];
}

bool CTargetQuilloServer::SetUnit(int unit)
{
    if (unit < 0 || unit > 127 || unit == mUnit)
        return false;
    mUnit = static_cast<int16_t>(unit);
    return true;
}

CTargetQuilloServer& GetTargetQuilloServer()
{
    static CTargetQuilloServer server;
    return server;
}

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
