// Fixture of the consistency-rule, solo and system-listener tests: the real
// checker chain and solo managers in both scene stores over a scene image,
// a system store fake whose values the rules read, and a recording console.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "host/core/Hook.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/SceneRW.h"
#include "console/params/rules/SoloManager.h"
#include "console/params/system/OnlineState.h"
#include "support/ScopedGlobal.h"
#include "support/SentParams.h"

namespace ruletest {

// System parameters held in a map; a change marks the system notifier.
class FakeSysStore : public CPrmRW {
public:
    bool Resolve(PrmId id, SPrmHandle* h) override
    {
        if (ScenePrmId::Block(id) != kPrmBlockSystem)
            return false;
        const SPrmDesc* d = GetSysPrmDesc(ScenePrmId::Prm(id));
        if (!d)
            return false;
        h->mId = id;
        h->mDesc = d;
        auto it = values.find(id);
        if (it == values.end())
            it = values.emplace(id, d->mDefault).first;
        h->mData = &it->second;
        return true;
    }
    int ReadValue(const SPrmHandle* h) override { return *static_cast<int*>(h->mData); }
    int ReadDefault(const SPrmHandle* h) override { return h->mDesc->mDefault; }
    void WriteValue(const SPrmHandle* h, int v) override { *static_cast<int*>(h->mData) = v; }
    void ReadRange(const SPrmHandle* h, int* min, int* max) override
    {
        *min = h->mDesc->mMin;
        *max = h->mDesc->mMax;
    }
    void OnWritten(const SPrmHandle* h, int) override
    {
        if (gPrmNotifierSys)
            gPrmNotifierSys->NotifyChanged(h->mId);
    }

    std::map<PrmId, int> values;
};

constexpr PrmId Sys(int p) { return 0x17000000 | p; }
constexpr PrmId Ch(int i, int prm, int sub = 0) { return ScenePrm(kPrmBlockCh, i, prm, sub); }
constexpr PrmId Aux(int i, int prm, int sub = 0) { return ScenePrm(kPrmBlockAux, i, prm, sub); }
constexpr PrmId Main(int i, int prm, int sub = 0) { return ScenePrm(kPrmBlockMain, i, prm, sub); }
constexpr PrmId MainC(int prm, int sub = 0) { return ScenePrm(kPrmBlockMainC, 0, prm, sub); }
constexpr PrmId Mtx(int i, int prm, int sub = 0) { return ScenePrm(kPrmBlockMtx, i, prm, sub); }
constexpr PrmId Mon(int prm) { return ScenePrm(kPrmBlockMon, 0, prm); }
constexpr PrmId Fx(int u, int prm, int sub = 0) { return ScenePrm(kPrmBlockFx, u, prm, sub); }
constexpr PrmId Geq(int u, int prm, int sub = 0) { return ScenePrm(kPrmBlockGeq, u, prm, sub); }
constexpr PrmId ExtIns(int n, int prm) { return ScenePrm(kPrmBlockExtIns, n, prm); }
constexpr PrmId InPb(int c) { return ScenePrm(kPrmBlockInPb, c, 0); }
constexpr PrmId OutPb(int p) { return ScenePrm(kPrmBlockOutPb, p, 0); }
constexpr PrmId Dca(int g, int prm, int sub = 0) { return ScenePrm(kPrmBlockDcaGrp, g, prm, sub); }
constexpr PrmId MuteGrp(int g, int prm, int sub = 0) { return ScenePrm(kPrmBlockMuteGrp, g, prm, sub); }

class RuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rules.Install(gSceneCheckerFactory, &MakeSceneRuleChecker);
        CreateScenePrmCheckNotifier();
        rules.Install(gPrmSoloManagerFactory, nullptr);  // the stores keep their own solo managers
        ClearRememberedSolos();
        CreatePrmNotifiers();
        localSys.emplace(gLocalSysPrmRW, &sys);
        image = std::make_unique<SceneImage>();
        record = std::make_unique<SystemPart>();
        CreateSceneStores(image.get(), record.get());
        ResetScene();
        SetSys(74, 0);  // MAIN C off unless a case turns it on
        sent.clear();
    }
    void TearDown() override
    {
        DestroySceneStores();
        localSys.reset();
        DestroyPrmNotifiers();
        ClearRememberedSolos();
        onlineHook.reset();
        rules.Release();
        GetScenePrmCheckNotifier().Clear();
    }

    // Every parameter of the blocks the rules touch at its default, written
    // straight into the image.
    void ResetScene()
    {
        // The talkback copy in the system part starts empty.
        std::fill(record->mBytes + kSystemPartInBrdOffset, record->mBytes + kSystemPartSize, uint8_t{0});
        struct SBlock {
            int block, count, prms;
        };
        const SBlock blocks[] = {
            {kPrmBlockInBrd, 104, 19}, {kPrmBlockInPb, 32, 1}, {kPrmBlockCh, 32, 102}, {kPrmBlockTb, 1, 11},
            {kPrmBlockAux, 8, 102}, {kPrmBlockMain, 2, 102}, {kPrmBlockMon, 1, 16}, {kPrmBlockMuteGrp, 4, 9},
            {kPrmBlockDcaGrp, 8, 11}, {kPrmBlockOutPb, 100, 1}, {kPrmBlockFx, 4, 9}, {kPrmBlockGeq, 4, 9},
            {kPrmBlockExtIns, 4, 6}, {kPrmBlockMemRec, 1, 2}, {kPrmBlockMtx, 4, 102}, {kPrmBlockTempo, 1, 2},
            {kPrmBlockMainC, 1, 102},
        };
        for (const SBlock& b : blocks)
            for (int i = 0; i < b.count; ++i)
                for (int p = 0; p < b.prms; ++p)
                    for (int s = 0; s < 128; ++s) {
                        const PrmId id = ScenePrm(b.block, i, p, s);
                        SPrmHandle h;
                        if (!gCurSceneRW->Resolve(id, &h))
                            break;
                        gCurSceneRW->WriteValue(&h, gCurSceneRW->ReadDefault(&h));
                    }
    }
    // Writes a value straight into the image: no checks, no notice.
    void Poke(PrmId id, int value)
    {
        SPrmHandle h;
        ASSERT_TRUE(gCurSceneRW->Resolve(id, &h)) << std::hex << id;
        gCurSceneRW->WriteValue(&h, value);
    }
    static int Get(PrmId id) { return gCurSceneRW->Get(id); }
    static bool Edit(PrmId id, int value) { return gCurSceneRW->SetChecked(id, value, kPrmWriteEdit); }
    void SetSys(int p, int value) { sys.values[Sys(p)] = value; }
    static void Tick() { GetHMIPeriodicalService()->TickAll(); }
    // The console link reports a synchronised console.
    void GoOnline() { onlineHook.emplace(gOnlineStateSource, &online); }

    FakeSysStore sys;
    std::optional<test::ScopedGlobal<CPrmRW*>> localSys;  // the system store from SetUp to TearDown
    test::SentParams transmitter;  // installed for the fixture's life
    std::vector<std::pair<PrmId, int>>& sent = transmitter.sent;
    std::unique_ptr<SceneImage> image;
    std::unique_ptr<SystemPart> record;
    struct : COnlineStateSource {
        OnlineState GetState() const override { return OnlineState::Online; }
    } online;
    HookList rules;  // the rule factories from SetUp to TearDown
    std::optional<HookInstaller<COnlineStateSource*>> onlineHook;  // online from GoOnline
};

// One expected value after a case.
struct SExpect {
    PrmId id;
    int value;
};

}  // namespace ruletest
