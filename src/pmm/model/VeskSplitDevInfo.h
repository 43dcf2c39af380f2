// The snake split devices' unit lists: the personal mixers on a snake port,
// as the engineer's-monitor logic and the console link read them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

// One unit of a list: identifier word, unit number, order, then four bytes
// kept as they are (the first of them the unit's model).
struct SVeskSplitDevInfo {
    uint32_t mId = 0;
    uint16_t mUnit = 0;
    uint16_t mOrder = 0;
    uint8_t mModel = 0;
    uint8_t mReserved[3] = {};
};
static_assert(sizeof(SVeskSplitDevInfo) == 12, "a list entry is 12 bytes");

// The unit kind whose lists exist: the personal mixers of a port.
inline constexpr int kVeskUnitKindQuillo = 5;
// The model byte of a personal mixer that takes memories and unit settings.
inline constexpr int kVeskModelQuilloFull = 2;

// stand-in: the snake split-device information is not built yet; the unit
// list is whatever was put into it, in order, with optional 4-byte
// device-information records (a replaced list gives each unit the bytes of
// its identifier word).
class CVeskSplitUnitInfo {
public:
    // Unit number of the index-th unit, -1 past the end.
    int GetUnitAt(int index) const;
    // The unit after or before unit, -1 at the end or when absent.
    int GetNextUnit(int unit) const;
    int GetPrevUnit(int unit) const;
    int IndexOfUnit(int unit) const;
    // The unit's device-information record; null when it has none.
    const uint8_t* GetDevInfo(int unit) const;
    int GetCount() const { return static_cast<int>(mUnits.size()); }
    // The list's entries, in order; null for the unit when it is absent.
    const std::vector<SVeskSplitDevInfo>& GetEntries() const { return mEntries; }
    const SVeskSplitDevInfo* FindEntry(int unit) const;

    void AddUnit(int unit, const std::vector<uint8_t>& devInfo = {});
    // The whole list replaced by `count` entries.
    void Replace(const SVeskSplitDevInfo* entries, int count);
    void Clear();

private:
    std::vector<int> mUnits;
    std::vector<SVeskSplitDevInfo> mEntries;
    std::map<int, std::vector<uint8_t>> mDevInfo;
};

class CVeskSplitDevInfoManager {
public:
    // The list of personal mixers.
    CVeskSplitUnitInfo& GetQuilloUnits() { return mQuillos; }
    // The list of a unit kind: its entries and count, -1 when the kind has
    // no list.
    int GetUnitList(int unitKind, const SVeskSplitDevInfo** entries);
    // A received list replaces the kind's list; other kinds are ignored.
    void ReplaceUnitList(int unitKind, const SVeskSplitDevInfo* entries, int count);

private:
    CVeskSplitUnitInfo mQuillos;
};

// Port 0, or port 1 for any non-zero argument.
CVeskSplitDevInfoManager* GetVeskSplitDevInfoManager(int port);
