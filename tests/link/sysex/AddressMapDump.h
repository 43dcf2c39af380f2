// The address map written out as text, both ways, for pinning it: every
// identifier of the parameter list with its address, every such address with
// the identifier it gives back, and a sweep of the address space.  A change of
// the map's tables shows as a change of the dump; the tests keep a checksum
// of it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmLayout.h"
#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/MidiExFrame.h"
#include "support/FakePrmStore.h"

namespace addrmap {

// Board types, effect algorithms and algorithm-12 modes the map reads: every
// board table is in use, and the effect and GEQ units run each placement of
// their algorithm parameters.
class MapStore : public test::FakePrmStore {
public:
    MapStore()
    {
        for (int i = 0; i <= 118; ++i) values[ScenePrmId::Make(kPrmBlockInBrd, i, 0, 0)] = i % 7;  // 6: none
        for (int i = 0; i <= 99; ++i) values[ScenePrmId::Make(kPrmBlockOutBrd, i, 0, 0)] = i % 3;  // 1: none
        // Effects: unit 0 algorithm 12 both halves in mode 0, unit 1 both in
        // mode 1, unit 2 mixed, unit 3 algorithm 3.
        SetAlgo(kPrmBlockFx, 0, kFxAlgoGeq, 0, 0);
        SetAlgo(kPrmBlockFx, 1, kFxAlgoGeq, 1, 1);
        SetAlgo(kPrmBlockFx, 2, kFxAlgoGeq, 1, 0);
        SetAlgo(kPrmBlockFx, 3, 3, 0, 0);
        SetAlgo(kPrmBlockGeq, 0, kGeqTypeV1, 0, 0);
        SetAlgo(kPrmBlockGeq, 1, kGeqTypeGeq, 0, 0);
        SetAlgo(kPrmBlockGeq, 2, kGeqTypeGeq, 1, 0);
    }
    void SetAlgo(int block, int unit, int algo, int mode0, int mode56)
    {
        values[ScenePrmId::Make(block, unit, 0, 1)] = algo;
        values[ScenePrmId::Make(block, unit, 0, 2)] = mode0;
        values[ScenePrmId::Make(block, unit, kFxAlgoHalfSize, 2)] = mode56;
    }
};

// Records the parameter memory keeps of a block: the scene image's count,
// input board 118 of the system part, the copies of the system parameters;
// 1 for the rest.
inline int IndexCount(int block)
{
    if (block == kPrmBlockInBrd) return kSystemPartInBrdIndex + 1;
    if (block == kPrmBlockSystem) {
        int most = 1;
        for (int prm = 0; prm < 128; ++prm) {
            int copies = 1;
            if (GetSysPrmDesc(prm, &copies)) most = copies > most ? copies : most;
        }
        return most;
    }
    const SSceneBlockPlace* place = GetSceneBlockPlace(block);
    return place && place->mIndexed ? place->mCount : 1;
}

// Whether the memory describes any parameter of the block.
inline bool Described(int block)
{
    for (int prm = 0; prm < 128; ++prm)
        if (GetPrmDesc(ScenePrmId::Make(block, 0, 0, prm))) return true;
    return false;
}

// Every identifier of the parameter list, and one index and one element
// beyond the last the memory keeps: blocks 0 to 31, each record the block
// has, every parameter number, every element of its descriptor.  Blocks the
// memory describes nothing of (the commands, library synchronisation, the
// unused numbers) take elements 0 to 128.
template <class F>
void ForEachListedId(F f)
{
    for (int block = 0; block < 32; ++block) {
        const bool described = Described(block);
        const int indexes = IndexCount(block);
        for (int index = 0; index <= indexes; ++index) {
            for (int prm = 0; prm < 128; ++prm) {
                const SPrmDesc* d = GetPrmDesc(ScenePrmId::Make(block, index, 0, prm));
                const int elements = d ? d->mCount : described ? 1 : 128;
                for (int element = 0; element <= elements; ++element) f(ScenePrmId::Make(block, index, element, prm));
            }
        }
    }
}

inline std::string Word(uint32_t linear)
{
    const uint32_t w = MidiExLinearToWord(linear);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X %02X %02X %02X", w >> 24, (w >> 16) & 0xFF, (w >> 8) & 0xFF, w & 0xFF);
    return buf;
}

constexpr uint32_t Linear(int area, int a2, int offset)
{
    return (static_cast<uint32_t>(area) << 21) | (static_cast<uint32_t>(a2) << 14) | static_cast<uint32_t>(offset);
}

// One line per look-up: "P" an identifier of the list, "A" the address it
// went to, "S" an address of the sweep that holds something.
class Dump {
public:
    // keepText: keep the lines as well as their checksum.
    Dump(CPrmRW& store, bool keepText) : mStore(store), mKeepText(keepText) {}

    void Identifier(PrmId id)
    {
        uint32_t address = 0;
        int kind = 0;
        const int size = PrmIdToConsoleAddress(id, &address, &kind, &mStore);
        char buf[64];
        if (size <= 0) {
            std::snprintf(buf, sizeof buf, "P %08X -> 0\n", static_cast<unsigned>(id));
            Add(buf);
            return;
        }
        std::snprintf(buf, sizeof buf, "P %08X -> %d %s k%d\n", static_cast<unsigned>(id), size, Word(address).c_str(),
                      kind);
        Add(buf);
        Address('A', address, true);
    }

    void Address(char tag, uint32_t address, bool always)
    {
        PrmId id = 0;
        int kind = 0;
        const int size = ConsoleAddressToPrmId(address, &id, &kind, &mStore);
        if (size <= 0 && !always) return;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%c %s -> %d %08X k%d\n", tag, Word(address).c_str(), size,
                      static_cast<unsigned>(id), size > 0 ? kind : 0);
        Add(buf);
    }

    const std::string& Text() const { return mText; }
    uint64_t Hash() const { return mHash; }
    int Lines() const { return mLines; }

private:
    void Add(const char* line)
    {
        if (mKeepText) mText += line;
        for (const char* c = line; *c; ++c) mHash = (mHash ^ static_cast<uint8_t>(*c)) * 0x100000001B3ull;
        ++mLines;
    }

    CPrmRW& mStore;
    bool mKeepText;
    std::string mText;
    uint64_t mHash = 0xCBF29CE484222325ull;  // FNV-1a
    int mLines = 0;
};

// The a2 values the sweep visits in every area: both ends of every range an
// area takes and the first ones past them.
constexpr int kSweptA2[] = {0, 1, 2, 15, 16, 17, 31, 32, 47, 48, 99, 100, 118, 119, 127};

// The whole dump: the parameter list both ways, then every offset of the
// swept a2 values of areas 0 to 0x23 and 0x7F.
inline void DumpAll(Dump& dump)
{
    ForEachListedId([&](PrmId id) { dump.Identifier(id); });
    auto sweep = [&](int area) {
        for (int a2 : kSweptA2)
            for (int offset = 0; offset < 16384; ++offset) dump.Address('S', Linear(area, a2, offset), false);
    };
    for (int area = 0; area < 0x24; ++area) sweep(area);
    sweep(0x7F);
}

}  // namespace addrmap
