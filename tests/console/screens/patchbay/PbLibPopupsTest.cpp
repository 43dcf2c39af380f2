// The patchbay library popups through the key manager: a stored input
// patchbay that feeds CH 5 from insert 2's return recalls at once while the
// insert is off and asks the EXT FX question while it is on; DISABLE takes
// the port from the insert, DON'T DISABLE keeps it and recalls the rest; an
// output entry with no source on a send port never asks; a recall from the
// question that fails shows why and keeps the popup.
#include "console/screens/patchbay/PbLibraryPopups.h"

#include <string>

#include "console/hmi/input/HMIFKey.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/kit/library/LibPopupTestFixture.h"

namespace {

using namespace libtest;

constexpr int kFKeyDontDisable = 5;
constexpr int kInsert2 = 1;
constexpr int kCh1 = 0, kCh5 = 4;

class PbLib : public LibPopupTest {
protected:
    static PrmId Source(int block, int n) { return ScenePrm(block, n, kPbPrmSource); }
    static int Get(PrmId id) { return gCurSceneRW->Get(id); }
    // An edit: the external-insert rule runs.
    void Put(PrmId id, int value)
    {
        ASSERT_TRUE(gCurSceneRW->SetChecked(id, value, kPrmWriteEdit));
        Ticks(1);
    }
    static int InsertOn(int n) { return Get(GetExtInsPrmId(n, kExtInsPrmOn)); }
    static int Unrouted() { return GetInPbPrmDesc(kPbPrmSource)->mDefault; }

    // User entry 0 of the input patchbay: CH 1 from input 3, CH 5 from
    // insert 2's return; then both channels patched elsewhere.
    void StoreInputEntry()
    {
        Put(GetExtInsPrmId(kInsert2, kExtInsPrmOn), 0);
        Put(Source(kPrmBlockInPb, kCh1), 2);
        Put(Source(kPrmBlockInPb, kCh5), GetExtInsReturnPort(kInsert2));
        StoreFrom(kLibKindInPb, 0, 0, 0, "EXT PATCH");
        Put(Source(kPrmBlockInPb, kCh1), 7);
        Put(Source(kPrmBlockInPb, kCh5), 8);
    }
    void AskOnRecall()
    {
        Put(GetExtInsPrmId(kInsert2, kExtInsPrmOn), 1);
        ASSERT_TRUE(OpenInPbLibrary(0, nullptr));
        Ticks(2);
        ASSERT_EQ(Title(), "INPUT PATCHBAY LIBRARY");
        RecallUser(0);
        ASSERT_NE(Message(), nullptr) << "the EXT FX question";
    }
};

TEST_F(PbLib, AnInputEntryOnAnInsertThatIsOffRecallsAtOnce)
{
    StoreInputEntry();
    ASSERT_TRUE(OpenInPbLibrary(0, nullptr));
    Ticks(2);
    EXPECT_EQ(Title(), "INPUT PATCHBAY LIBRARY");
    RecallUser(0);
    EXPECT_EQ(Library(), nullptr) << "recalled without a question";
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(Get(Source(kPrmBlockInPb, kCh5)), GetExtInsReturnPort(kInsert2));
    EXPECT_EQ(Get(Source(kPrmBlockInPb, kCh1)), 2);
}

TEST_F(PbLib, TheQuestionsAnswersDisableOrKeepTheInsert)
{
    struct SCase {
        const char* name;
        int key;
        bool keepsInsert;
    } const cases[] = {{"DISABLE", kFKeyOK, false}, {"DON'T DISABLE", kFKeyDontDisable, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoreInputEntry();
        AskOnRecall();
        EXPECT_EQ(MessageText(0), "CONSOLE IN are used for EXT FX.");
        EXPECT_EQ(MessageText(1), "Do you want to disable EXT FX?");
        EXPECT_NE(Library(), nullptr) << "the popup stays under the question";
        FKey(c.key);
        EXPECT_EQ(Library(), nullptr) << "the recall worked: the popup closed";
        EXPECT_EQ(Message(), nullptr);
        EXPECT_EQ(Get(Source(kPrmBlockInPb, kCh1)), 2) << "the rest recalled";
        EXPECT_EQ(InsertOn(kInsert2), c.keepsInsert ? 1 : 0);
        EXPECT_EQ(Get(Source(kPrmBlockInPb, kCh5)), c.keepsInsert ? Unrouted() : GetExtInsReturnPort(kInsert2));
        CLibManagerServer::GetManager(kLibKindInPb)->Clear(0, kLibFlagsLocal);
        Ticks(2);
    }
}

TEST_F(PbLib, AnOutputEntryWithoutASourceOnASendPortNeverAsks)
{
    for (int i = 0; i < 4; ++i) Put(Source(kPrmBlockOutPb, GetExtInsSendPort(i)), -1);
    Put(Source(kPrmBlockOutPb, 0), 7);
    StoreFrom(kLibKindOutPb, 0, 0, 0, "OUT PATCH");
    Put(Source(kPrmBlockOutPb, 0), 9);
    for (int i = 0; i < 4; ++i) Put(GetExtInsPrmId(i, kExtInsPrmOn), 1);
    ASSERT_TRUE(OpenOutPbLibrary(0, nullptr));
    Ticks(2);
    EXPECT_EQ(Title(), "OUTPUT PATCHBAY LIBRARY");
    RecallUser(0);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(Library(), nullptr);
    EXPECT_EQ(Get(Source(kPrmBlockOutPb, 0)), 7);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(InsertOn(i), 1) << "insert " << i + 1;
}

TEST_F(PbLib, AnOutputEntryOnASendPortAsksWithTheOutputText)
{
    Put(GetExtInsPrmId(kInsert2, kExtInsPrmOn), 0);
    Put(Source(kPrmBlockOutPb, GetExtInsSendPort(kInsert2)), 10);
    StoreFrom(kLibKindOutPb, 0, 0, 0, "SEND PATCH");
    Put(GetExtInsPrmId(kInsert2, kExtInsPrmOn), 1);
    ASSERT_TRUE(OpenOutPbLibrary(0, nullptr));
    Ticks(2);
    RecallUser(0);
    EXPECT_EQ(MessageText(0), "CONSOLE OUT are used for EXT FX.");
    FKey(kFKeyDontDisable);
    EXPECT_EQ(Library(), nullptr);
    EXPECT_EQ(InsertOn(kInsert2), 1) << "the send port kept";
    EXPECT_EQ(Get(Source(kPrmBlockOutPb, GetExtInsSendPort(kInsert2))), -1) << "as the insert holds it";
}

// The library locked by the system while the question is open.
struct SLibraryLocked {
    SLibraryLocked() { SetLibraryLock(true); }
    ~SLibraryLocked() { SetLibraryLock(false); }
};

TEST_F(PbLib, AFailingRecallFromTheQuestionShowsWhyAndKeepsThePopup)
{
    StoreInputEntry();
    AskOnRecall();
    {
        SLibraryLocked locked;
        FKey(kFKeyOK);
        EXPECT_EQ(MessageText(0), "The data is locked by system.");
        EXPECT_NE(Library(), nullptr) << "nothing recalled: the popup stays";
        EXPECT_EQ(InsertOn(kInsert2), 1);
    }
}

TEST_F(PbLib, ThePopupsHaveNoPreviewKey)
{
    for (bool (*open)(int32_t, CHMIFKeyCmdr*) : {&OpenInPbLibrary, &OpenOutPbLibrary}) {
        ASSERT_TRUE(open(0, nullptr));
        Ticks(4);
        ASSERT_NE(Library(), nullptr);
        CHMIFKeyCmdr* key = HMIFKeyManager().GetShown(kFKeyPreview);
        EXPECT_TRUE(!key || !key->GetLabel() || std::string(key->GetLabel()) != "PREVIEW");
        ASSERT_NE(HMIFKeyManager().GetShown(kFKeyRecall), nullptr);
        EXPECT_STREQ(HMIFKeyManager().GetShown(kFKeyRecall)->GetLabel(), "RECALL");
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        Ticks(2);
    }
}

}  // namespace
