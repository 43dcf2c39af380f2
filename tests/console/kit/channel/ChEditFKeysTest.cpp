// The LINK key with its confirmation and the copy/library keys.
#include "console/kit/channel/ChEditFKeys.h"

#include <string>
#include <vector>

#include "console/graph/HMIGraphPort.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/kit/channel/ChEditTestFixture.h"

namespace {

using chedittest::ChEditTest;

// Opens a small popup holding a link key and a copy key, presses them by function key number, and
// reads the effect from the parameter store, the message window and this list. The list outlives a
// single test, so SetUp empties it before the popup opens.
std::vector<int> gCopyPresses;
// Each key hands over its own number, 7 for the popup's COPY and 3 for the LIBRARY key built by
// hand, so the list shows which keys ran and in what order.
bool RecordCopy(int32_t user, CHMIFKeyCmdr*)
{
    gCopyPresses.push_back(user);
    return true;
}

// A popup with the LINK key (F1) and a COPY key on the selected channel (F3).
const CHMIScript& LinkKeysScript()
{
    // Static, because callers pass on the address of the script after this function has returned.
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(-1, 200), "KEYS", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CChEditFKeyCmdrLink>(0, HMICtrl<CUICtrlPrmSelCh>(PrmId{kChPrmLink}), "LINK");
                b.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockSelCh>, [](CHMIScriptWriter& w) { w.U8(255).U8(255); });
                // Key positions count from 0, so 2 is F3 and is pressed with FKey(2).
                b.Add<CChDispFKeyCmdrCopyLib>(2, "COPY", &RecordCopy, 7);
            })
            .Build();
    return script;
}

class LinkKey : public ChEditTest {
protected:
    void SetUp() override
    {
        ChEditTest::SetUp();
        gCopyPresses.clear();
        ASSERT_NE(OpenWindowScript(&LinkKeysScript()), nullptr);
        Ticks(6);
    }
    // Null when no message is open or when it is of another type; the tests read null as "no
    // question".
    static CLCDWindowPopupMsg* Box() { return dynamic_cast<CLCDWindowPopupMsg*>(Message()); }
    // `left` is the zero-based index of the pair's left channel, while the text counts from 1:
    // Question(2) asks about CH3 and CH4. The names are looked up at the time of the call, not
    // written out here.
    static std::string Question(int left)
    {
        char a[8], b[8];
        GetTargetChName(kTargetChCh, left, a);
        GetTargetChName(kTargetChCh, left + 1, b);
        return "LINK CH" + std::to_string(left + 1) + " (" + a + ") and CH" + std::to_string(left + 2) + " (" + b + ")?";
    }
};

TEST_F(LinkKey, LinkingAPairAsksWhichChannelGivesItsSettings)
{
    // Indices 2 and 3 are the two halves of one pair, so either selection must lead to the same
    // question.
    for (const int selected : {2, 3}) {
        Select(kTargetChCh, selected);
        FKey(0);
        ASSERT_NE(Box(), nullptr) << selected;
        EXPECT_STREQ(Box()->GetText(), Question(2).c_str()) << "the same from CH " << selected + 1;
        FKey(5);  // CANCEL
        EXPECT_EQ(Box(), nullptr);
    }
    EXPECT_EQ(Get(kTargetChCh, 2, kChPrmLink), 0);

    Select(kTargetChCh, 2);
    FKey(0);
    // Cleared while the question is open, so that the first entry is the first parameter the
    // answer writes.
    sent.clear();
    FKey(7);  // "LINK\r(L -> R)"
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(Get(kTargetChCh, 2, kChPrmLink), 1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().first, Prm(kTargetChCh, 2, kChPrmLink)) << "written on CH 3";

    FKey(0);
    EXPECT_EQ(Box(), nullptr) << "a linked pair unlinks without a question";
    EXPECT_EQ(Get(kTargetChCh, 2, kChPrmLink), 0);
}

TEST_F(LinkKey, LinkingLeftFromRightGivesThePairTheRightChannelsSettings)
{
    // The two sides get different gains, +5.0 dB on CH 4 and -2.0 dB on CH 3, so that the value
    // found afterwards tells which side was the source.
    Set(kTargetChCh, 3, kChPrmEqBandGain, 50, 0);
    Set(kTargetChCh, 2, kChPrmEqBandGain, -20, 0);
    Select(kTargetChCh, 2);
    FKey(0);
    FKey(6);  // "LINK\r(L <- R)"
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(Get(kTargetChCh, 2, kChPrmLink), 1) << "the link lives on the left channel";
    EXPECT_EQ(Get(kTargetChCh, 2, kChPrmEqBandGain, 0), 50) << "CH 3 took CH 4's settings";
}

TEST_F(LinkKey, ANewSelectionClosesTheQuestionUnwritten)
{
    Select(kTargetChCh, 2);
    FKey(0);
    ASSERT_NE(Box(), nullptr);
    Select(kTargetChCh, 5);
    EXPECT_EQ(Box(), nullptr);
    // Both halves are checked, since a link written on the wrong channel would otherwise go
    // unnoticed.
    EXPECT_EQ(Get(kTargetChCh, 2, kChPrmLink), 0);
    EXPECT_EQ(Get(kTargetChCh, 3, kChPrmLink), 0);
}

TEST_F(LinkKey, MainCSwitchesAtOnceAndMainHasNoLinkKey)
{
    Select(kTargetChMainC, 0);
    CHMIFKeyCmdr* key = gHMIFKeyManager->GetShown(0);
    ASSERT_NE(key, nullptr);
    EXPECT_STREQ(key->GetLabel(), "LINK to\rMAIN L/R");
    auto* link = dynamic_cast<CLCDFKeyCmdrChLink*>(key);
    ASSERT_NE(link, nullptr);
    FKey(0);
    EXPECT_EQ(Box(), nullptr) << "MAIN C: no question";
    // Compares addresses, not values: after the press the key must be holding its separate link
    // control.
    EXPECT_EQ(link->GetControl(), &link->GetLinkControl()) << "the press works MAIN C's own link switch";
    EXPECT_EQ(link->GetLinkControl().GetPrmId(), ScenePrmId::Make(kPrmBlockMainC, 0, 0, kMainCPrmFollowsMain));

    Select(kTargetChMain, 0);
    // Cleared after the selection, so that only the key press can add an entry.
    sent.clear();
    FKey(0);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(sent.empty()) << "MAIN: the key is disabled";
}

// The caption pixels a key draws into a small picture.
int CaptionPixels(CLCDFKeyCmdr& key)
{
    CHMIOffScreen8 image(kLCDFKeyWidth, kLCDFKeyHeight);
    image.SetForeColor(15);
    image.SetBackColor(0);
    // The picture starts out as background 0, so each non-zero pixel counted below comes from
    // DrawCaption, and a key that draws nothing yields 0.
    image.FillRect(0, 0, kLCDFKeyWidth, kLCDFKeyHeight);
    key.DrawCaption(image, CHMIRect(0, 0, kLCDFKeyWidth, kLCDFKeyHeight));
    int n = 0;
    for (int y = 0; y < kLCDFKeyHeight; ++y)
        for (int x = 0; x < kLCDFKeyWidth; ++x) n += *image.Device().GetPixelAddress(x, y) != 0;
    return n;
}

TEST_F(LinkKey, CopyAndLibraryKeysExistOnlyForChannelKinds)
{
    // A server of its own lets the key stand on a DCA, which the global selection refuses, and
    // leaves the popup's selected channel alone.
    CTargetChServer server;
    CHMIScriptWriter w;
    // Caption, function and number are written in the order in which the key takes them from the
    // stream.
    w.Ref("LIBRARY").Function(&RecordCopy).I32(3);
    // Kept in a named local, because the stream is given a pointer into these bytes.
    const std::vector<uint8_t> bytes = w.TakeBytes();
    CDataStreamTable stream(bytes.data(), static_cast<int>(bytes.size()));
    CChEditFKeyCmdrCopyLib key(stream, &server);

    ASSERT_TRUE(server.Select(kTargetChDca, 0));
    EXPECT_FALSE(key.IsAvailable());
    EXPECT_EQ(CaptionPixels(key), 0) << "no caption on DCA 1";
    EXPECT_FALSE(key.Execute());
    EXPECT_TRUE(gCopyPresses.empty());
    ASSERT_TRUE(server.Select(kTargetChCh, 0));
    EXPECT_GT(CaptionPixels(key), 0) << "the caption is back on CH 1";
    EXPECT_TRUE(key.Execute());
    EXPECT_EQ(gCopyPresses, std::vector<int>{3});

    FKey(2);  // the selected channel's COPY
    EXPECT_EQ(gCopyPresses, (std::vector<int>{3, 7}));
}

}  // namespace
