// Solo logic of the scene stores while no console is online: which solo
// switches may be on together, which kind of solo takes over from another,
// how a DCA solo reaches its members, and what comes back on release.
//
// A solo request (a checked write of a solo switch) is handed to the
// store's manager by the solo checker and refused there; the manager writes
// the resulting switches itself with follow-up flags.  Four layers, 0
// key-in, 1 channels, 2 DCA, 3 buses: a solo suspends the layers above its
// own and cancels the ones below.  The remembered solos are shared by every
// manager.
#pragma once

#include "host/core/Hook.h"
#include "console/runtime/ObjList.h"
#include "console/params/id/PrmId.h"

class CDataBitMap;
class CDspSceneRW;

// One solo section: a kind of switch with its remembered bits.
class CPrmSolo : public CObjLinker<CPrmSolo> {
public:
    CPrmSolo(CDspSceneRW* store, CDataBitMap* bits, int count);
    virtual ~CPrmSolo() = default;
    CPrmSolo(const CPrmSolo&) = delete;
    CPrmSolo& operator=(const CPrmSolo&) = delete;

    virtual bool IsOn(int i);
    virtual void SetOn(int i, bool on);
    virtual int GetBitIndex(int i) { return i; }
    virtual bool IsOnInStore(int i);
    virtual void WriteSolo(int i, bool on);

    // The solo switch of element i.
    virtual PrmId GetSoloPrm(int i) = 0;
    // The value written for element i.
    virtual int GetSoloValue(int i, bool on) { (void)i; return on ? 1 : 0; }

    int GetCount() const { return mCount; }
    CDataBitMap* GetBits() const { return mBits; }
    CDspSceneRW* GetStore() const { return mStore; }

protected:
    // Writes one solo switch; online an unchanged value is sent anyway.
    void WriteSoloPrm(PrmId id, int value);

    CDspSceneRW* mStore;
    CDataBitMap* mBits;
    int mCount;
};

class CPrmSoloCh : public CPrmSolo {
public:
    CPrmSoloCh(CDspSceneRW* store);
    PrmId GetSoloPrm(int i) override;
};

class CPrmSoloMain : public CPrmSolo {
public:
    CPrmSoloMain(CDspSceneRW* store);
    void SetOn(int i, bool on) override;
    PrmId GetSoloPrm(int i) override;
};

class CPrmSoloAux : public CPrmSolo {
public:
    CPrmSoloAux(CDspSceneRW* store);
    int GetBitIndex(int i) override;
    PrmId GetSoloPrm(int i) override;
};

class CPrmSoloMtx : public CPrmSolo {
public:
    CPrmSoloMtx(CDspSceneRW* store);
    int GetBitIndex(int i) override;
    PrmId GetSoloPrm(int i) override;
};

class CPrmSoloDcaGrp : public CPrmSolo {
public:
    CPrmSoloDcaGrp(CDspSceneRW* store);
    void WriteSolo(int g, bool on) override;
    PrmId GetSoloPrm(int g) override;
};

// Key-in solo of Mon .8 (code 8) or Mon .9 (code 9): the element is the
// soloed channel, kept in the one bit and the channel number.
class CPrmSoloKeyin : public CPrmSolo {
public:
    CPrmSoloKeyin(CDspSceneRW* store, int code);
    bool IsOnInStore(int i) override;
    void SetOn(int i, bool on) override;
    int GetBitIndex(int) override { return 0; }
    void WriteSolo(int i, bool on) override;
    PrmId GetSoloPrm(int i) override;
    int GetSoloValue(int i, bool on) override { return on ? i : -1; }

private:
    int mCode;
    int mChannel = 0;
};

class CPrmSoloLayer {
public:
    CPrmSoloLayer() = default;
    CPrmSoloLayer(const CPrmSoloLayer&) = delete;
    CPrmSoloLayer& operator=(const CPrmSoloLayer&) = delete;

    void Add(CPrmSolo* section) { mSections.AddTail(section); }
    bool HasAnyOnInStore();
    bool Reload();
    void Clear();
    bool Restore();
    void Suspend();

private:
    CObjAnchor<CPrmSolo> mSections;
};

// The solo manager of a console-side store (the console-side and the
// current-scene store each own one): seven sections over the shared
// remembered solos, in four layers.  The solo checker hands it the solo
// requests, the store its scene loads.
class CPrmSoloManager {
public:
    explicit CPrmSoloManager(CDspSceneRW* store);
    virtual ~CPrmSoloManager();
    CPrmSoloManager(const CPrmSoloManager&) = delete;
    CPrmSoloManager& operator=(const CPrmSoloManager&) = delete;

    void RequestChSolo(int i, int v);
    void RequestMainSolo(int i, int v);
    // exclusive: 1 clears the layer first, 0 keeps it, -1 follows Mon .4.
    void RequestAuxSolo(int i, int v, int exclusive);
    void RequestMtxSolo(int i, int v, int exclusive);
    void RequestDcaSolo(int g, int v);
    void RequestKeyinSolo(int v);
    void RequestKeyinSolo2(int v);
    void OnSoloModeWritten(int mode);
    void ClearCurrentSolo();
    // After a whole scene was loaded into the store.
    virtual void OnSceneLoaded();
    void UpdateSoloMode();

    // Layer of a solo mode (-1 none) and the mode a layer gives.
    static int LayerOfMode(int mode);
    int ModeOfLayer(int layer);
    CPrmSoloLayer& GetLayer(int layer) { return mLayers[layer]; }
    CDspSceneRW* GetStore() const { return mStore; }

private:
    void RequestSolo(CPrmSolo* section, int layer, int i, int v, int exclusive);
    void PrepareLayer(int layer, int exclusive);
    void ReleaseInLayer(int layer);
    int ActiveLayer();

    CDspSceneRW* mStore;
    CPrmSoloCh mCh;
    CPrmSoloMain mMain;
    CPrmSoloAux mAux;
    CPrmSoloMtx mMtx;
    CPrmSoloDcaGrp mDca;
    CPrmSoloKeyin mKeyin8;
    CPrmSoloKeyin mKeyin9;
    CPrmSoloLayer mLayers[4];
};

// Makes the manager of a console-side store; null: the manager above.
// Tests put recording managers here.
using PrmSoloManagerFactory = CPrmSoloManager* (*)(CDspSceneRW* store);
extern Hook<PrmSoloManagerFactory> gPrmSoloManagerFactory;
