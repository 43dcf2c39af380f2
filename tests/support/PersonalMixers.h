// The personal-mixer side for one test: memory, selection, snake devices and
// the second unit type's memory, built fresh and destroyed afterwards; a
// recording transmitter in place of the console link.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "host/core/Hook.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/VeskSplitDevInfo.h"
#include "console/data/pmm/VeskStartup.h"

namespace test {

class RecordingQuilloTransmitter : public CQuilloTransmitter {
public:
    // Installed as the units' transmitter for its lifetime.
    RecordingQuilloTransmitter() = default;
    RecordingQuilloTransmitter(const RecordingQuilloTransmitter&) = delete;
    RecordingQuilloTransmitter& operator=(const RecordingQuilloTransmitter&) = delete;

    void SendQuilloParam(PrmId id, int32_t value) override { params.emplace_back(static_cast<uint32_t>(id), value); }
    void SendQuilloLibMessage(int port, int unit, int kind, int argument, int mode) override
    {
        libs.emplace_back(port, unit, kind, argument, mode);
    }
    void SendQuilloUnitParam(int port, int unit, int parameter, int32_t value) override
    {
        unitParams.emplace_back(port, unit, parameter, value);
    }
    void SendVeskUnitList(int port, int kind) override
    {
        std::vector<int> units;
        CVeskSplitDevInfoManager* manager = GetVeskSplitDevInfoManager(port);
        const SVeskSplitDevInfo* records = nullptr;
        const int count = manager ? manager->GetUnitList(kind, &records) : 0;
        for (int i = 0; i < count; ++i)
            units.push_back(records[i].mUnit);
        lists.emplace_back(port, units);
    }
    void SendQuilloEndOfTransfer(int port, int unit) override { ends.emplace_back(port, unit); }
    void RequestQuilloLibData(int port, int unit, int kind, int argument) override
    {
        requests.emplace_back(port, unit, kind, argument);
    }
    void Clear()
    {
        ends.clear();
        requests.clear();
        params.clear();
        libs.clear();
        unitParams.clear();
        lists.clear();
    }

    std::vector<std::pair<uint32_t, int>> params;
    std::vector<std::tuple<int, int, int, int, int>> libs;  // port, unit, kind, argument, mode
    std::vector<std::tuple<int, int, int, int>> unitParams;
    std::vector<std::pair<int, std::vector<int>>> lists;    // port, the units sent in order
    std::vector<std::pair<int, int>> ends;                  // end of transfer: port, unit
    std::vector<std::tuple<int, int, int, int>> requests;   // port, unit, kind, argument

private:
    HookInstaller<CQuilloTransmitter*> mInstalled{gQuilloTransmitter, this};
};

class PersonalMixers {
public:
    PersonalMixers() { CreatePersonalMixers(current.mBytes); }
    ~PersonalMixers() { DestroyPersonalMixers(); }
    PersonalMixers(const PersonalMixers&) = delete;
    PersonalMixers& operator=(const PersonalMixers&) = delete;
    // Everything as at start-up again.
    void Renew()
    {
        DestroyPersonalMixers();
        CreatePersonalMixers(current.mBytes);
    }

    QuilloUnitImage current;  // the project record's current image
};

// A device record of a personal mixer.
inline SVeskSplitDevInfo QuilloRecord(int unit, int32_t id)
{
    SVeskSplitDevInfo r;
    r.mId = id;
    r.mUnit = static_cast<int16_t>(unit);
    r.mKind = kVeskUnitKindQuillo;
    return r;
}

// The console reports these personal mixers on the port, in this order
// (device id 0x100 + unit unless given).
inline void ListQuilloUnits(int port, std::initializer_list<int> units, std::vector<int32_t> ids = {})
{
    std::vector<SVeskSplitDevInfo> records;
    for (int unit : units) {
        const size_t i = records.size();
        records.push_back(QuilloRecord(unit, i < ids.size() ? ids[i] : 0x100 + unit));
    }
    GetVeskSplitDevInfoManager(port)->OnUnitList(kVeskUnitKindQuillo, records.data(), static_cast<int>(records.size()));
}

// The units a port's personal-mixer list shows, in order.
inline std::vector<int> ListedQuilloUnits(int port)
{
    std::vector<int> units;
    const CVeskSplitUnitInfo& list = GetVeskSplitDevInfoManager(port)->GetQuilloUnits();
    for (int i = 0; i < list.GetCount(); ++i)
        units.push_back(list.GetUnitAt(i));
    return units;
}

}  // namespace test
