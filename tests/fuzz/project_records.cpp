// Project-file records read from arbitrary bytes: the INFO record, one strip
// record of every kind (input channel, AUX, MAIN, matrix, library output
// channel) read one after the other, the byte and bit tables, the mixer scene
// (made offline, then online with its recorder), the monitor record, the
// system section (offline and online) with the meter record, a user account,
// a personal-mixer unit image and a snake port with the configuration byte,
// each into a memory image of its own size.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "host/core/Hook.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/store/ConfigPrm.h"
#include "console/params/store/MemDataStream.h"
#include "console/params/system/ModelInfo.h"
#include "console/params/system/OnlineState.h"
#include "console/project/format/DLPJInfoPrm.h"
#include "console/project/format/DLPJTablePrm.h"
#include "console/project/sections/MixChAsgnPrm.h"
#include "console/project/sections/MixChPrm.h"
#include "console/project/sections/MixMonPrm.h"
#include "console/project/sections/MixScenePrm.h"
#include "console/project/sections/QuilloPrm.h"
#include "console/project/sections/SysPrm.h"
#include "console/project/sections/UserAcctPrm.h"
#include "console/project/sections/VeskPrm.h"
#include "console/widgets/ui/ModelConfig.h"

namespace {

struct OnlineLink : COnlineStateSource {
    OnlineState GetState() const override { return OnlineState::Online; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    bytes.push_back(0);  // a buffer even for empty input; not part of the stream
    CDataStreamBuffer in(bytes.data(), static_cast<int>(size));

    CModelInfo model;
    CDLPJConvInfoPrm info(&model);
    CDLPJPrm::Load(&info, &in);
    in.ClearResult();

    // Exactly sized images, so that a write out of place is caught.
    std::vector<uint8_t> ch(kChRecordSize), aux(kAuxRecordSize), main(kMainRecordSize), mtx(kMtxRecordSize),
        outCh(kOutChRecordSize), assign(32);
    const std::unique_ptr<CDLPJPrm> strips[] = {
        std::make_unique<CDLPJConvMixChPrm>(&info, ch.data()),
        std::make_unique<CDLPJConvMixAuxPrm>(&info, aux.data()),
        std::make_unique<CDLPJConvMixMainPrm>(&info, main.data()),
        std::make_unique<CDLPJConvMixMtxPrm>(&info, mtx.data()),
        std::make_unique<CDLPJConvMixOutChPrm>(&info, outCh.data()),
    };
    for (const auto& strip : strips) {
        CDLPJPrm::Load(strip.get(), &in);
        in.ClearResult();
    }

    in.Seek(0);
    CDLPJConvMixChAsgnChPrm channels(&info, "CH  ", assign.data());
    CDLPJPrm::Load(&channels, &in);
    in.ClearResult();
    CDLPJTablePrm<char> slots(&info, "SLOT", 16);
    CDLPJPrm::Load(&slots, &in);
    in.ClearResult();

    const auto scene = std::make_unique<SceneImage>();
    for (bool online : {false, true}) {
        static OnlineLink link;
        std::optional<HookInstaller<COnlineStateSource*>> state;
        state.emplace(gOnlineStateSource, online ? &link : nullptr);
        in.Seek(0);
        CDLPJConvMixScenePrm record(&info, scene.get());
        state.reset();
        CDLPJPrm::Load(&record, &in);
        in.ClearResult();
    }
    std::vector<uint8_t> mon(kMonRecordSize);
    CDLPJConvMixMonPrm monitor(&info, mon.data());
    CDLPJPrm::Load(&monitor, &in);
    in.ClearResult();

    std::vector<uint8_t> sys(kSystemRecordSize), account(kUserRecordSize), unit(kQuilloImageSize), port(40);
    for (bool online : {false, true}) {
        static OnlineLink link;
        std::optional<HookInstaller<COnlineStateSource*>> state;
        state.emplace(gOnlineStateSource, online ? &link : nullptr);
        in.Seek(0);
        CDLPJConvSysPrm section(&info, sys.data());
        state.reset();
        CDLPJPrm::Load(&section, &in);
        in.ClearResult();
    }
    CDLPJConvMeterPrm meter(&info, sys.data());
    CDLPJConvUserPrm user(&info, account.data(), &gModelConfigWrenna);
    CDLPJConvQuilloPrm quillo(&info, unit.data());
    uint8_t config[kConfigBlockSize] = {};
    CDLPJConvVeskConfPrm conf(&info, config);
    CDLPJConvVeskPortPrm vesk(&info, port.data());
    for (CDLPJPrm* record : std::initializer_list<CDLPJPrm*>{&meter, &user, &quillo, &conf, &vesk}) {
        in.Seek(0);
        CDLPJPrm::Load(record, &in);
        in.ClearResult();
    }
    return 0;
}
