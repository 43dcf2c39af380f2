// Scene images for the scene-record tests: an image at the defaults of a
// fresh project, with its values read and written by (block, index, prm,
// sub) straight into the bytes (no checks, no notices), and filled with
// random values in everything the mixer scene record carries.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/project/sections/MixFxPrm.h"
#include "support/StripRecords.h"

namespace sceneimg {

class Scene {
public:
    Scene() : mImage(std::make_unique<SceneImage>()), mStore(mImage.get(), nullptr) { Reset(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void Reset()
    {
        std::memset(mImage.get(), 0, sizeof(SceneImage));
        ApplyScenePrmOp(mImage.get(), kPrmOpReset);
    }

    SceneImage* Image() { return mImage.get(); }
    uint8_t* Record(int block, int index = 0) { return GetSceneRecord(mImage.get(), block, index); }

    // false when the id names no value of the image.
    bool Resolve(int block, int index, int prm, int sub, SPrmHandle* h)
    {
        return mStore.Resolve(ScenePrmId::Make(block, index, sub, prm), h);
    }
    int Get(int block, int index, int prm, int sub = 0)
    {
        SPrmHandle h;
        EXPECT_TRUE(Resolve(block, index, prm, sub, &h)) << block << "/" << index << " prm " << prm << "." << sub;
        return h.mData ? ReadPrmValue(h.mDesc, h.mData) : 0;
    }
    void Set(int block, int index, int prm, int sub, int value)
    {
        SPrmHandle h;
        ASSERT_TRUE(Resolve(block, index, prm, sub, &h)) << block << "/" << index << " prm " << prm << "." << sub;
        WritePrmValue(h.mDesc, h.mData, value);
    }
    void Set(int block, int index, int prm, int value) { Set(block, index, prm, 0, value); }

    // Random values inside the range of every element of prm that resolves;
    // a signed byte takes what it can hold (so the recorder sources, a
    // signed byte of range 0..175, take 0..127).
    void RandomizePrm(int block, int index, int prm, std::mt19937& rng)
    {
        for (int sub = 0; sub < 128; ++sub) {
            SPrmHandle h;
            if (!Resolve(block, index, prm, sub, &h))
                break;
            const int max = h.mDesc->mType == kPrmS8 ? std::min(h.mDesc->mMax, 127) : h.mDesc->mMax;
            WritePrmValue(h.mDesc, h.mData, std::uniform_int_distribution<int>(h.mDesc->mMin, max)(rng));
        }
    }
    void RandomizePrms(int block, int index, int prms, std::mt19937& rng)
    {
        for (int prm = 0; prm < prms; ++prm)
            RandomizePrm(block, index, prm, rng);
    }

    // The port type of a Vesk output describes the connected unit and is not
    // in files: Vesk outputs of type 2, whose mode and rate the file carries.
    void MakeVeskOutputs()
    {
        for (int p = 0; p < 80; ++p)
            Record(kPrmBlockOutBrd, p)[0] = 2;
    }

    // Random values in everything the scene record carries.  What the records
    // leave out on purpose keeps its default:
    // - input board: the port types of the console inputs, the unused prm 4
    //   of the Vesk channels (type 1);
    // - output board: the port types (see MakeVeskOutputs), rate index 5;
    // - strips: what KeepWhatLoadingKeeps lists;
    // - effect and GEQ units: algorithm 0 ("Dual GEQ V1") and a "GEQ" whose
    //   first half is PEQ (the unit tests carry both), the parameters beyond
    //   the algorithm's count; GEQ rack levels admit 0 only;
    // - GEQ unit types other than the effect algorithms 1..18.
    void Randomize(std::mt19937& rng)
    {
        MakeVeskOutputs();
        for (int p = 0; p < 104; ++p) {
            if (p < 80)
                Record(kPrmBlockInBrd, p)[0] = 1;
            for (int prm : {1, 2, 3, 11, 13, 17})
                RandomizePrm(kPrmBlockInBrd, p, prm, rng);
        }
        for (int p = 0; p < 80; ++p) {
            Set(kPrmBlockOutBrd, p, 5, std::uniform_int_distribution<int>(0, 2)(rng));
            Set(kPrmBlockOutBrd, p, 6, std::uniform_int_distribution<int>(0, 4)(rng));
        }
        for (int c = 0; c < 32; ++c)
            RandomizePrms(kPrmBlockInPb, c, 1, rng);
        for (int p = 0; p < 100; ++p)
            RandomizePrms(kPrmBlockOutPb, p, 1, rng);
        const struct {
            int block, count;
            MixChKind kind;
        } strips[] = {{kPrmBlockCh, 32, MixChKind::kInput}, {kPrmBlockMain, 2, MixChKind::kMain},
                      {kPrmBlockMainC, 1, MixChKind::kMain}, {kPrmBlockAux, 8, MixChKind::kAux},
                      {kPrmBlockMtx, 4, MixChKind::kMtx}};
        for (const auto& s : strips) {
            for (int i = 0; i < s.count; ++i) {
                const CMixChBinding strip(s.kind, Record(s.block, i));
                striptest::RandomizeStrip(strip, rng);
                striptest::KeepWhatLoadingKeeps(strip, rng);
            }
        }
        RandomizePrms(kPrmBlockOsc, 0, 4, rng);
        RandomizePrms(kPrmBlockTb, 0, 11, rng);
        // The MAIN R members: the byte after MAIN L, which no parameter names.
        for (int g = 0; g < 4; ++g) {
            RandomizePrms(kPrmBlockMuteGrp, g, 9, rng);
            Record(kPrmBlockMuteGrp, g)[42] = static_cast<uint8_t>(rng() % 2);
        }
        for (int g = 0; g < 8; ++g) {
            RandomizePrms(kPrmBlockDcaGrp, g, 11, rng);
            Record(kPrmBlockDcaGrp, g)[45] = static_cast<uint8_t>(rng() % 2);
        }
        for (int u = 0; u < 4; ++u) {
            RandomizeUnit(FxUnitBinding(Record(kPrmBlockFx, u)), 2, false, rng);
            RandomizeUnit(GeqUnitBinding(Record(kPrmBlockGeq, u)), 1, true, rng);
            RandomizePrms(kPrmBlockExtIns, u, 6, rng);
        }
        RandomizePrms(kPrmBlockMemRec, 0, 2, rng);
        RandomizePrms(kPrmBlockTempo, 0, 2, rng);
    }

private:
    static void RandomizeUnit(const CMixRecBinding& unit, int rackChannels, bool geq, std::mt19937& rng)
    {
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        for (int e = 0; e < 12; ++e)
            unit.StoreRaw(kUnitPrmName, e, pick(32, 127));
        const int algorithm = pick(1, 18);
        unit.StoreRaw(kUnitPrmAlgorithm, 0, algorithm);
        for (int i = 0; i < std::min(GetFxAlgoPrmCount(algorithm), 128); ++i)
            unit.StoreRaw(kUnitPrmValues, i, pick(-32768, 32767));
        if (algorithm == kFxAlgoGeq)
            unit.StoreRaw(kUnitPrmValues, 0, 0);
        unit.StoreRaw(kFxPrmDualLink, 0, pick(0, 1));
        unit.StoreRaw(kUnitPrmPairLink, 0, pick(0, 1));
        for (int k = 0; k < rackChannels; ++k) {
            unit.StoreRaw(4, k, pick(0, 1));
            unit.StoreRaw(kUnitPrmInsertPosition, k, pick(-1, 54));
            unit.StoreRaw(6, k, geq ? 0 : pick(-32768, 60));
            unit.StoreRaw(7, k, geq ? 0 : pick(-32768, 60));
        }
    }

    std::unique_ptr<SceneImage> mImage;
    CSceneRW mStore;
};

}  // namespace sceneimg
