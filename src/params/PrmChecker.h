// Consistency checkers: the rule objects that a checked write asks before a
// value is stored and tells afterwards.  The scene stores own a chain of 18
// scene checkers, built through a factory so that the rules can be supplied
// separately.
#pragma once

#include <cstdint>

#include "params/PrmId.h"

struct SceneImage;
struct SystemPart;
class CSceneRW;

class CPrmChecker {
public:
    virtual ~CPrmChecker() = default;
    // false refuses the value.
    virtual bool Check(PrmId id, int value) { (void)id, (void)value; return true; }
    virtual void AfterWrite(PrmId id, int value) { (void)id, (void)value; }
    virtual int GetFreeCount() { return 0; }
    virtual int GetFailCount() { return 0; }
};

class CScenePrmChecker : public CPrmChecker {
public:
    explicit CScenePrmChecker(CSceneRW* store) : mStore(store) {}

    // A whole image about to be loaded; a checker may repair it.
    virtual bool CheckScene(SceneImage* image) { (void)image; return true; }
    virtual bool CheckSystemPart(SystemPart* record) { (void)record; return true; }
    virtual int GetFailKind() { return 0; }

    CSceneRW* GetStore() const { return mStore; }

protected:
    CSceneRW* mStore;
};

// Positions in the scene chain (0-based) that the stores treat specially.
constexpr int kSceneCheckerCount = 18;
constexpr int kSceneCheckerLink = 1;     // a refusal ends the pre-write walk
constexpr int kSceneCheckerGateSw = 2;   // gate switches that could not be turned on
constexpr int kSceneCheckerCompSw = 3;   // compressor switches alike

// Makes checker `position` (0..17) of a store's chain.  Until the rules are
// installed every position is a CScenePrmChecker that accepts everything.
using SceneCheckerFactory = CScenePrmChecker* (*)(CSceneRW* store, int position);
extern SceneCheckerFactory gSceneCheckerFactory;
CScenePrmChecker* MakeDefaultSceneChecker(CSceneRW* store, int position);

// Reports gate and compressor switches that could not be turned on.
// stand-in: the periodic limit message is not built yet; only the pending
// flags are kept.
class CScenePrmCheckNotifier {
public:
    // flags = state << 4 | kind (replaces the previous flags).
    void SetPending(int kind, int state) { mFlags = static_cast<uint16_t>(state << 4 | kind); }
    uint16_t GetFlags() const { return mFlags; }
    void Clear() { mFlags = 0; }

private:
    uint16_t mFlags = 0;
};
CScenePrmCheckNotifier& GetScenePrmCheckNotifier();
