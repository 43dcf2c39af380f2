// The user-button function tree: texts and item lists of every level, the
// display order of EFFECT and CH EDIT, and which choices make a handler.
#include "console/task/userbtn/UserBtnTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "support/ConsoleTaskFixture.h"
#include "console/task/userbtn/UserBtnHandlers.h"

namespace {

// Each test reads a freshly built tree, with no button manager in between. Nodes and item texts
// are addressed by stored index, and only Items walks in display order.
class UserBtnTree : public consoletest::ConsoleTaskTest {
protected:
    void SetUp() override
    {
        ConsoleTaskTest::SetUp();
        BuildUserBtnTree(&root);
    }
    // Gives the category when l2 is left out, otherwise the function below it, and null when the
    // category does not exist. The indexes are stored values: Node(8, 5) is PAD SW, which the list
    // shows second.
    CDataTree* Node(int l1, int l2 = -1)
    {
        CDataTree* n = root.GetChild(l1);
        return l2 < 0 || !n ? n : n->GetChild(l2);
    }
    // Keeps a null text apart from an empty one, and avoids building a std::string from null,
    // which is undefined.
    static std::string Text(const char* t) { return t ? t : "(null)"; }
    // The texts of a node's items, in display order.
    static std::vector<std::string> Items(CDataTree* node)
    {
        std::vector<std::string> texts;
        // MapIndex turns the display position into the stored index that GetItemText expects. In
        // EFFECT, position 1 maps to 3 and reads BYPASS GEQ.
        for (int d = 0; d < node->GetCount(); ++d) texts.push_back(Text(node->GetItemText(node->MapIndex(d))));
        return texts;
    }
    CDataTree root;
};

TEST_F(UserBtnTree, CategoriesAndFunctionsReadAsWritten)
{
    const std::vector<std::string> categories = {"NONE",     "SCENE", "OSCILLATOR", "MONITOR", "EFFECT",
                                                 "MUTE GROUP", "METER", "CH SELECT", "CH EDIT", "RECORDER",
                                                 "MUTE",     "TALKBACK", "Lumbo",   "SYSTEM"};
    EXPECT_EQ(Items(&root), categories);
    EXPECT_EQ(Items(Node(1)), (std::vector<std::string>{"PREV RECALL", "NEXT RECALL", "DIRECT RECALL", "UNDO RECALL",
                                                        "PREV", "NEXT", "RECALL", "STORE"}));
    EXPECT_EQ(Items(Node(4)), (std::vector<std::string>{"BYPASS FX", "BYPASS GEQ", "EDIT FX", "EDIT GEQ", "TAP TEMPO"}));
    EXPECT_EQ(Items(Node(8)),
              (std::vector<std::string>{"+48V SW", "PAD SW", "PHASE SW", "GATE SW", "COMP SW", "SET UNITY"}));
    EXPECT_EQ(Items(Node(12, 0)).back(), "Lumbo QUICKVIEW");
    // Past its last item this list gives null, whereas the monitor source list gives an empty
    // string for item 17.
    EXPECT_EQ(Node(12, 0)->GetItemText(11), nullptr);
}

TEST_F(UserBtnTree, DisplayOrderMapsBothWays)
{
    CDataTree* effect = Node(4);
    CDataTree* chEdit = Node(8);
    // EFFECT has five functions, so the positions 5 to 7 also check that indexes past the list map
    // to themselves in both directions.
    for (int d = 0; d < 8; ++d) EXPECT_EQ(effect->UnmapIndex(effect->MapIndex(d)), d) << d;
    for (int d = 0; d < chEdit->GetCount(); ++d) EXPECT_EQ(chEdit->UnmapIndex(chEdit->MapIndex(d)), d) << d;
    EXPECT_EQ(effect->MapIndex(7), 7) << "past the list: unchanged";
    EXPECT_EQ(effect->UnmapIndex(9), 9);
    EXPECT_EQ(chEdit->MapIndex(1), 5);
    EXPECT_EQ(chEdit->UnmapIndex(5), 1);
}

TEST_F(UserBtnTree, ItemTextsFollowTheirFormats)
{
    // Numbering differs by function. Scenes start at "000", while item 63 of 3/2 reads "64". FX
    // items take two per unit, so item 7 is unit 7 / 2 = 3, odd, hence "FX4 R". In 4/4 the items 0
    // to 3 are the GEQs and item 4 starts the FX ones.
    struct Case {
        int l1, l2, item;
        const char* text;
    };
    const Case cases[] = {
        {1, 2, 7, "007"},    {1, 2, 299, "299"},  {3, 2, 0, "1"},       {3, 2, 63, "64"},
        {3, 0, 0, "AUX 1"},  {3, 0, 11, "MTX 4"}, {3, 0, 16, "REC L/R"}, {3, 0, 17, ""},
        {4, 0, 0, "FX1 L"},  {4, 0, 7, "FX4 R"},  {4, 1, 3, "FX4"},     {4, 3, 0, "GEQ1"},
        {4, 4, 3, "GEQ4"},   {4, 4, 4, "FX1 GEQ"}, {11, 0, 12, "MAIN L"}, {11, 0, 14, "MAIN C"},
        {11, 0, 15, ""},     {12, 1, 10, "Lumbo QUICKVIEW"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(Node(c.l1, c.l2)->GetItemText(c.item)), c.text) << c.l1 << "/" << c.l2 << "/" << c.item;
    EXPECT_EQ(Text(root.GetChild(5)->GetItemText(0)), "1") << "MUTE GROUP 1";
    // Valid items are therefore 0 to 16, which makes the {3, 0, 17} row above the first one past
    // the end. The 15 of the next line are 8 AUX, 4 MTX and 3 MAIN.
    EXPECT_EQ(Node(3, 0)->GetCount(), 17);
    EXPECT_EQ(Node(11, 0)->GetCount(), 15);
    EXPECT_EQ(Node(1, 2)->GetCount(), 300);
}

TEST_F(UserBtnTree, DisplayBlackoutReadsPanelBlackoutWhileTheSettingIsOn)
{
    CDataTree* node = Node(13, 0);
    EXPECT_EQ(Text(UserDTreeText(node)), "DISPLAY BLACKOUT");
    // The tree is not rebuilt after this write: the same node reads differently because its text
    // is worked out at each call.
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmLedBlackoutEnable), 1));
    EXPECT_EQ(Text(UserDTreeText(node)), "PANEL BLACKOUT");
}

// The handler a stored choice makes, the way the manager asks the tree.
std::unique_ptr<CUIUserBtnHandler> HandlerOf(CDataTree& root, int l1, int l2, int l3, int flag = 0)
{
    // Asks the category level first, then the function, then the item, and the first level that
    // makes an object wins. The caller owns the result. A static_cast from void* adjusts nothing,
    // so CreateItemObject has to return the address as a CUIUserBtnHandler pointer.
    if (void* h = root.CreateItemObject(l1, flag)) return std::unique_ptr<CUIUserBtnHandler>(static_cast<CUIUserBtnHandler*>(h));
    CDataTree* c = root.GetChild(l1);
    if (!c) return nullptr;
    if (void* h = c->CreateItemObject(l2, flag)) return std::unique_ptr<CUIUserBtnHandler>(static_cast<CUIUserBtnHandler*>(h));
    CDataTree* f = c->GetChild(l2);
    // A function that does not exist leaves h null, and the caller gets an empty pointer just as
    // for a choice without a handler.
    void* h = f ? f->CreateItemObject(l3, flag) : nullptr;
    return std::unique_ptr<CUIUserBtnHandler>(static_cast<CUIUserBtnHandler*>(h));
}

TEST_F(UserBtnTree, ChoicesMakeTheirHandlers)
{
    struct Case {
        int l1, l2, l3;
        const std::type_info* type;  // null: no handler
    };
    // Where one function covers several handlers, the item decides: 4/4 gives the GEQ editor for
    // item 2 and the FX GEQ editor for item 6, and 6/1 gives the input meter point for item 0 and
    // the output one for item 1.
    const Case cases[] = {
        {0, 0, 0, nullptr},
        {1, 0, 0, &typeid(CUIUserBtnHndlScene)},
        {1, 2, 123, &typeid(CUIUserBtnHndlScene)},
        {1, 3, 0, &typeid(CUIUserBtnHndlSceneUndo)},
        {1, 9, 0, nullptr},
        {2, 0, 0, &typeid(CUIUserBtnHndlPrmSw)},
        {3, 0, 4, &typeid(CUIUserBtnHndlMonSrc)},
        {3, 1, 0, &typeid(CUIUserBtnHndlQuilloMgr)},
        {3, 2, 5, &typeid(CUIUserBtnHndlQuilloSetup)},
        {3, 3, 0, &typeid(CUIUserBtnHndlPrmSw)},
        {4, 0, 3, &typeid(CUIUserBtnHndlEffBypsFX)},
        {4, 1, 2, &typeid(CUIUserBtnHndlEditFX)},
        {4, 2, 0, &typeid(CUIUserBtnHndlTapTempo)},
        {4, 3, 1, &typeid(CUIUserBtnHndlPrmSw)},
        {4, 4, 2, &typeid(CUIUserBtnHndlEditGEQ)},
        {4, 4, 6, &typeid(CUIUserBtnHndlEditFXGEQ)},
        {5, 2, 0, &typeid(CUIUserBtnHndlPrmSw)},
        {6, 0, 0, &typeid(CUIUserBtnHndlMeterClr)},
        {6, 1, 0, &typeid(CUIUserBtnHndlMeterPosIn)},
        {6, 1, 1, &typeid(CUIUserBtnHndlMeterPosOut)},
        {7, 1, 0, &typeid(CUIUserBtnHndlChSelect)},
        {8, 0, 0, &typeid(CUIUserBtnHndlChP48V)},
        {8, 4, 0, &typeid(CUIUserBtnHndlChUnity)},
        {8, 5, 0, &typeid(CUIUserBtnHndlChPadSw)},
        {8, 6, 0, nullptr},
        {9, 2, 0, nullptr},
        {10, 1, 0, &typeid(CUIUserBtnHndlMute)},
        {11, 0, 13, &typeid(CUIUserBtnHndlTbDst)},
        {12, 0, 2, nullptr},
        {13, 0, 0, &typeid(CUIUserBtnHndlUniWin)},
        {14, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CUIUserBtnHandler> h = HandlerOf(root, c.l1, c.l2, c.l3);
        // A row without a type ends here, because there is no object whose class could be
        // compared.
        if (!c.type) {
            EXPECT_EQ(h, nullptr) << c.l1 << "/" << c.l2 << "/" << c.l3;
            continue;
        }
        ASSERT_NE(h, nullptr) << c.l1 << "/" << c.l2 << "/" << c.l3;
        const CUIUserBtnHandler& made = *h;
        EXPECT_EQ(typeid(made), *c.type) << c.l1 << "/" << c.l2 << "/" << c.l3;
        // The same choice with a nonzero flag must make nothing at any of the three levels.
        EXPECT_EQ(HandlerOf(root, c.l1, c.l2, c.l3, 1), nullptr) << "a flag makes nothing: " << c.l1 << "/" << c.l2;
    }
}

}  // namespace
