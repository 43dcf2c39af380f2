/*
 * Pins down the console's own model identity: which bits of the model word choose the name and
 * category, which word an object changes, and when listeners hear of it. The plain cases build
 * their own CModelInfo. The server case must create the global server before it makes listeners
 * and let them go before it destroys it.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/params/system/ModelInfo.h"
#include "console/params/system/SerialPort.h"

namespace {

TEST(ModelInfo, AFreshObjectIsTheVelmarWithItsVersionAndBuildDate)
{
    CModelInfo info;
    EXPECT_STREQ(info.GetModelName(), "Velmar");
    EXPECT_STREQ(info.GetCategoryName(), "LIVE MIXING CONSOLE");
    EXPECT_EQ(info.GetModelIndex(), 4);
    // The index sits in bits 12 to 15 of the word: 0x4000 >> 12 = 4.
    EXPECT_EQ(info.mModelWord, 0x4000u);
    EXPECT_EQ(info.mVersion, 0x1021);
    EXPECT_EQ(info.mBuildYear, 2013);
    EXPECT_EQ(info.mBuildMonth, 11);
    EXPECT_EQ(info.mBuildDay, 5);
    EXPECT_EQ(info.mBuildHour, 14);
    EXPECT_EQ(info.mBuildMinute, 30);
    EXPECT_EQ(info.mBuildSecond, 0);
    EXPECT_EQ(info.mReserved, 0u);
}

TEST(ModelInfo, OnlyTheLowFourBitsOfTheIndexCount)
{
    struct Case {
        int index;
        const char* name;
        const char* category;
    };
    // The index is masked before the lookup: 17 & 15 = 1 gives Cendra and -1 & 15 = 15 gives
    // Velmar, so no int can reach outside the names.
    const Case cases[] = {
        {0, "Ostra", "LIVE MIXING CONSOLE"},  {1, "Cendra", "MIXING CONSOLE"},
        {2, "Belvo", "LIVE MIXING CONSOLE"},  {3, "Dravo", "LIVE MIXING CONSOLE"},
        {5, "Velmar", "LIVE MIXING CONSOLE"}, {15, "Velmar", "LIVE MIXING CONSOLE"},
        {17, "Cendra", "MIXING CONSOLE"},     {-1, "Velmar", "LIVE MIXING CONSOLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CModelInfo info;
        info.SetModel(c.index);
        EXPECT_STREQ(info.GetModelName(), c.name) << c.index;
        EXPECT_STREQ(info.GetCategoryName(), c.category) << c.index;
        EXPECT_EQ(info.mModelWord & ~0xF000u, 0u) << "other bits stay";
    }
}

TEST(ModelInfo, AGivenModelWordIsTheOneChanged)
{
    // Bits 12 to 15 of 0x12345 hold 2. SetModel(3) replaces just that digit, so bit 16 and the low
    // twelve bits survive, and the object's own word keeps its default.
    uint32_t word = 0x12345;
    CModelInfo info(&word);
    EXPECT_EQ(info.GetModelIndex(), 2);
    info.SetModel(3);
    EXPECT_EQ(word, 0x13345u);
    EXPECT_EQ(info.mModelWord, 0x4000u);
}

// Reads the name from the server inside the callback, so the text also proves that the new model
// is in place before listeners are called.
struct Counting : CModelInfoListener {
    void OnModelInfoChanged() override { seen += gModelInfoServer->GetModelName(); }
    std::string seen;
};

TEST(ModelInfoServer, ListenersHearOfAModelChangeUnlessQuiet)
{
    CreateModelInfo();
    ASSERT_NE(gModelInfoServer, nullptr);
    ASSERT_NE(gSelectedSerialPort, nullptr);
    {
        // Construction alone puts both on the server's list, and the end of this block takes them
        // off while the server still exists.
        Counting a, b;
        EXPECT_EQ(gModelInfoServer->GetListeners().GetCount(), 2);
        gModelInfoServer->SetModel(17);
        EXPECT_EQ(a.seen, "Cendra");
        EXPECT_EQ(b.seen, "Cendra");
        gModelInfoServer->SetModel(2, true);
        EXPECT_STREQ(gModelInfoServer->GetModelName(), "Belvo");
        EXPECT_EQ(a.seen, "Cendra") << "quiet";
        CModelInfo& base = *gModelInfoServer;
        base.SetModel(4);  // the server's override notifies
        EXPECT_EQ(a.seen, "CendraVelmar");
    }
    EXPECT_EQ(gModelInfoServer->GetListeners().GetCount(), 0);
    DestroyModelInfo();
    EXPECT_EQ(gModelInfoServer, nullptr);
}

TEST(SelectedSerialPort, NotifiesItsListenersAtOnce)
{
    struct Port : CTargetSerialPortListener {
        void OnSerialPortChanged() override { ++calls; }
        int calls = 0;
    } port;
    CSelectedSerialPort selected;
    selected.GetListeners().AddTail(&port);
    selected.NotifyListeners();
    EXPECT_EQ(port.calls, 1);
    selected.GetListeners().Remove(&port);
}

}  // namespace
