// Meter data from the console: arbitrary records through the two ways in of
// the meter manager (the meter-data message and the level word), each record
// a selector byte, four address or word bytes and, for meter data, a length
// byte and the data; every few records the manager ticks and a few meters are
// listened, so pending levels are applied and drawn nowhere.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "console/widgets/meters/LevelMeterManager.h"
#include "support/ScopedGlobal.h"

namespace {

struct Listener : CLevelMeterListenerU {
    explicit Listener(int slot) : CLevelMeterListenerU(slot) {}
    void OnLevelChanged() override { sum = sum + static_cast<unsigned>(GetMeterOrEmpty().GetShown()); }
    volatile unsigned sum = 0;
};

CLevelMeterManager& Manager()
{
    static CLevelMeterManager* manager = [] {
        CreateLevelMeterManager();
        gLevelMeterManager->CreateMeters();
        return gLevelMeterManager;
    }();
    return *manager;
}

uint32_t Word(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLevelMeterManager& manager = Manager();
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int slot : {1, 31, 48, 80, 438}) listeners.push_back(std::make_unique<Listener>(slot));
    test::ScopedGlobal meterSwitch(LevelMeterSwitch, 1);
    size_t pos = 0;
    int records = 0;
    while (pos + 5 <= size) {
        const uint8_t selector = data[pos];
        const uint32_t word = Word(data + pos + 1);
        pos += 5;
        meterSwitch.Set((selector & 0x40) ? 0 : 1);
        if (selector & 1) {
            manager.SetLevelFromWord(word);
        } else {
            // The meter-data address most of the time, the record's own otherwise.
            const uint32_t address = (selector & 2) ? word : kMeterDataAddress;
            size_t length = pos < size ? data[pos++] : 0;
            if (length > size - pos) length = size - pos;
            manager.OnMeterData(address, data + pos, length);
            pos += length;
        }
        if (++records % 4 == 0) manager.OnPeriodical();
    }
    manager.OnPeriodical();
    return 0;
}
