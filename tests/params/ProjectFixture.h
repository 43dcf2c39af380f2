// Fixture of the project-record tests: the emulated flash, the notifiers,
// the project record and every store over it, as the start-up builds them,
// with a recording sink for console transmissions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "link/online/SendConsoleParam_standin.h"
#include "params/FlashMemory.h"
#include "params/NetPrmRW.h"
#include "params/PrmListenerKinds.h"
#include "params/PrmStorage.h"
#include "params/ProjPrm.h"
#include "params/SceneRW.h"
#include "params/SysPrmRW.h"
#include "params/UserPrm.h"

namespace projtest {

// The sink's lambda captures nothing and reaches the running test's list through this pointer,
// which is null between tests.
inline std::vector<std::pair<PrmId, int>>* gSent = nullptr;

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSent = &sent;
        // Set before the stores are built, so whatever the set-up itself sends is recorded too and
        // `sent` may not be empty when a test begins.
        gConsoleParamSink = [](PrmId id, int32_t v) { gSent->push_back({id, v}); };
        CreateEmuFlashMemory();
        CreatePrmNotifiers();
        CreateProjectRecord();
        ProjDataBlock* block = gProjPrm->GetCurrentBlock();
        // The scene stores get pointers into the project record's current block, so the record has
        // to exist first.
        CreateSceneStores(block->GetSceneImage(), block->GetSystemPart());
        CreateSysPrmStores();
        CreateUsrPrmStores();
        CreateNetPrmStore();
        gProjPrm->Install(nullptr, false);
        InitProjDataBlock(gProjPrm->GetCurrentBlock(), kPrmOpReset);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the scene stores go before the record whose block they were given.
        DestroyNetPrmStore();
        DestroyUsrPrmStores();
        DestroySysPrmStores();
        DestroySceneStores();
        DestroyProjectRecord();
        DestroyPrmNotifiers();
        DestroyEmuFlashMemory();
        // The sink goes before the list pointer, which it uses unchecked.
        gConsoleParamSink = nullptr;
        gSent = nullptr;
    }

    static ProjDataBlock* Block() { return gProjPrm->GetCurrentBlock(); }
    static uint8_t* Scene(int block, int index) { return GetSceneRecord(Block()->GetSceneImage(), block, index); }
    // Takes exactly n bytes, zeros and padding included, so an expected name must have the field's
    // full length.
    static std::string Name(const uint8_t* p, int n) { return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)); }
    // Reads channel `ch` straight from the current block's scene image, not through a store.
    static int ChValue(int ch, int prm, int e = 0)
    {
        return ReadPrmValue(GetChPrmDesc(prm, e), LocateChPrm(Scene(kPrmBlockCh, ch), prm, e));
    }

    std::vector<std::pair<PrmId, int>> sent;
};

// Make takes the copy and element before the parameter: SysId(5, 1) is Make(kPrmBlockSystem, 1, 0,
// 5).
constexpr PrmId SysId(int prm, int copy = 0, int e = 0) { return ScenePrmId::Make(kPrmBlockSystem, copy, e, prm); }
constexpr PrmId UserId(int group, int e = 0) { return ScenePrmId::Make(kPrmBlockUser, 0, e, group); }
// The network interface takes the place of the copy.
constexpr PrmId NetId(int type, int netInterface, int e = 0) { return ScenePrmId::Make(kPrmBlockNet, netInterface, e, type); }

}  // namespace projtest
