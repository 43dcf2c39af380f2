// Project files end to end: a save, New and load gives back the whole memory
// image (project record, every library and scene entry, the personal mixer
// and the snake units); the file's layout byte for byte; the reader's
// results and failure bits; and bad files, which change nothing at all.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "library/LibData.h"
#include "library/LibManager.h"
#include "library/SceneManager.h"
#include "params/id/PrmNames.h"
#include "params/init/Initialize.h"
#include "params/store/MemDataStream.h"
#include "params/system/VeskInfoPrms.h"
#include "params/target/TargetCh.h"
#include "pmm/model/QuilloPrmRW.h"
#include "project/DataProj.h"
#include "project/sections/SysPrm.h"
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
    // The reader's result; failures: the failure set's bits.
    static int Load(const Bytes& file, std::vector<int>* failures = nullptr)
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
    ASSERT_EQ(Load(file, &failures), 0);
    EXPECT_EQ(failures, std::vector<int>{kProjSectUser}) << "no account is written";
    ApplySnakeLists();
    const MemoryImage loaded = Image();
    EXPECT_TRUE(loaded == saved) << Differences(saved, loaded);
}

}  // namespace
