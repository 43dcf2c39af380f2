/*
 * Checks the data streams: memory tables, word scripts, windows on a parent stream, writable
 * streams and the endless zero source. Raw calls report how many bytes they moved, while Read and
 * Write answer 0 for anything short and leave a result code that stays until it is cleared. A
 * window shares both position and result code with its parent, so the tests look at the two
 * streams together.
 */
#include "console/runtime/DataStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

const uint8_t kBytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

TEST(DataStreamTable, LimitCutsReadsAndShortReadLeavesMinusOne)
{
    CDataStreamTable t(kBytes, 10);
    uint8_t buf[16] = {};
    EXPECT_EQ(t.Read(buf, 4), 4);
    // After the first 4 of 10 bytes only 6 are left. ReadRaw reports that partial count, where
    // Read would answer 0.
    EXPECT_EQ(t.ReadRaw(buf, 16), 6);
    EXPECT_EQ(buf[0], 5);
    EXPECT_EQ(buf[5], 10);
    EXPECT_TRUE(t.IsOK()) << "ReadRaw sets no code";

    EXPECT_EQ(t.Read(buf, 4), 0);
    EXPECT_EQ(t.GetResult(), kStreamShortRead);
    EXPECT_EQ(t.ReadByte(), -1);
    EXPECT_EQ(t.GetResult(), kStreamShortRead) << "ReadByte leaves the code as it was";
    EXPECT_TRUE(t.IsError());
    EXPECT_TRUE(t.ClearResult());
    EXPECT_TRUE(t.IsOK());
}

TEST(DataStreamTable, ShortReadKeepsTheBytesThatArrivedAndLaterReadsGoOn)
{
    CDataStreamTable t(kBytes, 6);
    uint8_t buf[8] = {};
    // The 0 means only that the request was not met in full. Six bytes did reach the buffer, so
    // the return value does not tell how much of it was overwritten.
    EXPECT_EQ(t.Read(buf, 8), 0);
    EXPECT_EQ(buf[5], 6);
    EXPECT_TRUE(t.Seek(2));
    EXPECT_EQ(t.ReadByte(), 3);
    EXPECT_EQ(t.GetResult(), kStreamShortRead) << "the code stays until cleared";
    // The position is 3 here, after Seek(2) and one byte, so only 3 of the 8 requested bytes are
    // left.
    EXPECT_FALSE(t.ReadFull(buf, 8));
    EXPECT_EQ(t.GetSize(), 6);
}

TEST(DataStreamTable, SeekAndSkipBounds)
{
    // A move out of range is refused as a whole and never clamped, so the position stays at its
    // old value. The limit itself is a valid position because it means everything was read. A
    // limit of 0 switches the upper check off.
    struct Case {
        int limit;
        int from;
        bool seek;  // true: Seek(arg), false: Skip(arg)
        int arg;
        bool accepted;
        int position;  // afterwards
    };
    const Case cases[] = {
        {10, 0, true, 10, true, 10},   // the limit itself is allowed
        {10, 3, true, 11, false, 3},   // past the limit
        {10, 3, true, -1, false, 3},   // before the start
        {10, 4, false, 6, true, 10},
        {10, 4, false, 7, false, 4},
        {10, 4, false, -4, true, 0},
        {10, 4, false, -5, false, 4},
        {0, 4, true, 100, true, 100},  // no limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.seek ? "Seek " : "Skip ") << c.arg << " from " << c.from << " of "
                                        << c.limit);
        CDataStreamTable t(kBytes, c.limit);
        ASSERT_TRUE(t.Seek(c.from));
        EXPECT_EQ(c.seek ? t.Seek(c.arg) : t.Skip(c.arg), c.accepted)
            << (c.seek ? "Seek " : "Skip ") << c.arg << " from " << c.from;
        EXPECT_EQ(t.GetPosition(), c.position);
    }
}

TEST(DataStreamTable, WithoutStartDeliversNothing)
{
    // A limit of 0 alone would mean an endless table; the missing start is what makes the reads
    // deliver nothing.
    CDataStreamTable t(nullptr, 0);
    uint8_t b = 0;
    EXPECT_EQ(t.ReadRaw(&b, 1), 0);
    EXPECT_EQ(t.ReadByte(), -1);
    EXPECT_TRUE(t.OpenRead());
}

TEST(DataStreamScript, NullScriptIsOneEndMarkThenNothing)
{
    CDataStreamScript s(nullptr);
    // A null script acts as a single zero word. The first call consumes it and moves to position
    // 4; the later one finds no word and still answers true, so a loop that reads up to the end
    // mark also stops on a script that was cut short.
    EXPECT_TRUE(s.ReadEndMark());
    EXPECT_TRUE(s.IsOK());
    EXPECT_EQ(s.ReadByte(), -1);
    EXPECT_TRUE(s.ReadEndMark()) << "a script that ran out ends its list";
    EXPECT_EQ(s.GetResult(), kStreamShortRead);
    EXPECT_EQ(s.GetPosition(), 4);
}

TEST(DataStreamScript, EndMarkOnNonZeroWordLeavesTheStreamWhereItWas)
{
    const uint32_t script[] = {0x12345678u, 0u, 7u};
    CDataStreamScript s(script);
    // The test for an end mark has to look at a whole word. If that word is not zero it is the
    // next entry, so the position goes back and the following Read gets it intact.
    EXPECT_FALSE(s.ReadEndMark());
    EXPECT_EQ(s.GetPosition(), 0);
    uint32_t word = 0;
    EXPECT_EQ(s.Read(&word, 4), 4);
    EXPECT_EQ(word, 0x12345678u);
    EXPECT_TRUE(s.ReadEndMark());
    EXPECT_EQ(s.GetPosition(), 8) << "an end mark stays consumed";
    EXPECT_FALSE(s.ReadEndMark());
    EXPECT_EQ(s.GetSize(), 0);
}

TEST(DataStreamSub, WindowBoundsAndParentFollows)
{
    CDataStreamTable parent(kBytes, 16);
    ASSERT_TRUE(parent.Seek(4));
    // The window begins where the parent stands, at offset 4, so the parent position is the window
    // position plus 4. Seek(6) therefore puts the parent at 10, where the byte 11 lies.
    CDataStreamSub sub(&parent);
    sub.SetLength(8);
    EXPECT_EQ(sub.GetSize(), 8);
    uint8_t buf[16] = {};
    EXPECT_EQ(sub.ReadRaw(buf, 16), 8) << "cut to the window";
    EXPECT_EQ(buf[0], 5);
    EXPECT_EQ(parent.GetPosition(), 12);

    EXPECT_FALSE(sub.Skip(1));
    EXPECT_EQ(sub.GetPosition(), 8);
    EXPECT_TRUE(sub.Skip(-8));
    EXPECT_EQ(parent.GetPosition(), 4);
    EXPECT_FALSE(sub.Skip(-1));

    EXPECT_TRUE(sub.Seek(6));
    EXPECT_EQ(parent.GetPosition(), 10);
    EXPECT_EQ(sub.ReadByte(), 11);
    EXPECT_FALSE(sub.Seek(9));
    EXPECT_FALSE(sub.Seek(-1));
    EXPECT_EQ(sub.GetPosition(), 7);
}

TEST(DataStreamSub, ResultIsTheParents)
{
    CDataStreamTable parent(kBytes, 4);
    CDataStreamSub sub(&parent);
    sub.SetLength(8);
    uint8_t buf[8];
    // The window would allow 8 bytes but the parent has only 4. The short read is recorded in the
    // parent, and the window reads its own state from there.
    EXPECT_EQ(sub.Read(buf, 8), 0);
    EXPECT_TRUE(sub.IsError());
    EXPECT_EQ(parent.GetResult(), kStreamShortRead);
    EXPECT_EQ(sub.GetPosition(), 4) << "the window moves only as far as the parent delivered";
    EXPECT_TRUE(sub.ClearResult());
    EXPECT_TRUE(parent.IsOK());
    EXPECT_FALSE(sub.SetResult(-7));
    EXPECT_EQ(parent.GetResult(), -7);
}

TEST(DataStreamSub, RefusedParentSkipKeepsPosition)
{
    CDataStreamTable parent(kBytes, 4);
    CDataStreamSub sub(&parent);
    sub.SetLength(12);  // longer than the parent can go
    // Position 10 is inside the window but beyond the parent's 4 bytes. The window may move only
    // after the parent has accepted, otherwise the two positions would drift apart.
    EXPECT_FALSE(sub.Seek(10));
    EXPECT_EQ(sub.GetPosition(), 0);
    EXPECT_FALSE(sub.Skip(6));
    EXPECT_EQ(sub.GetPosition(), 0);
    EXPECT_EQ(parent.GetPosition(), 0);
}

// A writable memory stream that takes at most `room` bytes.
class SmallSink : public CDataStreamRW {
public:
    explicit SmallSink(int room) : mRoom(room) {}
    int ReadRaw(void*, int) override { return 0; }
    int WriteRaw(const void* buffer, int n) override
    {
        // What does not fit is dropped, and the return value tells the caller how much was taken.
        // Once mRoom is 0, each further write takes nothing.
        const int take = n < mRoom ? n : mRoom;
        const auto* b = static_cast<const uint8_t*>(buffer);
        bytes.insert(bytes.end(), b, b + take);
        mRoom -= take;
        return take;
    }
    std::vector<uint8_t> bytes;

private:
    int mRoom;
};

TEST(DataStreamRW, ShortWriteLeavesMinusTwo)
{
    SmallSink sink(6);
    EXPECT_FALSE(sink.OpenWrite());
    EXPECT_EQ(sink.Write(kBytes, 4), 4);
    EXPECT_TRUE(sink.IsOK());
    // Two bytes of room are left after the first Write. The first WriteFull uses one, the second
    // can place only one of its four and fails, so the sink is full before the last Write.
    EXPECT_FALSE(sink.WriteFull(kBytes, 1) && sink.WriteFull(kBytes, 4));
    EXPECT_TRUE(sink.IsOK()) << "WriteFull sets no code";
    EXPECT_EQ(sink.Write(kBytes, 4), 0);
    EXPECT_EQ(sink.GetResult(), kStreamShortWrite);
    EXPECT_EQ(sink.bytes.size(), 6u);
}

TEST(DataStreamZero, DeliversZerosWithoutEnd)
{
    CDataStreamZero& z = GetDataStreamZero();
    uint8_t buf[32];
    // The fill pattern proves that the stream writes the zeros itself and does not just report a
    // count.
    std::memset(buf, 0xAA, sizeof buf);
    EXPECT_EQ(z.Read(buf, 32), 32);
    for (uint8_t b : buf) EXPECT_EQ(b, 0);
    EXPECT_EQ(z.ReadByte(), 0);
    EXPECT_TRUE(z.Seek(1000));
    EXPECT_FALSE(z.OpenRead());
    EXPECT_TRUE(z.IsOK());
}

}  // namespace
