// The snake network's personal-mixer unit list, the selected personal mixer
// and the personal-mixer images, as the engineer's-monitor logic reads them.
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

// stand-in: the personal-mixer target server is not built yet; it keeps the
// selected port and unit and has no listeners.
class CTargetQuilloServer {
public:
    // A unit outside 0..127 or equal to the selected one changes nothing.
    bool SetUnit(int unit);

    uint8_t mPort = 0;
    int16_t mUnit = 0;
};
CTargetQuilloServer& GetTargetQuilloServer();

constexpr int kQuilloImageSize = 2042;
constexpr int kQuilloImageVersionOffset = 2012;

// stand-in: the all-units personal-mixer store is not built yet; images
// exist only for the units given one here.
class CEveryQuilloPrmRW {
public:
    static uint8_t* GetUnitImage(int port, int unit);
    // Makes (or, with version < 0, removes) the image of a unit with a version word.
    static void SetUnitImageVersion(int port, int unit, int version);
};
