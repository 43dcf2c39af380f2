// Recording stand-ins for the library managers and the scene manager: each
// library holds a few entries, some protected, and notes every clearing.
// FakeLibraries installs one library per user-library kind and a scene
// manager with its scene library for its lifetime.
//
//     test::FakeLibraries libs;
//     libs.Protect(kLibKindCh, 3);          // a locked channel-library entry
//     ... initialise ...
//     EXPECT_EQ(libs.Library(kLibKindCh).clears, std::vector<bool>{false});
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "support/ScopedGlobal.h"

namespace test {

class FakeLibrary : public CLibManager {
public:
    static constexpr int kEntries = 8;

    int GetEntryCount() const override { return kEntries; }
    bool IsEntryPresent(int n) const override { return present[n]; }
    bool IsEntryProtected(int n) const override { return locked[n]; }
    uint32_t GetRawEntrySize(int) const override { return 0; }
    int ReadRawEntry(int, uint8_t*, uint32_t) const override { return 0; }
    // Empties every entry (the protected ones too when asked) and notes how.
    int ClearAllEntries(bool includeProtected) override
    {
        clears.push_back(includeProtected);
        for (int n = 0; n < kEntries; ++n)
            if (includeProtected || !locked[n]) present[n] = locked[n] = false;
        return kLibDone;
    }

    bool present[kEntries] = {true, true, true, false, false, false, false, false};
    bool locked[kEntries] = {};
    std::vector<bool> clears;  // the includeProtected of each ClearAllEntries
};

class FakeSceneManager : public CSceneManager {
public:
    CLibManager* GetLibrary() override { return &scenes; }
    void OnParamWritten(PrmId id, int originFlag) override { written.push_back({id, originFlag}); }
    FakeLibrary scenes;
    std::vector<std::pair<PrmId, int>> written;  // what the scene manager was told
};

class FakeLibraries {
public:
    static constexpr int kKinds[] = {kLibKindFx,   kLibKindGeq, kLibKindCh,   kLibKindOutCh, kLibKindGate,  kLibKindComp,
                                     kLibKindLmt,  kLibKindEq,  kLibKindOutEq, kLibKindInPb, kLibKindOutPb, kLibKindQuillo};

    FakeLibraries()
    {
        for (int kind : kKinds) {
            mLibraries[kind] = std::make_unique<FakeLibrary>();
            mInstalled.push_back(std::make_unique<CLibManagerServer::ScopedManager>(kind, mLibraries[kind].get()));
        }
    }
    FakeLibraries(const FakeLibraries&) = delete;
    FakeLibraries& operator=(const FakeLibraries&) = delete;

    FakeLibrary& Library(int kind) { return *mLibraries.at(kind); }
    FakeLibrary& Scenes() { return mSceneManager.scenes; }
    FakeSceneManager& SceneManager() { return mSceneManager; }
    // A present, protected entry in the library of a kind (-1: the scenes).
    void Protect(int kind, int entry)
    {
        FakeLibrary& l = kind < 0 ? Scenes() : Library(kind);
        l.present[entry] = l.locked[entry] = true;
    }
    // How many libraries (not the scenes) were cleared, with any argument.
    int LibrariesCleared() const
    {
        int n = 0;
        for (const auto& entry : mLibraries) n += int(entry.second->clears.size());
        return n;
    }

private:
    std::map<int, std::unique_ptr<FakeLibrary>> mLibraries;
    FakeSceneManager mSceneManager;
    ScopedGlobal<CSceneManager*> mCurrentSceneManager{gSceneManager, &mSceneManager};
    std::vector<std::unique_ptr<CLibManagerServer::ScopedManager>> mInstalled;  // each library in its kind's slot
};

}  // namespace test
