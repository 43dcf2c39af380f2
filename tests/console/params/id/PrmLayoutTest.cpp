/*
 * Checks where the locators put parameters inside raw record bytes. A table pairs each locator
 * with its descriptor lookup, and PlaceAll walks the parameter numbers 0 to 127 with their
 * elements, collects which of them cover a byte and reports overlaps or places outside the record.
 * Board records are walked once per kind byte, and the system record has its own walk because its
 * ids also carry a copy index. The remaining tests pin exact offsets, so a moved field shows even
 * where nothing overlaps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmStorage.h"

namespace {

using LocateFn = std::function<uint8_t*(uint8_t* record, int prm, int element)>;
using DescFn = std::function<const SPrmDesc*(int prm, int element)>;

// One record type as PlaceAll sees it. The two functions bring differing locator and lookup
// signatures to a single shape, and the two sets name the overlaps that are intended.
struct RecordKind {
    std::string name;
    int size;
    LocateFn locate;
    DescFn desc;
    std::set<int> sharedPrms;  // prms whose elements all address one byte
    std::set<int> viewPrms;    // raw views over the other fields
};

struct Placed {
    int prm;
    int element;
};

// Places every (prm, element) of a record and checks that each lies inside
// the record and that no two overlap.  Answers the bytes each covers.
std::vector<std::vector<Placed>> PlaceAll(const RecordKind& k, std::vector<uint8_t>& rec)
{
    // A byte keeps a list of owners, not one owner, because shared parameters and views may cover
    // it several times; the lists are judged after the walk.
    std::vector<std::vector<Placed>> owners(static_cast<size_t>(k.size));
    for (int prm = 0; prm < 128; ++prm) {
        // Element 0's descriptor gives the element count of the group. The type is looked up again
        // per element below, since banded lookups also take the element.
        const SPrmDesc* group = k.desc(prm, 0);
        if (!group)
            continue;
        for (int e = 0; e < group->mCount; ++e) {
            // No place is accepted here, because a descriptor can exist without storage, as for
            // Main's prm 3 in SpotPlaces.
            uint8_t* p = k.locate(rec.data(), prm, e);
            if (!p)
                continue;
            const SPrmDesc* d = k.desc(prm, e);
            const int size = PrmStorageSize(d->mType);
            const long at = p - rec.data();
            EXPECT_GE(at, 0) << k.name << " prm " << prm << " element " << e;
            EXPECT_LE(at + size, k.size) << k.name << " prm " << prm << " element " << e;
            // EXPECT lets the test run on, so an outside place has to be dropped before it indexes
            // owners.
            if (at < 0 || at + size > k.size)
                continue;
            for (int b = 0; b < size; ++b)
                owners[static_cast<size_t>(at + b)].push_back({prm, e});
        }
        EXPECT_EQ(k.locate(rec.data(), prm, group->mCount), nullptr) << k.name << " prm " << prm;
        EXPECT_EQ(k.locate(rec.data(), prm, -1), nullptr) << k.name << " prm " << prm;
    }
    for (size_t b = 0; b < owners.size(); ++b) {
        std::vector<Placed> real;
        for (const Placed& o : owners[b])
            if (!k.viewPrms.count(o.prm))
                real.push_back(o);
        // Comparing with the first owner is enough: the byte passes when all its non-view owners
        // are elements of one parameter listed in sharedPrms. Elements 0 and 15 of InBrd's prm 11
        // can both sit on byte 1 and pass; two different parameters fail, and so do two elements
        // of an unlisted one. Bytes without an owner are not reported.
        for (size_t i = 1; i < real.size(); ++i) {
            const bool sameShared = real[i].prm == real[0].prm && k.sharedPrms.count(real[0].prm);
            EXPECT_TRUE(sameShared) << k.name << " byte " << b << ": prm " << real[0].prm << "/" << real[0].element
                                    << " overlaps prm " << real[i].prm << "/" << real[i].element;
        }
    }
    return owners;
}

DescFn Plain(const SPrmDesc* (*f)(int)) { return [f](int prm, int) { return f(prm); }; }
DescFn Banded(const SPrmDesc* (*f)(int, int)) { return [f](int prm, int e) { return f(prm, e); }; }

// Fx is walked with algorithm -1, which still places element 127 of prm 2, where algorithm 7 stops
// after element 6. User takes one packed number with the element above the low 8 bits: prm 5,
// element 3 becomes 0x305. OutDyn borrows the OutCh descriptors, so parameters its locator refuses
// are simply skipped.
std::vector<RecordKind> PlainKinds()
{
    return {
        {"Ch", kChRecordSize, LocateChPrm, Banded(GetChPrmDesc), {}, {}},
        {"Aux", kAuxRecordSize, LocateAuxPrm, Banded(GetAuxPrmDesc), {}, {}},
        {"Main", kMainRecordSize, LocateMainPrm, Banded(GetMainPrmDesc), {}, {}},
        {"Mtx", kMtxRecordSize, LocateMtxPrm, Banded(GetMtxPrmDesc), {}, {}},
        {"OutCh", kOutChRecordSize, LocateOutChPrm, Banded(GetOutChPrmDesc), {}, {}},
        {"TbOsc", kTbOscRecordSize, LocateTbOscPrm, Plain(GetTbOscPrmDesc), {}, {}},
        {"InPb", kInPbRecordSize, LocateInPbPrm, Plain(GetInPbPrmDesc), {}, {}},
        {"OutPb", kOutPbRecordSize, LocateOutPbPrm, Plain(GetOutPbPrmDesc), {}, {}},
        {"Mon", kMonRecordSize, LocateMonPrm, Plain(GetMonPrmDesc), {}, {}},
        {"MuteGrp", kMuteGrpRecordSize, LocateMuteGrpPrm, Plain(GetMuteGrpPrmDesc), {}, {}},
        {"DcaGrp", kDcaGrpRecordSize, LocateDcaGrpPrm, Plain(GetDcaGrpPrmDesc), {}, {}},
        {"Fx", kFxRecordSize,
         [](uint8_t* r, int p, int e) { return LocateFxPrm(r, p, e, -1, 0); },
         [](int p, int e) { return GetFxPrmDesc(p, e, -1, 0); }, {}, {}},
        {"Geq", kGeqRecordSize,
         [](uint8_t* r, int p, int e) { return LocateGeqPrm(r, p, e, -1, 0); },
         [](int p, int e) { return GetGeqPrmDesc(p, e, -1, 0); }, {}, {}},
        {"ExtIns", kExtInsRecordSize, LocateExtInsPrm, Plain(GetExtInsPrmDesc), {}, {}},
        {"MemRec", kMemRecRecordSize, LocateMemRecPrm, Plain(GetMemRecPrmDesc), {}, {}},
        {"Tempo", kTempoRecordSize, LocateTempoPrm, Plain(GetTempoPrmDesc), {}, {}},
        {"User", kUserRecordSize,
         [](uint8_t* r, int p, int e) { return LocateUserPrm(r, p | (e << 8)); }, Plain(GetUserPrmDesc), {}, {}},
        {"NetIf", kNetIfPartSize, LocateNetPrm, Banded(GetNetPrmDesc), {}, {}},
        {"OutDyn", kOutDynRecordSize, LocateOutDynPrm, Banded(GetOutChPrmDesc), {}, {}},
    };
}

TEST(PrmLayout, EveryParameterFitsAndNoneOverlap)
{
    for (const RecordKind& k : PlainKinds()) {
        SCOPED_TRACE(k.name);
        std::vector<uint8_t> rec(static_cast<size_t>(k.size), 0);
        PlaceAll(k, rec);
    }
}

TEST(PrmLayout, BoardFieldsOfEachKindFitAndTheRawViewCoversThem)
{
    const RecordKind in{"InBrd", kInBrdRecordSize, LocateInBrdPrm, Plain(GetInBrdPrmDesc), {11, 12, 13, 17}, {18}};
    const RecordKind out{"OutBrd", kOutBrdRecordSize, LocateOutBrdPrm, Plain(GetOutBrdPrmDesc), {}, {7}};
    for (const RecordKind* k : {&in, &out}) {
        for (int kind : {0, 1, 2, 3, 4, 5, 6, 128}) {
            SCOPED_TRACE(k->name + " kind " + std::to_string(kind));
            std::vector<uint8_t> rec(16, 0);
            // The kind must be in place before PlaceAll runs, because LocateInBrdPrm reads it from
            // the record to choose the fields.
            rec[0] = static_cast<uint8_t>(kind);
            const auto owners = PlaceAll(*k, rec);
            const int view = *k->viewPrms.begin();
            // Byte 0 holds the kind and is not required to be viewed. In InBrd the view's element
            // 14 is byte 15, the last one checked; indexing this far needs at least 16 lists in
            // owners.
            for (size_t b = 1; b < 16; ++b) {
                const bool viewed = std::any_of(owners[b].begin(), owners[b].end(),
                                                [&](const Placed& o) { return o.prm == view; });
                EXPECT_TRUE(viewed) << "byte " << b;
            }
        }
    }
}

TEST(PrmLayout, SystemRecordCopiesFitAndNoneOverlap)
{
    std::vector<uint8_t> rec(kSystemRecordSize, 0);
    // -1 marks a free byte. One owner per byte suffices, because this walk allows neither shared
    // bytes nor views.
    std::vector<int> owner(kSystemRecordSize, -1);
    int placed = 0;
    for (int prm = 0; prm < 128; ++prm) {
        int copies = 0;
        const SPrmDesc* d = GetSysPrmDesc(prm, &copies);
        if (!d)
            continue;
        for (int c = 0; c < copies; ++c) {
            for (int e = 0; e < d->mCount; ++e) {
                uint8_t* p = LocateSysPrm(rec.data(), ScenePrmId::Make(kPrmBlockSystem, c, e, prm));
                if (!p)
                    continue;
                ++placed;
                const long at = p - rec.data();
                // ASSERT, not EXPECT: an outside place would make the loop below write past owner.
                ASSERT_GE(at, 0);
                ASSERT_LE(at + PrmStorageSize(d->mType), kSystemRecordSize) << "prm " << prm;
                for (int b = 0; b < PrmStorageSize(d->mType); ++b) {
                    EXPECT_EQ(owner[static_cast<size_t>(at + b)], -1) << "prm " << prm << " copy " << c << " element " << e;
                    owner[static_cast<size_t>(at + b)] = prm;
                }
            }
            EXPECT_EQ(LocateSysPrm(rec.data(), ScenePrmId::Make(kPrmBlockSystem, c, d->mCount, prm)), nullptr);
        }
        // Up to prm 54 the first copy index past the end must be refused. For higher numbers even
        // copy 0 has no place here, although GetSysPrmDesc describes them.
        if (prm <= 54)
            EXPECT_EQ(LocateSysPrm(rec.data(), ScenePrmId::Make(kPrmBlockSystem, copies, 0, prm)), nullptr);
        else
            EXPECT_EQ(LocateSysPrm(rec.data(), ScenePrmId::Make(kPrmBlockSystem, 0, 0, prm)), nullptr)
                << "prm " << prm << " lives in the extension record";
    }
    // Unplaced elements are skipped silently above, so this count keeps the test from passing when
    // the locator finds nothing.
    EXPECT_GT(placed, 200);
}

TEST(PrmLayout, NegativeCopiesAndElementsHaveNoPlace)
{
    std::vector<uint8_t> sys(kSystemRecordSize, 0);
    // A valid copy and element come first: they show that prm 26 has storage, so the null that
    // follows is due to the negative copy.
    EXPECT_NE(LocateSysPrm(sys.data(), ScenePrmId::Make(kPrmBlockSystem, 3, 4, 26)), nullptr);
    EXPECT_EQ(LocateSysPrm(sys.data(), ScenePrmId::Make(kPrmBlockSystem, -1, 0, 26)), nullptr);
    EXPECT_EQ(LocateSysPrm(sys.data(), ScenePrmId::Make(kPrmBlockSystem, 0, -1, 12)), nullptr);
    EXPECT_EQ(LocateSysPrm(sys.data(), ScenePrmId::Make(kPrmBlockSystem, -1, 0, 0)), nullptr);
    std::vector<uint8_t> net(kNetRecordSize, 0);
    EXPECT_NE(LocateNetPrm(net.data(), 2, 3), nullptr);
    EXPECT_EQ(LocateNetPrm(net.data(), 2, -1), nullptr);
    EXPECT_EQ(LocateNetPrm(net.data(), 9, -128), nullptr);
    EXPECT_EQ(LocateNetPrm(net.data(), 10, 0), nullptr) << "the host byte is not in an interface part";
    EXPECT_EQ(LocateNetHostPrm(net.data()), net.data() + 1152);
}

TEST(PrmLayout, SceneImageBlocksTileTheImage)
{
    struct Expect { int block, offset, count, size; };
    // Adjoining blocks can be checked by hand: Ch ends at 3496 + 32 * 210 = 10216, where Main
    // starts, and Fx ends at 12726 + 4 * 284 = 13862, where Geq starts.
    const Expect spots[] = {
        {kPrmBlockCh, 3496, 32, 210}, {kPrmBlockMain, 10216, 2, 124}, {kPrmBlockAux, 10588, 8, 128},
        {kPrmBlockMtx, 11612, 4, 96}, {kPrmBlockFx, 12726, 4, 284}, {kPrmBlockGeq, 13862, 4, 278},
    };
    for (const Expect& s : spots) {
        const SSceneBlockPlace* p = GetSceneBlockPlace(s.block);
        ASSERT_NE(p, nullptr) << s.block;
        EXPECT_EQ(p->mOffset, s.offset) << s.block;
        EXPECT_EQ(p->mCount, s.count) << s.block;
        EXPECT_EQ(p->mSize, s.size) << s.block;
    }
    EXPECT_EQ(sizeof(SceneImage), 15020u);

    // Consecutive blocks follow each other without gaps; Osc shares Tb's record.
    std::vector<const SSceneBlockPlace*> places;
    // Osc has the same offset as Tb and would look like an overlap in the walk below, so it is
    // left out and compared on its own afterwards.
    for (int b = 0; b < 256; ++b)
        if (const SSceneBlockPlace* p = GetSceneBlockPlace(b); p && b != kPrmBlockOsc)
            places.push_back(p);
    std::sort(places.begin(), places.end(), [](auto a, auto b) { return a->mOffset < b->mOffset; });
    int end = 0;
    for (const SSceneBlockPlace* p : places) {
        // A smaller offset than end means an overlap, a larger one a gap.
        EXPECT_EQ(p->mOffset, end) << "block " << p->mBlock;
        end = p->mOffset + p->mCount * p->mSize;
    }
    EXPECT_EQ(end, kSceneImageSize - 2) << "two reserved bytes close the image";
    EXPECT_EQ(GetSceneBlockPlace(kPrmBlockOsc)->mOffset, GetSceneBlockPlace(kPrmBlockTb)->mOffset);
    for (int b : {0, int{kPrmBlockMon}, 20, 21, int{kPrmBlockAllSetup}, int{kPrmBlockSystem}, int{kPrmBlockNet}})
        EXPECT_EQ(GetSceneBlockPlace(b), nullptr) << b;
}

TEST(PrmLayout, SpotPlaces)
{
    static SceneImage image;
    uint8_t* base = image.mBytes;
    // Record 5 starts at 3496 + 5 * 210 = 4546, and element 2 of prm 59 lies 120 bytes into it.
    EXPECT_EQ(LocateChPrm(GetSceneRecord(&image, kPrmBlockCh, 5), 59, 2) - base, 4666);
    // 10464 is 10216 + 2 * 124, directly behind the two Main records.
    EXPECT_EQ(GetSceneRecord(&image, kPrmBlockMainC, 7) - base, 10464) << "MainC's index is not used";
    EXPECT_EQ(GetSceneRecord(&image, kPrmBlockMain, 2), nullptr);
    EXPECT_EQ(GetSceneRecord(&image, kPrmBlockCh, -1), nullptr);
    EXPECT_EQ(GetSceneRecord(&image, kPrmBlockMon, 0), nullptr);
    EXPECT_EQ(GetSceneRecord(&image, kPrmBlockOsc, 0), GetSceneRecord(&image, kPrmBlockTb, 0));

    uint8_t sys[kSystemRecordSize] = {};
    EXPECT_EQ(LocateSysPrm(sys, ScenePrmId::Make(kPrmBlockSystem, 0, 0, 31)) - sys, 103);
    // Copy 2 adds 10 bytes to the base 124 and element 1 adds one, giving 135.
    EXPECT_EQ(LocateSysPrm(sys, ScenePrmId::Make(kPrmBlockSystem, 2, 1, 27)) - sys, 124 + 10 + 1);

    uint8_t brd[16] = {2};
    EXPECT_EQ(LocateInBrdPrm(brd, 7, 3) - brd, 6);
    EXPECT_EQ(LocateInBrdPrm(brd, 1, 0), nullptr);
    brd[0] = 3;
    EXPECT_EQ(LocateInBrdPrm(brd, 11, 0) - brd, 1);
    EXPECT_EQ(LocateInBrdPrm(brd, 11, 15) - brd, 1);
    brd[0] = 130;  // reads -126: no kind owns the fields
    for (int prm = 1; prm <= 17; ++prm)
        EXPECT_EQ(LocateInBrdPrm(brd, prm, 0), nullptr) << prm;
    // The raw view still answers when no kind matches.
    EXPECT_EQ(LocateInBrdPrm(brd, 18, 14) - brd, 15);

    uint8_t tb[kTbOscRecordSize] = {};
    EXPECT_EQ(LocateTbPrm(tb, 8, 0), LocateOscPrm(tb, 8, 0));
    EXPECT_EQ(LocateTbPrm(tb, 2, 0), nullptr);
    EXPECT_EQ(LocateOscPrm(tb, 5, 0), nullptr);
    EXPECT_EQ(LocateTbPrm(tb, 5, 0) - tb, 1);
    EXPECT_EQ(LocateOscPrm(tb, 3, 0) - tb, 8);

    uint8_t main[kMainRecordSize] = {};
    EXPECT_EQ(LocateMainPrm(main, 3, 0), nullptr) << "a descriptor but no storage";
    EXPECT_EQ(LocateMainPrm(main, 72, 0), nullptr);
    EXPECT_EQ(LocateMainPrm(main, 98, 0) - main, 122);
    uint8_t ch[kChRecordSize] = {};
    // Sends are 6 bytes apart, so element 7 adds 42; prm 72 itself sits 2 bytes into the send, and
    // send 0 starts at 132.
    EXPECT_EQ(LocateChPrm(ch, 72, 7) - ch, 134 + 42);
    EXPECT_EQ(LocateChPrm(ch, 61, 0), nullptr);

    uint8_t fx[kFxRecordSize] = {};
    // Elements of prm 2 take two bytes each from byte 14 on: element 127 is at 14 + 254 = 268, and
    // element 6 at 14 + 12 = 26.
    EXPECT_EQ(LocateFxPrm(fx, 2, 127, -1, 0) - fx, 14 + 254);
    EXPECT_EQ(LocateFxPrm(fx, 6, 1, -1, 0) - fx, 280);
    EXPECT_EQ(LocateFxPrm(fx, 2, 6, 7, 0) - fx, 26) << "element 6 is the last of algorithm 7";
    EXPECT_EQ(LocateFxPrm(fx, 2, 7, 7, 0), nullptr);
    EXPECT_EQ(LocateFxPrm(fx, 2, 0, 19, 0), nullptr) << "no such algorithm";
}

TEST(PrmLayout, GroupRelativePlacesMatchTheChannelRecord)
{
    uint8_t ch[kChRecordSize] = {};
    // The group locators take the address of the group, not of the record, so both ways must lead
    // to the same byte.
    for (int prm = 11; prm <= 15; ++prm)
        EXPECT_EQ(LocateFltRel(ch + kChFltGroupOffset, prm), LocateChPrm(ch, prm, 0)) << prm;
    for (int prm = 16; prm <= 38; ++prm)
        EXPECT_EQ(LocateGateRel(ch + kChGateGroupOffset, prm), LocateChPrm(ch, prm, 0)) << prm;
    for (int prm = 39; prm <= 53; ++prm)
        EXPECT_EQ(LocateCompRel(ch + kChCompGroupOffset, prm), LocateChPrm(ch, prm, 0)) << prm;
    for (int band = 0; band < 4; ++band)
        for (int prm = 56; prm <= 60; ++prm)
            EXPECT_EQ(LocateEqRel(ch + kChEqGroupOffset, prm, band), LocateChPrm(ch, prm, band)) << prm;
    EXPECT_EQ(LocateEqRel(ch + kChEqGroupOffset, 55, 0) - ch, 98);
    EXPECT_EQ(LocateFltRel(ch, 16), nullptr);

    for (int e = 0; e < 8; ++e) {
        // Eight sends of 6 bytes fill 132 to 179, and the Mtx sends checked below are counted from
        // 180.
        uint8_t* send = ch + 132 + 6 * e;
        for (int prm = 70; prm <= 74; ++prm)
            EXPECT_EQ(LocateAuxSendRel(send, prm), LocateChPrm(ch, prm, e)) << prm;
    }
    for (int prm = 84; prm <= 88; ++prm)
        EXPECT_EQ(LocateMtxSendRel(ch + 180 + 6, prm), LocateChPrm(ch, prm, 1)) << prm;
    for (int prm = 79; prm <= 83; ++prm)
        EXPECT_EQ(LocateMainSendRel(ch + 204, prm), LocateChPrm(ch, prm, 0)) << prm;

    // The output-dynamics payload is bytes 64-91 of an aux record.
    uint8_t aux[kAuxRecordSize] = {};
    for (int prm : {42, 43, 44, 45, 46, 47, 48, 61, 62, 63, 64, 65, 66, 67, 68, 69})
        EXPECT_EQ(LocateOutDynPrm(aux + 64, prm, 0), LocateAuxPrm(aux, prm, 0)) << prm;
    EXPECT_EQ(LocateOutDynPrm(aux, 49, 0), nullptr);
}

}  // namespace
