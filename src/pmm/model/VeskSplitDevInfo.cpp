/*
 * Keeps an ordered unit list for each of two ports. Numbers and entries sit in parallel vectors
 * that AddUnit extends together, so an index means the same unit in both, while device records are
 * kept by unit number. Received lists arrive through ReplaceUnitList, which hands them to Replace.
 */
#include "pmm/model/VeskSplitDevInfo.h"

#include <algorithm>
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
    // At the last unit, i + 1 is out of range and GetUnitAt turns it into -1.
    return i < 0 ? -1 : GetUnitAt(i + 1);
}

int CVeskSplitUnitInfo::GetPrevUnit(int unit) const
{
    const int i = IndexOfUnit(unit);
    // Covers both an absent unit (-1) and the first one (0).
    return i <= 0 ? -1 : GetUnitAt(i - 1);
}

const uint8_t* CVeskSplitUnitInfo::GetDevInfo(int unit) const
{
    const auto it = mDevInfo.find(unit);
    // A record shorter than 4 bytes counts as none.
    return it == mDevInfo.end() || it->second.size() < 4 ? nullptr : it->second.data();
}

const SVeskSplitDevInfo* CVeskSplitUnitInfo::FindEntry(int unit) const
{
    const auto it = std::find_if(mEntries.begin(), mEntries.end(), [unit](const auto& e) { return e.mUnit == unit; });
    return it == mEntries.end() ? nullptr : &*it;
}

void CVeskSplitUnitInfo::AddUnit(int unit, const std::vector<uint8_t>& devInfo)
{
    mUnits.push_back(unit);
    SVeskSplitDevInfo entry;
    entry.mUnit = static_cast<uint16_t>(unit);
    if (devInfo.size() >= 4)
        std::memcpy(&entry.mId, devInfo.data(), sizeof entry.mId);
    mEntries.push_back(entry);
    if (!devInfo.empty())
        mDevInfo[unit] = devInfo;
}

void CVeskSplitUnitInfo::Replace(const SVeskSplitDevInfo* entries, int count)
{
    // entries must not point into this list, as the pointer from GetUnitList does, because the
    // list is emptied first. Null entries leave it empty.
    Clear();
    for (int i = 0; entries && i < count; ++i) {
        const SVeskSplitDevInfo& e = entries[i];
        std::vector<uint8_t> id(sizeof e.mId);
        std::memcpy(id.data(), &e.mId, sizeof e.mId);
        AddUnit(e.mUnit, id);
        // AddUnit fills in only the identifier and unit, so the whole entry is copied over it to
        // keep the order, model and reserved bytes.
        mEntries.back() = e;
    }
}

void CVeskSplitUnitInfo::Clear()
{
    mUnits.clear();
    mEntries.clear();
    mDevInfo.clear();
}

int CVeskSplitDevInfoManager::GetUnitList(int unitKind, const SVeskSplitDevInfo** entries)
{
    if (unitKind != kVeskUnitKindQuillo)
        return -1;
    // The pointer handed out is good only until the list changes.
    if (entries)
        *entries = mQuillos.GetEntries().empty() ? nullptr : mQuillos.GetEntries().data();
    return mQuillos.GetCount();
}

void CVeskSplitDevInfoManager::ReplaceUnitList(int unitKind, const SVeskSplitDevInfo* entries, int count)
{
    if (unitKind == kVeskUnitKindQuillo)
        mQuillos.Replace(entries, count);
}

CVeskSplitDevInfoManager* GetVeskSplitDevInfoManager(int port)
{
    static CVeskSplitDevInfoManager managers[2];
    return &managers[port ? 1 : 0];
}
