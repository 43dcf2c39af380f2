/*
 * Checks how data streams over a byte table, a variable-size buffer, an unbounded script and
 * nothing at all behave at their edges. On the bounded streams, reads are cut to the bytes left
 * and moves beyond the size are refused. A short exact read or a failed string write also leaves a
 * result code that stays until cleared. The table holds its own indexes, so a byte read tells the
 * position it came from.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/core/LDataStream.h"
#include "host/core/LVariData.h"

namespace {

const uint8_t kTable[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

TEST(DataStream, BoundedReadsStopAtTheEnd)
{
    LVariData data;
    data.AppendBytes(kTable, 10);
    LDataStreamTable table(kTable, 10);
    LDataStreamVariData vari(data);
    for (LDataStream* s : {static_cast<LDataStream*>(&table), static_cast<LDataStream*>(&vari)}) {
        SCOPED_TRACE(s == &table ? "table stream" : "variable-data stream");
        ASSERT_TRUE(s->Open());
        EXPECT_EQ(s->GetSize(), 10u);
        ASSERT_TRUE(s->Seek(8));
        uint8_t buffer[5] = {};
        EXPECT_EQ(s->Read(buffer, 5), 2u);
        EXPECT_EQ(buffer[0], 8);
        EXPECT_EQ(buffer[1], 9);
        EXPECT_EQ(s->Read(buffer, 5), 0u);
        EXPECT_EQ(s->Read(buffer, 0xFFFFFFFFu), 0u);

        EXPECT_TRUE(s->Seek(10));   // exactly the size
        EXPECT_FALSE(s->Seek(11));  // one beyond
        EXPECT_EQ(s->GetPosition(), 10u);
        ASSERT_TRUE(s->Seek(8));
        // In 32 bits 8 + 0xFFFFFFFF wraps to 7, which would pass for an end within the 10 bytes.
        EXPECT_EQ(s->Read(buffer, 0xFFFFFFFFu), 2u);  // a huge count is clipped, not wrapped
        EXPECT_TRUE(s->Seek(4));
        EXPECT_TRUE(s->Skip(6));
        EXPECT_FALSE(s->Skip(1));
        EXPECT_EQ(s->GetPosition(), 10u);
    }
}

TEST(DataStream, ShortReadAndWriteLeaveTheirCodeUntilCleared)
{
    LDataStreamTable s(kTable, 4);
    s.Open();
    uint8_t buffer[8];
    EXPECT_TRUE(s.ReadExact(buffer, 3));
    EXPECT_TRUE(s.Succeeded());
    // One byte of the four is left, so a read of three falls short and sets -1.
    EXPECT_FALSE(s.ReadExact(buffer, 3));
    EXPECT_EQ(s.GetResult(), -1);
    EXPECT_TRUE(s.Failed());
    s.Seek(0);
    EXPECT_TRUE(s.ReadExact(buffer, 1));  // later operations go on regardless
    EXPECT_FALSE(s.Succeeded());
    EXPECT_TRUE(s.ClearResult());
    EXPECT_TRUE(s.Succeeded());

    EXPECT_FALSE(s.WriteString("x"));
    EXPECT_EQ(s.GetResult(), -2);
    EXPECT_EQ(s.Write(buffer, 1), 0u);
}

TEST(DataStream, ScriptStreamHasNoBound)
{
    LDataStreamScript s(kTable);
    s.Open();
    EXPECT_EQ(s.GetSize(), 0u);
    uint8_t buffer[16];
    // 12 + 2 + 2 uses up the table's 16 bytes exactly; with no size to stop at, a longer read
    // would run off the array.
    EXPECT_EQ(s.Read(buffer, 12), 12u);
    EXPECT_TRUE(s.Skip(2));
    EXPECT_TRUE(s.ReadExact(buffer, 2));
    EXPECT_EQ(buffer[0], 14);
    EXPECT_EQ(buffer[1], 15);
}

TEST(DataStream, NullStreamReadsZerosAndNothingElse)
{
    uint8_t buffer[4] = {1, 2, 3, 4};
    EXPECT_FALSE(gNullDataStream.Open());
    EXPECT_EQ(gNullDataStream.GetSize(), 0u);
    // The count is 0 although the buffer is filled with zeros, so the old bytes 1 to 4 must be
    // gone.
    EXPECT_EQ(gNullDataStream.Read(buffer, 4), 0u);
    EXPECT_EQ(buffer[0] | buffer[1] | buffer[2] | buffer[3], 0);
    EXPECT_TRUE(gNullDataStream.Seek(100));
    EXPECT_TRUE(gNullDataStream.Skip(100));
}

TEST(DataStream, VariDataStreamFollowsTheBuffer)
{
    LVariData data;
    data.AppendBytes(kTable, 6);
    LDataStreamVariData s(data);
    s.Open();
    s.Seek(6);
    data.Clear();  // the buffer shrank under the stream
    uint8_t buffer[4];
    // Position 6 is now beyond size 0, so the bytes left must count as none, not as 0 - 6 wrapped
    // to a huge number.
    EXPECT_EQ(s.Read(buffer, 4), 0u);
    EXPECT_FALSE(s.Seek(1));
}

}  // namespace
