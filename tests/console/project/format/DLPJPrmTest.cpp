#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "console/params/system/ModelInfo.h"
#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/format/DLPJInfoPrm.h"
#include "console/project/format/DLPJNamePrm.h"
#include "console/project/format/DLPJTablePrm.h"
#include "support/CaseName.h"
#include "support/DLPJBytes.h"

namespace {

using namespace dlpjtest;

struct SSampleBody {
    int16_t mA = 7;
    uint8_t mB = 3;
    uint8_t mC = 4;
    void Swap() { SwapField(mA); }
};

// A fixed record that remembers what it exported.
class SampleRecord : public CDLPJFixedPrm<SSampleBody> {
public:
    explicit SampleRecord(CDLPJPrm* parent = nullptr, const char* tag = "SMPL") : CDLPJFixedPrm(parent, tag) {}
    void Export() override { exported = mBody; ++exports; }
    bool IsRequired(uint16_t, int16_t) override { return required; }
    SSampleBody exported{};
    int exports = 0;
    bool required = true;
};

// A record with three children read in its fixed order.
class Parent : public CDLPJPrm {
public:
    explicit Parent(CDLPJPrm* parent) : CDLPJPrm(parent, "PRNT") {}
    int ReadBody(CDLPJDataStreamChunk* chunk) override
    {
        chunk->SetMark();
        return ReadChildren(chunk, {&a, &b, &c});
    }
    SampleRecord a{this, "AAAA"}, b{this, "BBBB"}, c{this, "CCCC"};
};

TEST(DLPJPrm, FixedBodyToleratesShorterAndLongerBodies)
{
    SampleRecord versionOnly;
    EXPECT_EQ(LoadFrom(Rec("SMPL", {}), versionOnly), 0);
    EXPECT_EQ(versionOnly.exported.mA, 7);
    EXPECT_EQ(versionOnly.exported.mB, 3);
    EXPECT_EQ(versionOnly.exported.mC, 4);

    SampleRecord shorter;
    EXPECT_EQ(LoadFrom(Rec("SMPL", {0x01, 0x02}), shorter), 0);
    EXPECT_EQ(shorter.exported.mA, 0x0102);
    EXPECT_EQ(shorter.exported.mB, 3);

    // 10 bytes more than the record knows; the record after it still reads.
    Reader r(Cat({Rec("SMPL", {0xFF, 0xFE, 9, 8, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), Rec("SMPL", {0, 5, 6, 7})}));
    SampleRecord first, second;
    EXPECT_EQ(r.Load(first), 0);
    EXPECT_EQ(first.exported.mA, -2);
    EXPECT_EQ(first.exported.mC, 8);
    EXPECT_EQ(r.Load(second), 0);
    EXPECT_EQ(second.exported.mA, 5);
    EXPECT_EQ(second.exported.mC, 7);
}

TEST(DLPJPrm, AbsentAndDamagedRecordsExportNothing)
{
    SampleRecord absent;
    EXPECT_EQ(LoadFrom(Rec("OTHR", {1, 2, 3, 4}), absent), 1);
    EXPECT_EQ(absent.exports, 0);

    // Cut by the end of the data: an error, not "not found".
    Bytes cut = Rec("SMPL", {1, 2, 3, 4});
    cut.resize(cut.size() - 1);
    SampleRecord damaged;
    EXPECT_EQ(LoadFrom(cut, damaged), -1);
    EXPECT_EQ(damaged.exports, 0);

    // Too short for the version bytes.
    SampleRecord noVersion;
    EXPECT_EQ(LoadFrom(RawChunk("SMPL", {0}), noVersion), -1);
    EXPECT_EQ(noVersion.exports, 0);
}

TEST(DLPJPrm, SaveWritesVersionBytesAndTheBodyBigEndian)
{
    SampleRecord r;
    EXPECT_EQ(Saved(r), (Bytes{'S', 'M', 'P', 'L', 0, 0, 0, 6, 0, 0, 0, 7, 3, 4}));

    // The file's second version byte is kept.
    SampleRecord v;
    EXPECT_EQ(LoadFrom(RawChunk("SMPL", {0, 9, 0, 1}), v), 0);
    EXPECT_EQ(v.GetVersion1(), 9);
}

TEST(DLPJPrm, ChildrenAreFoundInAnyOrder)
{
    Bytes body = Cat({Rec("CCCC", {0, 3}), Rec("XTRA", {1}), Rec("BBBB", {0, 2}), Rec("AAAA", {0, 1})});
    Parent p(nullptr);
    EXPECT_EQ(LoadFrom(Rec("PRNT", body), p), 0);
    EXPECT_EQ(p.a.exported.mA, 1);
    EXPECT_EQ(p.b.exported.mA, 2);
    EXPECT_EQ(p.c.exported.mA, 3);

    // Without an INFO root only 0 is accepted: a missing child ends the parent.
    Parent missing(nullptr);
    EXPECT_EQ(LoadFrom(Rec("PRNT", Cat({Rec("AAAA", {0, 1}), Rec("CCCC", {0, 3})})), missing), 1);
    EXPECT_EQ(missing.c.exports, 0);
}

TEST(DLPJPrm, CountedListReadsAtMostItsCapacity)
{
    SampleRecord item;
    int bound = -1;
    auto itemOf = [&](int i) -> CDLPJPrm* {
        bound = i;
        return &item;
    };
    Reader r(Cat({List("LIST", 3, {Rec("SMPL", {0, 10}), Rec("SMPL", {0, 11}), Rec("SMPL", {0, 12})}),
                  Rec("NEXT", {0, 42})}));
    EXPECT_EQ(ReadCountedList(&r.in, "LIST", 2, itemOf), 0);
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(item.exported.mA, 11);
    SampleRecord next(nullptr, "NEXT");
    EXPECT_EQ(r.Load(next), 0);  // the surplus element was skipped
    EXPECT_EQ(next.exported.mA, 42);

    // An absent list: 1, unless element 0 may be absent.
    Reader none(Rec("OTHR", {}));
    EXPECT_EQ(ReadCountedList(&none.in, "LIST", 2, itemOf), 1);
    EXPECT_EQ(none.in.GetResult(), 0);
    // A list chunk without its count holds nothing.
    Reader empty(Rec("LIST", {}));
    EXPECT_EQ(ReadCountedList(&empty.in, "LIST", 2, itemOf), 0);

    CDataStreamBuffer out(64);
    out.OpenWrite();
    ASSERT_TRUE(WriteCountedList(&out, "LIST", 2, itemOf));
    const Bytes written(out.GetData(), out.GetData() + out.GetSize());
    EXPECT_EQ(written, List("LIST", 2, {Rec("SMPL", {0, 7, 3, 4}), Rec("SMPL", {0, 7, 3, 4})}));
}

TEST(DLPJNamePrm, LengthsAndTheExtensionByte)
{
    CDLPJNamePrm name(nullptr, 6);
    EXPECT_EQ(LoadFrom(Rec("NAME", {0}), name), 0);
    EXPECT_EQ(std::string(name.GetName(), 6), "      ");
    EXPECT_EQ(LoadFrom(Rec("NAME", Cat({Bytes{3}, Text("ABC")})), name), 0);
    EXPECT_EQ(std::string(name.GetName(), 6), "ABC   ");

    // A longer name is cut; the extension byte still comes from after all of it.
    uint8_t colour = 0;
    SPrmDesc range{0, 7, 0, kPrmU8, 1};
    CDLPJConvNameExtPrm ext(nullptr, &colour, &range);
    CDLPJNamePrm withExt(nullptr, 6, &ext);
    EXPECT_EQ(LoadFrom(Rec("NAME", Cat({Bytes{8}, Text("ABCDEFGH"), Bytes{5}})), withExt), 0);
    EXPECT_EQ(std::string(withExt.GetName(), 6), "ABCDEF");
    EXPECT_EQ(colour, 5);
    EXPECT_EQ(LoadFrom(Rec("NAME", Cat({Bytes{6}, Text("ABCDEF"), Bytes{200}})), withExt), 0);
    EXPECT_EQ(colour, 7);  // limited to the range

    // The body ends after the characters: the extension is not read.
    colour = 2;
    EXPECT_EQ(LoadFrom(Rec("NAME", Cat({Bytes{6}, Text("ABCDEF")})), withExt), 0);
    EXPECT_EQ(colour, 2);

    // Written with its full capacity (Save clears the characters first).
    colour = 3;
    EXPECT_EQ(Saved(withExt), Rec("NAME", Cat({Bytes{6}, Text("      "), Bytes{3}})));
    withExt.SetName("MIC");
    EXPECT_EQ(std::string(withExt.GetName(), 6), "MIC   ");
}

TEST(DLPJTablePrm, ByteTableLengthIsLittleEndian)
{
    CDLPJTablePrm<char> small(nullptr, "SLOT", 4);
    std::memcpy(small.GetData(), "\x01\x02\x03\x04", 4);
    const Bytes written = Saved(small);
    // Save clears first: a table without an import writes zeroes.
    EXPECT_EQ(written, Rec("SLOT", {4, 0, 0, 0, 0, 0}));

    CDLPJTablePrm<char> big(nullptr, "SLOT", 8);
    EXPECT_EQ(LoadFrom(Rec("SLOT", {4, 0, 1, 2, 3, 4}), big), 0);
    EXPECT_EQ(Bytes(big.GetData(), big.GetData() + 8), (Bytes{1, 2, 3, 4, 0, 0, 0, 0}));
    EXPECT_EQ(LoadFrom(Rec("SLOT", {9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), small), 0);
    EXPECT_EQ(Bytes(small.GetData(), small.GetData() + 4), (Bytes{1, 2, 3, 4}));
}

TEST(DLPJBitTablePrm, CountThenPackedBits)
{
    CDLPJBitTablePrm bits(nullptr, "BITS", 10);
    EXPECT_EQ(Saved(bits), Rec("BITS", {0, 10, 0, 0}));
    EXPECT_EQ(LoadFrom(Rec("BITS", {0, 10, 0x01, 0x02}), bits), 0);
    EXPECT_TRUE(bits.GetBits().Test(0));
    EXPECT_TRUE(bits.GetBits().Test(9));
    EXPECT_EQ(bits.GetBits().GetSetCount(), 2);

    // A shorter count fills only its bits; padding bits of the file are ignored.
    EXPECT_EQ(LoadFrom(Rec("BITS", {0, 3, 0xFF}), bits), 0);
    EXPECT_EQ(bits.GetBits().GetSetCount(), 3);
    EXPECT_FALSE(bits.GetBits().Test(3));
}

using InfoTest = InfoRootTest;

TEST_F(InfoTest, SavesModelNameAndVersion)
{
    EXPECT_EQ(Saved(info), Cat({Bytes{'I', 'N', 'F', 'O', 0, 0, 0, 0x11, 0, 0, 0x0A}, Text("VelmarYubo"),
                                Bytes{0x10, 0x21, 0, 0}}));
}

TEST_F(InfoTest, MissingRecordsMatterOnlyInTheConsolesOwnFiles)
{
    struct Case {
        const char* writer;
        bool required;
        int expected;
    };
    const Case cases[] = {
        {"Velmar", true, 1},       // the console: a required record must be there
        {"Velmar", false, 0},      // ... an optional one may be missing
        {"VelmarYubo", true, 0},   // this program
        {"Other", true, 0},        // anyone else
    };
    for (const Case& c : cases) {
        ASSERT_EQ(LoadFrom(InfoRecord(c.writer), info), 0);
        SampleRecord record(&info);
        record.required = c.required;
        Reader r(Rec("OTHR", {}));
        EXPECT_EQ(CDLPJPrm::ReadChildHere(&record, &r.in), c.expected) << c.writer;
        EXPECT_EQ(record.exports, 0);
    }
    EXPECT_FALSE(info.IsConsoleWriter());

    // A damaged record is refused whoever wrote the file.
    ASSERT_EQ(LoadFrom(InfoRecord("VelmarYubo"), info), 0);
    EXPECT_TRUE(info.IsOwnWriter());
    Bytes cut = Rec("SMPL", {1, 2, 3, 4});
    cut.pop_back();
    SampleRecord record(&info);
    Reader r(cut);
    EXPECT_EQ(CDLPJPrm::ReadChildHere(&record, &r.in), -1);
}

TEST_F(InfoTest, VersionBlockIsReadAsFarAsTheBodyHoldsIt)
{
    EXPECT_EQ(LoadFrom(InfoRecord("Velmar", {}), info), 0);
    EXPECT_EQ(info.mBlock.mVersion, 0);
    EXPECT_EQ(info.mBlock.mRevision, 0);
    EXPECT_TRUE(info.IsConsoleWriter());
    EXPECT_FALSE(info.IsOwnWriter());
    EXPECT_EQ(LoadFrom(InfoRecord("Velmar", {0x10, 0x22}), info), 0);
    EXPECT_EQ(info.mBlock.mVersion, 0x1022);
    EXPECT_EQ(info.mBlock.mRevision, 0);
    EXPECT_EQ(LoadFrom(InfoRecord("VelmarYubo", {0x10, 0x21, 0xFF, 0xFE}), info), 0);
    EXPECT_EQ(info.mBlock.mRevision, 0xFFFE);
}

// ---- damage that reading goes on past -------------------------------------------------------------

// A chunk whose tag is damaged (one byte flipped), and one whose size word
// says delta bytes more (or fewer) than its body.
Bytes ChunkTagDamaged(Bytes chunk)
{
    chunk[0] ^= 0x01;
    return chunk;
}
Bytes ChunkSizeChanged(Bytes chunk, int delta)
{
    const uint32_t size = (uint32_t{chunk[4]} << 24 | uint32_t{chunk[5]} << 16 | uint32_t{chunk[6]} << 8 | chunk[7]) +
                          static_cast<uint32_t>(delta);
    const Bytes word = Be32(size);
    std::copy(word.begin(), word.end(), chunk.begin() + 4);
    return chunk;
}
Bytes SampleChunk(const char* tag, uint8_t value)
{
    return Rec(tag, {0, value, 9, 9});
}

// The children of a record in a file of this program (a missing child is
// accepted): what each child exported (0: nothing) and whether the read
// counted damage.
struct SChildrenRow {
    const char* name;
    Bytes children;
    int a, b, c;
    bool damage;
};

const SChildrenRow kChildrenRows[] = {
    {"sound children", Cat({SampleChunk("AAAA", 1), SampleChunk("BBBB", 2), SampleChunk("CCCC", 3)}), 1, 2, 3, false},
    {"a damaged first tag leaves that child alone",
     Cat({ChunkTagDamaged(SampleChunk("AAAA", 1)), SampleChunk("BBBB", 2), SampleChunk("CCCC", 3)}), 0, 2, 3, true},
    {"a damaged middle tag leaves that child alone",
     Cat({SampleChunk("AAAA", 1), ChunkTagDamaged(SampleChunk("BBBB", 2)), SampleChunk("CCCC", 3)}), 1, 0, 3, true},
    {"a child missing from its place is no damage", Cat({SampleChunk("AAAA", 1), SampleChunk("CCCC", 3)}), 1, 0, 3,
     false},
    {"a chunk no child asks for beside all children is no damage",
     Cat({SampleChunk("AAAA", 1), SampleChunk("XTRA", 7), SampleChunk("BBBB", 2), SampleChunk("CCCC", 3)}), 1, 2, 3,
     false},
    // The first chunk under a tag is that child's: a damaged tag that makes
    // a sibling's is told, the sibling's own chunk being left unread.
    {"a tag damaged into a sibling's is told",
     Cat({SampleChunk("BBBB", 1), SampleChunk("BBBB", 2), SampleChunk("CCCC", 3)}), 0, 1, 3, true},
    {"the last child cut short leaves bytes that are no chunk",
     Cat({SampleChunk("AAAA", 1), SampleChunk("BBBB", 2), ChunkSizeChanged(SampleChunk("CCCC", 3), -2)}), 1, 2, 3,
     true},
};

class DamagedChildren : public InfoRootTest, public ::testing::WithParamInterface<SChildrenRow> {};

TEST_P(DamagedChildren, ReadOnAndCounted)
{
    const SChildrenRow& row = GetParam();
    Writer("VelmarYubo");
    Parent p(&info);
    const int damage = CDataStreamChunk::DamageMet();
    EXPECT_EQ(LoadFrom(Rec("PRNT", row.children), p), 0);
    EXPECT_EQ(CDataStreamChunk::DamageMet() != damage, row.damage);
    const SampleRecord* children[] = {&p.a, &p.b, &p.c};
    const int expected[] = {row.a, row.b, row.c};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(children[i]->exports, expected[i] ? 1 : 0) << i;
        if (expected[i]) {
            EXPECT_EQ(children[i]->exported.mA, expected[i]) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chunks, DamagedChildren, ::testing::ValuesIn(kChildrenRows), test::RowName());

// A counted list of three elements read into three records (capacity 3):
// the list's result, what each element exported (0: nothing) and whether
// damage was counted.  An element never takes another's values.
struct SListRow {
    const char* name;
    Bytes list;
    int result;
    int values[3];
    bool damage;
};

const SListRow kListRows[] = {
    {"a sound list",
     List("LIST", 3, {SampleChunk("SMPL", 10), SampleChunk("SMPL", 11), SampleChunk("SMPL", 12)}),
     0,
     {10, 11, 12},
     false},
    {"a damaged element tag leaves that element alone",
     List("LIST", 3, {SampleChunk("SMPL", 10), ChunkTagDamaged(SampleChunk("SMPL", 11)), SampleChunk("SMPL", 12)}),
     0,
     {10, 0, 12},
     true},
    {"a count above the elements leaves the last alone",
     List("LIST", 3, {SampleChunk("SMPL", 10), SampleChunk("SMPL", 11)}),
     0,
     {10, 11, 0},
     true},
    {"a chunk out of step ends the elements there",
     List("LIST", 3,
          {SampleChunk("SMPL", 10), SampleChunk("XTRA", 7), SampleChunk("SMPL", 11), SampleChunk("SMPL", 12)}),
     0,
     {10, 0, 0},
     true},
    {"an element whose size runs past the list fails it",
     List("LIST", 3, {SampleChunk("SMPL", 10), SampleChunk("SMPL", 11), ChunkSizeChanged(SampleChunk("SMPL", 12), 64)}),
     -1,
     {10, 11, 0},
     true},
};

class DamagedList : public InfoRootTest, public ::testing::WithParamInterface<SListRow> {};

TEST_P(DamagedList, ElementsStayInTheirPlaces)
{
    const SListRow& row = GetParam();
    Writer("VelmarYubo");
    SampleRecord items[3] = {SampleRecord(&info), SampleRecord(&info), SampleRecord(&info)};
    Reader r(row.list);
    const int damage = CDataStreamChunk::DamageMet();
    EXPECT_EQ(ReadCountedList(&r.in, "LIST", 3, [&items](int i) -> CDLPJPrm* { return &items[i]; }), row.result);
    EXPECT_EQ(CDataStreamChunk::DamageMet() != damage, row.damage);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].exports, row.values[i] ? 1 : 0) << i;
        if (row.values[i]) {
            EXPECT_EQ(items[i].exported.mA, row.values[i]) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, DamagedList, ::testing::ValuesIn(kListRows), test::RowName());

// A record holding the three-child record, then a fourth child.
class Outer : public CDLPJPrm {
public:
    explicit Outer(CDLPJPrm* parent) : CDLPJPrm(parent, "OUTR") {}
    int ReadBody(CDLPJDataStreamChunk* chunk) override
    {
        chunk->SetMark();
        return ReadChildren(chunk, {&inner, &d});
    }
    Parent inner{this};
    SampleRecord d{this, "DDDD"};
};

// Child BBBB's size runs past its parent: damaged data, which fails the
// read; in a confined read it costs the parent (left unstored, with what
// its children stored before the damage) and the read goes on after it.
TEST_F(InfoTest, AConfinedReadGoesOnAfterTheRecordItCouldNotRead)
{
    Writer("VelmarYubo");
    const Bytes file =
        Rec("OUTR", Cat({Rec("PRNT", Cat({SampleChunk("AAAA", 1), ChunkSizeChanged(SampleChunk("BBBB", 2), 16),
                                          SampleChunk("CCCC", 3)})),
                         SampleChunk("DDDD", 4)}));
    Outer failed(&info);
    EXPECT_LT(LoadFrom(file, failed), 0);
    EXPECT_EQ(failed.d.exports, 0);

    Outer confined(&info);
    const int damage = CDataStreamChunk::DamageMet();
    {
        CDLPJConfinedRead scope;
        EXPECT_EQ(LoadFrom(file, confined), 0);
    }
    EXPECT_NE(CDataStreamChunk::DamageMet(), damage);
    EXPECT_FALSE(confined.inner.WasRead());
    EXPECT_EQ(confined.inner.a.exported.mA, 1) << "read before the damage";
    EXPECT_EQ(confined.inner.b.exports + confined.inner.c.exports, 0);
    EXPECT_EQ(confined.d.exports, 1) << "read after the damaged record";
    EXPECT_EQ(confined.d.exported.mA, 4);
    EXPECT_FALSE(CDLPJConfinedRead::Active());
}

}  // namespace
