// The snake split devices' unit lists: the personal mixers on a snake port,
// as the engineer's-monitor logic reads them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

// stand-in: the snake split-device information is not built yet; the unit
// list is whatever was put into it, in order, with optional 4-byte
// device-information records.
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

    void AddUnit(int unit, const std::vector<uint8_t>& devInfo = {});
    void Clear();

private:
    std::vector<int> mUnits;
    std::map<int, std::vector<uint8_t>> mDevInfo;
};

class CVeskSplitDevInfoManager {
public:
    // The list of personal mixers.
    CVeskSplitUnitInfo& GetQuilloUnits() { return mQuillos; }

private:
    CVeskSplitUnitInfo mQuillos;
};

// Port 0, or port 1 for any non-zero argument.
CVeskSplitDevInfoManager* GetVeskSplitDevInfoManager(int port);
