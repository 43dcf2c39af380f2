// Fixture of the project-record tests: the emulated flash, the notifiers,
// the project record and every store over it, as the start-up builds them,
// recording what the stores send to the console.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"
#include "support/ParamMemory.h"
#include "support/SentParams.h"

namespace projtest {

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::CreateParamMemory();
    }
    void TearDown() override
    {
        test::DestroyParamMemory();
    }

    static ProjDataBlock* Block() { return gProjPrm->GetCurrentBlock(); }
    static uint8_t* Scene(int block, int index) { return GetSceneRecord(Block()->GetSceneImage(), block, index); }
    static std::string Name(const uint8_t* p, int n) { return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)); }
    static int ChValue(int ch, int prm, int e = 0)
    {
        return ReadPrmValue(GetChPrmDesc(prm, e), LocateChPrm(Scene(kPrmBlockCh, ch), prm, e));
    }

    test::SentParams transmitter;  // installed for the fixture's life
    std::vector<std::pair<PrmId, int>>& sent = transmitter.sent;
};

constexpr PrmId SysId(int prm, int copy = 0, int e = 0) { return ScenePrmId::Make(kPrmBlockSystem, copy, e, prm); }
constexpr PrmId UserId(int group, int e = 0) { return ScenePrmId::Make(kPrmBlockUser, 0, e, group); }
constexpr PrmId NetId(int type, int netInterface, int e = 0) { return ScenePrmId::Make(kPrmBlockNet, netInterface, e, type); }

}  // namespace projtest
