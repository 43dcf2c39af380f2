#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"
#include "console/params/system/ModelInfo.h"
#include "console/project/format/DLPJInfoPrm.h"
#include "console/project/sections/MixChBinding.h"
#include "console/project/sections/MixChPrm.h"
#include "support/DLPJBytes.h"
#include "support/StripRecords.h"

namespace {

using namespace dlpjtest;
using striptest::MakeStrip;
using striptest::StripRecord;
using Tags = std::vector<std::string>;

Bytes Send(int on, int point, int level, int pan = 64, int sw = 1)
{
    return Rec("SEND", Cat({Bytes{static_cast<uint8_t>(on), static_cast<uint8_t>(point)}, Be16(level),
                            Bytes{static_cast<uint8_t>(pan), static_cast<uint8_t>(sw)}}));
}

class StripTest : public InfoRootTest {
protected:
    Bytes SavedStrip(StripRecord& record)
    {
        auto strip = MakeStrip(record.Kind(), &info, record.Data());
        return Saved(*strip);
    }
    int LoadStrip(const Bytes& bytes, StripRecord& record)
    {
        auto strip = MakeStrip(record.Kind(), &info, record.Data());
        return LoadFrom(bytes, *strip);
    }
};

// A strip's binding answers from a table of its kind's places made once:
// every descriptor and place is the one the kind's functions give, inside
// the table and around it.  The input channel's and the output channel's
// range look-ups, which their strips take for their own descriptors when
// storing, answer those descriptors everywhere.
TEST(MixChBinding, ThePlacesTableAnswersAsTheKindsFunctions)
{
    const struct {
        MixChKind kind;
        MixDescFn desc;
        MixLocateFn locate;
        MixDescFn ownLimit;
    } kinds[] = {
        {MixChKind::kInput, GetChPrmDesc, LocateChPrm, InputChLimit},
        {MixChKind::kAux, GetAuxPrmDesc, LocateAuxPrm, nullptr},
        {MixChKind::kMain, GetMainPrmDesc, LocateMainPrm, nullptr},
        {MixChKind::kMtx, GetMtxPrmDesc, LocateMtxPrm, nullptr},
        {MixChKind::kOutCh, GetOutChPrmDesc, LocateOutChPrm, OutputChLimit},
    };
    std::vector<uint8_t> record(512);
    for (const auto& k : kinds) {
        const CMixChBinding strip(k.kind, record.data());
        const CMixRecBinding plain(k.desc, k.locate, record.data());
        int placed = 0;
        for (int prm = -1; prm <= kChPrmLast + 2; ++prm)
            for (int e = -1; e <= 40; ++e) {
                EXPECT_EQ(strip.Desc(prm, e), plain.Desc(prm, e)) << prm << "/" << e;
                EXPECT_EQ(strip.Locate(prm, e), plain.Locate(prm, e)) << prm << "/" << e;
                if (k.ownLimit) {
                    EXPECT_EQ(k.ownLimit(prm, e), strip.Desc(prm, e)) << prm << "/" << e;
                }
                placed += plain.Locate(prm, e) != nullptr;
            }
        EXPECT_GT(placed, 50) << "the kind has its values";
    }
}

// A value looked up once reads and stores as the binding's calls for its
// prm, element and range: in and beyond every kind's table, under each range
// look-up, with values inside and outside the ranges, bound and unbound.
TEST(MixChBinding, AValueLookedUpOnceActsAsTheBindingsCalls)
{
    std::mt19937 rng(3);
    const MixDescFn limits[] = {nullptr, InputChLimit, OutputChLimit};
    const long long values[] = {-100000, -32769, -32768, -1, 0, 1, 7, 127, 128, 255, 256, 32767, 65535, 100000};
    for (MixChKind kind : striptest::kAllStripKinds) {
        std::vector<uint8_t> start(512);
        std::generate(start.begin(), start.end(), [&] { return static_cast<uint8_t>(rng()); });
        std::vector<uint8_t> viaCalls = start, viaValue = start;
        const CMixChBinding calls(kind, viaCalls.data()), value(kind, viaValue.data()), unbound(kind, nullptr);
        for (int prm = -1; prm <= kChPrmLast + 2; ++prm) {
            // Values kept for a record are looked up again when the limit
            // changes.
            CMixPrmValues<1> kept;
            const int prms[] = {prm};
            for (MixDescFn limit : {OutputChLimit, InputChLimit, OutputChLimit})
                for (long long x : {-100000LL, 100000LL}) {
                    calls.StoreLimited(prm, 0, x, limit);
                    kept.Of(value, prms, limit)->StoreLimited(value, x);
                    ASSERT_EQ(viaCalls, viaValue) << "kept " << prm << " " << x;
                }
            for (int e = -1; e <= 33; ++e)
                for (MixDescFn limit : limits) {
                    CMixValue v;
                    v.Resolve(value, prm, e, limit);
                    int a = 11, b = 11;
                    ASSERT_EQ(v.Read(value, &b), calls.Read(prm, e, &a)) << prm << "/" << e;
                    ASSERT_EQ(a, b) << prm << "/" << e;
                    ASSERT_FALSE(v.Read(unbound, &b));
                    for (long long x : values) {
                        calls.StoreLimited(prm, e, x, limit);
                        v.StoreLimited(value, x);
                        ASSERT_EQ(viaCalls, viaValue) << "limited " << prm << "/" << e << " " << x;
                        calls.StoreRaw(prm, e, static_cast<int>(x));
                        v.StoreRaw(value, static_cast<int>(x));
                        ASSERT_EQ(viaCalls, viaValue) << "raw " << prm << "/" << e << " " << x;
                    }
                    v.StoreLimited(unbound, 1);
                    v.StoreRaw(unbound, 1);
                }
        }
        EXPECT_NE(viaValue, start) << "the values were stored";
    }
}

TEST_F(StripTest, EachKindWritesItsChildrenInOrder)
{
    struct Case {
        MixChKind kind;
        Tags tags;
    };
    const Case cases[] = {
        {MixChKind::kInput, {"NAME", "LINK", "COM ", "MAIN", "FLT ", "EQ  ", "GATE", "COMP", "AUXS", "MTXS", "DIR "}},
        {MixChKind::kAux, {"NAME", "LINK", "COM ", "MST ", "MAIN", "EQ  ", "COMP", "LMT ", "MTXS", "DLY "}},
        {MixChKind::kMain, {"NAME", "LINK", "COM ", "MST ", "EQ  ", "COMP", "LMT ", "MTXS", "DLY ", "GRP "}},
        {MixChKind::kMtx, {"NAME", "LINK", "COM ", "MST ", "EQ  ", "COMP", "LMT ", "DLY "}},
        {MixChKind::kOutCh, {"NAME", "LINK", "COM ", "MST ", "MAIN", "EQ  ", "COMP", "LMT ", "MTXS", "DLY ", "GRP "}},
    };
    for (const Case& c : cases) {
        StripRecord record(c.kind);
        const Bytes saved = SavedStrip(record);
        EXPECT_EQ(TagOf(saved), "STRP");
        EXPECT_EQ(ChildTags(saved), c.tags) << static_cast<int>(c.kind);
    }

    StripRecord ch(MixChKind::kInput);
    const std::vector<Bytes> children = Children(SavedStrip(ch));
    EXPECT_EQ(children[8].size(), 8u + 2 + 2 + 8 * 16);  // 8 aux sends
    EXPECT_EQ(children[10].size(), 8u + 2 + 2 + 16);     // 1 direct out
}

TEST_F(StripTest, MasterRecordDefaultBytes)
{
    CDLPJMixChMstPrm mst(nullptr);
    EXPECT_EQ(Saved(mst), (Bytes{0x4D, 0x53, 0x54, 0x20, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x80, 0x00, 0x40, 0x00}));
}

TEST_F(StripTest, EveryKindComesBackInAFreshImage)
{
    std::mt19937 rng(41);
    for (MixChKind kind : striptest::kAllStripKinds) {
        for (int round = 0; round < 20; ++round) {
            StripRecord source(kind);
            source.Randomize(rng);
            // What loading drops on purpose: filters of types 1-3, key-in
            // filters of type 1, and bands that fail the band check.
            striptest::KeepWhatLoadingKeeps(source.Binding(), rng);
            Writer(round % 2 ? "Velmar" : "VelmarYubo");
            const Bytes saved = SavedStrip(source);
            ASSERT_FALSE(saved.empty());

            StripRecord fresh(kind);
            ASSERT_EQ(LoadStrip(saved, fresh), 0);
            int differences = 0;
            source.ForEach([&](int prm, int e, const SPrmDesc* desc, uint8_t* place) {
                const int want = ReadPrmValue(desc, place);
                if (fresh.Get(prm, e) != want && ++differences < 5)
                    ADD_FAILURE() << "kind " << static_cast<int>(kind) << " prm " << prm << "." << e << ": " << want
                                  << " came back as " << fresh.Get(prm, e);
            });
            if (kind == MixChKind::kInput) {
                EXPECT_EQ(*fresh.Binding().MainSendPoint(), *source.Binding().MainSendPoint());
            }
            if (differences)
                return;
        }
    }
}

TEST_F(StripTest, ShortAuxSendListKeepsTheOtherSends)
{
    for (const char* writer : {"Velmar", "VelmarYubo"}) {
        Writer(writer);
        StripRecord ch(MixChKind::kInput);
        const Bytes full = SavedStrip(ch);
        for (int i = 0; i < 8; ++i)
            ch.Set(72, i, -500);
        const Bytes six = ReplaceChild(full, "AUXS",
                                       List("AUXS", 6, {Send(1, 5, -10), Send(1, 5, -20), Send(1, 5, -30),
                                                        Send(1, 5, -40), Send(1, 5, -50), Send(1, 5, -60),
                                                        Send(1, 5, -70), Send(1, 5, -80)}));
        EXPECT_EQ(LoadStrip(six, ch), 0) << writer;
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(ch.Get(72, i), i < 6 ? -10 * (i + 1) : -500) << writer << " send " << i;
            EXPECT_EQ(ch.Get(71, i), i < 6 ? 1 : 3) << writer << " send " << i;
        }
    }
}

TEST_F(StripTest, ShortAndOutOfRangeCommonRecords)
{
    Writer("Velmar");
    StripRecord ch(MixChKind::kInput);
    const Bytes full = SavedStrip(ch);
    ch.Set(4, 1);
    ch.Set(kChPrmMute, 1);
    ch.Set(kChPrmSolo, 1);
    EXPECT_EQ(LoadStrip(ReplaceChild(full, "COM ", Rec("COM ", Be16(-70))), ch), 0);
    EXPECT_EQ(ch.Get(5), -70);
    EXPECT_EQ(ch.Get(4), 0);
    EXPECT_EQ(ch.Get(kChPrmMute), 0);
    EXPECT_EQ(ch.Get(kChPrmSolo), 0);

    StripRecord aux(MixChKind::kAux);
    const Bytes auxFull = SavedStrip(aux);
    EXPECT_EQ(LoadStrip(ReplaceChild(auxFull, "COM ", Rec("COM ", Cat({Be16(100), Bytes{1, 1, 1, 0}}))), aux), 0);
    EXPECT_EQ(aux.Get(5), 0);  // outputs go up to 0 dB only
    EXPECT_EQ(aux.Get(kChPrmMute), 1);

    // A short name is padded with blanks; the colour byte is limited to 0..7.
    EXPECT_EQ(LoadStrip(ReplaceChild(auxFull, "NAME", Rec("NAME", Cat({Bytes{2}, Text("FX"), Bytes{9}}))), aux), 0);
    for (int e = 0; e < 6; ++e)
        EXPECT_EQ(aux.Get(kChPrmName, e), "FX    "[e]);
    EXPECT_EQ(aux.Get(kChPrmColour), 7);
}

TEST_F(StripTest, ChildOrderForeignChunksAndMissingChildren)
{
    Writer("Velmar");
    StripRecord aux(MixChKind::kAux);
    aux.Set(kChPrmFader, -123);
    aux.Set(77, -45);
    const Bytes saved = SavedStrip(aux);
    std::vector<Bytes> children = Children(saved);
    std::reverse(children.begin(), children.end());
    children.insert(children.begin() + 3, List("CHRX", 1, {Send(0, 0, 0)}));
    StripRecord fresh(MixChKind::kAux);
    EXPECT_EQ(LoadStrip(Rebuild("STRP", children), fresh), 0);
    EXPECT_EQ(fresh.Get(kChPrmFader), -123);
    EXPECT_EQ(fresh.Get(77), -45);

    // The output compressor container is optional even in the console's files.
    StripRecord noComp(MixChKind::kAux);
    EXPECT_EQ(LoadStrip(ReplaceChild(saved, "COMP", {}), noComp), 0);
    EXPECT_EQ(noComp.Get(kChPrmFader), -123);

    // A required child missing from a console file ends the strip with 1;
    // a file of this program loads the rest.
    StripRecord console(MixChKind::kAux);
    EXPECT_EQ(LoadStrip(ReplaceChild(saved, "LINK", {}), console), 1);
    EXPECT_EQ(console.Get(77), 0);
    Writer("VelmarYubo");
    StripRecord own(MixChKind::kAux);
    EXPECT_EQ(LoadStrip(ReplaceChild(saved, "LINK", {}), own), 0);
    EXPECT_EQ(own.Get(77), -45);
}

TEST_F(StripTest, DamagedListEndsTheStrip)
{
    Writer("VelmarYubo");
    StripRecord ch(MixChKind::kInput);
    const Bytes full = SavedStrip(ch);
    // The list's size runs past the end of the strip.
    Bytes cutList = List("MTXS", 1, {Send(1, 5, -10)});
    cutList[7] = static_cast<uint8_t>(cutList[7] + 40);
    EXPECT_EQ(LoadStrip(ReplaceChild(full, "MTXS", cutList), ch), -1);

    // A damaged child is never accepted either.
    Bytes cutChild = Rec("LINK", {1});
    cutChild[7] = 9;
    EXPECT_EQ(LoadStrip(ReplaceChild(full, "LINK", cutChild), ch), -1);
}

// A strip is written and read in memory, through its kind's layout plan
// where a chunk has the kind's shape; walked on the stream instead it writes
// the same bytes and, from every damaged or changed copy of them, gives the
// same result, stops the stream at the same place, stores the same values
// and, saved again, writes the same bytes (version bytes read before too).
// The two strips read every copy in turn; their records start from the
// defaults each time.
TEST_F(StripTest, TheWalkInMemoryIsTheStreamWalk)
{
    std::mt19937 rng(7);
    for (MixChKind kind : striptest::kAllStripKinds) {
        // Any bytes, values out of range too.
        StripRecord source(kind);
        std::generate_n(source.Data(), striptest::RecordSize(kind), [&] { return static_cast<uint8_t>(rng()); });
        auto inMemory = MakeStrip(kind, &info, source.Data());
        auto onStream = MakeStrip(kind, &info, source.Data());
        onStream->SetInMemory(false);
        const Bytes saved = Saved(*inMemory);
        ASSERT_FALSE(saved.empty());
        ASSERT_EQ(saved, Saved(*onStream)) << "kind " << static_cast<int>(kind);

        // Each byte set to 0 and to 0xFF in turn, and the strip cut short;
        // both writers, whose files differ in what may be absent.
        std::vector<Bytes> copies;
        for (std::size_t i = 0; i < saved.size(); ++i)
            for (uint8_t value : {uint8_t{0}, uint8_t{0xFF}}) {
                copies.push_back(saved);
                copies.back()[i] = value;
            }
        copies.emplace_back(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(saved.size() / 2));
        StripRecord defaults(kind);
        StripRecord viaMemory(kind), viaStream(kind);
        auto reader = MakeStrip(kind, &info, viaMemory.Data());
        auto streamReader = MakeStrip(kind, &info, viaStream.Data());
        streamReader->SetInMemory(false);
        const auto size = static_cast<std::size_t>(striptest::RecordSize(kind));
        int differences = 0;
        for (std::size_t c = 0; c < copies.size() && differences < 5; ++c) {
            Writer(c % 4 < 2 ? "Velmar" : "VelmarYubo");
            std::memcpy(viaMemory.Data(), defaults.Data(), size);
            std::memcpy(viaStream.Data(), defaults.Data(), size);
            Reader a(copies[c]), b(copies[c]);
            const int resultInMemory = a.Load(*reader);
            const int resultOnStream = b.Load(*streamReader);
            const bool same = resultInMemory == resultOnStream && a.in.GetPosition() == b.in.GetPosition() &&
                              std::equal(viaMemory.Data(), viaMemory.Data() + size, viaStream.Data()) &&
                              Saved(*reader) == Saved(*streamReader);
            if (!same && ++differences)
                ADD_FAILURE() << "kind " << static_cast<int>(kind) << ", copy " << c << ": results " << resultInMemory
                              << " and " << resultOnStream;
        }
    }
}

TEST_F(StripTest, RebindingMovesEveryChild)
{
    Writer("VelmarYubo");
    StripRecord first(MixChKind::kMain), second(MixChKind::kMain);
    first.Set(kChPrmFader, 50);
    first.Set(98, -300);
    first.Set(86, 2, -70);
    first.Set(100, 1234);
    const Bytes saved = SavedStrip(first);
    CDLPJConvMixMainPrm strip(&info, nullptr);
    EXPECT_EQ(LoadFrom(saved, strip), 0);  // unbound: nothing to store
    strip.Rebind(second.Data());
    EXPECT_EQ(LoadFrom(saved, strip), 0);
    EXPECT_EQ(second.Get(kChPrmFader), 50);
    EXPECT_EQ(second.Get(98), -300);
    EXPECT_EQ(second.Get(86, 2), -70);
    EXPECT_EQ(second.Get(100), 1234);
}

}  // namespace
