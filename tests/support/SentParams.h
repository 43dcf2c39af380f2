// A transmitter for the parameter stores that records every value sent to the
// console (the announcements of scenes and units are dropped).
#pragma once

#include <utility>
#include <vector>

#include "host/core/Hook.h"
#include "console/params/store/PrmTransmitter.h"

namespace test {

class SentParams : public CPrmTransmitter {
public:
    // Installs itself as the stores' transmitter for its lifetime.
    SentParams() = default;
    SentParams(const SentParams&) = delete;
    SentParams& operator=(const SentParams&) = delete;

    void SendParam(PrmId id, int32_t value) override { sent.push_back({id, value}); }
    void AnnounceCurrentScene(int) override {}
    void AnnounceFxUnit(int, int) override {}
    void AnnounceGeqUnit(int, int) override {}

    std::vector<std::pair<PrmId, int>> sent;

private:
    HookInstaller<CPrmTransmitter*> mInstalled{gPrmTransmitter, this};
};

}  // namespace test
