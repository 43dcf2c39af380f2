// Message boxes: texts and their lines, keys and callbacks, ids, question
// texts, and the picture of a box over a screen.
#include <gtest/gtest.h>

#include "support/LcdWindowFixture.h"
#include "console/runtime/GlobalWinId.h"
#include "console/graph/LCDTextFont.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "support/golden.h"

namespace {

using lcdtest::LcdWindows;

CLCDWindowPopupMsg* FrontBox()
{
    // Needs at least one open window, and gives null when the front window is not a message box.
    return dynamic_cast<CLCDWindowPopupMsg*>(GetLCDWindowGroup()->GetWindows().front());
}

TEST_F(LcdWindows, MessageLinesSitAbove_AndBelowTheCentreOrOnIt)
{
    struct Case {
        const char* text;
        const char* text2;
        int first, second;
    };
    // Two lines lie at 84 and 123, around a middle of 103.5, and a line on its own sits at 103. A
    // missing line reports -1, and an empty second text counts as missing.
    const Case cases[] = {
        {"one", "two", 84, 123},
        {"one", nullptr, 103, -1},
        {nullptr, "two", -1, 103},
        {"one", "", 103, -1},
    };
    for (const Case& c : cases) {
        // Null texts are shown as "-" because a null pointer must not be streamed as a string.
        SCOPED_TRACE(testing::Message() << (c.text ? c.text : "-") << "/" << (c.text2 ? c.text2 : "-"));
        CUIMsgWinReqCaution request(c.text, c.text2);
        ASSERT_TRUE(request.Open());
        // 0 is not an expected value in any case, so a line that GetLineYs left unset would fail
        // the test.
        int first = 0, second = 0;
        FrontBox()->GetLineYs(first, second);
        EXPECT_EQ(first, c.first) << (c.text ? c.text : "-") << "/" << (c.text2 ? c.text2 : "-");
        EXPECT_EQ(second, c.second);
        // Closes the box of this round, so that FrontBox finds the box of the next request.
        Group().CloseWindows(-1, -1);
    }
}

TEST_F(LcdWindows, AnErrorBoxHasItsTitleOneLineAndOneCloseKey)
{
    CUIMsgWinReqError request("Disk full.", nullptr);
    ASSERT_TRUE(request.Open());
    CLCDWindowPopupMsg* box = FrontBox();
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetTitle(), "ERROR");
    EXPECT_STREQ(box->GetText(), "Disk full.");
    // Commander 7 holds the confirming key and 6 the CANCEL key; an error box has just the first.
    ASSERT_NE(box->FindCmdr(7, -1), nullptr);
    EXPECT_STREQ(box->FindCmdr(7, -1)->GetLabel(), "CLOSE");
    EXPECT_EQ(box->FindCmdr(6, -1), nullptr);
    // The request set no callback, so the default one runs. The box pointer is not valid
    // afterwards.
    box->FindCmdr(7, -1)->Execute();
    EXPECT_TRUE(Group().GetWindows().empty()) << "the default callback closes the box";
}

TEST_F(LcdWindows, ACautionWithoutTextAsksAreYouSure)
{
    // Built without arguments, so title, question and key labels are the defaults of the request.
    CUIMsgWinReqCaution request;
    ASSERT_TRUE(request.Open());
    CLCDWindowPopupMsg* box = FrontBox();
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetTitle(), "CAUTION");
    EXPECT_STREQ(box->GetText(), "Are you sure?");
    // The default question fills the first line and leaves the second null, not empty.
    EXPECT_EQ(box->GetText2(), nullptr);
    ASSERT_NE(box->FindCmdr(7, -1), nullptr);
    EXPECT_STREQ(box->FindCmdr(7, -1)->GetLabel(), "OK");
    EXPECT_NE(box->FindCmdr(6, -1), nullptr) << "and a CANCEL key";
}

TEST_F(LcdWindows, BoxesTakeTheRequestedIdOr300)
{
    CUIMsgWinReqMessage a, b;
    ASSERT_TRUE(a.Open());
    ASSERT_TRUE(b.Open());
    // Ids need not be unique: two boxes without an id of their own are open together under 300.
    EXPECT_EQ(Ids(), (std::vector<int>{300, 300}));
    // Its mId serves as a window id that differs from the shared 300, so this one box can be found
    // and closed by itself.
    static const CSysGlobalWinID named;
    CUIMsgWinReqCautionOK c;
    c.mWinId = named.mId;
    ASSERT_TRUE(c.Open());
    EXPECT_EQ(Group().GetWindows().front()->GetWindowId(), named.mId);
    EXPECT_TRUE(CloseWindowById(named.mId));
    // Closing by the named id leaves the two boxes under 300 alone.
    EXPECT_EQ(Ids(), (std::vector<int>{300, 300}));
    // Goes around the request classes and builds the popup straight from a script, to show that
    // 300 is also its id there.
    const CHMIScript popup =
        CHMIScriptBuilder().Add<CLCDWindowPopupMsg>(HMIPt(-1, -1), HMISz(-1, 184), nullptr, nullptr).Build();
    OpenWindowScript(&popup);
    EXPECT_EQ(Group().GetWindows().front()->GetWindowId(), 300) << "a box built without a request";
}

// Each entry holds the argument a callback received, then 1 for OK or 0 for CANCEL, in the order
// of the calls.
std::vector<std::pair<intptr_t, int>> gCalls;
int RecordOK(intptr_t argument, CHMIFKeyCmdr*)
{
    gCalls.push_back({argument, 1});
    // The result is what Execute hands on as true. Neither recorder closes the box, which is why
    // it is still open after both keys have run.
    return 1;
}
int RecordCancel(intptr_t argument, CHMIFKeyCmdr*)
{
    gCalls.push_back({argument, 0});
    return 1;
}

TEST_F(LcdWindows, OKRunsWithTheUserDataAndCancelWithNull)
{
    // The list is global, so entries of an earlier run are dropped first.
    gCalls.clear();
    CUIMsgWinReqConfirm request;
    request.mText = "Are you sure you want to make EQ flat?";
    request.mBtnLabel = "FLAT";
    request.mOnOK = &RecordOK;
    request.mOnCancel = &RecordCancel;
    request.mUserData = 42;
    ASSERT_TRUE(request.Open());
    CLCDWindowPopupMsg* box = FrontBox();
    EXPECT_STREQ(box->FindCmdr(7, -1)->GetLabel(), "FLAT");
    EXPECT_STREQ(box->FindCmdr(6, -1)->GetLabel(), "CANCEL");
    // CANCEL runs first and gets 0 in place of the user data, which gives {0, 0}. OK then gets 42
    // and adds {42, 1}; the box has to survive the first key for this.
    EXPECT_TRUE(box->FindCmdr(6, -1)->Execute());
    EXPECT_TRUE(box->FindCmdr(7, -1)->Execute());
    EXPECT_EQ(gCalls, (std::vector<std::pair<intptr_t, int>>{{0, 0}, {42, 1}}));
    EXPECT_EQ(Ids(), (std::vector<int>{300})) << "these callbacks leave the box open";
}

TEST_F(LcdWindows, ConfirmQuestionsFitTheNameAndKeepItsExtension)
{
    EXPECT_STREQ(CUIMsgConfirmCreator("delete", nullptr, false).Create(), "Are you sure you want to delete?");
    EXPECT_STREQ(CUIMsgConfirmCreator("load", "song.dlpx", true).Create(), "Are you sure you want to load song.dlpx?");
    CUIMsgConfirmCreator longName("load", "a_very_long_project_name_for_the_show.dlpx", true);
    // Copied into a string, which the searches below need.
    const std::string text = longName.Create();
    EXPECT_EQ(text.rfind("Are you sure you want to load a_very", 0), 0u) << text;
    // The name is cut in the middle: its start stays, dots mark the cut, and the extension closes
    // the question.
    EXPECT_NE(text.find("...dlpx?"), std::string::npos) << text;
    const CUIFileNameFormatter fitted("load", "a_very_long_project_name_for_the_show.dlpx", true);
    // The limit is on pixels, not characters: the fitted name and the verb together are measured
    // in the font of the box.
    EXPECT_LE(gLCDTextFont20pl.GetStringWidth(fitted.Get()) + gLCDTextFont20pl.GetStringWidth("load"), 234 + 8);
    // The result is the index after the dot, 5 in "name.ext". A dot in first place does not start
    // an extension, and -1 stands for none.
    EXPECT_EQ(FindFileExtension("name.ext"), 5);
    EXPECT_EQ(FindFileExtension(".hidden"), -1);
    EXPECT_EQ(FindFileExtension(""), -1);
    EXPECT_EQ(FindFileExtension("noext"), -1);
    // With false as the last argument the name is not treated as a file: 40 characters are cut to
    // 32 with no dots. The temporaries live until the end of this statement, by which time the
    // text is copied.
    const std::string unfitted = CUIMsgConfirmCreator("store", std::string(40, 'x').c_str(), false).Create();
    EXPECT_EQ(unfitted, "Are you sure you want to store " + std::string(32, 'x') + "?");
}

TEST_F(LcdWindows, ErrorBoxOverAScreenGolden)
{
    const CHMIScript bg = CHMIScriptBuilder().Add<CLCDWindowBG>(HMIPt(0, 0), HMISz(0, 0), nullptr, nullptr).Build();
    const CHMIScript screen = lcdtest::ScreenScript(20);
    OpenWindowScript(&bg);
    OpenWindowScript(&screen);
    // Both texts are given, so the picture shows the two line layout.
    CUIMsgWinReqError request("The library is full.", "Delete an entry first.");
    ASSERT_TRUE(request.Open());
    lcdtest::Tick(3);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "hmi/message/error_box"));
}

TEST_F(LcdWindows, AConfirmationForTheSelectedChannelClosesWhenTheChannelChanges)
{
    CUIMsgWinReqConfirmSelCh request;
    ASSERT_TRUE(request.Open());
    CHMIWindow* box = Group().GetFocusWindow();
    CLCDPaneWinCloseSelCh* closer = nullptr;
    // Looks through the direct children and not deeper; if several matched, the last would be
    // kept.
    for (CHMIPane* p = box->GetFirstChild(); p; p = p->GetNextSibling())
        if (auto* c = dynamic_cast<CLCDPaneWinCloseSelCh*>(p)) closer = c;
    ASSERT_NE(closer, nullptr);
    // For a first child of another type the cast gives null, which differs from the pane itself.
    // The two are equal, and the check fails, just when the closer comes first.
    EXPECT_NE(dynamic_cast<CLCDPaneWinCloseSelCh*>(box->GetFirstChild()), box->GetFirstChild())
        << "the confirmation's own panes come first";
    // Called directly, so no channel server is needed. It closes the window that holds closer, so
    // neither closer nor box may be used after it.
    closer->OnTargetChChanged();  // the selected-channel server's notification
    EXPECT_TRUE(Group().GetWindows().empty());
}

}  // namespace
