// The solo manager of a scene store, as the store reaches it.
#pragma once

class CDspSceneRW;

// stand-in: the solo rules are not built yet; the manager only keeps its
// store, and a new scene changes nothing.
class CPrmSoloManager {
public:
    explicit CPrmSoloManager(CDspSceneRW* store) : mStore(store) {}
    virtual ~CPrmSoloManager() = default;
    CPrmSoloManager(const CPrmSoloManager&) = delete;
    CPrmSoloManager& operator=(const CPrmSoloManager&) = delete;

    // After a whole scene was loaded into the store.
    virtual void OnSceneLoaded() {}

    CDspSceneRW* GetStore() const { return mStore; }

private:
    CDspSceneRW* mStore;
};

// Makes the manager of a store; replaced when the solo rules are installed.
using PrmSoloManagerFactory = CPrmSoloManager* (*)(CDspSceneRW* store);
extern PrmSoloManagerFactory gPrmSoloManagerFactory;
