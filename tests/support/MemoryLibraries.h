// Libraries that keep what is stored in them, for the synchronisation tests:
// the scene memories (kind 0, which also writes the current scene) and the
// user libraries the synchronisation carries, each with the console's entry
// count.  MemoryLibraries installs them (and a scene manager over the scene
// memories) for its lifetime.
//
//     test::MemoryLibraries libs;
//     libs.Fill(kLibKindCh, 3, {1, 2, 3});
//     libs.Library(kLibKindCh).locked[3] = 1;
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/params/store/ProjPrm.h"
#include "support/ScopedGlobal.h"

namespace test {

class MemoryLibrary : public CLibManager {
public:
    explicit MemoryLibrary(int count, bool scenes = false)
        : entries(static_cast<size_t>(count)), locked(static_cast<size_t>(count)), mScenes(scenes)
    {
    }
    int GetEntryCount() const override { return static_cast<int>(entries.size()); }
    bool IsEntryPresent(int n) const override { return Valid(n) && !entries[At(n)].empty(); }
    bool IsEntryProtected(int n) const override { return Valid(n) && locked[At(n)]; }
    uint32_t GetRawEntrySize(int n) const override
    {
        return Valid(n) ? static_cast<uint32_t>(entries[At(n)].size()) : 0;
    }
    int ReadRawEntry(int n, uint8_t* buffer, uint32_t size) const override
    {
        if (!Valid(n) || size < entries[At(n)].size()) return 0;
        std::copy(entries[At(n)].begin(), entries[At(n)].end(), buffer);
        return 1;
    }
    int SetRawData(int n, const uint8_t* data, uint32_t size, int) override
    {
        if (!Valid(n) || !data) return kLibRefused;
        entries[At(n)].assign(data, data + size);
        return 0;
    }
    int SetProtect(int n, bool on, int) override
    {
        if (!Valid(n)) return kLibRefused;
        locked[At(n)] = on;
        return 0;
    }
    int ClearEntry(int n, int) override
    {
        if (!Valid(n)) return kLibRefused;
        if (entries[At(n)].empty()) return kLibErrNotExist;  // as the program's libraries answer
        entries[At(n)].clear();
        locked[At(n)] = 0;
        return 0;
    }
    int ClearAllEntries(bool includeProtected) override
    {
        for (size_t n = 0; n < entries.size(); ++n)
            if (includeProtected || !locked[n]) entries[n].clear(), locked[n] = 0;
        return kLibDone;
    }
    // The scene memories write the current scene: the project's scene image,
    // name and status record.
    bool WriteCurrentLibData(int, std::vector<uint8_t>& out) const override
    {
        ProjDataBlock* block = gProjPrm ? gProjPrm->GetCurrentBlock() : nullptr;
        if (!mScenes || !block) return false;
        const uint8_t* image = block->mBytes + kProjSceneOffset;
        out.assign(image, image + kSceneImageSize);
        out.insert(out.end(), block->mBytes + kProjCurSceneAreaOffset, block->mBytes + kProjCurSceneAreaOffset + 16);
        out.insert(out.end(), block->mBytes + kProjCurSceneStatusOffset, block->mBytes + kProjCurSceneStatusOffset + 16);
        return true;
    }

    std::vector<std::vector<uint8_t>> entries;
    std::vector<uint8_t> locked;

private:
    bool Valid(int n) const { return n >= 0 && n < GetEntryCount(); }
    static size_t At(int n) { return static_cast<size_t>(n); }
    bool mScenes;
};

class MemoryLibraries {
public:
    // Kind and entry count of every library the synchronisation carries.
    struct Kind {
        int kind;
        int count;
    };
    static constexpr Kind kKinds[] = {{0, 300},   {2, 200},  {6, 200},  {8, 200},   {10, 200}, {12, 200},
                                      {14, 200}, {16, 200}, {20, 100}, {22, 100}, {24, 50}};

    MemoryLibraries()
    {
        for (const Kind& k : kKinds) {
            mLibraries[k.kind] = std::make_unique<MemoryLibrary>(k.count, k.kind == 0);
            mInstalled.push_back(std::make_unique<CLibManagerServer::ScopedManager>(k.kind, mLibraries[k.kind].get()));
        }
        mScenes.library = mLibraries[0].get();
    }
    MemoryLibraries(const MemoryLibraries&) = delete;
    MemoryLibraries& operator=(const MemoryLibraries&) = delete;

    MemoryLibrary& Library(int kind) { return *mLibraries.at(kind); }
    // Entry n of a kind holds `size` bytes made from the seed.
    void Fill(int kind, int n, int seed, size_t size = 40)
    {
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed * 31 + static_cast<int>(i) * 7);
        Library(kind).entries.at(static_cast<size_t>(n)) = bytes;
    }
    // Every entry of every library.
    std::map<int, std::vector<std::vector<uint8_t>>> Contents() const
    {
        std::map<int, std::vector<std::vector<uint8_t>>> all;
        for (const auto& [kind, library] : mLibraries) all[kind] = library->entries;
        return all;
    }
    void ClearAll()
    {
        for (auto& entry : mLibraries) entry.second->ClearAllEntries(true);
    }

private:
    struct SceneManager : CSceneManager {
        CLibManager* GetLibrary() override { return library; }
        CLibManager* library = nullptr;
    };
    std::map<int, std::unique_ptr<MemoryLibrary>> mLibraries;
    SceneManager mScenes;
    ScopedGlobal<CSceneManager*> mSceneManager{gSceneManager, &mScenes};
    // Each library in its kind's slot; last, as the scene manager takes kind
    // 0's slot when it is made and must still be there when it is put back.
    std::vector<std::unique_ptr<CLibManagerServer::ScopedManager>> mInstalled;
};

}  // namespace test
