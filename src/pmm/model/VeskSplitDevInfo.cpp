#include "pmm/model/VeskSplitDevInfo.h"

#include <algorithm>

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
