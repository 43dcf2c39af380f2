/*
 * Checks how CDataStreamChunk frames a body on a parent stream with an eight-byte header, a
 * four-character tag and then a 32-bit size, in both directions. Writing tests compare the output
 * with literal byte lists, and reading tests start from such lists. A chunk can itself be the
 * parent of another, so positions, sizes and failures have to travel from the inner chunk to the
 * outer ones, and closing a chunk is what leaves its parent right behind the body. Failed reads
 * show as result -1 and failed writes as -2, while IsDamaged tells a broken chunk from one that is
 * merely absent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "console/params/store/MemDataStream.h"
#include "console/project/format/DataStreamChunk.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies only the part written so far, not the buffer's whole capacity, so an empty chunk compares
// as exactly 8 bytes.
Bytes Written(const CDataStreamBuffer& out)
{
    return Bytes(out.GetData(), out.GetData() + out.GetSize());
}

// Opens its buffer for writing on construction, so a chunk can be put on it at once. The 64 bytes
// bound what a test may write through it.
struct Writer {
    CDataStreamBuffer out{64};
    Writer() { out.OpenWrite(); }
    Bytes bytes() const { return Written(out); }
};

// A parent that accepts every move and reports nothing when its data ends,
// like the whole-file stream of a project load.
class SilentStream : public CDataStream {
public:
    explicit SilentStream(Bytes data) : mData(std::move(data)) {}
    int ReadRaw(void* buffer, int n) override
    {
        const int left = static_cast<int>(mData.size()) - mPos;
        // After a Skip past the end, left is negative; it is clamped to 0 so that the caller gets
        // an empty read and mPos stays put.
        const int got = n < left ? n : (left > 0 ? left : 0);
        if (got > 0)
            std::memcpy(buffer, mData.data() + mPos, static_cast<size_t>(got));
        mPos += got;
        return got;
    }
    bool Skip(int delta) override
    {
        // No bounds check on purpose: a chunk whose size runs past the data can still be opened,
        // and the shortage shows only when the body is read.
        mPos += delta;
        return true;
    }

private:
    Bytes mData;
    int mPos = 0;
};

TEST(DataStreamChunk, WritesHeaderAndPatchesTheSize)
{
    {
        Writer w;
        CDataStreamChunk empty(&w.out, "ABCD");
        ASSERT_TRUE(empty.OpenWrite());
        empty.Close();
        EXPECT_EQ(w.bytes(), (Bytes{'A', 'B', 'C', 'D', 0, 0, 0, 0}));
    }
    {
        Writer w;
        // The third argument 1 stores the size low byte first: the 3 body bytes give 3, 0, 0, 0,
        // where the default order would give 0, 0, 0, 3.
        CDataStreamChunk le(&w.out, "LE  ", 1);
        ASSERT_TRUE(le.OpenWrite());
        le.Write("\x01\x02\x03", 3);
        le.Close();
        EXPECT_EQ(w.bytes(), (Bytes{'L', 'E', ' ', ' ', 3, 0, 0, 0, 1, 2, 3}));
    }
}

TEST(DataStreamChunk, ChildHeaderCountsInTheParentSize)
{
    Writer w;
    CDataStreamChunk parent(&w.out, "PRNT");
    ASSERT_TRUE(parent.OpenWrite());
    {
        CDataStreamChunk child(&parent, "CHLD");
        ASSERT_TRUE(child.OpenWrite());
        child.Write("xy", 2);
        child.Close();
    }
    parent.Write("z", 1);
    parent.Close();
    // The parent's size 11 is the child's 8 header bytes, its 2 body bytes and the final z.
    EXPECT_EQ(w.bytes(), (Bytes{'P', 'R', 'N', 'T', 0, 0, 0, 11, 'C', 'H', 'L', 'D', 0, 0, 0, 2, 'x', 'y', 'z'}));
}

TEST(DataStreamChunk, PlaceHolderRewrittenFromTheMarkKeepsTheSize)
{
    Writer w;
    CDataStreamChunk chunk(&w.out, "LIST");
    ASSERT_TRUE(chunk.OpenWrite());
    chunk.SetMark();
    chunk.Write("\0", 1);  // count, filled in below
    chunk.Write("abcd", 4);
    chunk.RestoreMark();
    chunk.Write("\x04", 1);
    // The chunk now stands at offset 1, but the size stays at the furthest extent, 1 count byte
    // plus 4 letters. Close has to go by that size, or the exclamation mark below would overwrite
    // the a.
    EXPECT_EQ(chunk.GetSize(), 5);
    chunk.Close();
    w.out.Write("!", 1);  // the parent stands right after the body
    EXPECT_EQ(w.bytes(), (Bytes{'L', 'I', 'S', 'T', 0, 0, 0, 5, 4, 'a', 'b', 'c', 'd', '!'}));
}

TEST(DataStreamChunk, ReadsAreCutToTheBody)
{
    Bytes data{'D', 'A', 'T', 'A', 0, 0, 0, 6, 1, 2, 3, 4, 5, 6, 'N', 'E', 'X', 'T', 0, 0, 0, 0};
    CDataStreamBuffer in(data.data(), static_cast<int>(data.size()));
    CDataStreamChunk chunk(&in, "DATA");
    ASSERT_TRUE(chunk.OpenRead());
    EXPECT_EQ(chunk.GetSize(), 6);
    uint8_t buf[10] = {};
    EXPECT_EQ(chunk.ReadRaw(buf, 2), 2);
    EXPECT_EQ(chunk.GetResult(), 0);
    // Only 4 of the 6 body bytes are left, so the read is cut there and does not run into the NEXT
    // header. The bytes land at the start of buf again as 3, 4, 5, 6, which is why buf[3] is 6.
    EXPECT_EQ(chunk.ReadRaw(buf, 10), 4);
    EXPECT_EQ(chunk.GetResult(), -1);
    EXPECT_EQ(chunk.GetPosition(), 6);
    EXPECT_EQ(buf[3], 6);
    chunk.Close();
    EXPECT_EQ(chunk.ReadRaw(buf, 1), 0);  // closed
    EXPECT_EQ(chunk.GetResult(), -1);

    // An empty body opens; every read gives nothing and -1.
    CDataStreamChunk next(&in, "NEXT");
    ASSERT_TRUE(next.OpenRead());
    EXPECT_EQ(next.GetSize(), 0);
    EXPECT_EQ(next.ReadRaw(buf, 1), 0);
    EXPECT_EQ(next.GetResult(), -1);
}

TEST(DataStreamChunk, SeekAndSkipStayInsideTheBody)
{
    Bytes data{'D', 'A', 'T', 'A', 0, 0, 0, 4, 1, 2, 3, 4};
    CDataStreamBuffer in(data.data(), static_cast<int>(data.size()));
    CDataStreamChunk chunk(&in, "DATA");
    ASSERT_TRUE(chunk.OpenRead());
    // Offset 4 is the end of the body and a valid position; 5 is the first one refused.
    EXPECT_TRUE(chunk.Seek(4));
    EXPECT_EQ(chunk.GetResult(), 0);
    EXPECT_FALSE(chunk.Seek(5));
    EXPECT_EQ(chunk.GetResult(), -1);
    chunk.ClearResult();
    ASSERT_TRUE(chunk.Seek(2));
    // From 2 this would land on -1. The refused move leaves the position at 2, so the Skip(-2)
    // below reaches offset 0 and reads the 1, even though the result still holds the earlier
    // failure.
    EXPECT_FALSE(chunk.Skip(-3));
    EXPECT_EQ(chunk.GetResult(), -1);
    EXPECT_TRUE(chunk.Skip(-2));
    EXPECT_EQ(chunk.ReadByte(), 1);
    EXPECT_FALSE(chunk.OpenRead());  // already open
}

TEST(DataStreamChunk, SearchSkipsOtherTagsAndContinuesAfterTheLastBody)
{
    Bytes data{'F', 'O', 'O', ' ', 0, 0, 0, 2, 9, 9,             //
               'B', 'A', 'R', ' ', 0, 0, 0, 1, 9,                //
               'W', 'A', 'N', 'T', 0, 0, 0, 3, 1, 2, 3,          //
               'W', 'A', 'N', 'T', 0, 0, 0, 1, 7};
    CDataStreamBuffer in(data.data(), static_cast<int>(data.size()));
    CDataStreamChunk chunk(&in, "WANT");
    ASSERT_TRUE(chunk.OpenRead());
    EXPECT_EQ(chunk.ReadByte(), 1);  // half read, then closed
    // Close steps over the unread 2 and 3. Otherwise the next search would take them for the start
    // of a tag and miss the second WANT.
    chunk.Close();
    ASSERT_TRUE(chunk.OpenRead());
    EXPECT_EQ(chunk.ReadByte(), 7);
    chunk.Close();
    EXPECT_FALSE(chunk.OpenRead());  // ran off the end: absent, not damaged
    EXPECT_EQ(chunk.GetResult(), -1);
    EXPECT_FALSE(chunk.IsDamaged());
}

TEST(DataStreamChunk, BodyPastTheParentsDataIsDamage)
{
    struct Case {
        const char* what;
        Bytes data;
    };
    // The second row shows that a bad size counts as damage even in a chunk the search only wants
    // to pass. In the last row the size has its top bit set, which a signed 32-bit length cannot
    // hold.
    const Case cases[] = {
        {"wanted body cut", {'W', 'A', 'N', 'T', 0, 0, 0, 9, 1, 2, 3}},
        {"other body cut", {'F', 'O', 'O', ' ', 0, 0, 0, 9, 1, 2, 3}},
        {"header cut", {'W', 'A', 'N', 'T', 0, 0}},
        {"size beyond 2 GB", {'W', 'A', 'N', 'T', 0x80, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Bytes data = c.data;
        CDataStreamBuffer in(data.data(), static_cast<int>(data.size()));
        CDataStreamChunk chunk(&in, "WANT");
        EXPECT_FALSE(chunk.OpenRead()) << c.what;
        EXPECT_TRUE(chunk.IsDamaged()) << c.what;
        EXPECT_EQ(chunk.GetResult(), -1) << c.what;
    }

    // Inside a parent chunk the search never leaves the parent's body.
    Bytes nested{'O', 'U', 'T', ' ', 0, 0, 0, 10, 'W', 'A', 'N', 'T', 0, 0, 0, 4, 1, 2, 3, 4};
    CDataStreamBuffer in(nested.data(), static_cast<int>(nested.size()));
    CDataStreamChunk outer(&in, "OUT ");
    ASSERT_TRUE(outer.OpenRead());
    CDataStreamChunk inner(&outer, "WANT");
    // The outer body is 10 bytes and the inner header takes 8, leaving 2 for a body that claims 4.
    // All 4 bytes are in the buffer, so it is the outer chunk's limit that makes this damage.
    EXPECT_FALSE(inner.OpenRead());
    EXPECT_TRUE(inner.IsDamaged());
}

TEST(DataStreamChunk, ShortReadFromASilentParentIsAnError)
{
    // The parent lets the search pass but its data ends inside the body.
    SilentStream in(Bytes{'W', 'A', 'N', 'T', 0, 0, 0, 6, 1, 2});
    CDataStreamChunk chunk(&in, "WANT");
    ASSERT_TRUE(chunk.OpenRead());
    uint8_t buf[6];
    // The parent gives 2 of the 6 bytes and no error, so the chunk must notice the short count and
    // set -1 by itself.
    EXPECT_EQ(chunk.ReadRaw(buf, 6), 2);
    EXPECT_EQ(chunk.GetResult(), -1);
}

TEST(DataStreamChunk, WritingNeedsAWritableParentAndAClosedChunk)
{
    Bytes data{'W', 'A', 'N', 'T', 0, 0, 0, 0};
    CDataStreamBuffer in(data.data(), static_cast<int>(data.size()));
    CDataStreamChunk chunk(static_cast<CDataStream*>(&in), "WANT");
    EXPECT_FALSE(chunk.OpenWrite());
    EXPECT_EQ(chunk.GetResult(), -2);
    // The refused OpenWrite left the chunk closed, so it can still be opened for reading. Writing
    // to it in that state takes nothing and gives -2.
    ASSERT_TRUE(chunk.OpenRead());
    EXPECT_EQ(chunk.WriteRaw("x", 1), 0);
    EXPECT_EQ(chunk.GetResult(), -2);

    Writer w;
    CDataStreamChunk twice(&w.out, "TWCE");
    ASSERT_TRUE(twice.OpenWrite());
    EXPECT_FALSE(twice.OpenWrite());
    EXPECT_EQ(twice.GetResult(), -2);
}

TEST(DataStreamChunk, NestedChunksKeepTheirParentsInStepAndPassFailuresUp)
{
    // The sizes add up from the inside: IN holds 2, MID 8 + 2 + 1 = 11, OUT 8 + 11 + 1 = 20.
    const Bytes nested{'O', 'U', 'T', ' ', 0, 0, 0, 20, 'M', 'I', 'D', ' ', 0, 0, 0, 11, 'I', 'N', ' ', ' ', 0, 0,
                       0,   2,   'a', 'b', 'c', 'd'};
    {
        Writer w;
        CDataStreamChunk outer(&w.out, "OUT ");
        ASSERT_TRUE(outer.OpenWrite());
        CDataStreamChunk middle(&outer, "MID ");
        ASSERT_TRUE(middle.OpenWrite());
        {
            // Never closed explicitly: leaving the scope does it, and only then is middle checked,
            // at 8 + 2 = 10.
            CDataStreamChunk inner(&middle, "IN  ");
            ASSERT_TRUE(inner.OpenWrite());
            inner.Write("ab", 2);
        }
        EXPECT_EQ(middle.GetPosition(), 10);
        EXPECT_EQ(middle.GetSize(), 10);
        middle.Write("c", 1);
        middle.Close();
        EXPECT_EQ(outer.GetPosition(), 19);
        outer.Write("d", 1);
        outer.Close();
        EXPECT_EQ(w.bytes(), nested);
    }
    // An inner chunk that goes back over its body before closing: the
    // enclosing sizes are its whole body's, not where it last stood.
    {
        Writer w;
        CDataStreamChunk outer(&w.out, "OUT ");
        ASSERT_TRUE(outer.OpenWrite());
        {
            CDataStreamChunk inner(&outer, "IN  ");
            ASSERT_TRUE(inner.OpenWrite());
            inner.Write("abcd", 4);
            ASSERT_TRUE(inner.Seek(1));
            inner.Write("X", 1);
        }
        // The inner chunk last stood at offset 2 of its 4 bytes. The outer one must be at 8 + 4 =
        // 12, not 10, or its next write would land on the c.
        EXPECT_EQ(outer.GetPosition(), 12);
        EXPECT_EQ(outer.GetSize(), 12);
        outer.Close();
        EXPECT_EQ(w.bytes(), (Bytes{'O', 'U', 'T', ' ', 0, 0, 0, 12, 'I', 'N', ' ', ' ', 0, 0, 0, 4, 'a', 'X', 'c', 'd'}));
    }
    {
        Bytes data = nested;
        CDataStreamBuffer in(data.data(), static_cast<int>(data.size()));
        CDataStreamChunk outer(&in, "OUT "), middle(&outer, "MID "), inner(&middle, "IN  ");
        // The order matters, since each chunk searches the body of the one opened before it.
        ASSERT_TRUE(outer.OpenRead() && middle.OpenRead() && inner.OpenRead());
        EXPECT_EQ(inner.ReadByte(), 'a');
        // Only the a was read; closing passes over the b, so middle goes on at 10 with its own c.
        inner.Close();
        EXPECT_EQ(middle.GetPosition(), 10);
        EXPECT_EQ(middle.ReadByte(), 'c');
        middle.Close();
        EXPECT_EQ(outer.ReadByte(), 'd');
        EXPECT_EQ(outer.GetResult(), 0);
    }
    // A failure inside the innermost chunk is every enclosing chunk's too:
    // at once for a body too large to keep, else when the chunk closes.
    for (const int body : {8, 300}) {
        SCOPED_TRACE(body);
        // The two headers take 16 of the 20 bytes and leave 4, so both body sizes overflow. The
        // write of 300 must report this itself, with 4 bytes taken; for 8 the failure is only
        // required once inner is closed.
        uint8_t room[20];
        CDataStreamBuffer out(room, sizeof room);
        CDataStreamChunk outer(&out, "OUT "), inner(&outer, "IN  ");
        ASSERT_TRUE(outer.OpenWrite() && inner.OpenWrite());
        const Bytes bytes(static_cast<size_t>(body), '1');
        const int taken = inner.WriteRaw(bytes.data(), body);
        if (body > 256) {
            EXPECT_EQ(taken, 4);
            EXPECT_EQ(inner.GetResult(), -2);
        }
        inner.Close();
        EXPECT_EQ(inner.GetResult(), -2);
        EXPECT_EQ(outer.GetResult(), -2);
    }
    {
        // 25 bytes are the three headers and the a, so inner finds 1 of its 2 bytes. The -1 must
        // reach middle and outer at once, as nothing is closed before the checks.
        Bytes cut(nested.begin(), nested.begin() + 25);
        SilentStream in(cut);
        CDataStreamChunk outer(&in, "OUT "), middle(&outer, "MID "), inner(&middle, "IN  ");
        ASSERT_TRUE(outer.OpenRead() && middle.OpenRead() && inner.OpenRead());
        uint8_t two[2];
        EXPECT_EQ(inner.ReadRaw(two, 2), 1);
        EXPECT_EQ(inner.GetResult(), -1);
        EXPECT_EQ(middle.GetResult(), -1);
        EXPECT_EQ(outer.GetResult(), -1);
    }
}

// Inside a chunk being read, a search that finds nothing leaves the chunk
// where the search began: the chunk after it is still found from there.
TEST(DataStreamChunk, ASearchThatFindsNothingInsideAChunkLeavesItWhereItBegan)
{
    // The outer size 19 is FOO with 8 + 1 bytes and BAR with 8 + 2.
    Bytes data{'O', 'U', 'T', ' ', 0, 0, 0, 19,     //
               'F', 'O', 'O', ' ', 0, 0, 0, 1,  7,  //
               'B', 'A', 'R', ' ', 0, 0, 0, 2,  8, 9};
    CDataStreamBuffer in(data.data(), static_cast<int>(data.size()));
    CDataStreamChunk outer(&in, "OUT ");
    ASSERT_TRUE(outer.OpenRead());
    CDataStreamChunk absent(&outer, "NONE");
    EXPECT_FALSE(absent.OpenRead());
    EXPECT_FALSE(absent.IsDamaged());
    EXPECT_EQ(outer.GetPosition(), 0);
    outer.ClearResult();
    CDataStreamChunk foo(&outer, "FOO ");
    ASSERT_TRUE(foo.OpenRead());
    EXPECT_EQ(foo.ReadByte(), 7);
    foo.Close();
    CDataStreamChunk again(&outer, "NONE");
    // This search passes BAR and reaches the end at 19, then must put outer back to 9, the end of
    // FOO, and not to 0 or 19; BAR could still be found from there.
    EXPECT_FALSE(again.OpenRead());
    EXPECT_EQ(outer.GetPosition(), 9) << "after FOO, where the search began";
}

}  // namespace
