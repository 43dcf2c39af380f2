// Consistency checkers: the rule objects that a checked write asks before a
// value is stored and tells afterwards.  The scene stores own a chain of 18
// scene checkers, built through a factory so that the rules can be supplied
// separately.
#pragma once

#include <cstdint>

#include "host/core/Hook.h"
#include "console/runtime/Periodical.h"
#include "console/params/id/PrmId.h"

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
extern Hook<SceneCheckerFactory> gSceneCheckerFactory;
CScenePrmChecker* MakeDefaultSceneChecker(CSceneRW* store, int position);

// Reports gate and compressor switches that could not be turned on: the
// checkers leave pending flags, and the next periodic call (every 200 ms)
// opens one caution box for them, replacing a box it opened before.
// How the rules show a caution on the LCD: the message boxes install their
// view at start-up; while none is installed a caution is not shown.
class CPrmCautionView {
public:
    virtual ~CPrmCautionView() = default;
    // Closes the window winId when it is open, then opens a caution box with
    // the two lines (the second may be null) and an OK key under that id.
    virtual void ShowCaution(int winId, const char* line1, const char* line2) = 0;
};
extern Hook<CPrmCautionView*> gPrmCautionView;

class CScenePrmCheckNotifier : public CHMIPeriodical {
public:
    static constexpr int kPeriodMs = 200;

    // reg false: kept out of the periodic service's list (never ticks).
    explicit CScenePrmCheckNotifier(bool reg = true);

    // flags = state << 4 | kind (replaces the previous flags).  Kind: bit 0
    // GATE, bit 1 COMP; state: 1 turned off by a link, 3 turned off at some
    // channels by a scene load, others refused.
    void SetPending(int kind, int state) { mFlags = static_cast<uint16_t>(state << 4 | kind); }
    uint16_t GetFlags() const { return mFlags; }
    void Clear() { mFlags = 0; }

    // Shows the message for the pending flags, then clears them.
    void OnPeriodical() override;

    // Window id of the caution box.
    static int GetWinId();

private:
    uint16_t mFlags = 0;
};

// The global notifier.  Create answers the existing one (it joins the HMI
// periodic service, so it comes after that service, and is made anew when
// that service was replaced); Destroy comes before the periodic service goes.
// Get answers the notifier, or before Create one that keeps the flags
// without ever showing them.
CScenePrmCheckNotifier* CreateScenePrmCheckNotifier();
void DestroyScenePrmCheckNotifier();
CScenePrmCheckNotifier& GetScenePrmCheckNotifier();
