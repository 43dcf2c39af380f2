// Entry bodies: the chunk sequences of every kind, versions, names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <functional>
#include <memory>
#include <vector>

#include "console/data/library/LibData.h"
#include "console/params/id/PrmStorage.h"
#include "support/LibStorageFixture.h"

namespace {

// The top-level chunks of a body as (id, whole size with header).
std::vector<std::pair<int, int>> Chunks(const uint8_t* body, int length)
{
    std::vector<std::pair<int, int>> out;
    // A chunk header is four bytes: id, version and the body size with its high byte first.
    // Storage padding is at most three bytes, too short for a header, so the loop stops before
    // reading it as a chunk.
    for (int p = 0; p + 4 <= length;) {
        const int size = body[p + 2] << 8 | body[p + 3];
        // Reports the size with its header, so a 12-character name chunk appears as 16.
        out.push_back({body[p], size + 4});
        p += size + 4;
    }
    return out;
}

// A byte pattern that differs from byte to byte.
template <class T>
void Fill(T& s, int seed)
{
    // Seven is odd, so the values repeat only after 256 bytes. A field read from a wrong nearby
    // offset therefore shows up as a difference.
    auto* b = reinterpret_cast<uint8_t*>(&s);
    for (size_t i = 0; i < sizeof s; ++i) b[i] = static_cast<uint8_t>(i * 7 + seed);
}

// Gives the tests the entry bodies as the storage holds them, and lets them store bodies built by
// hand that the writers would not produce, such as newer versions or missing chunks.
class LibEntryFormatTest : public LibStorageTest {
protected:
    // The copy includes the padding, so it can be up to three bytes longer than its chunks. An
    // empty slot gives an empty vector.
    std::vector<uint8_t> Body(CLibDataInfo* info, int slot)
    {
        int length = 0;
        const uint8_t* b = info->GetEntry(slot, &length);
        return b ? std::vector<uint8_t>(b, b + length) : std::vector<uint8_t>();
    }
    // Stores the body bytes as an entry (padded by the storage).
    void Put(CLibDataInfo* info, int slot, const std::vector<uint8_t>& body)
    {
        ASSERT_TRUE(info->WriteEntry(slot, body.data(), static_cast<int>(body.size()), nullptr));
    }
};

// One kind with the chunks its body must consist of, in order. Expander and gate share a class and
// a storage and differ only in the type byte, which picks the section that is written.
struct BodyCase {
    const char* what;
    std::function<CLibData*(CLibDataInfo*)> make;
    int storage;
    int typeByte;  // -1: leave the pattern
    std::vector<std::pair<int, int>> chunks;
};

TEST_F(LibEntryFormatTest, EveryKindWritesItsChunksAndReadsThemBack)
{
    // Sizes include the four header bytes. The gate's {1, 14} therefore carries 10 bytes and the
    // expander's {2, 12} carries 8.
    const std::vector<BodyCase> cases = {
        {"channel", [](CLibDataInfo* i) { return new CLibDataCh(i); }, kLibStoreCh, -1,
         {{255, 16}, {0, 18}, {2, 14}, {3, 12}, {4, 64}, {5, 40}, {6, 52}, {9, 56}, {10, 32}, {11, 10}}},
        {"output channel", [](CLibDataInfo* i) { return new CLibDataOutCh(i); }, kLibStoreOutCh, -1,
         {{255, 16}, {0, 18}, {1, 8}, {2, 14}, {7, 52}, {8, 44}, {10, 32}, {12, 16}, {13, 8}}},
        {"compressor", [](CLibDataInfo* i) { return new CLibDataComp(i); }, kLibStoreComp, 0,
         {{255, 16}, {0, 8}, {1, 16}, {2, 12}}},
        {"channel EQ", [](CLibDataInfo* i) { return new CLibDataFltEq(i); }, kLibStoreFltEq, -1,
         {{255, 16}, {0, 12}, {1, 8}, {2, 40}}},
        {"output EQ", [](CLibDataInfo* i) { return new CLibDataOutEq(i); }, kLibStoreOutEq, -1,
         {{255, 16}, {1, 8}, {2, 40}}},
        {"effect", [](CLibDataInfo* i) { return new CLibDataFx(i); }, kLibStoreFx, -1, {{255, 16}, {0, 262}}},
        {"expander", [](CLibDataInfo* i) { return new CLibDataGate(i); }, kLibStoreGate, 0,
         {{255, 16}, {0, 8}, {2, 12}, {4, 12}}},
        {"gate", [](CLibDataInfo* i) { return new CLibDataGate(i); }, kLibStoreGate, 1,
         {{255, 16}, {0, 8}, {1, 14}, {4, 12}}},
        {"limiter", [](CLibDataInfo* i) { return new CLibDataLmt(i); }, kLibStoreLmt, 0,
         {{255, 16}, {0, 8}, {1, 16}}},
        {"input patchbay", [](CLibDataInfo* i) { return new CLibDataInPb(i); }, kLibStoreInPb, -1, {{255, 16}, {0, 40}}},
        {"output patchbay", [](CLibDataInfo* i) { return new CLibDataOutPb(i); }, kLibStoreOutPb, -1,
         {{255, 16}, {0, 208}}},
        {"personal mixer", [](CLibDataInfo* i) { return new CLibDataQuillo(i); }, kLibStoreQuillo, -1,
         {{255, 16}, {0, 36}, {1, 2014}}},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CLibData> kind(c.make(Info(c.storage)));
        const int size = kind->GetDataSize();
        // back starts as 0xEE, so bytes that no chunk delivers can be told from stored ones.
        std::vector<uint8_t> original(static_cast<size_t>(size)), scratch, back(static_cast<size_t>(size), 0xEE);
        for (int i = 0; i < size; ++i) original[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7 + 3);
        if (c.typeByte >= 0)
            original[1] = static_cast<uint8_t>(c.typeByte);
        // The writer gets a copy, so whatever it does to the caller's buffer cannot change the
        // expectation.
        scratch = original;
        ASSERT_TRUE(kind->WriteEntry(0, scratch.data(), "Entry", nullptr, nullptr));
        const std::vector<uint8_t> body = Body(Info(c.storage), 0);
        EXPECT_EQ(Chunks(body.data(), static_cast<int>(body.size())), c.chunks);
        // A result of 1 means the whole body was read; a missing chunk gives 0 and a newer version
        // gives -2, as the tests further down show.
        ASSERT_EQ(kind->ReadEntry(0, back.data()), 1);
        // What the chunks carry comes back; the rest keeps the reader's bytes.
        std::vector<uint8_t> expected = original;
        // The type-dependent sections lie in bytes 4 to 31: gate 4 to 13, expander 14 to 21,
        // ducking 22 to 31. Only the section of the stored type comes back. Bytes 0 to 3 and 32 to
        // 39 are stored for every type.
        if (c.storage == kLibStoreGate)
            for (int i = 4; i < 32; ++i)
                if (!(c.typeByte == 1 ? i < 14 : (i >= 14 && i < 22))) expected[static_cast<size_t>(i)] = 0xEE;
        // The limiter's chunks carry 4 and 12 bytes, which end at byte 16; the next twelve bytes
        // are not stored.
        if (c.storage == kLibStoreLmt)
            for (int i = 16; i < 28; ++i) expected[static_cast<size_t>(i)] = 0xEE;
        // The record starts with a 12-byte name, and chunk 0 carries the following 258 bytes, so
        // from byte 270 on nothing is stored.
        if (c.storage == kLibStoreFx) {
            std::memcpy(expected.data(), "Entry       ", 12);  // the name is the unit's
            for (int i = 270; i < size; ++i) expected[static_cast<size_t>(i)] = 0xEE;
        }
        if (c.storage == kLibStoreQuillo)
            std::memcpy(expected.data() + 2, "Entry           ", 16);  // the image's name field
        EXPECT_EQ(back, expected);
        // Twelve characters and the end; the true below asks for the name without its padding.
        char name[13];
        EXPECT_TRUE(kind->GetName(0, name, true));
        EXPECT_STREQ(name, "Entry");
    }
}

TEST_F(LibEntryFormatTest, ADuckingGateHoldsOnlyItsSection)
{
    CLibDataGate gate(Info(kLibStoreGate));
    SLibGatePrm g;
    Fill(g, 1);
    // Type 2 selects the ducking section, which goes into chunk 3 in place of chunks 1 or 2.
    g.mBytes[1] = 2;
    SLibGatePrm scratch = g;
    ASSERT_TRUE(gate.WriteEntry(0, &scratch, "Duck", nullptr, nullptr));
    const std::vector<uint8_t> body = Body(Info(kLibStoreGate), 0);
    EXPECT_EQ(Chunks(body.data(), static_cast<int>(body.size())),
              (std::vector<std::pair<int, int>>{{255, 16}, {0, 8}, {3, 14}, {4, 12}}));
    SLibGatePrm back;
    std::memset(&back, 0x5A, sizeof back);
    ASSERT_EQ(gate.ReadEntry(0, &back), 1);
    for (int i = 0; i < 40; ++i) {
        // Chunk 0 gives bytes 0 to 3, chunk 3 gives 22 to 31 and chunk 4 gives 32 to 39. The gate
        // and expander sections in between keep the reader's 0x5A.
        const bool stored = i < 4 || (i >= 22);
        EXPECT_EQ(back.mBytes[i], stored ? g.mBytes[i] : 0x5A) << i;
    }
}

// Two classes share one storage but use different record layouts. Byte 1 tells which of them wrote
// an entry, 0 for CLibDataComp and 1 for CLibDataOutComp, and each has to convert what the other
// stored.
TEST_F(LibEntryFormatTest, CompressorKindsReadEachOther)
{
    CLibDataComp comp(Info(kLibStoreComp));
    CLibDataOutComp outComp(Info(kLibStoreComp));
    SLibLmtPrm out;
    Fill(out, 5);
    out.mBytes[1] = 1;
    SLibLmtPrm scratch = out;
    ASSERT_TRUE(outComp.WriteEntry(0, &scratch, "Out", nullptr, nullptr));
    SLibCompPrm asComp{};
    ASSERT_EQ(comp.ReadEntry(0, &asComp), 1);
    // The entry was written with 1 here; the reader sets its own kind, so the result is a
    // consistent record of the reader's layout.
    EXPECT_EQ(asComp.mBytes[1], 0);
    // The compressor section: 42 to 48 in both layouts.
    for (int prm = 42; prm <= 48; ++prm) {
        const SPrmDesc* d = GetChCompPrmDesc(prm);
        // The same parameter lies at different offsets in the two records, so values are compared
        // through each layout's locator and not byte by byte.
        EXPECT_EQ(ReadPrmValue(d, LocateCompRel(asComp.mBytes, prm)), ReadPrmValue(d, LocateOutDynPrm(out.mBytes, prm, 0)))
            << prm;
    }
    // Its key-in filter holds the defaults.
    for (int prm = 49; prm <= 53; ++prm)
        EXPECT_EQ(ReadPrmValue(GetChCompPrmDesc(prm), LocateCompRel(asComp.mBytes, prm)), GetChCompPrmDesc(prm)->mDefault)
            << prm;

    // The other direction: a compressor entry read as an output compressor, where byte 1 turns
    // from 0 into 1.
    SLibCompPrm in;
    Fill(in, 9);
    in.mBytes[1] = 0;
    SLibCompPrm inScratch = in;
    ASSERT_TRUE(comp.WriteEntry(1, &inScratch, "In", nullptr, nullptr));
    SLibLmtPrm asOut{};
    ASSERT_EQ(outComp.ReadEntry(1, &asOut), 1);
    EXPECT_EQ(asOut.mBytes[1], 1);
    for (int prm = 42; prm <= 48; ++prm) {
        const SPrmDesc* d = GetChCompPrmDesc(prm);
        EXPECT_EQ(ReadPrmValue(d, LocateOutDynPrm(asOut.mBytes, prm, 0)), ReadPrmValue(d, LocateCompRel(in.mBytes, prm)))
            << prm;
    }
}

// Hand-made bodies: chunk header then body bytes.
void AddChunk(std::vector<uint8_t>& b, int id, int version, const std::vector<uint8_t>& body)
{
    b.push_back(static_cast<uint8_t>(id));
    b.push_back(static_cast<uint8_t>(version));
    b.push_back(static_cast<uint8_t>(body.size() >> 8));
    b.push_back(static_cast<uint8_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
}
std::vector<uint8_t> Array(int count, int size, uint8_t fill)
{
    // Sized once: growing a four-byte head by insert() trips a false
    // -Warray-bounds of gcc 12 at -O3 in the inlined memmove.
    std::vector<uint8_t> b(4 + static_cast<size_t>(count * size), fill);
    b[0] = static_cast<uint8_t>(count >> 8);
    b[1] = static_cast<uint8_t>(count);
    b[2] = static_cast<uint8_t>(size >> 8);
    b[3] = static_cast<uint8_t>(size);
    return b;
}

TEST_F(LibEntryFormatTest, VersionsAndUnknownChunks)
{
    CLibDataOutEq eq(Info(kLibStoreOutEq));
    SLibOutEqPrm back{};
    struct Case {
        const char* what;
        int version1;
        bool withArray;
        int expected;
    };
    // The unknown chunk 77 is present in every case, so the first one shows that it is skipped. A
    // version newer than the reader knows gives -2, and a required chunk that is missing gives 0.
    for (const Case& c : {Case{"known", 0, true, 1}, Case{"newer", 1, true, -2}, Case{"missing", 0, false, 0}}) {
        std::vector<uint8_t> body;
        AddChunk(body, 1, c.version1, {0, 0, 0, 0});
        AddChunk(body, 77, 0, {1, 2, 3});  // of no meaning to this reader
        if (c.withArray)
            AddChunk(body, 2, 0, Array(4, 8, 0));
        Put(Info(kLibStoreOutEq), 0, body);
        EXPECT_EQ(eq.ReadEntry(0, &back), c.expected) << c.what;
    }

    // Arrays: more stored elements than the reader holds are cut; fewer
    // leave the rest as it was.
    CLibDataCh ch(Info(kLibStoreCh));
    // Used as the reference; the writer gets a copy, as in the tests above.
    SLibChPrm model;
    Fill(model, 2);
    SLibChPrm scratch = model;
    ASSERT_TRUE(ch.WriteEntry(0, &scratch, nullptr, nullptr, nullptr));
    std::vector<uint8_t> body = Body(Info(kLibStoreCh), 0);
    // Replace chunk 9 (8 aux sends) by one of 3 sends of 0x11.
    std::vector<uint8_t> rebuilt;
    // Copies the stored body chunk by chunk. The condition leaves out the padding at the end, and
    // Put pads the rebuilt body again.
    for (int p = 0; p + 4 <= static_cast<int>(body.size());) {
        const int id = body[static_cast<size_t>(p)];
        const int size = body[static_cast<size_t>(p) + 2] << 8 | body[static_cast<size_t>(p) + 3];
        // Eight sends of 6 bytes and the array head made 52 bytes. The replacement has three
        // sends, so its size differs and a reader that relied on fixed offsets would go wrong
        // after it.
        if (id == 9)
            AddChunk(rebuilt, 9, 0, Array(3, 6, 0x11));
        else
            rebuilt.insert(rebuilt.end(), body.begin() + p, body.begin() + p + 4 + size);
        if (id == 0)
            AddChunk(rebuilt, 1, 0, {9, 9, 9});  // between chunks 0 and 2: no meaning to this reader
        p += 4 + size;
    }
    Put(Info(kLibStoreCh), 1, rebuilt);
    SLibChPrm back2;
    std::memset(&back2, 0x77, sizeof back2);
    ASSERT_EQ(ch.ReadEntry(1, &back2), 1);
    // The sends lie in bytes 132 to 179. Three stored sends fill 18 bytes, 132 to 149, and the
    // other five keep the reader's 0x77.
    for (int i = 132; i < 180; ++i) ASSERT_EQ(back2.mBytes[i], i < 150 ? 0x11 : 0x77) << i;
    EXPECT_EQ(std::memcmp(back2.mBytes, model.mBytes, 132), 0) << "chunks 0 to 6 around the unknown one";
}

TEST_F(LibEntryFormatTest, NamesOfEntries)
{
    CLibDataInPb inPb(Info(kLibStoreInPb));
    CLibDataScene scene(Info(kLibStoreScene));
    // Room for a scene's 16 characters and the end; the other kinds here use 12.
    char name[17];
    // An empty slot returns false but still fills the buffer with a text to show, padded to the
    // width of the kind's names.
    EXPECT_FALSE(inPb.GetName(0, name, false));
    EXPECT_STREQ(name, "NO DATA     ");
    EXPECT_FALSE(scene.GetName(0, name, false));
    EXPECT_STREQ(name, "NO DATA         ");
    EXPECT_FALSE(inPb.GetName(0, name, true));
    EXPECT_STREQ(name, "NO DATA");

    SLibInPbPrm pb{};
    ASSERT_TRUE(inPb.WriteEntry(1, &pb, "            ", nullptr, nullptr));
    EXPECT_TRUE(inPb.GetName(1, name, true));
    // Trimming an all-blank name leaves one blank, so the result is not an empty string.
    EXPECT_STREQ(name, " ");
    // A body without a name chunk still reads; its name is "NO DATA".
    ASSERT_TRUE(inPb.WriteEntry(2, &pb, nullptr, nullptr, nullptr));
    EXPECT_EQ(inPb.ReadEntry(2, &pb), 1);
    // The return value is left open here: the check fails only if true comes back with another
    // text. The text itself is settled by the next line.
    EXPECT_FALSE(inPb.GetNameOrDefault(2, name) && std::strcmp(name, "In Patch 002") != 0);
    EXPECT_STREQ(name, "In Patch 002");

    struct Default {
        CLibData* kind;
        int number;
        const char* expected;
    };
    CLibDataFltEq eq(Info(kLibStoreFltEq));
    CLibDataLmt lmt(Info(kLibStoreLmt));
    CLibDataOutPb outPb(Info(kLibStoreOutPb));
    // The default is the kind's word and the number with at least three digits; -1 leaves the
    // number out. "OutPatch 000" uses the full 12 characters.
    for (const Default& d : {Default{&inPb, 5, "In Patch 005"}, Default{&inPb, -1, "In Patch"},
                             Default{&eq, 7, "EQ 007"}, Default{&lmt, 12, "LMT 012"}, Default{&outPb, 0, "OutPatch 000"}}) {
        char buffer[17] = {};
        EXPECT_TRUE(d.kind->GetDefaultName(d.number, buffer));
        EXPECT_STREQ(buffer, d.expected);
    }

    // A rename keeps date and protection; an entry of a newer version stays.
    CLibStat stat;
    stat.mDate = 0x12345678;
    stat.mProtect = 1;
    ASSERT_TRUE(inPb.WriteEntry(3, &pb, "Old", nullptr, &stat));
    // A rename stores the entry again, so date and protection have to be carried over into the new
    // record.
    ASSERT_TRUE(inPb.RenameEntry(3, "New"));
    EXPECT_TRUE(inPb.GetName(3, name, true));
    EXPECT_STREQ(name, "New");
    uint32_t date = 0;
    ASSERT_TRUE(inPb.GetDate(3, &date));
    EXPECT_EQ(date, 0x12345678u);
    EXPECT_TRUE(inPb.IsProtected(3));

    std::vector<uint8_t> newer;
    AddChunk(newer, 255, 0, std::vector<uint8_t>(12, 'A'));
    // Version 1 of the patch chunk is newer than the reader knows. A rename that rewrote such an
    // entry would lose what it cannot read, so it is refused and the size stays the same.
    AddChunk(newer, 0, 1, Array(32, 1, 0));
    Put(Info(kLibStoreInPb), 4, newer);
    EXPECT_FALSE(inPb.RenameEntry(4, "Renamed"));
    EXPECT_EQ(Body(Info(kLibStoreInPb), 4).size(), (newer.size() + 3) / 4 * 4);
    // The name chunk is of a known version, so the name can be shown although the rest cannot be
    // read.
    EXPECT_TRUE(inPb.GetName(4, name, true));
    EXPECT_STREQ(name, "AAAAAAAAAAAA");
}

TEST_F(LibEntryFormatTest, AScenesBodyCarriesTheWholeImage)
{
    CLibDataScene scene(Info(kLibStoreScene));
    auto original = std::make_unique<SLibScenePrm>();
    // Every byte its own value, but the unit types 0 so that the effect
    // parameters keep one layout.
    Fill(original->mImage, 1);
    for (int unit = 0; unit < 4; ++unit) {
        // Eight units in two groups, four records of 284 bytes and then four of 278: 12726 + 4 *
        // 284 = 13862. The type is the two bytes after each unit's 12-byte name.
        std::memset(original->mImage.mBytes + 12726 + unit * 284 + 12, 0, 2);
        std::memset(original->mImage.mBytes + 13862 + unit * 278 + 12, 0, 2);
    }
    const uint8_t status[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    auto scratch = std::make_unique<SLibScenePrm>(*original);
    ASSERT_TRUE(scene.WriteEntry(0, scratch.get(), "Opening", status, nullptr));
    const std::vector<uint8_t> body = Body(Info(kLibStoreScene), 0);
    const auto chunks = Chunks(body.data(), static_cast<int>(body.size()));
    int total = 0;
    for (auto [id, size] : chunks) total += size;
    // The sum of the chunks without padding. 19625 is one more than a multiple of four, so the
    // storage adds three bytes, which Chunks leaves out.
    EXPECT_EQ(total, 19625);
    ASSERT_EQ(chunks.size(), 18u);
    EXPECT_EQ(chunks.front().first, 255);
    EXPECT_EQ(chunks.back(), std::make_pair(16, 8));

    // Read over the original: every byte comes back (the bus bytes that no
    // parameter covers keep what the reader had).
    auto back = std::make_unique<SLibScenePrm>(*original);
    std::memset(back->mImage.mBytes, 0, 3496);  // ports and patchbays
    std::memset(back->mImage.mBytes + 3496, 0, 32 * 210);
    ASSERT_EQ(scene.ReadEntry(0, back.get()), 1);
    EXPECT_EQ(std::memcmp(back->mImage.mBytes, original->mImage.mBytes, kSceneImageSize), 0);
    EXPECT_EQ(std::memcmp(back->mName, "Opening         ", 16), 0);
    EXPECT_EQ(std::memcmp(back->mStatus, status, 16), 0);
    char name[17];
    EXPECT_TRUE(scene.GetName(0, name, true));
    EXPECT_STREQ(name, "Opening");
    EXPECT_EQ(scene.GetNameFieldSize(), 32);

    // Talkback chunk 9.1: version 1 reads, version 2 is newer.
    for (int version : {1, 2}) {
        std::vector<uint8_t> changed = body;
        // Find container 9 and its sub-chunk 1.
        int p = 0;
        while (changed[static_cast<size_t>(p)] != 9) p += 4 + (changed[static_cast<size_t>(p) + 2] << 8 | changed[static_cast<size_t>(p) + 3]);
        // Sub-chunk 0 is a four-byte header and four bytes of body. The id of sub-chunk 1 follows
        // at sub, and its version is the byte after.
        const int sub = p + 4 + 4 + 4;  // past the container header and sub-chunk 0
        ASSERT_EQ(changed[static_cast<size_t>(sub)], 1);
        changed[static_cast<size_t>(sub) + 1] = static_cast<uint8_t>(version);
        Put(Info(kLibStoreScene), 1, changed);
        EXPECT_EQ(scene.ReadEntry(1, back.get()), version == 1 ? 1 : -2) << version;
    }

    // 120 stored input board ports are read as 104.
    std::vector<uint8_t> ports;
    AddChunk(ports, 255, 0, std::vector<uint8_t>(16, 'P'));
    AddChunk(ports, 0, 0, std::vector<uint8_t>(16, 0));
    AddChunk(ports, 1, 0, Array(120, 16, 0x42));
    Put(Info(kLibStoreScene), 2, ports);
    std::memset(back->mImage.mBytes, 0, kSceneImageSize);
    // A result other than 1 does not mean the record is untouched: chunks read before the missing
    // one have already been taken over, as the ports show.
    EXPECT_EQ(scene.ReadEntry(2, back.get()), 0) << "the rest of the scene is missing";
    // The reader holds 104 ports of 16 bytes, bytes 0 to 1663. The 16 surplus ports must be
    // dropped, or they would run into the output ports from byte 1664 on.
    EXPECT_EQ(back->mImage.mBytes[104 * 16 - 1], 0x42);
    EXPECT_EQ(back->mImage.mBytes[104 * 16], 0) << "the output ports are not touched";
}

// A body stream that does not lie in memory: its chunks are walked one by
// one, the way every body was read before scenes were read by their layout.
class CWalkedBody : public CLibDataStream {
public:
    using CLibDataStream::CLibDataStream;
    // Without a pointer to the whole body the scene reader cannot use the fixed layout and has to
    // go through the chunks. That gives the test a second reader to compare with.
    const uint8_t* ReadPointer() const override { return nullptr; }
};

// The offset of top-level chunk id.
size_t ChunkAt(const std::vector<uint8_t>& body, int id)
{
    // Moves from header to header by 4 plus the body size. Without a match it returns the first
    // offset that has no room for another header, so callers need an id that is present.
    size_t p = 0;
    while (p + 4 <= body.size() && body[p] != id) p += 4 + (body[p + 2] << 8 | body[p + 3]);
    return p;
}

TEST_F(LibEntryFormatTest, AScenesBodyReadsByItsLayoutAsItsChunksRead)
{
    CLibDataScene scene(Info(kLibStoreScene));
    auto original = std::make_unique<SLibScenePrm>();
    Fill(*original, 5);
    // A name with a zero in it is stored up to the zero, blanks after it.
    std::memcpy(original->mName, "Verse\0Chorus", 12);
    auto scratch = std::make_unique<SLibScenePrm>(*original);
    // No name is passed, so the record's own mName is stored, cut at its zero byte.
    ASSERT_TRUE(scene.WriteEntry(0, scratch.get(), nullptr, nullptr, nullptr));
    const std::vector<uint8_t> stored = Body(Info(kLibStoreScene), 0);
    ASSERT_GE(stored.size(), 19625u);
    EXPECT_EQ(std::memcmp(stored.data() + 4, "Verse           ", 16), 0);

    // Offsets of the chunks the cases below change: the channels, talkback and the tempo chunk.
    const size_t ch = ChunkAt(stored, 5), tb = ChunkAt(stored, 9), last = ChunkAt(stored, 16);
    ASSERT_LT(last, stored.size());
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;
    };
    // Each case changes a valid body in one place: padding, a value, a version, a count, a size or
    // an id. The reader by layout may take only bodies that fit its layout exactly; for all others
    // it must end with the same result and bytes as the chunk reader.
    const Case cases[] = {
        {"as stored, padded", [](std::vector<uint8_t>&) {}},
        {"without padding", [](std::vector<uint8_t>& b) { b.resize(19625); }},
        {"a value changed", [&](std::vector<uint8_t>& b) { b[ch + 40] ^= 0x5A; }},
        {"the last byte missing", [](std::vector<uint8_t>& b) { b.resize(19624); }},
        {"talkback chunk 9.1 at version 0", [&](std::vector<uint8_t>& b) { b[tb + 4 + 8 + 1] = 0; }},
        {"talkback chunk 9.1 at version 2", [&](std::vector<uint8_t>& b) { b[tb + 4 + 8 + 1] = 2; }},
        {"31 channels", [&](std::vector<uint8_t>& b) { b[ch + 5] = 31; }},
        {"a channel's sub-chunk cut short", [&](std::vector<uint8_t>& b) { b[ch + 8 + 4 + 3] -= 1; }},
        {"the tempo chunk renumbered", [&](std::vector<uint8_t>& b) { b[last] = 17; }},
        {"an unknown chunk first",
         [](std::vector<uint8_t>& b) {
             std::vector<uint8_t> front;
             // Ten bytes in front move every later chunk away from its usual offset, although the
             // scene itself is complete.
             AddChunk(front, 200, 0, std::vector<uint8_t>(6, 0xEE));
             b.insert(b.begin(), front.begin(), front.end());
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> body = stored;
        c.change(body);
        auto byLayout = std::make_unique<SLibScenePrm>();
        Fill(*byLayout, 9);
        // Both records start with the same bytes, so the comparison also covers the bytes neither
        // reader should touch, and what is left behind when reading fails.
        auto byChunks = std::make_unique<SLibScenePrm>(*byLayout);
        CLibDataStream direct(body.data(), static_cast<int>(body.size()));
        CWalkedBody walked(body.data(), static_cast<int>(body.size()));
        ASSERT_TRUE(direct.OpenRead() && walked.OpenRead());
        const int result = scene.Deserialize(walked, byChunks.get());
        EXPECT_EQ(scene.Deserialize(direct, byLayout.get()), result) << c.what;
        EXPECT_EQ(std::memcmp(byLayout.get(), byChunks.get(), sizeof(SLibScenePrm)), 0) << c.what;
    }

    // What was written is what the chunks give back.  The bus bytes that
    // no parameter covers keep what the reader had, and so do the bytes no
    // chunk holds: the byte after talkback, each DCA group's last byte and
    // the image's last two.
    auto expected = std::make_unique<SLibScenePrm>(*original);
    // ReadBody gives the record in the byte order of the entry, without the conversion ReadEntry
    // does, so the expectation is converted to match.
    scene.ConvertEndian(expected.get());
    std::memcpy(expected->mName, "Verse           ", 16);
    auto back = std::make_unique<SLibScenePrm>(*expected);
    auto* bytes = reinterpret_cast<uint8_t*>(back.get());
    // An inverted byte never equals the original, so each byte that still differs afterwards was
    // not written by the reader. The bus bytes, 10216 to 11995, stay equal because some of them
    // have no parameter and would show up as well.
    for (size_t i = 0; i < sizeof(SLibScenePrm); ++i)
        if (i < 10216 || i >= 11996) bytes[i] = static_cast<uint8_t>(~bytes[i]);
    CWalkedBody walked(stored.data(), static_cast<int>(stored.size()));
    ASSERT_TRUE(walked.OpenRead());
    ASSERT_EQ(scene.ReadBody(walked, back.get()), 1);
    std::vector<size_t> kept;
    for (size_t i = 0; i < sizeof(SLibScenePrm); ++i)
        if (bytes[i] != reinterpret_cast<const uint8_t*>(expected.get())[i]) kept.push_back(i);
    // In ascending order, as kept is collected. Group 0 gives 12246 + 59 = 12305, and the
    // following groups are one record size further each.
    std::vector<size_t> unheld = {12021};
    for (size_t group = 0; group < 8; ++group) unheld.push_back(12246 + group * kDcaGrpRecordSize + 59);
    unheld.insert(unheld.end(), {15018, 15019});
    EXPECT_EQ(kept, unheld);
}

TEST_F(LibEntryFormatTest, IsExcludedFollowsTheEnabledWord)
{
    // Nothing switches the filter on, so a new one is active at once. A position outside the
    // filter, such as -1, and a missing filter exclude nothing.
    CLibRecallFilter filter(8);
    filter.Set(3);
    EXPECT_TRUE(IsExcluded(&filter, 3));
    EXPECT_FALSE(IsExcluded(&filter, 2));
    EXPECT_FALSE(IsExcluded(&filter, -1));
    EXPECT_FALSE(IsExcluded(nullptr, 3));
    // Turning the filter off lifts the exclusion of 3 without clearing its mark first.
    filter.SetEnabled(0);
    EXPECT_FALSE(IsExcluded(&filter, 3));
}

TEST_F(LibEntryFormatTest, ChunkBodiesOverTheSizeFieldFailTheWrite)
{
    // With no library and slot -1 the stream only collects bytes in memory; Discard ends it
    // without storing an entry.
    CLibDataStream stream(static_cast<CLibDataInfo*>(nullptr), -1);
    ASSERT_TRUE(stream.OpenWrite());
    std::vector<uint8_t> big(70000, 1);
    EXPECT_FALSE(WriteLibFixedChunk(stream, 0, 0, big.data(), 70000));
    // 65535 is the largest size two bytes can hold. The refused chunk before it does not block the
    // stream for this one.
    EXPECT_TRUE(WriteLibFixedChunk(stream, 0, 0, big.data(), 65535));
    stream.Discard();
}

// Chunks in a container, small and large, and one that goes back over its
// body: each header comes before its body and carries the whole body's size.
// A chunk that takes its container past the size field fails.
TEST_F(LibEntryFormatTest, NestedChunksWriteEachHeaderBeforeItsBody)
{
    CLibDataStream stream(static_cast<CLibDataInfo*>(nullptr), -1);
    ASSERT_TRUE(stream.OpenWrite());
    const std::vector<uint8_t> big(600, 7);
    {
        CLibDataStreamChunk outer(&stream, 9, 1);
        ASSERT_TRUE(outer.OpenWrite());
        ASSERT_TRUE(WriteLibFixedChunk(outer, 1, 0, "ab", 2));
        ASSERT_TRUE(WriteLibFixedChunk(outer, 2, 0, big.data(), 600));
        CLibDataStreamChunk back(&outer, 3);
        ASSERT_TRUE(back.OpenWrite());
        ASSERT_EQ(back.Write("xyz", 3), 3);
        // Goes back to the second byte and overwrites the y. The size must stay 3: it follows from
        // the extent of the body, not from the number of bytes written.
        ASSERT_TRUE(back.Seek(1));
        ASSERT_EQ(back.Write("Y", 1), 1);
        // The inner chunk has to be closed before its container, because its bytes are part of the
        // container's size.
        back.Close();
        outer.Close();
        EXPECT_TRUE(outer.IsOK());
    }
    // The container's size counts its chunks with their headers: 4 + 2 for "ab", 4 + 600 for the
    // big one and 4 + 3 for the last, together 617.
    const uint8_t head[] = {9, 1, 617 >> 8, 617 & 0xFF, 1, 0, 0, 2, 'a', 'b', 2, 0, 600 >> 8, 600 & 0xFF};
    const uint8_t tail[] = {3, 0, 0, 3, 'x', 'Y', 'z'};
    std::vector<uint8_t> expected(sizeof head + big.size() + sizeof tail);  // sized once (see Array)
    std::copy(std::begin(head), std::end(head), expected.begin());
    std::copy(big.begin(), big.end(), expected.begin() + sizeof head);
    std::copy(std::begin(tail), std::end(tail), expected.end() - sizeof tail);
    EXPECT_EQ(std::vector<uint8_t>(stream.GetWritten(), stream.GetWritten() + stream.GetSize()), expected);
    stream.Discard();

    // The same stream can be opened again after Discard and starts empty.
    ASSERT_TRUE(stream.OpenWrite());
    CLibDataStreamChunk container(&stream, 5);
    ASSERT_TRUE(container.OpenWrite());
    const std::vector<uint8_t> half(40000, 1);
    EXPECT_TRUE(WriteLibFixedChunk(container, 0, 0, half.data(), 40000));
    // Each body would fit on its own, but two chunks of 40004 bytes make 80008, more than the
    // container's size field can hold. The limit therefore has to be checked for the enclosing
    // chunk as well.
    EXPECT_FALSE(WriteLibFixedChunk(container, 1, 0, half.data(), 40000));
    stream.Discard();
}

}  // namespace
