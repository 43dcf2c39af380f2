// Fixture of the scene-store tests: notifiers and both scene stores over a
// zeroed image and system part, with recording fakes of the console link's
// transmitter, the scene manager's write listener, the checker chain and the
// solo manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "host/core/Hook.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/rules/PrmSoloManager.h"
#include "console/params/store/PrmTransmitter.h"
#include "console/params/store/SceneRW.h"
#include "support/ScopedGlobal.h"

namespace scenetest {

// Runs both scene stores against fakes that log each request in one Recorder, so a test can check
// what a step caused. The fakes have no link to the fixture; they reach its Recorder through the
// global gRec, which SetUp points at the fixture's own member. Hooks go in first, then the
// notifiers, then the stores over a new image and system part, and TearDown undoes this in reverse
// order. A Call is one entry of the checkers' log, and its equality lets a test compare whole
// logs.
struct Call {
    int what;  // see the kinds below
    int position;
    PrmId id;
    int value;
    bool operator==(const Call&) const = default;
};
// The last two kinds concern a whole record, so their calls carry id 0 and value 0.
enum : int { kCheck = 1, kAfterWrite = 2, kCheckScene = 3, kCheckSystemPart = 4 };

struct Recorder {
    std::vector<std::pair<PrmId, int>> sent;
    // The second number is the origin flag of the write, whereas in sent it is the value.
    std::vector<std::pair<PrmId, int>> written;  // scene manager
    std::vector<Call> checks;
    std::vector<int> announcedScenes;
    std::vector<std::pair<int, int>> fxUnits, geqUnits;
    int soloReloads = 0;
    int refuseAt = -1;      // checker position that refuses every value
    int failCountAt = -1;   // checker position whose fail count is 1
};
// The fakes use it without a null check, so it must be set for as long as a store can call them.
inline Recorder* gRec = nullptr;

class RecordingChecker : public CScenePrmChecker {
public:
    RecordingChecker(CSceneRW* store, int position) : CScenePrmChecker(store), mPosition(position) {}
    // Logs before answering, so a refused value is recorded too. With refuseAt at 2, the checker
    // at position 2 refuses and those at other positions accept.
    bool Check(PrmId id, int value) override
    {
        gRec->checks.push_back({kCheck, mPosition, id, value});
        return gRec->refuseAt != mPosition;
    }
    void AfterWrite(PrmId id, int value) override { gRec->checks.push_back({kAfterWrite, mPosition, id, value}); }
    bool CheckScene(SceneImage*) override
    {
        gRec->checks.push_back({kCheckScene, mPosition, 0, 0});
        return true;
    }
    bool CheckSystemPart(SystemPart*) override
    {
        gRec->checks.push_back({kCheckSystemPart, mPosition, 0, 0});
        return true;
    }
    int GetFailCount() override { return gRec->failCountAt == mPosition ? 1 : 0; }

private:
    int mPosition;
};

class RecordingSolo : public CPrmSoloManager {
public:
    using CPrmSoloManager::CPrmSoloManager;
    // Does not call the base class, so a scene load only raises the count here.
    void OnSceneLoaded() override { ++gRec->soloReloads; }
};

class RecordingSceneManager : public CScenePrmWriteListener {
public:
    void OnParamWritten(PrmId id, int originFlag) override { gRec->written.push_back({id, originFlag}); }
};

class RecordingTransmitter : public CPrmTransmitter {
public:
    void SendParam(PrmId id, int32_t value) override { gRec->sent.push_back({id, value}); }
    void AnnounceCurrentScene(int origin) override { gRec->announcedScenes.push_back(origin); }
    void AnnounceFxUnit(int unit, int origin) override { gRec->fxUnits.push_back({unit, origin}); }
    void AnnounceGeqUnit(int unit, int origin) override { gRec->geqUnits.push_back({unit, origin}); }
};

// A listener that counts its updates and changes.
class CountingListener : public CPrmListener {
public:
    using CPrmListener::CPrmListener;
    // Counted before the base class runs; its result is passed on, so counting does not change the
    // outcome.
    bool Update() override
    {
        ++updates;
        return CPrmListener::Update();
    }
    void OnChange() override
    {
        ++changes;
        CPrmListener::OnChange();
    }
    int updates = 0;
    int changes = 0;
};

// Takes prm before sub, while Make takes sub before prm: ChId(3, 57, 1) becomes Make(kPrmBlockCh,
// 3, 1, 57).
constexpr PrmId ChId(int ch, int prm, int sub = 0) { return ScenePrmId::Make(kPrmBlockCh, ch, sub, prm); }

class SceneStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        recorder.emplace(gRec, &rec);
        hooks.Install(gPrmTransmitter, &transmitter);
        hooks.Install(gScenePrmWriteListener, &sceneManager);
        hooks.Install(gSceneCheckerFactory,
                      [](CSceneRW* s, int pos) -> CScenePrmChecker* { return new RecordingChecker(s, pos); });
        hooks.Install(gPrmSoloManagerFactory, [](CDspSceneRW* s) -> CPrmSoloManager* { return new RecordingSolo(s); });
        CreatePrmNotifiers();
        image = std::make_unique<SceneImage>();
        record = std::make_unique<SystemPart>();
        // The stores get bare pointers; the fixture keeps ownership, so both objects must stay
        // until DestroySceneStores.
        CreateSceneStores(image.get(), record.get());
    }
    void TearDown() override
    {
        DestroySceneStores();
        DestroyPrmNotifiers();
        hooks.Release();
        GetScenePrmCheckNotifier().Clear();
        // Last, so that gRec is still valid if a fake is called while the stores go down.
        recorder.reset();
    }
    // One 10 ms tick of the console software's periodic service.
    static void Tick() { GetHMIPeriodicalService()->TickAll(); }
    void ClearRecords()
    {
        // A fresh Recorder has both settings at -1, so they are carried over and a fault set by
        // the test survives the clearing.
        const int refuse = rec.refuseAt, fail = rec.failCountAt;
        rec = Recorder{};
        rec.refuseAt = refuse;
        rec.failCountAt = fail;
    }
    int CountChecks(int what) const
    {
        int n = 0;
        for (const Call& c : rec.checks) n += c.what == what;
        return n;
    }

    Recorder rec;
    RecordingSceneManager sceneManager;
    RecordingTransmitter transmitter;
    // Declared after the fakes it points at, so it is destroyed before them.
    HookList hooks;  // the fakes above, from SetUp to TearDown
    std::optional<test::ScopedGlobal<Recorder*>> recorder;  // rec for the checkers, likewise
    std::unique_ptr<SceneImage> image;
    std::unique_ptr<SystemPart> record;
};

}  // namespace scenetest
