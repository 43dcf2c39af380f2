// The seeds of the project-record fuzz target are files written by the
// records' own Save; this test keeps them so (YUBO_UPDATE_GOLDEN=1 rewrites
// them after a change of the format).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "params/id/PrmStorage.h"
#include "params/store/ProjPrm.h"
#include "params/system/ModelInfo.h"
#include "params/system/OnlineState.h"
#include "project/format/DLPJInfoPrm.h"
#include "project/format/DLPJTablePrm.h"
#include "project/sections/MixChAsgnPrm.h"
#include "project/sections/MixChPrm.h"
#include "project/sections/MixMonPrm.h"
#include "project/sections/MixScenePrm.h"
#include "support/DLPJBytes.h"
#include "support/SceneImages.h"
#include "support/StripRecords.h"

namespace {

using namespace dlpjtest;
using striptest::StripRecord;

// The ".." stays in the path, so the file system resolves it at each open and the golden directory
// itself has to exist.
const std::filesystem::path kCorpus = std::filesystem::path(YUBO_GOLDEN_DIR) / ".." / "fuzz" / "corpus" / "project_records";

// INFO under a writer's name.
Bytes InfoSeed(CDLPJConvInfoPrm& info, const std::string& writer)
{
    // The program's own name goes through the record's Save. Another writer's INFO is put together
    // by hand, its name preceded by a one-byte length (6 for "Velmar"), so a name may not exceed
    // 255 characters.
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
    // One generator serves all strips in turn, so the bytes depend on the order of kAllStripKinds
    // as well as on the seed. std::mt19937 yields the same numbers on every platform, which a
    // comparison with stored files needs.
    std::mt19937 rng(randomSeed);
    for (MixChKind kind : striptest::kAllStripKinds) {
        StripRecord record(kind);
        // Seed 0 means no randomizing: the strip keeps the values its record was constructed with.
        if (randomSeed)
            record.Randomize(rng);
        auto strip = striptest::MakeStrip(kind, &info, record.Data());
        all = Cat({all, Saved(*strip)});
    }
    // Entries 0 and 2 are 1; the initializer leaves the other thirty at 0.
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
    // The source is set only around the construction of the scene record, so the online state has
    // to be picked up there; Save already runs with null again. The reset also keeps the global
    // from pointing at a local object after the return.
    gOnlineStateSource = online ? &link : nullptr;
    CDLPJConvMixScenePrm record(&info, scene.Image());
    gOnlineStateSource = nullptr;
    CDLPJConvMixMonPrm monitor(&info, mon);
    return Cat({InfoSeed(info, writer), Saved(record), Saved(monitor)});
}

TEST(FuzzSeeds, ProjectRecordSeedsAreWhatSaveWrites)
{
    struct Case {
        const char* file;
        const char* writer;
        unsigned randomSeed;
        // The default lets the strip cases leave out the last initializer.
        enum { kStrips, kSceneOffline, kSceneOnline } kind = kStrips;
    };
    // Only the variable's presence counts: an empty value or "0" rewrites the files too.
    const bool update = std::getenv("YUBO_UPDATE_GOLDEN") != nullptr;
    for (const Case& c : {Case{"own_defaults", "VelmarYubo", 0}, Case{"own_random", "VelmarYubo", 7},
                          Case{"console_random", "Velmar", 11},
                          Case{"scene_offline", "VelmarYubo", 0, Case::kSceneOffline},
                          Case{"scene_online", "Velmar", 13, Case::kSceneOnline}}) {
        const Bytes seed =
            c.kind == Case::kStrips ? Seed(c.writer, c.randomSeed)
                                    : SceneSeed(c.writer, c.randomSeed, c.kind == Case::kSceneOnline);
        const std::filesystem::path path = kCorpus / c.file;
        if (update) {
            std::filesystem::create_directories(kCorpus);
            // The temporary stream closes at the end of this statement, so the bytes are in the
            // file before it is read back below.
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(seed.data()),
                                                        static_cast<std::streamsize>(seed.size()));
        }
        // A file that can't be opened reads as empty and fails the comparison; the loop still goes
        // on to the remaining cases.
        std::ifstream in(path, std::ios::binary);
        const Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(stored, seed) << path;
    }
}

}  // namespace
