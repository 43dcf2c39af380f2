// The seeds of the project-record fuzz target are files written by the
// records' own Save; this test keeps them so (YUBO_UPDATE_GOLDEN=1 rewrites
// them after a change of the format).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "host/core/Hook.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ConfigPrm.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/system/ModelInfo.h"
#include "console/params/system/OnlineState.h"
#include "console/params/system/VeskInfoPrms.h"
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
#include "support/DLPJBytes.h"
#include "support/SceneImages.h"
#include "support/StripRecords.h"
#include "support/UserAccountImage.h"
#include "console/widgets/ui/ModelConfig.h"

namespace {

using namespace dlpjtest;
using striptest::StripRecord;

const std::filesystem::path kCorpus = std::filesystem::path(YUBO_GOLDEN_DIR) / ".." / "fuzz" / "corpus" / "project_records";

// INFO under a writer's name.
Bytes InfoSeed(CDLPJConvInfoPrm& info, const std::string& writer)
{
    return writer == "VelmarYubo"
               ? Saved(info)
               : Rec("INFO", Cat({Bytes{static_cast<uint8_t>(writer.size())}, Text(writer), Bytes{0x10, 0x21, 0, 0}}));
}

// INFO under a writer's name, one strip of every kind, the channel table
// and a slot table.
Bytes Seed(const char* writer, unsigned randomSeed)
{
    CModelInfo model;
    CDLPJConvInfoPrm info(&model);
    Bytes all = InfoSeed(info, writer);
    std::mt19937 rng(randomSeed);
    for (MixChKind kind : striptest::kAllStripKinds) {
        StripRecord record(kind);
        if (randomSeed)
            record.Randomize(rng);
        auto strip = striptest::MakeStrip(kind, &info, record.Data());
        all = Cat({all, Saved(*strip)});
    }
    uint8_t assign[32] = {1, 0, 1};
    CDLPJConvMixChAsgnChPrm channels(&info, "CH  ", assign);
    CDLPJTablePrm<char> slots(&info, "SLOT", 16);
    return Cat({all, Saved(channels), Saved(slots)});
}

struct OnlineLink : COnlineStateSource {
    OnlineState GetState() const override { return OnlineState::Online; }
};

// INFO, a mixer scene saved offline or online (with its recorder) and the
// monitor record.
Bytes SceneSeed(const char* writer, unsigned randomSeed, bool online)
{
    CModelInfo model;
    CDLPJConvInfoPrm info(&model);
    sceneimg::Scene scene;
    std::mt19937 rng(randomSeed);
    if (randomSeed)
        scene.Randomize(rng);
    uint8_t mon[kMonRecordSize] = {};
    ApplyMonOp(mon, kPrmOpReset);
    OnlineLink link;
    std::optional<HookInstaller<COnlineStateSource*>> state;
    state.emplace(gOnlineStateSource, online ? &link : nullptr);
    CDLPJConvMixScenePrm record(&info, scene.Image());
    state.reset();
    CDLPJConvMixMonPrm monitor(&info, mon);
    return Cat({InfoSeed(info, writer), Saved(record), Saved(monitor)});
}

// INFO, the system section saved online, the meter record, a user account
// with a password, a personal-mixer unit, the configuration byte and a snake
// port.
Bytes SectionsSeed(const char* writer)
{
    CModelInfo model;
    CDLPJConvInfoPrm info(&model);
    uint8_t sys[kSystemRecordSize] = {};
    ApplySysRecordOp(sys, kPrmOpReset);
    OnlineLink link;
    std::optional<HookInstaller<COnlineStateSource*>> state;
    state.emplace(gOnlineStateSource, &link);
    CDLPJConvSysPrm section(&info, sys);
    state.reset();
    CDLPJConvMeterPrm meter(&info, sys);
    UserAccountImage account("GUEST");
    for (int e = 0; e < 4; ++e)
        account.Set(1, "pass"[e], e);
    account.Set(16, 3, 0);
    account.Set(18, 9, 0);
    account.Set(28, 4);
    CDLPJConvUserPrm user(&info, account.bytes, &gModelConfigWrenna);
    QuilloUnitImage unit{};
    ProcessQuilloUnitImage(unit.mBytes, kPrmOpReset, "SEED");
    CDLPJConvQuilloPrm quillo(&info, unit.mBytes);
    uint8_t config[kConfigBlockSize] = {'C', 'O', 'N', 'F', 0, 0, 1};
    std::memcpy(config + kConfigEndMarkOffset, "CONF", 4);
    CDLPJConvVeskConfPrm conf(&info, config);
    CVeskInfoPrms port;
    port.Reset(kVeskModelFenlo);
    CDLPJConvVeskPortPrm vesk(&info, port.GetBytes());
    return Cat({InfoSeed(info, writer), Saved(section), Saved(meter), Saved(user), Saved(quillo), Saved(conf),
                Saved(vesk)});
}

// The random scene of this program saved offline with damage the reader
// reads past: the tag of its second effect unit and of a send of the fourth
// channel, and the size of the sixth channel's gate key-in filter two bytes
// short.
Bytes DamagedSceneSeed()
{
    const Bytes sound = SceneSeed("VelmarYubo", 17, false);
    std::vector<Bytes> records = Children(sound, 0);
    Bytes& scene = records.at(1);
    auto tag = [](const Bytes& chunk) {
        Bytes edited = chunk;
        edited[2] ^= 0x20;
        return edited;
    };
    scene = EditAt(scene, {Tag("FX  "), Element(1)}, 0, tag);
    scene = EditAt(scene, {Tag("CH  "), Element(3), Tag("AUXS"), Element(2)}, 0, tag);
    scene = EditAt(scene, {Tag("CH  "), Element(5), Tag("GATE"), Tag("FLT ")}, 0, [](const Bytes& filter) {
        Bytes edited = filter;
        edited[7] = static_cast<uint8_t>(edited[7] - 2);
        return edited;
    });
    Bytes seed;
    for (const Bytes& r : records) seed = Cat({seed, r});
    return seed;
}

TEST(FuzzSeeds, ProjectRecordSeedsAreWhatSaveWrites)
{
    struct Case {
        const char* file;
        const char* writer;
        unsigned randomSeed;
        enum { kStrips, kSceneOffline, kSceneOnline, kSections, kSceneDamaged } kind = kStrips;
    };
    const bool update = std::getenv("YUBO_UPDATE_GOLDEN") != nullptr;
    for (const Case& c :
         {Case{"own_defaults", "VelmarYubo", 0}, Case{"own_random", "VelmarYubo", 7},
          Case{"console_random", "Velmar", 11}, Case{"scene_offline", "VelmarYubo", 0, Case::kSceneOffline},
          Case{"scene_online", "Velmar", 13, Case::kSceneOnline},
          Case{"sections_console", "Velmar", 0, Case::kSections},
          Case{"scene_damaged", "VelmarYubo", 17, Case::kSceneDamaged}}) {
        const Bytes seed = c.kind == Case::kStrips     ? Seed(c.writer, c.randomSeed)
                           : c.kind == Case::kSections ? SectionsSeed(c.writer)
                           : c.kind == Case::kSceneDamaged
                               ? DamagedSceneSeed()
                               : SceneSeed(c.writer, c.randomSeed, c.kind == Case::kSceneOnline);
        const std::filesystem::path path = kCorpus / c.file;
        if (update) {
            std::filesystem::create_directories(kCorpus);
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(seed.data()),
                                                        static_cast<std::streamsize>(seed.size()));
        }
        std::ifstream in(path, std::ios::binary);
        const Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(stored, seed) << path;
    }
}

}  // namespace
