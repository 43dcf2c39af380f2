// Project files end to end: a save, New and load gives back the whole memory
// image (project record, every library and scene entry, the personal mixer
// and the snake units); the file's layout byte for byte; the reader's
// results and failure bits; and bad files, which change nothing at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "console/data/library/LibData.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/LibSynchronizer.h"
#include "console/data/library/SceneManager.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/task/Initialize.h"
#include "console/params/store/MemDataStream.h"
#include "console/params/system/VeskInfoPrms.h"
#include "console/params/target/TargetCh.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/project/DataProj.h"
#include "console/project/ReplacedValues.h"
#include "console/project/sections/LibPackPrm.h"
#include "console/project/sections/SysPrm.h"
#include "console/project/sections/UserAcctPrm.h"
#include "console/project/sections/VeskPrm.h"
#include "support/DLPJBytes.h"
#include "support/LibManagerFixture.h"
#include "support/PersonalMixers.h"
#include "support/SceneImages.h"

namespace {

using dlpjtest::Bytes;
using dlpjtest::Children;
using dlpjtest::TagOf;

constexpr int kLibKinds[] = {kLibKindScene, kLibKindFx, kLibKindCh, kLibKindOutCh, kLibKindGate, kLibKindComp,
                             kLibKindLmt,   kLibKindEq, kLibKindOutEq, kLibKindInPb, kLibKindOutPb, kLibKindQuillo};

// Everything a project file may change.
struct MemoryImage {
    Bytes block;
    std::map<int, std::vector<Bytes>> entries;  // kind: raw entry (protect flag appended)
    Bytes quillo;
    Bytes vesk[2];
    Bytes accounts;

    bool operator==(const MemoryImage&) const = default;
};

class ProjectFileTest : public libtest::LibManagerTest {
protected:
    void SetUp() override
    {
        LibManagerTest::SetUp();
        mixers.emplace();
    }
    void TearDown() override
    {
        mixers.reset();
        LibManagerTest::TearDown();
    }

    static Bytes Save()
    {
        CDataStreamBuffer out(4096);
        out.OpenWrite();
        CDataWriteProj writer(&out);
        EXPECT_EQ(writer.Execute(), 0);
        return Bytes(out.GetData(), out.GetData() + out.GetSize());
    }
    // The reader's result; failures: the failure set's bits; damaged: the
    // parts it names as loaded without their damaged parts.
    static int Load(const Bytes& file, std::vector<int>* failures = nullptr,
                    std::vector<std::string>* damaged = nullptr)
    {
        Bytes copy = file;
        CDataStreamBuffer in(copy.data(), static_cast<int>(copy.size()));
        CDataReadProj reader(&in);
        const int result = reader.Execute();
        if (failures) {
            failures->clear();
            for (int bit = 0; bit < kProjSectCount; ++bit)
                if (reader.GetFailures().Test(bit)) failures->push_back(bit);
        }
        if (damaged) *damaged = reader.GetDamagedParts();
        return result;
    }

    static MemoryImage Image()
    {
        MemoryImage m;
        const uint8_t* block = gProjPrm->GetCurrentBlock()->mBytes;
        m.block.assign(block, block + kProjDataBlockSize);
        for (int kind : kLibKinds) {
            CLibManager& lib = Manager(kind);
            for (int n = 0; n < lib.GetEntryCount(); ++n) {
                Bytes raw(lib.GetRawEntrySize(n));
                if (!raw.empty()) {
                    EXPECT_EQ(lib.ReadRawEntry(n, raw.data()), kLibDone);
                }
                raw.push_back(lib.IsEntryProtected(n) ? 1 : 0);
                m.entries[kind].push_back(raw);
            }
        }
        const uint8_t* quillo = gQuilloCurStore->GetUnitImage(0, 1);
        m.quillo.assign(quillo, quillo + kPmmUnitImageSize);
        for (int port = 0; port < 2; ++port) m.vesk[port].assign(GetVeskInfo(port).GetBytes(), GetVeskInfo(port).GetBytes() + 40);
        m.accounts.assign(gSysUserPrm->GetBlock(), gSysUserPrm->GetBlock() + kAccountsBlockSize);
        return m;
    }
    // Where two images differ, for the failure message.
    static std::string Differences(const MemoryImage& a, const MemoryImage& b)
    {
        std::string out;
        for (size_t i = 0; i < a.block.size(); ++i)
            if (a.block[i] != b.block[i]) {
                out += "block byte " + std::to_string(i) + " " + std::to_string(a.block[i]) + "/" + std::to_string(b.block[i]) + "; ";
                if (out.size() > 400) return out;
            }
        for (const auto& [kind, entries] : a.entries)
            for (size_t n = 0; n < entries.size(); ++n)
                if (entries[n] != b.entries.at(kind)[n]) {
                    out += "kind " + std::to_string(kind) + " entry " + std::to_string(n) + " (" +
                           std::to_string(entries[n].size()) + "/" + std::to_string(b.entries.at(kind)[n].size());
                    for (size_t i = 0; i < entries[n].size() && i < b.entries.at(kind)[n].size(); ++i)
                        if (entries[n][i] != b.entries.at(kind)[n][i]) {
                            out += " at " + std::to_string(i);
                            break;
                        }
                    out += "); ";
                }
        if (a.quillo != b.quillo) out += "personal mixer; ";
        if (a.vesk[0] != b.vesk[0] || a.vesk[1] != b.vesk[1]) out += "snake units; ";
        if (a.accounts != b.accounts) out += "accounts; ";
        return out;
    }

    // What New does to a project (the user accounts aside: a saved project
    // carries none), then the snake lists the shell applies.
    static void New()
    {
        InitializeDirect(kInitCurrentScene | kInitSystem | kInitSceneMemories | kInitLibraries, true);
        QuilloUnitImage fresh{};
        ProcessQuilloUnitImage(fresh.mBytes, kPrmOpReset, nullptr);
        gQuilloCurStore->SetUnitImage(0, 1, fresh.mBytes);
        GetVeskInfo(0).ResetPort(-1);
        GetVeskInfo(1).ResetPort(-1);
    }
    static void ApplySnakeLists()
    {
        GetVeskInfo(0).ApplyPending();
        GetVeskInfo(1).ApplyPending();
    }

    static void PutEntry(int kind, int number, Bytes data, const char* name, bool protect, const uint8_t* status = nullptr)
    {
        CLibManager& lib = Manager(kind);
        const int nameLength = lib.GetLibData()->GetNameLength();
        Bytes record(static_cast<size_t>(nameLength), ' ');
        std::memcpy(record.data(), name, std::strlen(name));
        if (status) record.insert(record.end(), status, status + 16);
        CLibStat stat;
        stat.mDate = (2026u << 20) | (12u << 16) | (15u << 11) | (3u << 6) | static_cast<uint32_t>(number % 60);
        stat.mProtect = protect ? 1 : 0;
        ASSERT_TRUE(lib.PutEntryDirect(number, data.data(), &stat, record.data())) << kind << "/" << number;
    }

    // The current mix, scenes 0, 5 and 299 and entries 0, 5 and the last
    // (199 where a library has 200) of every library at random values.
    // Fields the records leave out on purpose keep their defaults: see
    // sceneimg::Scene::Randomize (scene images), the system record beyond
    // the meter and global-scope settings (offline files carry only "CONF"
    // of "SYS "), the monitor record.
    void FillEverything(unsigned seed)
    {
        std::mt19937 rng(seed);
        sceneimg::Scene scene;
        scene.Randomize(rng);
        ApplyScenePrmOp(scene.Image(), kPrmOpValidate);  // what loading keeps
        // The output ports' type describes connected units and is no part of
        // a file: a new project's, which carries no mode or rate.
        for (int p = 0; p < 80; ++p) ApplyOutBrdOp(scene.Record(kPrmBlockOutBrd, p), kPrmOpReset, p);
        // The memory recorder travels only in files saved online.
        ApplyMemRecOp(scene.Record(kPrmBlockMemRec), kPrmOpReset);
        std::memcpy(Block()->GetSceneImage(), scene.Image(), sizeof(SceneImage));
        CSysRecBinding sys(Block()->GetSysRecord());
        for (int prm : {5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25})
            for (int e = 0; e < 64; ++e) {
                const SPrmDesc* desc = sys.Desc(prm, e);
                if (!desc) break;
                sys.StoreRaw(prm, e, std::uniform_int_distribution<int>(desc->mMin, desc->mMax)(rng));
            }

        auto part = [&](int block, int index, int offset, int size) {
            const uint8_t* r = scene.Record(block, index) + offset;
            return Bytes(r, r + size);
        };
        for (int n : {0, 5, 299}) {
            sceneimg::Scene stored;
            stored.Randomize(rng);
            ApplyScenePrmOp(stored.Image(), kPrmOpValidate);
            ApplyMemRecOp(stored.Record(kPrmBlockMemRec), kPrmOpReset);
            for (int p = 0; p < 80; ++p) ApplyOutBrdOp(stored.Record(kPrmBlockOutBrd, p), kPrmOpReset, p);
            Bytes data(stored.Image()->mBytes, stored.Image()->mBytes + sizeof(SceneImage));
            data.resize(sizeof(SLibScenePrm), 0);
            const uint8_t status[16] = {0x07, 3, 0x23, 0x01, static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng() & 0x7F)};
            PutEntry(kLibKindScene, n, data, ("Scene " + std::to_string(n)).c_str(), n == 5, status);
        }
        for (int n : {0, 5, 199}) {
            const bool protect = n == 5;
            const std::string name = "Entry " + std::to_string(n);
            PutEntry(kLibKindCh, n, part(kPrmBlockCh, n % 32, 0, kChRecordSize), name.c_str(), protect);
            PutEntry(kLibKindGate, n, part(kPrmBlockCh, 1, kChGateGroupOffset, kChGateGroupSize), name.c_str(), protect);
            PutEntry(kLibKindComp, n, part(kPrmBlockCh, 2, kChCompGroupOffset, kChCompGroupSize), name.c_str(), protect);
            Bytes eq = part(kPrmBlockCh, 3, kChFltGroupOffset, kChFltGroupSize);
            Bytes eqBands = part(kPrmBlockCh, 3, kChEqGroupOffset, kChEqGroupSize);
            eq.insert(eq.end(), eqBands.begin(), eqBands.end());
            PutEntry(kLibKindEq, n, eq, name.c_str(), protect);
            Bytes fx = part(kPrmBlockFx, 0, 0, kFxRecordSize);
            const int16_t algorithm = 2;
            std::memcpy(fx.data() + 12, &algorithm, 2);
            // Past the algorithm's values the array's default, as a change
            // of algorithm leaves it.
            for (int e = GetFxAlgoPrmCount(algorithm); e < 128; ++e)
                WritePrmValue(GetFxPrmDesc(kUnitPrmValues, e, -1, 0), LocateFxPrm(fx.data(), kUnitPrmValues, e, -1, 0),
                              0);
            ApplyFxOp(fx.data(), kPrmOpValidate, 0);
            PutEntry(kLibKindFx, n, fx, name.c_str(), protect);
        }
        // The output kinds as the libraries capture them from the AUX buses.
        for (int n : {0, 5, 199}) {
            const std::string name = "Bus " + std::to_string(n);
            for (int kind : {kLibKindOutCh, kLibKindOutEq, kLibKindLmt}) {
                Bytes data(static_cast<size_t>(Manager(kind).GetLibData()->GetDataSize()));
                ASSERT_TRUE(Manager(kind).CaptureCurrent(data.data(), kTargetChAux, n % 8)) << kind;
                if (kind == kLibKindLmt) {
                    // The limiter record carries the limiter alone: the
                    // type limiter (byte 1) and the compressor settings
                    // (prms 42-48 at 16) at their defaults.
                    SLibLmtPrm defaults{};
                    CLibValueCtrlInit init;
                    dynamic_cast<CLibDataChGen<SLibLmtPrm>&>(*Manager(kind).GetLibData()).EnumPrms(&defaults, init);
                    std::memcpy(data.data() + 16, defaults.mBytes + 16, 12);
                    data[1] = 0;
                }
                PutEntry(kind, n, data, name.c_str(), n == 5);
            }
        }
        for (int n : {0, 5, 99}) {
            const std::string name = "Patch " + std::to_string(n);
            PutEntry(kLibKindInPb, n, part(kPrmBlockInPb, 0, 0, 32), name.c_str(), n == 5);
            Bytes out;
            for (int p = 0; p < 100; ++p) {
                const Bytes port = part(kPrmBlockOutPb, p, 0, 2);
                out.insert(out.end(), port.begin(), port.end());
            }
            PutEntry(kLibKindOutPb, n, out, name.c_str(), n == 5);
        }
        for (int n : {0, 5, 49}) {
            QuilloUnitImage image{};
            ProcessQuilloUnitImage(image.mBytes, kPrmOpReset, "MIX 1");
            PutEntry(kLibKindQuillo, n, Bytes(image.mBytes, image.mBytes + sizeof image), "Personal", n == 5);
        }
        QuilloUnitImage unit{};
        ProcessQuilloUnitImage(unit.mBytes, kPrmOpReset, "STAGE");
        gQuilloCurStore->SetUnitImage(0, 1, unit.mBytes);
        // The input kinds follow the snake units, as after any load.
        GetVeskInfo(0).ResetPort(1);
        GetVeskInfo(1).ResetPort(2);
        GetVeskInfo(0).Apply();
        GetVeskInfo(1).Apply();
        // A snake input without a kind holds no settings (a file carries
        // none for it): its bytes at their defaults.
        for (int p = 0; p < 80; ++p)
            if (Scene(kPrmBlockInBrd, p)[0] == 0) {
                ApplyInBrdOp(Scene(kPrmBlockInBrd, p), kPrmOpReset, p);
                Scene(kPrmBlockInBrd, p)[0] = 0;
            }
    }

    std::optional<test::PersonalMixers> mixers;
};

TEST_F(ProjectFileTest, SaveNewAndLoadGiveBackTheWholeMemoryImage)
{
    FillEverything(44);
    const MemoryImage saved = Image();
    const Bytes file = Save();
    New();
    ASSERT_NE(Image(), saved) << "New changed nothing: the test would prove nothing";
    std::vector<int> failures;
    std::vector<std::string> damaged;
    ASSERT_EQ(Load(file, &failures, &damaged), 0);
    EXPECT_EQ(failures, std::vector<int>{kProjSectUser}) << "no account is written";
    EXPECT_TRUE(damaged.empty()) << damaged.front();
    ApplySnakeLists();
    const MemoryImage loaded = Image();
    EXPECT_TRUE(loaded == saved) << Differences(saved, loaded);
}

// A save's bytes are pinned: the file of a project with random values in
// every library and in ten scene memories has the checksum it had when this
// test was written (a faster writer must not change one byte), and loading
// it into a new project and saving again writes the very same bytes.
TEST_F(ProjectFileTest, ASaveKeepsItsBytesAndALoadedProjectSavesThemAgain)
{
    FillEverything(1234);
    std::mt19937 rng(99);
    for (int n = 10; n < 17; ++n) {
        sceneimg::Scene stored;
        stored.Randomize(rng);
        ApplyScenePrmOp(stored.Image(), kPrmOpValidate);
        ApplyMemRecOp(stored.Record(kPrmBlockMemRec), kPrmOpReset);
        for (int p = 0; p < 80; ++p) ApplyOutBrdOp(stored.Record(kPrmBlockOutBrd, p), kPrmOpReset, p);
        Bytes data(stored.Image()->mBytes, stored.Image()->mBytes + sizeof(SceneImage));
        data.resize(sizeof(SLibScenePrm), 0);
        const uint8_t status[16] = {static_cast<uint8_t>(n & 7), static_cast<uint8_t>(n - 9), 0x10, static_cast<uint8_t>(n)};
        PutEntry(kLibKindScene, n, data, ("Scene " + std::to_string(n)).c_str(), n == 12, status);
    }
    const Bytes file = Save();
    uint64_t fnv = 0xcbf29ce484222325ull;
    for (uint8_t b : file) fnv = (fnv ^ b) * 0x100000001b3ull;
    EXPECT_EQ(file.size(), 365511u);
    EXPECT_EQ(fnv, 0x6bdcad3a5c0e9caeull) << "FNV-1a of the file";

    New();
    ASSERT_EQ(Load(file), 0);
    ApplySnakeLists();
    const Bytes again = Save();
    ASSERT_EQ(again.size(), file.size());
    EXPECT_TRUE(again == file) << "first difference at byte "
                               << std::distance(file.begin(), std::mismatch(file.begin(), file.end(), again.begin()).first);
}


// ---- the file's bytes -----------------------------------------------------------------------------

using dlpjtest::Be16;
using dlpjtest::Cat;
using dlpjtest::ChildOf;
using dlpjtest::ChildTags;
using dlpjtest::Rec;
using dlpjtest::Text;

using dlpjtest::FileOf;
using dlpjtest::Sections;

Bytes Section(const Bytes& file, const std::string& tag)
{
    for (const Bytes& s : Sections(file))
        if (TagOf(s) == tag) return s;
    return {};
}
std::vector<Bytes> Without(const Bytes& file, const std::string& tag)
{
    std::vector<Bytes> kept;
    for (const Bytes& s : Sections(file))
        if (TagOf(s) != tag) kept.push_back(s);
    return kept;
}
// The entries of a pack (after its version bytes, capacity and count).
std::vector<Bytes> Entries(const Bytes& pack) { return Children(pack, 14); }
// The body of a fixed record (after its header and version bytes).
Bytes Body(const Bytes& record) { return Bytes(record.begin() + 10, record.end()); }

TEST_F(ProjectFileTest, TheFileHoldsItsSectionsAndLibrariesInOrder)
{
    FillEverything(7);
    PutEntry(kLibKindComp, 7, Bytes(sizeof(SLibCompPrm), 0), "", false);
    const Bytes file = Save();

    ASSERT_GE(file.size(), 14u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), Text("DLPJ"));
    EXPECT_EQ(dlpjtest::Be32(static_cast<uint32_t>(file.size() - 8)), Bytes(file.begin() + 4, file.begin() + 8))
        << "nothing follows the top chunk";
    EXPECT_EQ(Bytes(file.begin() + 8, file.begin() + 14), Cat({Bytes{0, 0}, Text("PROJ")}));
    std::vector<std::string> tags;
    for (const Bytes& s : Sections(file)) tags.push_back(TagOf(s));
    EXPECT_EQ(tags, (std::vector<std::string>{"INFO", "MIX ", "SYS ", "SCN ", "LIB ", "PIBO", "Vesk"}));
    const Bytes info = Body(Section(file, "INFO"));
    EXPECT_EQ(Bytes(info.begin(), info.begin() + 11), Cat({Bytes{10}, Text("VelmarYubo")}));
    EXPECT_EQ(ChildTags(Section(file, "SCN ")), (std::vector<std::string>{"DATA", "GFLT"}));
    EXPECT_EQ(ChildTags(Section(file, "LIB ")), (std::vector<std::string>{"GATE", "COMP", "LMT ", "EQ  ", "8BEQ", "CH  ",
                                                                           "OCH ", "FX  ", "IPB ", "OPB ", "PIBO"}));

    // Entries 0, 5 and 199: capacity, count 3, three entries in order.
    const Bytes gate = ChildOf(Section(file, "LIB "), "GATE");
    EXPECT_EQ(Bytes(gate.begin() + 10, gate.begin() + 14), Cat({Be16(200), Be16(3)}));
    const std::vector<Bytes> entries = Entries(gate);
    ASSERT_EQ(entries.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(TagOf(entries[i]), "LIB ");
        EXPECT_EQ(Bytes(entries[i].begin() + 10, entries[i].begin() + 12), Be16(std::vector<int>{0, 5, 199}[i]));
    }
    // A protected entry's INFO: date word, then 01 00 00 00.
    auto protectBytes = [](const Bytes& entry) {
        const Bytes info = Body(Children(entry, 12).at(1));
        return Bytes(info.begin() + 4, info.end());
    };
    EXPECT_EQ(protectBytes(entries[1]), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(protectBytes(entries[0]), (Bytes{0, 0, 0, 0}));
    // An entry without a name is written "NO DATA".
    const std::vector<Bytes> comps = Entries(ChildOf(Section(file, "LIB "), "COMP"));
    ASSERT_EQ(comps.size(), 4u);
    EXPECT_EQ(Body(Children(comps[2], 12).at(0)), Cat({Bytes{12}, Text("NO DATA     ")}));

    // Scene 0: fade on at 0x0123, personal-mixer memory 3.
    const std::vector<Bytes> scenes = Entries(ChildOf(Section(file, "SCN "), "DATA"));
    ASSERT_EQ(scenes.size(), 3u);
    const std::vector<Bytes> sceneParts = Children(scenes[0], 12);
    ASSERT_EQ(sceneParts.size(), 4u);
    EXPECT_EQ(TagOf(sceneParts[2]), "SCN ");
    EXPECT_EQ(ChildTags(sceneParts[3]), (std::vector<std::string>{"FLT ", "FADE", "PIBO", "STAT"}));
    EXPECT_EQ(Body(ChildOf(sceneParts[3], "FADE")), (Bytes{1, 0, 0x01, 0x23}));
    EXPECT_EQ(Body(ChildOf(sceneParts[3], "PIBO")), (Bytes{1, 3}));
    EXPECT_EQ(Body(Children(scenes[0], 12).at(0)), Cat({Bytes{16}, Text("Scene 0         ")}));
}

// ---- the reader's results -----------------------------------------------------------------------

TEST_F(ProjectFileTest, ResultsOfFilesThatAreNoProjects)
{
    const Bytes file = Save();
    EXPECT_EQ(Load({'D', 'L', 'P'}), kProjNoFile);
    EXPECT_EQ(Load(Rec("DLPJ", Text("XXXX"))), kProjNotProject);
    EXPECT_EQ(Load(FileOf(Without(file, "INFO"))), kProjNoInfo);
    std::vector<int> failures;
    EXPECT_EQ(Load(Cat({dlpjtest::RawChunk("JUNK", Text("not a project")), file}), &failures), 0)
        << "a chunk before the project is skipped";
    EXPECT_EQ(failures, std::vector<int>{kProjSectUser});
}

TEST_F(ProjectFileTest, MissingSectionsAreLeftOutOrAcceptedByWhoWroteTheFile)
{
    FillEverything(3);
    const Bytes file = Save();
    const Bytes console = dlpjtest::InfoRecord("Velmar");
    auto replaceInfo = [&](std::vector<Bytes> sections) {
        for (Bytes& s : sections)
            if (TagOf(s) == "INFO") s = console;
        return FileOf(sections);
    };
    const int meter = gPrmSysPrmRW->Get(SysPrmId(kSysPrmMeterOverLevel));
    auto changeMeter = [&] { gPrmSysPrmRW->Set(SysPrmId(kSysPrmMeterOverLevel), meter == 0 ? 1 : 0); };
    struct Case {
        const char* name;
        Bytes file;
        std::vector<int> failures;
        bool systemInstalled;
    } cases[] = {
        {"own file without SYS", FileOf(Without(file, "SYS ")), {kProjSectUser}, true},
        {"console file without SYS", replaceInfo(Without(file, "SYS ")), {kProjSectSystem, kProjSectUser}, false},
        {"console file without SCN", replaceInfo(Without(file, "SCN ")), {kProjSectScenes, kProjSectUser}, true},
    };
    for (const Case& c : cases) {
        changeMeter();
        std::vector<int> failures;
        std::vector<std::string> damaged;
        EXPECT_EQ(Load(c.file, &failures, &damaged), 0) << c.name;
        EXPECT_EQ(failures, c.failures) << c.name;
        EXPECT_TRUE(damaged.empty()) << c.name << ": a section left out is no damage";
        EXPECT_EQ(gPrmSysPrmRW->Get(SysPrmId(kSysPrmMeterOverLevel)) == meter, c.systemInstalled) << c.name;
    }
}

TEST_F(ProjectFileTest, SectionsInAnyOrderAndAPackMissingFromTheLibraries)
{
    FillEverything(5);
    const MemoryImage saved = Image();
    const Bytes file = Save();
    std::vector<Bytes> reversed = Sections(file);
    std::reverse(reversed.begin() + 1, reversed.end());  // INFO stays first
    New();
    std::vector<int> failures;
    std::vector<std::string> damaged;
    ASSERT_EQ(Load(FileOf(reversed), &failures, &damaged), 0);
    EXPECT_EQ(failures, std::vector<int>{kProjSectUser});
    EXPECT_TRUE(damaged.empty());
    ApplySnakeLists();
    EXPECT_TRUE(Image() == saved) << Differences(saved, Image());

    // "LIB " without "FX  ": the effect library keeps what it holds.
    std::vector<Bytes> sections = Sections(file);
    for (Bytes& s : sections)
        if (TagOf(s) == "LIB ") s = dlpjtest::ReplaceChild(s, "FX  ", {});
    Manager(kLibKindFx).Clear(0, kLibFlagsLocal);
    Manager(kLibKindGate).Clear(0, kLibFlagsLocal);
    ASSERT_EQ(Load(FileOf(sections), &failures), 0);
    EXPECT_EQ(failures, (std::vector<int>{kProjSectLibFirst + 7, kProjSectUser}));
    EXPECT_FALSE(Manager(kLibKindFx).IsEntryPresent(0));
    EXPECT_TRUE(Manager(kLibKindGate).IsEntryPresent(0));
}

// ---- every kind of entry -------------------------------------------------------------------------

// An effect (fx) or GEQ unit running `type` as a change of its algorithm or
// type leaves it: the type's name, each of the type's values (at random
// within its range; the GEQ algorithm's halves of the given types) and the
// rest of the array at the array's default.
void MakeUnit(uint8_t* record, bool fx, int type, const int (&halves)[2], std::mt19937& rng)
{
    const char* name = fx ? GetFxAlgoName(type) : GetGeqTypeName(type);
    for (int i = 0; i < kUnitNameLength; ++i)
        record[i] = static_cast<uint8_t>(name && i < static_cast<int>(std::strlen(name)) ? name[i] : ' ');
    if (fx)
        WritePrmValue(GetFxPrmDesc(kUnitPrmAlgorithm, 0, -1, 0), LocateFxPrm(record, kUnitPrmAlgorithm, 0, -1, 0),
                      type);
    else
        WritePrmValue(GetGeqPrmDesc(kUnitPrmAlgorithm, 0, -1, 0), LocateGeqPrm(record, kUnitPrmAlgorithm, 0, -1, 0),
                      type);
    const int count = fx ? GetFxAlgoPrmCount(type) : GetGeqTypePrmCount(type);
    for (int e = 0; e < 128; ++e) {
        uint8_t* at =
            fx ? LocateFxPrm(record, kUnitPrmValues, e, -1, 0) : LocateGeqPrm(record, kUnitPrmValues, e, -1, 0);
        const int half = type == kFxAlgoGeq && fx && e >= kFxAlgoHalfSize ? 1 : 0;
        const SPrmDesc* desc = nullptr;
        if (e < count) desc = fx ? GetFxAlgoPrmDesc(type, e, halves[half]) : GetGeqBandDesc(type, e, halves[half]);
        int value = 0;
        if (type == kFxAlgoGeq && e % kFxAlgoHalfSize == 0 && e < count)
            value = halves[half];
        else if (desc)
            value = std::uniform_int_distribution<int>(desc->mMin, desc->mMax)(rng);
        const SPrmDesc* group = fx ? GetFxPrmDesc(kUnitPrmValues, e, -1, 0) : GetGeqPrmDesc(kUnitPrmValues, e, -1, 0);
        WritePrmValue(desc ? desc : group, at, value);
    }
}

// One entry of every kind each library holds, stored as the program stores
// them (from the current mix), comes back byte for byte through a save and
// an open after New, and the open replaces nothing.
TEST_F(ProjectFileTest, EveryKindOfEntryTheProgramStoresReadsBackAsWritten)
{
    FillEverything(61);
    std::mt19937 rng(62);
    auto store = [](int kind, int number, int target, int index, const std::string& name) {
        CLibManager& lib = Manager(kind);
        const int length = lib.GetLibData()->GetNameLength();
        Bytes record(static_cast<size_t>(lib.GetLibData()->GetNameFieldSize()), 0);
        std::fill(record.begin(), record.begin() + length, ' ');
        std::copy(name.begin(), name.end(), record.begin());
        EXPECT_EQ(lib.Store(number, target, index, record.data(), kLibFlagsLocal), kLibDone) << kind << " " << name;
    };
    // The channel kinds: a gate in each mode, the compressors of an input
    // and of an output channel, the limiter, both EQs, whole channels; the
    // patchbays and a personal mixer.  (The scenes are FillEverything's.)
    for (int mode = 0; mode < 3; ++mode) {
        ASSERT_TRUE(gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmGateMode), mode, kPrmWriteSet));
        store(kLibKindGate, 10 + mode, kTargetChCh, 0, "Gate " + std::to_string(mode));
    }
    store(kLibKindComp, 10, kTargetChCh, 1, "Comp in");
    ASSERT_TRUE(gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockAux, 1, 0, kChPrmOutDynType), 1, kPrmWriteSet));
    store(kLibKindOutComp, 11, kTargetChAux, 1, "Comp out");
    ASSERT_TRUE(gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockAux, 2, 0, kChPrmOutDynType), 0, kPrmWriteSet));
    store(kLibKindLmt, 10, kTargetChAux, 2, "Limiter");
    store(kLibKindEq, 10, kTargetChCh, 2, "EQ in");
    store(kLibKindOutEq, 10, kTargetChAux, 3, "EQ aux");
    store(kLibKindOutEq, 11, kTargetChMtx, 1, "EQ matrix");
    store(kLibKindCh, 10, kTargetChCh, 3, "Channel");
    store(kLibKindOutCh, 10, kTargetChAux, 4, "Aux");
    store(kLibKindOutCh, 11, kTargetChMain, 0, "Main");
    store(kLibKindOutCh, 12, kTargetChMtx, 2, "Matrix");
    store(kLibKindInPb, 10, 0, 0, "In patch");
    store(kLibKindOutPb, 10, 0, 0, "Out patch");
    store(kLibKindQuillo, 10, 0, 1, "Personal");
    // Effects: none and every algorithm, the GEQ algorithm with each type
    // in each half; GEQs: each type, the GEQ type with each type of its
    // half.  Stored from FX1 and GEQ1, which then hold what they held.
    uint8_t* fx = GetSceneRecord(gCurSceneRW->GetImage(), kPrmBlockFx, 0);
    uint8_t* geq = GetSceneRecord(gCurSceneRW->GetImage(), kPrmBlockGeq, 0);
    const Bytes fxBefore(fx, fx + kFxRecordSize), geqBefore(geq, geq + kGeqRecordSize);
    int number = 10;
    for (int algorithm = kFxAlgoNone; algorithm < kFxAlgoCount; ++algorithm)
        for (const auto& halves : {std::array{0, 0}, std::array{1, 0}, std::array{0, 1}, std::array{1, 1}}) {
            if (algorithm != kFxAlgoGeq && halves != std::array{0, 0}) continue;
            const int h[2] = {halves[0], halves[1]};
            MakeUnit(fx, true, algorithm, h, rng);
            store(kLibKindFx, number++, 0, 0,
                  "FX " + std::to_string(algorithm) + std::to_string(h[0]) + std::to_string(h[1]));
        }
    for (const auto& [type, half] : {std::pair{kGeqTypeV1, 0}, std::pair{kGeqTypeGeq, 0}, std::pair{kGeqTypeGeq, 1}}) {
        const int h[2] = {half, 0};
        MakeUnit(geq, false, type, h, rng);
        store(kLibKindGeq, number++, 0, 0, "GEQ " + std::to_string(type) + std::to_string(half));
    }
    std::copy(fxBefore.begin(), fxBefore.end(), fx);
    std::copy(geqBefore.begin(), geqBefore.end(), geq);
    const MemoryImage saved = Image();
    const Bytes file = Save();
    New();
    ClearReplacedValues();
    std::vector<int> failures;
    std::vector<std::string> damaged;
    ASSERT_EQ(Load(file, &failures, &damaged), 0);
    EXPECT_EQ(failures, std::vector<int>{kProjSectUser});
    EXPECT_TRUE(GetReplacedValues().empty()) << GetReplacedValues().front();
    EXPECT_TRUE(damaged.empty()) << damaged.front();
    const MemoryImage loaded = Image();
    for (const auto& [kind, entries] : saved.entries)
        for (size_t n = 0; n < entries.size(); ++n) {
            const Bytes& was = entries[n];
            const Bytes& now = loaded.entries.at(kind)[n];
            if (now == was) continue;
            const size_t at =
                static_cast<size_t>(std::mismatch(was.begin(), was.end(), now.begin(), now.end()).first - was.begin());
            ADD_FAILURE() << "kind " << kind << " entry " << n << ": " << was.size() << " bytes, now " << now.size()
                          << "; first difference at byte " << at << " (" << (at < was.size() ? int(was[at]) : -1)
                          << " now " << (at < now.size() ? int(now[at]) : -1) << ")";
        }
}

// A "USER" section with the administrator account's rights and other
// preferences.
Bytes UserSection(uint8_t* account)
{
    CDLPJConvUserPrm user(nullptr, account);
    return Rec("USER", Rec("CUR ", dlpjtest::Saved(user)));
}

TEST_F(ProjectFileTest, AUserSectionGivesRightsOnlyToAnAdministrator)
{
    const Bytes file = Save();
    uint8_t account[kUserRecordSize];
    std::memcpy(account, GetCurrentUserPrm(), sizeof account);
    CUsrPrmRW edit(account);
    edit.Set(UserPrmId(2), 1);                            // administrator
    edit.Set(UserPrmId(kUserPrmChannelAccess, 3), 0);     // a right taken away
    edit.Set(UserPrmId(kUserPrmHomeScreen), 1);           // a preference
    std::vector<Bytes> sections = Sections(file);
    sections.insert(sections.end() - 2, UserSection(account));
    const Bytes withUser = FileOf(sections);

    for (const bool admin : {false, true}) {
        SetUser(UserPrmId(2), admin ? 1 : 0);
        SetUser(UserPrmId(kUserPrmChannelAccess, 3), 1);
        SetUser(UserPrmId(kUserPrmHomeScreen), 0);
        std::vector<int> failures;
        ASSERT_EQ(Load(withUser, &failures), 0) << admin;
        EXPECT_TRUE(failures.empty()) << admin;
        EXPECT_EQ(gPrmUsrPrmRW->Get(UserPrmId(kUserPrmHomeScreen)), 1) << admin;
        EXPECT_EQ(gPrmUsrPrmRW->Get(UserPrmId(kUserPrmChannelAccess, 3)), admin ? 0 : 1) << admin;
        EXPECT_EQ(gPrmUsrPrmRW->Get(UserPrmId(2)), admin ? 1 : 0) << "never made an administrator";
    }
}

// ---- values and records a file lacks or cannot hold ---------------------------------------------

using dlpjtest::EditFile;
using dlpjtest::Element;
using dlpjtest::EntryChild;
using dlpjtest::PackEntry;
using dlpjtest::Step;
using dlpjtest::Tag;

// An "ALGO" record with parameter i set to value.
std::function<Bytes(const Bytes&)> SetAlgoPrm(int i, int value)
{
    return [i, value](const Bytes& algo) {
        Bytes edited = algo;
        const size_t at = 14 + 2 * static_cast<size_t>(i);  // header, version, algorithm, count
        EXPECT_LT(at + 1, edited.size());
        if (at + 1 < edited.size()) {
            edited[at] = static_cast<uint8_t>(value >> 8);
            edited[at + 1] = static_cast<uint8_t>(value);
        }
        return edited;
    };
}

// Effect unit 3 (St.REVERB) and the first of its parameters whose default
// is not its maximum.
constexpr int kReverbUnit = 3;
int AlgorithmOf(uint8_t* record)
{
    return ReadPrmValue(GetFxPrmDesc(kUnitPrmAlgorithm, 0, -1, 0), LocateFxPrm(record, kUnitPrmAlgorithm, 0, -1, 0));
}
int gPrm = 0;
const SPrmDesc& Prm(uint8_t* record) { return *GetFxPrmDesc(kUnitPrmValues, gPrm, AlgorithmOf(record), 0); }
uint8_t* PrmPlace(uint8_t* record) { return LocateFxPrm(record, kUnitPrmValues, gPrm, AlgorithmOf(record), 0); }
int ReadPrm(uint8_t* record) { return ReadPrmValue(&Prm(record), PrmPlace(record)); }

TEST_F(ProjectFileTest, EffectValuesAboveTheirMaximumLoadAtTheirDefault)
{
    uint8_t* unit = Scene(kPrmBlockFx, kReverbUnit);
    for (gPrm = 0; gPrm < GetFxAlgoPrmCount(AlgorithmOf(unit)); ++gPrm)
        if (Prm(unit).mDefault != Prm(unit).mMax && Prm(unit).mMax < 32767) break;
    const SPrmDesc& desc = Prm(unit);
    ASSERT_NE(desc.mDefault, desc.mMax);
    // In range in the memory; the file is made to carry max + 1.
    WritePrmValue(&desc, PrmPlace(unit), desc.mMax);
    Bytes fx(unit, unit + kFxRecordSize);
    PutEntry(kLibKindFx, 7, fx, "Reverb", false);
    const Bytes saved = Save();
    Bytes file = EditFile(saved, "MIX ", {Tag("SCN "), Tag("FX  "), Element(kReverbUnit), Tag("PAT "), Tag("ALGO")},
                          SetAlgoPrm(gPrm, desc.mMax + 1));
    file = EditFile(file, "LIB ", {Tag("FX  "), PackEntry(0), EntryChild("PAT "), Tag("ALGO")},
                    SetAlgoPrm(gPrm, desc.mMax + 1));
    ASSERT_NE(file, saved);
    New();
    ASSERT_EQ(Load(file), 0);
    EXPECT_EQ(ReadPrm(Scene(kPrmBlockFx, kReverbUnit)), desc.mDefault) << "the current scene";
    SLibFxPrm entry{};
    ASSERT_EQ(Manager(kLibKindFx).ReadEntry(7, entry.mBytes), kLibDone);
    EXPECT_EQ(ReadPrm(entry.mBytes), desc.mDefault) << "the library entry";
    // The value the file could hold loads as it is.
    ASSERT_EQ(Load(saved), 0);
    EXPECT_EQ(ReadPrm(Scene(kPrmBlockFx, kReverbUnit)), desc.mMax);

    // A recalled entry with a value out of range: its default too.
    WritePrmValue(&desc, PrmPlace(entry.mBytes), desc.mMax + 1);
    ASSERT_TRUE(gCurSceneRW->ApplyFxUnitData(kReverbUnit, entry.mBytes));
    EXPECT_EQ(ReadPrm(Scene(kPrmBlockFx, kReverbUnit)), desc.mDefault);
}

// Effect entries of every algorithm this program knows come back, the
// vintage ones (13 to 15) too; an entry naming an algorithm it does not know,
// or a "GEQ" whose first value is no half's TYPE, is left out and the open
// names "FX LIBRARY" among the replaced values.  An EQ entry whose bands the
// band check refuses is left out too, and told as "EQ LIBRARY".
TEST_F(ProjectFileTest, VintageEffectEntriesComeBackUnknownOnesAndRefusedEqBandsAreTold)
{
    std::mt19937 rng(14);
    const int halves[2] = {0, 0};
    for (int type : {kFxAlgoTapella, kFxAlgoHalvern, kFxAlgoDextalX2, kFxAlgoStReverb, kFxAlgoGeq}) {
        SLibFxPrm fx{};
        MakeUnit(fx.mBytes, true, type, halves, rng);
        PutEntry(kLibKindFx,
                 type == kFxAlgoStReverb ? 6
                 : type == kFxAlgoGeq    ? 7
                                         : type - 10,
                 Bytes(fx.mBytes, fx.mBytes + sizeof fx), GetFxAlgoName(type), false);
    }
    SLibFltEqPrm eq{};
    CLibValueCtrlInit init;
    dynamic_cast<CLibDataChGen<SLibFltEqPrm>&>(*Manager(kLibKindEq).GetLibData()).EnumPrms(&eq, init);
    PutEntry(kLibKindEq, 4, Bytes(eq.mBytes, eq.mBytes + sizeof eq), "Good", false);
    // Band 1 of type 2 with a gain: the band check refuses it.
    CMixChBinding strip(MixChKind::kInput, nullptr);
    Bytes record(kChRecordSize, 0);
    std::memcpy(record.data() + kChFltGroupOffset, eq.mBytes, kChFltGroupSize);
    std::memcpy(record.data() + kChEqGroupOffset, eq.mBytes + kChFltGroupSize, kChEqGroupSize);
    strip.Bind(record.data());
    strip.StoreRaw(kChPrmEqBandType, 1, 2);
    strip.StoreRaw(kChPrmEqBandGain, 1, 30);
    Bytes refused(record.begin() + kChFltGroupOffset, record.begin() + kChFltGroupOffset + kChFltGroupSize);
    refused.insert(refused.end(), record.begin() + kChEqGroupOffset,
                   record.begin() + kChEqGroupOffset + kChEqGroupSize);
    PutEntry(kLibKindEq, 5, refused, "Refused", false);
    const MemoryImage before = Image();
    const Bytes saved = Save();
    EXPECT_EQ(Entries(ChildOf(Section(saved, "LIB "), "FX  ")).size(), 5u);
    // Entry 6 names algorithm id 99, entry 7 is a "GEQ" starting with 5.
    Bytes file =
        EditFile(saved, "LIB ", {Tag("FX  "), PackEntry(3), EntryChild("PAT "), Tag("ALGO")}, [](const Bytes& algo) {
            Bytes edited = algo;
            edited[10] = 0, edited[11] = 99;
            return edited;
        });
    file = EditFile(file, "LIB ", {Tag("FX  "), PackEntry(4), EntryChild("PAT "), Tag("ALGO")}, SetAlgoPrm(0, 5));

    New();
    ClearReplacedValues();
    ASSERT_EQ(Load(file), 0);
    const MemoryImage loaded = Image();
    for (int n : {3, 4, 5})
        EXPECT_EQ(loaded.entries.at(kLibKindFx)[size_t(n)], before.entries.at(kLibKindFx)[size_t(n)]) << n;
    EXPECT_FALSE(Manager(kLibKindFx).IsEntryPresent(6)) << "an unknown algorithm";
    EXPECT_FALSE(Manager(kLibKindFx).IsEntryPresent(7)) << "a GEQ without a TYPE first";
    EXPECT_EQ(GetReplacedValues(), (std::vector<std::string>{"EQ LIBRARY", "FX LIBRARY"}));
    EXPECT_TRUE(Manager(kLibKindEq).IsEntryPresent(4));
    EXPECT_FALSE(Manager(kLibKindEq).IsEntryPresent(5));

    // As saved, every effect entry comes back and only the EQ is told.
    New();
    ClearReplacedValues();
    ASSERT_EQ(Load(saved), 0);
    EXPECT_EQ(Image().entries.at(kLibKindFx), before.entries.at(kLibKindFx));
    EXPECT_EQ(GetReplacedValues(), std::vector<std::string>{"EQ LIBRARY"});
}

TEST_F(ProjectFileTest, AChannelTheFileLacksLoadsAtItsDefaultsWhateverWasOpen)
{
    const Bytes file = EditFile(Save(), "MIX ", {Tag("SCN "), Tag("CH  "), Element(4)},
                                [](const Bytes& ch) { return Rec(TagOf(ch).c_str(), {}); });
    // Every parameter value of CH 5.
    auto ch5 = [] {
        std::vector<int> values;
        for (int prm = 0; prm <= 101; ++prm)
            for (int e = 0; e < 128; ++e) {
                const SPrmDesc* desc = GetChPrmDesc(prm, e);
                uint8_t* place = LocateChPrm(Scene(kPrmBlockCh, 4), prm, e);
                if (!desc || !place) break;
                values.push_back(ReadPrmValue(desc, place));
            }
        return values;
    };
    New();
    const std::vector<int> defaults = ch5();  // as a new project holds it
    for (unsigned seed : {1u, 2u}) {
        FillEverything(seed);  // whatever was open before
        ASSERT_NE(ch5(), defaults);
        std::vector<std::string> damaged;
        ASSERT_EQ(Load(file, nullptr, &damaged), 0);
        EXPECT_EQ(ch5(), defaults) << "CH 5 at its defaults";
        EXPECT_TRUE(damaged.empty()) << "what a record lacks is no damage";
    }
}

// An entry whose size runs past the pack that holds it.
Bytes EntryCutShort(const Bytes& entry)
{
    Bytes e = entry;
    e[4] = 0x00, e[5] = 0x7F;
    return e;
}

TEST_F(ProjectFileTest, ADamagedLibraryPackCostsThatLibraryAlone)
{
    FillEverything(12);
    const Bytes file = Save();
    New();
    FillEverything(13);  // what the damaged library keeps
    const MemoryImage before = Image();
    // An entry of "FX  " whose size runs past its pack.
    const Bytes damaged = EditFile(file, "LIB ", {Tag("FX  "), PackEntry(1)}, EntryCutShort);
    std::vector<int> failures;
    Bytes copy = damaged;
    CDataStreamBuffer in(copy.data(), static_cast<int>(copy.size()));
    CDataReadProj reader(&in);
    ASSERT_EQ(reader.Execute(), 0);
    EXPECT_EQ(reader.GetDamagedLibraries(), std::vector<int>{kLibKindFx});
    EXPECT_TRUE(reader.GetFailures().Test(kProjSectLibFirst + 7));
    const MemoryImage loaded = Image();
    EXPECT_EQ(loaded.entries.at(kLibKindFx), before.entries.at(kLibKindFx)) << "the effect library as it was";
    EXPECT_NE(loaded.entries.at(kLibKindGate), before.entries.at(kLibKindGate)) << "the other libraries loaded";
    EXPECT_NE(loaded.entries.at(kLibKindOutPb), before.entries.at(kLibKindOutPb)) << "also those after it";
    EXPECT_NE(loaded.block, before.block) << "and the sections";
}

// A pack's head edited: capacity and count (-1 keeps what is there).
std::function<Bytes(const Bytes&)> PackHead(int capacity, int count)
{
    return [capacity, count](const Bytes& pack) {
        Bytes edited = pack;
        if (capacity >= 0)
            edited[10] = static_cast<uint8_t>(capacity >> 8), edited[11] = static_cast<uint8_t>(capacity);
        if (count >= 0) edited[12] = static_cast<uint8_t>(count >> 8), edited[13] = static_cast<uint8_t>(count);
        return edited;
    };
}
// An entry renumbered.
std::function<Bytes(const Bytes&)> EntryNumber(int number)
{
    return [number](const Bytes& entry) {
        Bytes edited = entry;
        edited[10] = static_cast<uint8_t>(number >> 8), edited[11] = static_cast<uint8_t>(number);
        return edited;
    };
}

// A library list that does not hold what its head says is damage: the
// library keeps its entries byte for byte, the reader names it (as the open
// then tells), and everything else loads.  The file's gate library holds
// entries 0, 5 and 199 of 200.
TEST_F(ProjectFileTest, ADamagedLibraryListIsRefusedWholeAndNamed)
{
    FillEverything(12);
    const Bytes file = Save();
    New();
    FillEverything(13);  // what the refused library keeps
    const MemoryImage before = Image();
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"count 0xFFFF", EditFile(file, "LIB ", {Tag("GATE")}, PackHead(-1, 0xFFFF))},
        {"count 0 with entries", EditFile(file, "LIB ", {Tag("GATE")}, PackHead(-1, 0))},
        {"count above the entries", EditFile(file, "LIB ", {Tag("GATE")}, PackHead(-1, 4))},
        {"count below the entries", EditFile(file, "LIB ", {Tag("GATE")}, PackHead(-1, 2))},
        {"capacity 0xFFFF", EditFile(file, "LIB ", {Tag("GATE")}, PackHead(0xFFFF, -1))},
        {"capacity above the library's", EditFile(file, "LIB ", {Tag("GATE")}, PackHead(201, -1))},
        {"capacity 0", EditFile(file, "LIB ", {Tag("GATE")}, PackHead(0, -1))},
        {"entry 200", EditFile(file, "LIB ", {Tag("GATE"), PackEntry(2)}, EntryNumber(200))},
        {"entry 0xFFFF", EditFile(file, "LIB ", {Tag("GATE"), PackEntry(1)}, EntryNumber(0xFFFF))},
        {"an entry cut short", EditFile(file, "LIB ", {Tag("GATE"), PackEntry(1)}, EntryCutShort)},
    };
    for (const auto& c : cases) {
        Bytes copy = c.file;
        CDataStreamBuffer in(copy.data(), static_cast<int>(copy.size()));
        CDataReadProj reader(&in);
        ASSERT_EQ(reader.Execute(), 0) << c.what;
        EXPECT_EQ(reader.GetDamagedLibraries(), std::vector<int>{kLibKindGate}) << c.what;
        EXPECT_TRUE(reader.GetDuplicatedLibraries().empty()) << c.what;
        EXPECT_TRUE(reader.GetFailures().Test(kProjSectLibFirst)) << c.what;
        const MemoryImage loaded = Image();
        EXPECT_EQ(loaded.entries.at(kLibKindGate), before.entries.at(kLibKindGate))
            << c.what << ": the gates as they were";
        EXPECT_NE(loaded.entries.at(kLibKindComp), before.entries.at(kLibKindComp)) << c.what << ": the others loaded";
    }

    // What the writer writes for an empty library (capacity, count 0 and
    // nothing after) empties it, and is no damage.
    const Bytes empty = EditFile(file, "LIB ", {Tag("GATE")}, [](const Bytes& pack) {
        return Rec("GATE", Cat({Bytes(pack.begin() + 10, pack.begin() + 12), Be16(0)}));
    });
    Bytes copy = empty;
    CDataStreamBuffer in(copy.data(), static_cast<int>(copy.size()));
    CDataReadProj reader(&in);
    ASSERT_EQ(reader.Execute(), 0);
    EXPECT_TRUE(reader.GetDamagedLibraries().empty());
    for (int n = 0; n < Manager(kLibKindGate).GetEntryCount(); ++n)
        EXPECT_FALSE(Manager(kLibKindGate).IsEntryPresent(n)) << n;
}

// An entry number read twice keeps the first entry; the open names the
// library (the rest of the list loads).
TEST_F(ProjectFileTest, AnEntryNumberReadTwiceKeepsTheFirstEntry)
{
    FillEverything(12);
    const MemoryImage saved = Image();
    const Bytes file = EditFile(Save(), "LIB ", {Tag("GATE"), PackEntry(1)}, EntryNumber(0));  // 0, 0, 199
    New();
    Bytes copy = file;
    CDataStreamBuffer in(copy.data(), static_cast<int>(copy.size()));
    CDataReadProj reader(&in);
    ASSERT_EQ(reader.Execute(), 0);
    EXPECT_EQ(reader.GetDuplicatedLibraries(), std::vector<int>{kLibKindGate});
    EXPECT_TRUE(reader.GetDamagedLibraries().empty());
    EXPECT_FALSE(reader.GetFailures().Test(kProjSectLibFirst));
    const MemoryImage loaded = Image();
    EXPECT_EQ(loaded.entries.at(kLibKindGate)[0], saved.entries.at(kLibKindGate)[0]) << "the first entry 0";
    EXPECT_FALSE(Manager(kLibKindGate).IsEntryPresent(5));
    EXPECT_EQ(loaded.entries.at(kLibKindGate)[199], saved.entries.at(kLibKindGate)[199]);
}

// A scene list that cannot be read refuses the whole open: nothing changes.
TEST_F(ProjectFileTest, ASceneListThatCannotBeReadRefusesTheOpen)
{
    FillEverything(12);
    const Bytes file = Save();
    New();
    FillEverything(13);
    const MemoryImage before = Image();
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"count 0xFFFF", EditFile(file, "SCN ", {Tag("DATA")}, PackHead(-1, 0xFFFF))},
        {"count 0 with entries", EditFile(file, "SCN ", {Tag("DATA")}, PackHead(-1, 0))},
        {"capacity 0", EditFile(file, "SCN ", {Tag("DATA")}, PackHead(0, -1))},
        {"scene 300", EditFile(file, "SCN ", {Tag("DATA"), PackEntry(2)}, EntryNumber(300))},
    };
    for (const auto& c : cases) {
        EXPECT_LT(Load(c.file), 0) << c.what;
        EXPECT_TRUE(Image() == before) << c.what << ": " << Differences(before, Image());
    }
}

// ---- damage inside scene memories and library entries ------------------------------------------

// A chunk whose tag is damaged (one byte flipped), and one whose size word
// says delta bytes more (or fewer) than its body holds.
Bytes TagDamaged(const Bytes& chunk)
{
    Bytes edited = chunk;
    edited[0] ^= 0x01;
    return edited;
}
std::function<Bytes(const Bytes&)> SizeChanged(int delta)
{
    return [delta](const Bytes& chunk) {
        Bytes edited = chunk;
        const uint32_t size =
            (uint32_t{edited[4]} << 24 | uint32_t{edited[5]} << 16 | uint32_t{edited[6]} << 8 | edited[7]) +
            static_cast<uint32_t>(delta);
        const Bytes word = dlpjtest::Be32(size);
        std::copy(word.begin(), word.end(), edited.begin() + 4);
        return edited;
    };
}

// Where a record lies in a scene image, and a parameter's element in a record.
size_t ScenePlace(int block, int index)
{
    SceneImage image{};
    return static_cast<size_t>(GetSceneRecord(&image, block, index) - image.mBytes);
}
size_t ChannelPlace(int prm, int element)
{
    uint8_t record[kChRecordSize]{};
    return static_cast<size_t>(LocateChPrm(record, prm, element) - record);
}

// A chunk damaged inside scene memory 5 or entry 5 of a library (the second
// entry of its list): the open loads, names the scene or the library, and
// loads everything else as the file holds it.  In the damaged entry only
// the damaged record's values may differ from the file's, each then at its
// default: the records before and after it keep the file's values, and no
// record takes another's (an effect unit a neighbour's, a send the next
// send's).
TEST_F(ProjectFileTest, DamageInsideAnEntryCostsOnlyTheDamagedRecordAndIsNamed)
{
    // An entry's settings as its library gives them (host order), and as
    // the reader's entry holds them before the file gives any (its defaults).
    auto entryData = [](int kind, int number) {
        CLibManager& lib = Manager(kind);
        Bytes data(static_cast<size_t>(lib.GetLibData()->GetDataSize()));
        EXPECT_EQ(lib.ReadEntry(number, data.data()), kLibDone) << kind << "/" << number;
        return data;
    };
    auto entryDefaults = [](int kind, int number) {
        std::unique_ptr<CDLPJConvLibPackBase> pack;
        if (kind == kLibKindScene)
            pack = std::make_unique<CDLPJConvLibPackPrm<CDLPJConvLibScenePrm>>(nullptr, "DATA", &Manager(kind));
        for (const SDLPJLibKind& k : kDLPJLibKinds)
            if (k.kind == kind) pack = MakeLibPack(nullptr, k);
        auto* entry = pack ? dynamic_cast<CDLPJConvLibEntryPrm*>(pack->GetEntryForRead(number)) : nullptr;
        EXPECT_NE(entry, nullptr) << kind;
        const auto size = static_cast<size_t>(Manager(kind).GetLibData()->GetDataSize());
        return entry ? Bytes(entry->GetData(), entry->GetData() + size) : Bytes{};
    };
    FillEverything(12);
    const MemoryImage saved = Image();
    const Bytes file = Save();
    // The path to a chunk inside scene memory 5's scene, or inside entry 5
    // of the library of a list.
    auto scene5 = [](std::initializer_list<Step> inside) {
        std::vector<Step> path = {Tag("DATA"), PackEntry(1), EntryChild("SCN ")};
        path.insert(path.end(), inside);
        return path;
    };
    auto entry5 = [](const char* list, std::initializer_list<Step> inside) {
        std::vector<Step> path = {Tag(list), PackEntry(1)};
        path.insert(path.end(), inside);
        return path;
    };
    const size_t channel1 = ScenePlace(kPrmBlockCh, 1);
    const struct {
        const char* what;
        const char* section;
        std::vector<Step> path;
        std::function<Bytes(const Bytes&)> edit;
        int kind;
        const char* told;
        size_t from, size;  // the damaged record's values in the entry
        // A body cut short: what it holds is the file's, what it lacks the
        // defaults of the record's body (as any shorter body gives).
        bool cut = false;
    } cases[] = {
        {"a stored scene's channel record, its tag", "SCN ", scene5({Tag("CH  "), Element(1)}), TagDamaged,
         kLibKindScene, "SCENE #005", channel1, kChRecordSize},
        {"a matrix send of a stored scene's channel, its tag", "SCN ",
         scene5({Tag("CH  "), Element(1), Tag("MTXS"), Element(1)}), TagDamaged, kLibKindScene, "SCENE #005",
         channel1 + ChannelPlace(kChPrmMtxSendOn, 1), kSendElementSize},
        {"an effect unit of a stored scene, its tag", "SCN ", scene5({Tag("FX  "), Element(1)}), TagDamaged,
         kLibKindScene, "SCENE #005", ScenePlace(kPrmBlockFx, 1), kFxRecordSize},
        {"an EQ band of a stored scene's channel, its size past the EQ", "SCN ",
         scene5({Tag("CH  "), Element(1), Tag("EQ  "), Element(2)}), SizeChanged(64), kLibKindScene, "SCENE #005",
         channel1 + kChEqGroupOffset, kChEqGroupSize},
        {"an effect entry's pattern record, its tag", "LIB ", entry5("FX  ", {EntryChild("PAT ")}), TagDamaged,
         kLibKindFx, "FX LIBRARY", 0, kFxRecordSize},
        {"an effect entry's algorithm record, its tag", "LIB ", entry5("FX  ", {EntryChild("PAT "), Tag("ALGO")}),
         TagDamaged, kLibKindFx, "FX LIBRARY", 0, kFxRecordSize},
        {"a channel entry's aux send, its tag", "LIB ", entry5("CH  ", {EntryChild("STRP"), Tag("AUXS"), Element(3)}),
         TagDamaged, kLibKindCh, "CHANNEL LIBRARY", ChannelPlace(kChPrmAuxSendOn, 3), kSendElementSize},
        {"an EQ entry's band, its tag", "LIB ", entry5("EQ  ", {EntryChild("EQ  "), Element(2)}), TagDamaged,
         kLibKindEq, "EQ LIBRARY", kChFltGroupSize, kChEqGroupSize},
        {"an output patch entry's USB ports, their tag", "LIB ",
         entry5("OPB ", {EntryChild("OPB "), Tag("DIGI"), Tag("USB ")}), TagDamaged, kLibKindOutPb, "OUT PATCH LIBRARY",
         0, 2 * kOutPbCount},
        {"a gate entry's key-in filter, its size four bytes short", "LIB ",
         entry5("GATE", {EntryChild("GATE"), Tag("FLT ")}), SizeChanged(-4), kLibKindGate, "GATE LIBRARY", 0,
         kChGateGroupSize, true},
        {"a limiter entry's compressor record, its size past the limiter", "LIB ",
         entry5("LMT ", {EntryChild("LMT "), Tag("COMP")}), SizeChanged(64), kLibKindLmt, "LIMITER LIBRARY", 0,
         kOutDynRecordSize},
    };
    std::map<int, Bytes> fileEntries;
    for (const auto& c : cases) fileEntries[c.kind] = entryData(c.kind, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes& was = fileEntries[c.kind];
        const Bytes defaults = entryDefaults(c.kind, 5);
        const Bytes damaged = EditFile(file, c.section, c.path, c.edit);
        ASSERT_NE(damaged, file);
        New();
        Bytes copy = damaged;
        CDataStreamBuffer stream(copy.data(), static_cast<int>(copy.size()));
        CDataReadProj reader(&stream);
        ASSERT_EQ(reader.Execute(), 0);
        EXPECT_EQ(reader.GetDamagedParts(), std::vector<std::string>{c.told});
        EXPECT_TRUE(reader.GetDamagedLibraries().empty());
        ApplySnakeLists();

        // Everything but the damaged entry as the file holds it.
        MemoryImage loaded = Image();
        MemoryImage expected = saved;
        expected.entries[c.kind][5] = loaded.entries[c.kind][5];
        EXPECT_TRUE(loaded == expected) << Differences(expected, loaded);
        // In the entry, the file's values but in the damaged record, where
        // each byte is the file's or the default's.
        const Bytes now = entryData(c.kind, 5);
        ASSERT_EQ(now.size(), was.size());
        bool defaulted = false;
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i] == was[i]) continue;
            const bool inside = i >= c.from && i < c.from + c.size;
            EXPECT_TRUE(inside) << "byte " << i << " outside the damaged record";
            if (!c.cut) {
                EXPECT_EQ(now[i], defaults[i]) << "byte " << i;
            }
            defaulted = true;
        }
        EXPECT_TRUE(defaulted) << "the damage changed nothing: the case proves nothing";
    }
}

// Where each chunk below the chunk at `at` begins, found by their shape: a
// chunk's children are the chunks that cover its body exactly from 10, 12
// or 14 bytes on (after its version bytes, a count or an entry number, a
// pack's head), each with a tag of letters, digits and blanks.
void ChunksBelow(const Bytes& file, size_t at, std::vector<size_t>* found)
{
    auto sizeAt = [&file](size_t pos) {
        return size_t{file[pos + 4]} << 24 | size_t{file[pos + 5]} << 16 | size_t{file[pos + 6]} << 8 | file[pos + 7];
    };
    const size_t end = at + 8 + sizeAt(at);
    for (size_t start : {10u, 12u, 14u}) {
        std::vector<size_t> children;
        size_t pos = at + start;
        while (pos + 10 <= end &&
               std::all_of(file.begin() + static_cast<std::ptrdiff_t>(pos),
                           file.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                           [](uint8_t c) { return std::isalnum(c) || c == ' '; }) &&
               pos + 8 + sizeAt(pos) <= end && sizeAt(pos) >= 2) {
            children.push_back(pos);
            pos += 8 + sizeAt(pos);
        }
        if (pos != end || children.empty()) continue;
        for (size_t child : children) {
            found->push_back(child);
            ChunksBelow(file, child, found);
        }
        return;
    }
}

// The trial, many times over: one byte of the tag of a random chunk
// inside scene memory 5 or entry 5 of a library changed.  Every such file
// opens, the open names that scene or library alone, everything else loads
// as the file holds it, and in the damaged entry each value (each bit of a
// byte of flags) is the file's or its default: never another record's.
TEST_F(ProjectFileTest, ARandomDamagedTagInAnEntryIsToldAndCostsOnlyDefaults)
{
    FillEverything(12);
    const MemoryImage saved = Image();
    const Bytes file = Save();
    auto entryData = [](int kind) {
        CLibManager& lib = Manager(kind);
        Bytes bytes(static_cast<size_t>(lib.GetLibData()->GetDataSize()));
        return lib.ReadEntry(5, bytes.data()) == kLibDone ? bytes : Bytes{};
    };
    struct SEntry {
        int kind;
        std::string told, section;
        std::vector<Step> path;
        std::vector<size_t> chunks;  // where the chunks below the entry's name begin in its chunk
        std::set<std::string> tags;  // the tags of all chunks below the entry
        Bytes data;                  // the settings as the file holds them
        std::vector<Bytes> defaults;
    };
    std::vector<SEntry> entries = {{kLibKindScene, "SCENE #005", "SCN ", {Tag("DATA"), PackEntry(1)}, {}, {}, {}, {}}};
    for (const SDLPJLibKind& k : kDLPJLibKinds)
        entries.push_back({k.kind,
                           CCmdPrmSynchronizer::LibraryTextOfKind(k.kind),
                           "LIB ",
                           {Tag(k.tag), PackEntry(1)},
                           {},
                           {},
                           {},
                           {}});
    size_t chunkCount = 0;
    for (SEntry& e : entries) {
        EditFile(file, e.section, e.path, [&e](const Bytes& entry) {
            ChunksBelow(entry, 0, &e.chunks);
            for (size_t at : e.chunks)
                e.tags.emplace(entry.begin() + static_cast<std::ptrdiff_t>(at),
                               entry.begin() + static_cast<std::ptrdiff_t>(at + 4));
            return entry;
        });
        // The name aside (the first child): a damaged one is blank, as a
        // missing one is.
        e.chunks.erase(std::remove(e.chunks.begin(), e.chunks.end(), size_t{12}), e.chunks.end());
        chunkCount += e.chunks.size();
        e.data = entryData(e.kind);
        // The defaults a damaged record may leave: those the reader's entry
        // starts from, and those an entry without its settings record loads
        // with (checked as its library checks a value).
        std::unique_ptr<CDLPJConvLibPackBase> pack;
        if (e.kind == kLibKindScene)
            pack = std::make_unique<CDLPJConvLibPackPrm<CDLPJConvLibScenePrm>>(nullptr, "DATA", &Manager(e.kind));
        for (const SDLPJLibKind& k : kDLPJLibKinds)
            if (k.kind == e.kind) pack = MakeLibPack(nullptr, k);
        auto* reader = dynamic_cast<CDLPJConvLibEntryPrm*>(pack->GetEntryForRead(5));
        ASSERT_NE(reader, nullptr) << e.told;
        e.defaults.emplace_back(reader->GetData(), reader->GetData() + e.data.size());
    }
    ASSERT_GT(chunkCount, 2000u);
    for (SEntry& e : entries) {
        New();
        std::vector<Step> settings = e.path;
        settings.push_back({12, "", 2});  // the entry's third child
        ASSERT_EQ(Load(EditFile(file, e.section, settings, [](const Bytes&) { return Bytes{}; })), 0);
        if (const Bytes loaded = entryData(e.kind); !loaded.empty()) e.defaults.push_back(loaded);
    }

    std::mt19937 rng(20);
    for (int trial = 0; trial < 40; ++trial) {
        const SEntry& e = entries[std::uniform_int_distribution<size_t>(0, entries.size() - 1)(rng)];
        const size_t at = e.chunks[std::uniform_int_distribution<size_t>(0, e.chunks.size() - 1)(rng)];
        // A tag that none of the entry's records carries (one that another
        // record carries is read as that record's, as the reader must).
        std::string tag;
        EditFile(file, e.section, e.path, [&](const Bytes& entry) {
            tag.assign(entry.begin() + static_cast<std::ptrdiff_t>(at),
                       entry.begin() + static_cast<std::ptrdiff_t>(at + 4));
            return entry;
        });
        std::string changed = tag;
        size_t byte = 0;
        uint8_t flip = 0;
        while (changed == tag || e.tags.count(changed) != 0) {
            byte = std::uniform_int_distribution<size_t>(0, 3)(rng);
            flip = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 255)(rng));
            changed = tag;
            changed[byte] = static_cast<char>(changed[byte] ^ flip);
        }
        const Bytes damaged = EditFile(file, e.section, e.path, [&](const Bytes& entry) {
            Bytes edited = entry;
            edited[at + byte] ^= flip;
            return edited;
        });
        SCOPED_TRACE(e.told + ", the chunk " + tag + " at " + std::to_string(at) + " of the entry, made " + changed);
        New();
        std::vector<std::string> told;
        ASSERT_EQ(Load(damaged, nullptr, &told), 0);
        EXPECT_EQ(told, std::vector<std::string>{e.told});
        ApplySnakeLists();
        const MemoryImage loaded = Image();
        MemoryImage expected = saved;
        expected.entries[e.kind][5] = loaded.entries.at(e.kind)[5];
        EXPECT_TRUE(loaded == expected) << Differences(expected, loaded);
        const Bytes now = entryData(e.kind);
        ASSERT_EQ(now.size(), e.data.size());
        // Bit by bit: a status byte holds the flags of several records.
        for (size_t i = 0; i < now.size(); ++i) {
            int other = now[i] ^ e.data[i];
            for (const Bytes& d : e.defaults) other &= now[i] ^ d[i];
            EXPECT_EQ(other, 0) << "byte " << i << ": neither the file's nor a default";
        }
    }
}

// A damaged tag of a section, of a library's list or inside the current mix
// is told too: a section or list not found beside a chunk that is none of
// them keeps what it held (a library as a damaged one, named with those),
// and damage read past in the current mix names it.
TEST_F(ProjectFileTest, DamagedSectionsListsAndCurrentMixAreTold)
{
    FillEverything(12);
    const MemoryImage saved = Image();
    const Bytes file = Save();
    const struct {
        const char* what;
        Bytes file;
        std::vector<std::string> told;
        std::vector<int> damagedLibraries;
        std::vector<int> kept;  // the library kinds that keep the entries they had
    } cases[] = {
        {"the gate library list's tag",
         EditFile(file, "LIB ", {Tag("GATE")}, TagDamaged),
         {},
         {kLibKindGate},
         {kLibKindGate}},
        {"the scene memories' section tag",
         EditFile(file, "SCN ", {}, TagDamaged),
         {"SCENE MEMORY"},
         {},
         {kLibKindScene}},
        {"the system section's tag", EditFile(file, "SYS ", {}, TagDamaged), {"SYSTEM SETTINGS"}, {}, {}},
        {"a channel of the current mix, a child's tag",
         EditFile(file, "MIX ", {Tag("SCN "), Tag("CH  "), Element(2), Tag("COM ")}, TagDamaged),
         {"CURRENT MIX"},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        New();
        FillEverything(13);  // what a part that keeps its values keeps
        const MemoryImage before = Image();
        Bytes copy = c.file;
        CDataStreamBuffer stream(copy.data(), static_cast<int>(copy.size()));
        CDataReadProj reader(&stream);
        ASSERT_EQ(reader.Execute(), 0);
        EXPECT_EQ(reader.GetDamagedParts(), c.told);
        EXPECT_EQ(reader.GetDamagedLibraries(), c.damagedLibraries);
        const MemoryImage loaded = Image();
        for (int kind : kLibKinds) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), kind) != c.kept.end();
            EXPECT_EQ(loaded.entries.at(kind), (kept ? before : saved).entries.at(kind)) << kind;
        }
    }
}

// The body (after the version bytes) of the first chunk along the tags, each
// inside the one before; npos when there is none.
size_t BodyAlong(const Bytes& file, size_t from, size_t to, std::vector<std::string>::const_iterator tag,
                 std::vector<std::string>::const_iterator end)
{
    if (tag == end) return from;
    for (auto at = std::search(file.begin() + static_cast<std::ptrdiff_t>(from), file.begin() + static_cast<std::ptrdiff_t>(to),
                               tag->begin(), tag->end());
         at != file.begin() + static_cast<std::ptrdiff_t>(to);
         at = std::search(at + 1, file.begin() + static_cast<std::ptrdiff_t>(to), tag->begin(), tag->end())) {
        const auto pos = static_cast<size_t>(at - file.begin());
        if (pos + 10 > to) break;
        const size_t size = size_t{file[pos + 4]} << 24 | size_t{file[pos + 5]} << 16 | size_t{file[pos + 6]} << 8 | file[pos + 7];
        if (size < 2 || pos + 8 + size > to) continue;
        if (const size_t body = BodyAlong(file, pos + 10, pos + 8 + size, tag + 1, end); body != std::string::npos) return body;
    }
    return std::string::npos;
}
size_t BodyAlong(const Bytes& file, const std::vector<std::string>& tags)
{
    return BodyAlong(file, 0, file.size(), tags.begin(), tags.end());
}

// One value its field cannot hold in every kind of record, all in one file:
// the file loads and each value is repaired as it always was (limited to
// its range or put to its default: what the next save writes in its place).
TEST_F(ProjectFileTest, AValueOutOfRangeInEveryRecordKindIsRepairedAsBefore)
{
    FillEverything(31);
    const Bytes file = Save();
    const struct {
        std::vector<std::string> tags;
        size_t at;
        Bytes bad, repaired;
    } cases[] = {
        // the current scene
        {{"MIX ", "SCN ", "IBRD", "CH  "}, 1, {0xFF}, {3}},
        {{"MIX ", "SCN ", "IPB ", "CH  "}, 2, {0xFF, 0xFF}, {0xff, 0}},
        {{"MIX ", "SCN ", "OPB ", "CNSL"}, 2, {0xFF, 0xFF}, {0xff, 0}},
        {{"MIX ", "SCN ", "STRP", "NAME"}, 7, {0xFF}, {7}},
        {{"MIX ", "SCN ", "STRP", "NAME"}, 1, {0x01}, {0x20}},
        {{"MIX ", "SCN ", "STRP", "LINK"}, 0, {0xFF}, {1}},
        {{"MIX ", "SCN ", "STRP", "COM "}, 0, {0x7F, 0xFF}, {0, 0xf0}},
        {{"MIX ", "SCN ", "STRP", "MAIN"}, 2, {0x7F, 0xFF}, {0, 0x64}},
        {{"MIX ", "SCN ", "STRP", "FLT "}, 0, {0xFF}, {1}},
        {{"MIX ", "SCN ", "STRP", "EQ  ", "COM "}, 0, {0xFF}, {1}},
        {{"MIX ", "SCN ", "STRP", "EQ  ", "BAND"}, 6, {0xFF, 0xFF}, {0, 0x24}},
        {{"MIX ", "SCN ", "STRP", "GATE", "GATE"}, 0, {0x7F, 0xFF}, {0, 0}},
        {{"MIX ", "SCN ", "STRP", "GATE", "DUCK"}, 0, {0x7F, 0xFF}, {0, 0}},
        {{"MIX ", "SCN ", "STRP", "COMP", "COMP"}, 0, {0x7F, 0xFF}, {0, 0}},
        {{"MIX ", "SCN ", "STRP", "AUXS", "SEND"}, 2, {0x7F, 0xFF}, {0, 0x64}},
        {{"MIX ", "SCN ", "STRP", "MST "}, 2, {0xFF}, {0x7f}},
        {{"MIX ", "SCN ", "STRP", "LMT ", "COMP"}, 0, {0x7F, 0xFF}, {0, 0}},
        {{"MIX ", "SCN ", "STRP", "DLY "}, 2, {0xFF, 0xFF}, {0, 0}},
        {{"MIX ", "SCN ", "STRP", "GRP ", "FDR "}, 2, {0x7F, 0xFF}, {0, 0x64}},
        {{"MIX ", "SCN ", "TB  ", "COM "}, 0, {0x7F, 0xFF}, {1, 0}},
        {{"MIX ", "SCN ", "OSC ", "COM "}, 0, {0x7F, 0xFF}, {1, 0}},
        {{"MIX ", "SCN ", "MGRP", "GRP ", "COM "}, 0, {0xFF}, {1}},
        {{"MIX ", "SCN ", "DCA ", "GRP ", "COM "}, 0, {0x7F, 0xFF}, {1, 1}},
        {{"MIX ", "SCN ", "FX  ", "UNIT", "COM "}, 0, {0xFF}, {1}},
        {{"MIX ", "SCN ", "GEQ ", "UNIT", "COM "}, 0, {0xFF}, {1}},
        {{"MIX ", "SCN ", "XINS", "UNIT"}, 0, {0xFF}, {1}},
        {{"MIX ", "SCN ", "TMP "}, 0, {0xFF, 0xFF}, {0, 0x32}},
        {{"MIX ", "MON ", "COM "}, 0, {0x7F, 0xFF}, {0, 0x64}},
        {{"MIX ", "MON ", "DIM "}, 2, {0x7F, 0xFF}, {0, 0}},
        {{"MIX ", "METR"}, 2, {0xFF}, {2}},
        {{"SYS ", "CONF"}, 0, {0xFF}, {0}},
        // a scene memory
        {{"SCN ", "DATA", "STRP", "COM "}, 0, {0x7F, 0xFF}, {0, 0xf0}},
        {{"SCN ", "DATA", "STRP", "MST "}, 2, {0xFF}, {0x7f}},
        {{"SCN ", "DATA", "TMP "}, 0, {0xFF, 0xFF}, {0, 0x32}},
        {{"SCN ", "DATA", "RCL ", "PIBO"}, 1, {0x7F}, {0}},
        // a library entry of every kind
        {{"LIB ", "GATE", "GATE", "GATE"}, 0, {0x7F, 0xFF}, {0, 0}},
        {{"LIB ", "COMP", "COMP", "COMP"}, 0, {0x7F, 0xFF}, {0, 0}},
        {{"LIB ", "LMT ", "LMT ", "COMP"}, 0, {0x7F, 0xFF}, {0, 0}},
        {{"LIB ", "EQ  ", "BAND"}, 6, {0xFF, 0xFF}, {0, 0x24}},
        {{"LIB ", "8BEQ", "BAND"}, 6, {0xFF, 0xFF}, {0, 0x24}},
        {{"LIB ", "CH  ", "STRP", "COM "}, 0, {0x7F, 0xFF}, {0, 0xf0}},
        {{"LIB ", "OCH ", "STRP", "MST "}, 2, {0xFF}, {0x7f}},
        {{"LIB ", "FX  ", "UNIT", "COM "}, 0, {0xFF}, {1}},
        {{"LIB ", "IPB ", "CH  "}, 2, {0xFF, 0xFF}, {0xff, 0}},
        {{"LIB ", "OPB ", "CNSL"}, 2, {0xFF, 0xFF}, {0xff, 0}},
        // the snake units
        {{"Vesk", "PORT"}, 0, {0xFF}, {0}},
    };
    Bytes bad = file;
    for (const auto& c : cases) {
        const size_t body = BodyAlong(bad, c.tags);
        ASSERT_NE(body, std::string::npos) << c.tags.back();
        std::copy(c.bad.begin(), c.bad.end(), bad.begin() + static_cast<std::ptrdiff_t>(body + c.at));
    }
    New();
    std::vector<int> failures;
    ASSERT_EQ(Load(bad, &failures), 0);
    EXPECT_EQ(failures, std::vector<int>{kProjSectUser});
    ApplySnakeLists();
    const Bytes again = Save();
    for (const auto& c : cases) {
        const size_t body = BodyAlong(again, c.tags);
        Bytes now;
        if (body != std::string::npos) now.assign(again.begin() + static_cast<std::ptrdiff_t>(body + c.at),
                                                   again.begin() + static_cast<std::ptrdiff_t>(body + c.at + c.bad.size()));
        std::string shown;
        for (uint8_t b : now) shown += std::to_string(b) + ",";
        EXPECT_EQ(now, c.repaired) << c.tags[0] << "/" << c.tags[1] << ".../" << c.tags.back() << " +" << c.at << " now {" << shown << "}";
    }
}

// A full project, every library and every scene memory stored: read and
// written again, the very same bytes.
TEST_F(ProjectFileTest, AFullProjectSavesTheBytesItWasLoadedFrom)
{
    FillEverything(41);
    for (int kind : kLibKinds) {
        CLibManager& lib = Manager(kind);
        Bytes first(static_cast<size_t>(lib.GetLibData()->GetDataSize()));
        ASSERT_EQ(lib.ReadEntry(0, first.data()), kLibDone) << kind;
        const uint8_t status[16] = {0x05, 2, 0x00, 0x30};
        for (int n = 0; n < lib.GetEntryCount(); ++n)
            if (!lib.IsEntryPresent(n))
                PutEntry(kind, n, first, ("Full " + std::to_string(n)).c_str(), n % 7 == 0,
                         kind == kLibKindScene ? status : nullptr);
    }
    const Bytes file = Save();
    New();
    std::vector<std::string> damaged;
    ASSERT_EQ(Load(file, nullptr, &damaged), 0);
    EXPECT_TRUE(damaged.empty()) << damaged.front();
    ApplySnakeLists();
    const Bytes again = Save();
    ASSERT_EQ(again.size(), file.size());
    EXPECT_TRUE(again == file) << "first difference at byte "
                               << std::distance(file.begin(), std::mismatch(file.begin(), file.end(), again.begin()).first);
}

// ---- bad files ----------------------------------------------------------------------------------

TEST_F(ProjectFileTest, ACutOrDamagedFileChangesNothing)
{
    FillEverything(9);
    const Bytes file = Save();
    New();
    FillEverything(10);  // the state a bad file must leave alone
    const MemoryImage before = Image();

    for (size_t length = 0; length < file.size(); length += 64)
        EXPECT_NE(Load(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length))), 0) << length;
    EXPECT_TRUE(Image() == before) << "after the cut files: " << Differences(before, Image());

    // A size word raised past its parent's end, at every level.
    auto raise = [](Bytes bytes, size_t chunk) {
        bytes[chunk + 4] = 0x00, bytes[chunk + 5] = 0x7F;
        return bytes;
    };
    std::vector<size_t> chunks;
    size_t at = 14;
    for (const Bytes& s : Sections(file)) {
        chunks.push_back(at);
        // (A damaged library pack costs its own library only:
        // ADamagedLibraryPackCostsThatLibraryAlone.)
        if (TagOf(s) == "SCN ") {
            size_t inner = at + 10;
            for (const Bytes& pack : Children(s)) {
                chunks.push_back(inner);
                if (TagOf(pack) != "GFLT" && !Entries(pack).empty()) chunks.push_back(inner + 14);
                inner += pack.size();
            }
        }
        at += s.size();
    }
    for (size_t chunk : chunks) EXPECT_NE(Load(raise(file, chunk)), 0) << chunk;
    EXPECT_TRUE(Image() == before) << "after the raised sizes: " << Differences(before, Image());
}

TEST_F(ProjectFileTest, AFileWithFlippedBytesLoadsOrChangesNothing)
{
    FillEverything(11);
    const Bytes file = Save();
    for (size_t i = 3; i < file.size(); i += file.size() / 61) {
        Bytes bad = file;
        bad[i] ^= 0xFF;
        const MemoryImage before = Image();
        if (Load(bad) != 0) {
            EXPECT_TRUE(Image() == before) << i << ": " << Differences(before, Image());
        }
    }
}

// ---- the fuzz target's seeds --------------------------------------------------------------------

const std::filesystem::path kFuzzCorpus =
    std::filesystem::path(YUBO_GOLDEN_DIR) / ".." / "fuzz" / "corpus" / "project_file";

// The snake units in the older layout: the count, then the port records
// under their own tag.
Bytes OlderSnakeSection()
{
    Bytes units[2] = {Bytes(GetVeskInfo(0).GetBytes(), GetVeskInfo(0).GetBytes() + 40),
                      Bytes(GetVeskInfo(1).GetBytes(), GetVeskInfo(1).GetBytes() + 40)};
    CDLPJConvVeskPortPrm port0(nullptr, units[0].data()), port1(nullptr, units[1].data());
    return Rec("Vesk", Cat({Be16(2), dlpjtest::Saved(port0), dlpjtest::Saved(port1)}));
}

TEST_F(ProjectFileTest, FuzzSeedsAreWhatSaveWritesAndAllLoad)
{
    const Bytes empty = Save();
    uint8_t account[kUserRecordSize];
    std::memcpy(account, GetCurrentUserPrm(), sizeof account);
    std::vector<Bytes> sections = Sections(empty);
    sections.insert(sections.end() - 2, UserSection(account));
    const Bytes user = FileOf(sections);
    FillEverything(21);
    const Bytes full = Save();
    const Bytes ports[2] = {Bytes(GetVeskInfo(0).GetBytes(), GetVeskInfo(0).GetBytes() + 40),
                            Bytes(GetVeskInfo(1).GetBytes(), GetVeskInfo(1).GetBytes() + 40)};
    sections = Without(full, "Vesk");
    sections.push_back(OlderSnakeSection());
    const Bytes older = FileOf(sections);
    // Damage the reader reads past: the tag of a stored scene's effect unit
    // and of an effect entry's pattern, a channel entry's send whose size
    // runs past its list, the tag of the gate library's list.
    Bytes damaged =
        EditFile(full, "SCN ", {Tag("DATA"), PackEntry(1), EntryChild("SCN "), Tag("FX  "), Element(1)}, TagDamaged);
    damaged = EditFile(damaged, "LIB ", {Tag("FX  "), PackEntry(1), EntryChild("PAT ")}, TagDamaged);
    damaged = EditFile(damaged, "LIB ", {Tag("CH  "), PackEntry(1), EntryChild("STRP"), Tag("AUXS"), Element(2)},
                       SizeChanged(64));
    damaged = EditFile(damaged, "LIB ", {Tag("GATE")}, TagDamaged);

    const bool update = std::getenv("YUBO_UPDATE_GOLDEN") != nullptr;
    const struct {
        const char* name;
        const Bytes& seed;
    } seeds[] = {{"empty", empty}, {"full", full}, {"user", user}, {"older_snake", older}, {"damaged", damaged}};
    for (const auto& s : seeds) {
        const std::filesystem::path path = kFuzzCorpus / s.name;
        if (update) {
            std::filesystem::create_directories(kFuzzCorpus);
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(s.seed.data()), static_cast<std::streamsize>(s.seed.size()));
        }
        std::ifstream in(path, std::ios::binary);
        const Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(stored, s.seed) << path << " (YUBO_UPDATE_GOLDEN=1 writes it again)";
    }

    // The damaged file loads and names what it could not load.
    std::vector<std::string> told;
    ASSERT_EQ(Load(damaged, nullptr, &told), 0);
    EXPECT_EQ(told, (std::vector<std::string>{"SCENE #005", "CHANNEL LIBRARY", "FX LIBRARY"}));

    // The older snake layout gives both ports their lists.
    GetVeskInfo(0).ResetPort(-1);
    GetVeskInfo(1).ResetPort(-1);
    std::vector<int> failures;
    ASSERT_EQ(Load(older, &failures), 0);
    EXPECT_EQ(failures, std::vector<int>{kProjSectUser});
    ApplySnakeLists();
    for (int port = 0; port < 2; ++port)
        EXPECT_EQ(Bytes(GetVeskInfo(port).GetBytes(), GetVeskInfo(port).GetBytes() + 40), ports[port]) << port;
}

}  // namespace
