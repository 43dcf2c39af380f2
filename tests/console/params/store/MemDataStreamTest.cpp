// The memory data stream.
#include "console/params/store/MemDataStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>


namespace {

TEST(MemDataStream, AnOwnBufferGrowsInStepsAndKeepsWhatWasWritten)
{
    CDataStreamBuffer s(1024);
    // The two failures differ: a write without a buffer gives -2, a read gives -1.
    EXPECT_EQ(s.WriteRaw("x", 1), -2) << "no buffer before OpenWrite";
    EXPECT_EQ(s.ReadRaw(nullptr, 1), -1);
    EXPECT_FALSE(s.OpenRead());
    ASSERT_TRUE(s.OpenWrite());
    EXPECT_EQ(s.WriteRaw("a", 1), 1);
    EXPECT_EQ(s.GetCapacity(), 1024);
    std::vector<uint8_t> bytes(1500);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    // Going back to 0 overwrites the "a", so the size ends at 1500 and not at 1501.
    ASSERT_TRUE(s.Seek(0));
    EXPECT_EQ(s.WriteRaw(bytes.data(), 1500), 1500);
    // 1500 bytes do not fit into 1024, so the buffer grows by one more step of 1024 to 2048.
    EXPECT_EQ(s.GetCapacity(), 2048);
    EXPECT_EQ(s.GetSize(), 1500);
    // The end of the data is a valid position, where the next write would append; one byte further
    // is refused.
    EXPECT_TRUE(s.Seek(1500));
    EXPECT_FALSE(s.Seek(1501));
    ASSERT_TRUE(s.OpenRead());
    std::vector<uint8_t> back(2000);
    EXPECT_EQ(s.ReadRaw(back.data(), 2000), 1500);
    back.resize(1500);
    EXPECT_EQ(back, bytes);
    s.Close();
    EXPECT_FALSE(s.OpenRead()) << "Close frees an own buffer";
}

TEST(MemDataStream, AFixedBufferTakesOnlyTheRoomLeftAndSurvivesClose)
{
    uint8_t data[10] = {};
    CDataStreamBuffer s(data, 10);
    ASSERT_TRUE(s.Seek(8));
    // From position 8 of 10 only two of the five bytes fit. The return value tells how many were
    // taken.
    EXPECT_EQ(s.WriteRaw("12345", 5), 2);
    EXPECT_EQ(data[8], '1');
    EXPECT_EQ(data[9], '2');
    EXPECT_EQ(s.GetSize(), 10);
    ASSERT_TRUE(s.Seek(4));
    s.SetMark();
    ASSERT_TRUE(s.Skip(3));
    EXPECT_EQ(s.GetPosition(), 7);
    EXPECT_FALSE(s.Skip(INT32_MAX)) << "a skip from far outside the buffer";
    // 7 - 8 would be -1. A refused skip leaves the position where it was.
    EXPECT_FALSE(s.Skip(-8));
    EXPECT_EQ(s.GetPosition(), 7);
    s.RestoreMark();
    EXPECT_EQ(s.GetPosition(), 4);
    s.Close();
    EXPECT_TRUE(s.OpenRead());
    EXPECT_EQ(s.GetPosition(), 0);
}

}  // namespace
