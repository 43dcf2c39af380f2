// Message windows posted and closed by window id.
#include "console/widgets/message/SystemMessages.h"

#include <gtest/gtest.h>

#include "console/runtime/GlobalWinId.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include <vector>

#include "support/LcdWindowFixture.h"

namespace {

class MessageHelpers : public lcdtest::LcdWindows {};

TEST_F(MessageHelpers, AnErrorWithoutTextsSaysError)
{
    // With both texts null the box falls back to "Error.", and id -1 gives it the common id 300.
    PostMessageWindow(kMsgWinError, nullptr, nullptr, -1);
    auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Group().GetFocusWindow());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetTitle(), "ERROR");
    EXPECT_STREQ(box->GetText(), "Error.");
    EXPECT_EQ(box->GetWindowId(), 300);
    // Kind 4 opens no window, even with a text and an id, so the list of ids stays as it was.
    PostMessageWindow(4, "ignored", nullptr, 5);
    EXPECT_EQ(Ids(), (std::vector<int>{300}));
}

TEST_F(MessageHelpers, PostingUnderAnOpenIdReplacesTheWindow)
{
    static const CSysGlobalWinID id;
    PostMessageWindow(kMsgWinCaution, "first", nullptr, id.mId);
    // The open window under this id is replaced, not joined by a second one. A confirmation takes
    // its question from the second text and ignores the first.
    PostMessageWindow(kMsgWinConfirm, "not shown", "second", id.mId);
    ASSERT_EQ(Ids(), (std::vector<int>{id.mId}));
    auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Group().GetFocusWindow());
    EXPECT_STREQ(box->GetTitle(), "CONFIRMATION");
    EXPECT_STREQ(box->GetText(), "second");
    // -1 matches no window here; it is not a wildcard that closes everything.
    CloseMessageWindow(-1);
    EXPECT_EQ(Ids().size(), 1u);
    CloseMessageWindow(id.mId);
    EXPECT_TRUE(Ids().empty());
}

}  // namespace
