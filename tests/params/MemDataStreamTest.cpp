// The memory data stream and the message-window helpers.
#include "params/MemDataStream.h"

#include <gtest/gtest.h>

#include <vector>

#include "../hmi/lcd/LcdWindowFixture.h"
#include "hmi/lcd/LCDMsgWindow.h"

namespace {

// Covers the buffer made with a size only, which allocates its own memory in OpenWrite and
// enlarges it in steps of that size.
TEST(MemDataStream, AnOwnBufferGrowsInStepsAndKeepsWhatWasWritten)
{
    CDataStreamBuffer s(1024);
    EXPECT_EQ(s.WriteRaw("x", 1), -2) << "no buffer before OpenWrite";
    EXPECT_EQ(s.ReadRaw(nullptr, 1), -1);
    EXPECT_FALSE(s.OpenRead());
    ASSERT_TRUE(s.OpenWrite());
    EXPECT_EQ(s.WriteRaw("a", 1), 1);
    EXPECT_EQ(s.GetCapacity(), 1024);
    std::vector<uint8_t> bytes(1500);
    // Since 7 is odd, the pattern repeats only after 256 bytes, so a shorter shift in the copied
    // data shows.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    // Back over the "a", so the size below is 1500 and not 1501.
    ASSERT_TRUE(s.Seek(0));
    EXPECT_EQ(s.WriteRaw(bytes.data(), 1500), 1500);
    // 1500 bytes need two steps of 1024.
    EXPECT_EQ(s.GetCapacity(), 2048);
    EXPECT_EQ(s.GetSize(), 1500);
    // The position just behind the last byte is allowed, as the place to append.
    EXPECT_TRUE(s.Seek(1500));
    EXPECT_FALSE(s.Seek(1501));
    // Opening for reading also goes back to the start: the read below gets all 1500 bytes although
    // the position stood at the end.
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
    // From position 8 of 10 only two of the five bytes fit; the short count reports it.
    EXPECT_EQ(s.WriteRaw("12345", 5), 2);
    EXPECT_EQ(data[8], '1');
    EXPECT_EQ(data[9], '2');
    EXPECT_EQ(s.GetSize(), 10);
    ASSERT_TRUE(s.Seek(4));
    s.SetMark();
    ASSERT_TRUE(s.Skip(3));
    EXPECT_EQ(s.GetPosition(), 7);
    s.RestoreMark();
    EXPECT_EQ(s.GetPosition(), 4);
    s.Close();
    // The memory is the caller's, so it can be opened again after Close, from position 0.
    EXPECT_TRUE(s.OpenRead());
    EXPECT_EQ(s.GetPosition(), 0);
}

class MessageHelpers : public lcdtest::LcdWindows {};

TEST_F(MessageHelpers, AnErrorWithoutTextsSaysError)
{
    PostMessageWindow(kMsgWinError, nullptr, nullptr, -1);
    auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Group().GetFocusWindow());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetTitle(), "ERROR");
    EXPECT_STREQ(box->GetText(), "Error.");
    EXPECT_EQ(box->GetWindowId(), 300);
    // Kind 4 opens nothing: id 5 doesn't join the 300 given to the window posted with -1.
    PostMessageWindow(4, "ignored", nullptr, 5);
    EXPECT_EQ(Ids(), (std::vector<int>{300}));
}

TEST_F(MessageHelpers, PostingUnderAnOpenIdReplacesTheWindow)
{
    static const CSysGlobalWinID id;
    PostMessageWindow(kMsgWinCaution, "first", nullptr, id.mId);
    // With two texts given, the box shows the second.
    PostMessageWindow(kMsgWinConfirm, "not shown", "second", id.mId);
    ASSERT_EQ(Ids(), (std::vector<int>{id.mId}));
    auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Group().GetFocusWindow());
    EXPECT_STREQ(box->GetTitle(), "CONFIRMATION");
    EXPECT_STREQ(box->GetText(), "second");
    // -1 matches no open window, so nothing closes.
    CloseMessageWindow(-1);
    EXPECT_EQ(Ids().size(), 1u);
    CloseMessageWindow(id.mId);
    EXPECT_TRUE(Ids().empty());
}

}  // namespace
