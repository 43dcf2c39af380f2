/*
 * Checks the identity record kept in the last flash sector, the USB string descriptors built from
 * it, and the parsing of serial numbers and the MAC addresses derived from them. The record is a
 * four-byte tag followed by three groups, each guarded by its own check word; the third group
 * holds the serial text. Loading reads the record, or resets it if the sector is erased, and then
 * builds the descriptors from the current model's name and the serial. The tests therefore need
 * the emulated flash and the model info in place first.
 */
#include "console/params/system/IdentityPrm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/params/flash/FlashMemory.h"
#include "console/params/system/ModelInfo.h"

namespace {

// A group holding the four words, with the given check word.
SIdentityGroup Group(const uint16_t (&words)[4], uint16_t check)
{
    SIdentityGroup g{};
    for (int i = 0; i < 4; ++i) {
        // Words are stored low byte first, and the check word below follows the same order.
        g.mData[2 * i] = static_cast<uint8_t>(words[i]);
        g.mData[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
    }
    g.mCheck[0] = static_cast<uint8_t>(check);
    g.mCheck[1] = static_cast<uint8_t>(check >> 8);
    return g;
}

// A group whose data starts with text, made valid by its check word.
SIdentityGroup TextGroup(const char* text)
{
    SIdentityGroup g{};
    // The text is copied without its terminator and must fit the eight data bytes. Bytes that it
    // does not fill stay 0 and count as 0 in the sum.
    std::memcpy(g.mData, text, std::strlen(text));
    int sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += g.mData[2 * i] | (g.mData[2 * i + 1] << 8);
    // The check word brings the total to 0 modulo 65536. For "g0" the first word is 0x3067 and the
    // others are 0, so the check is 0xCF99. A sum that is already 0 gives 0x10000, which the cast
    // turns into 0.
    const uint16_t check = static_cast<uint16_t>(0x10000 - (sum & 0xFFFF));
    g.mCheck[0] = static_cast<uint8_t>(check);
    g.mCheck[1] = static_cast<uint8_t>(check >> 8);
    return g;
}

// The descriptor's characters, checking that every second byte is 0.
std::string Text(const CUsbStrDescrip& d)
{
    std::string s;
    const uint8_t* p = d.GetData();
    // Starts at 2 to skip the length and type bytes. An empty descriptor has a null data pointer,
    // which ends the loop before anything is read.
    for (int i = 2; p && i + 1 < d.GetLength(); i += 2) {
        EXPECT_EQ(p[i + 1], 0) << "at " << i;
        s += static_cast<char>(p[i]);
    }
    return s;
}

class IdentityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateEmuFlashMemory();
        CreateModelInfo();
    }
    void TearDown() override
    {
        DestroyModelInfo();
        DestroyEmuFlashMemory();
    }
    static uint8_t* LastSector() { return CFlashMemory().GetSectorAddress(kFlashSectorCount - 1); }
    // Copies straight into the emulated sector, so a test can plant a record without going through
    // CIdentityPrm.
    static void WriteFlash(const _SIdentityPrm& image) { std::memcpy(LastSector(), &image, sizeof image); }

    static _SIdentityPrm ValidImage(const char* serial)
    {
        _SIdentityPrm image{};
        std::memcpy(image.mTag, "IDNT", 4);
        image.mGroups[0] = TextGroup("g0");
        image.mGroups[1] = TextGroup("g1");
        image.mGroups[2] = TextGroup(serial);
        return image;
    }
};

TEST(IdentityGroup, TheFourWordsAndTheCheckWordMustSumToZeroModulo65536)
{
    struct Case {
        uint16_t words[4];
        uint16_t check;
        bool valid;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 0xFFF6, true},         // sum 0x10000
        {{1, 2, 3, 4}, 0xFFF7, false},
        {{0xFFFF, 0xFFFF, 2, 0}, 0, true},    // the words alone wrap to 0
        {{0, 0, 0, 0}, 0, true},
        {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 0, false},  // erased
        {{0x0100, 0, 0, 0}, 0xFF00, true},    // high bytes count as the high byte
    };
    // Four erased words add up to 0x3FFFC, which leaves 0xFFFC and fails with a check of 0. Four
    // zero words pass, so a zeroed group counts as valid and cannot serve as an empty one.
    for (const Case& c : cases)
        EXPECT_EQ(IsIdentityGroupValid(Group(c.words, c.check)), c.valid) << c.check;
}

TEST_F(IdentityTest, AnErasedSectorIsResetAndWrittenBackWithErasedGroups)
{
    CIdentityPrm identity;
    // False reports that no record was found, but the call has also written a fresh one to flash,
    // which is why the second Load below returns true.
    EXPECT_FALSE(identity.Load());
    EXPECT_EQ(identity.GetAddress(), LastSector());

    const uint8_t* flash = LastSector();
    EXPECT_EQ(std::memcmp(flash, "IDNT", 4), 0);
    for (int g = 0; g < 3; ++g) {
        // Four tag bytes, then 12 bytes a group, so group 2 starts at byte 28. The check word sits
        // at bytes 8 and 9 of the group.
        const uint8_t* group = flash + 4 + 12 * g;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(group[i], 0xFF) << g << " " << i;
        EXPECT_EQ(group[8], 0) << g;
        EXPECT_EQ(group[9], 0) << g;
        EXPECT_FALSE(identity.IsGroupValid(g));
    }

    // Read again, the record is there and every group still invalid.
    EXPECT_TRUE(identity.Load());
    for (int g = 0; g < 3; ++g)
        EXPECT_FALSE(identity.IsGroupValid(g));
    EXPECT_EQ(Text(identity.GetProductDescriptor()), "Velmar LIVE MIXING CONSOLE");
    EXPECT_EQ(Text(identity.GetSerialDescriptor()), "Velmar");
}

TEST_F(IdentityTest, AValidSerialGroupGoesIntoTheSecondDescriptor)
{
    _SIdentityPrm image = ValidImage("Bxx0042");
    image.mGroups[1].mCheck[0] ^= 1;  // group 1 fails its check on its own
    WriteFlash(image);

    CIdentityPrm identity;
    ASSERT_TRUE(identity.Load());
    EXPECT_TRUE(identity.IsGroupValid(0));
    EXPECT_FALSE(identity.IsGroupValid(1));
    EXPECT_TRUE(identity.IsGroupValid(2));
    EXPECT_EQ(identity.GetSerialText(), "Bxx0042");

    const CUsbStrDescrip& serial = identity.GetSerialDescriptor();
    // Two header bytes plus two for each of the 14 characters: 2 + 28 = 30.
    EXPECT_EQ(serial.GetLength(), 30);
    // 3 is the USB descriptor type for strings.
    EXPECT_EQ(serial.GetData()[1], 3);
    EXPECT_EQ(Text(serial), "Velmar Bxx0042");
    // 26 characters: 2 + 52 = 54.
    EXPECT_EQ(identity.GetProductDescriptor().GetLength(), 54);
    EXPECT_EQ(Text(identity.GetProductDescriptor()), "Velmar LIVE MIXING CONSOLE");

    // The names come from the current model; a bad serial check word leaves
    // the serial out.
    gModelInfoServer->SetModel(1, true);
    // Flips bit 15 of the check word, so the total is off by 0x8000. Load still succeeds, as a
    // failed group does not make the record as a whole unreadable.
    image.mGroups[2].mCheck[1] ^= 0x80;
    WriteFlash(image);
    ASSERT_TRUE(identity.Load());
    EXPECT_FALSE(identity.IsGroupValid(2));
    EXPECT_EQ(Text(identity.GetProductDescriptor()), "Cendra MIXING CONSOLE");
    EXPECT_EQ(Text(identity.GetSerialDescriptor()), "Cendra");
}

TEST_F(IdentityTest, StoreTakesEveryGroupAsValidAndResetGroupErasesOne)
{
    CIdentityPrm identity;
    const _SIdentityPrm image = ValidImage("Zxx1234");
    ASSERT_TRUE(identity.Store(&image));
    EXPECT_EQ(std::memcmp(LastSector(), &image, sizeof image), 0);
    for (int g = 0; g < 3; ++g)
        EXPECT_TRUE(identity.IsGroupValid(g));

    // Erases the serial group in memory: data bytes 0xFF and a check word of 0, a pair that fails
    // the sum. The sector is not touched, so the Load at the end brings the serial back.
    identity.ResetSerial();
    EXPECT_TRUE(identity.IsGroupValid(0));
    EXPECT_FALSE(identity.IsGroupValid(2));
    EXPECT_EQ(identity.GetImage()->mGroups[2].mData[0], 0xFF);
    EXPECT_EQ(identity.GetImage()->mGroups[2].mCheck[0], 0);
    EXPECT_EQ(identity.GetImage()->mGroups[0].mData[0], 'g');
    // Rebuilds the descriptors from the changed image before the serial is read from them.
    identity.BuildUsbStrings();
    EXPECT_EQ(Text(identity.GetSerialDescriptor()), "Velmar");

    // The flash still has the stored record until the next save.
    EXPECT_TRUE(identity.Load());
    EXPECT_TRUE(identity.IsGroupValid(2));
}

TEST_F(IdentityTest, TheGlobalRecordIsMadeEmptyAndNeverRead)
{
    // A valid record is planted first, so that any read of the flash by CreateIdentityPrm would
    // show in the checks below.
    WriteFlash(ValidImage("Bxx0042"));
    CreateIdentityPrm();
    ASSERT_NE(gIdentityPrm, nullptr);
    EXPECT_EQ(gIdentityPrm->GetAddress(), nullptr);
    EXPECT_EQ(gIdentityPrm->GetProductDescriptor().GetData(), nullptr);
    EXPECT_EQ(gIdentityPrm->GetSerialDescriptor().GetLength(), 0);
    for (int g = 0; g < 3; ++g)
        EXPECT_FALSE(gIdentityPrm->IsGroupValid(g));
    DestroyIdentityPrm();
    EXPECT_EQ(gIdentityPrm, nullptr);
}

TEST(UsbStrDescrip, EachCharacterTakesTwoBytesAfterTheHeader)
{
    CUsbStrDescrip d;
    EXPECT_EQ(d.GetData(), nullptr);
    ASSERT_TRUE(d.Append("AB"));
    const std::vector<uint8_t> expected{6, 3, 'A', 0, 'B', 0};
    EXPECT_EQ(std::vector<uint8_t>(d.GetData(), d.GetData() + d.GetLength()), expected);
    ASSERT_TRUE(d.Append("C"));
    EXPECT_EQ(d.GetLength(), 8);
    EXPECT_EQ(Text(d), "ABC");

    // The length byte cannot count beyond 255: a text that would pass it is
    // refused whole.
    EXPECT_TRUE(d.Append(std::string(123, 'x')));
    // The earlier 8 bytes plus 2 * 123 make 254. One more character would need 256, which is past
    // the limit, so the next Append leaves the text as it was.
    EXPECT_EQ(d.GetLength(), 254);
    EXPECT_FALSE(d.Append("y"));
    EXPECT_EQ(d.GetLength(), 254);

    d.Clear();
    EXPECT_EQ(d.GetData(), nullptr);
    EXPECT_EQ(d.GetLength(), 0);
}

TEST(SerialNumber, ALetterTwoFreeCharactersAndFourDigits)
{
    struct Case {
        const char* text;
        int value;
    };
    // The value is the letter times 10000 plus the four digits, with A as 1, Y as 25 and Z as 0:
    // "Bxx0042" gives 20000 + 42. Characters two and three may be anything, and text after the
    // seventh is ignored. '@' and '[' are the ASCII neighbours of A and Z. The split literal keeps
    // \xff from swallowing the zeros after it as more hex digits.
    const Case cases[] = {
        {"Bxx0042", 20042}, {"Zxx1234", 1234}, {"A--9999", 19999}, {"Y\x01\xff" "0000", 250000},
        {"bxx0042", -1},    {"@xx0042", -1},   {"[xx0042", -1},    {"Bxx0x42", -1},
        {"Bxx004", -1},     {"B", -1},         {"", -1},           {"Bxx00420", 20042},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseSerialNumber(c.text), c.value) << c.text;
}

class MacAddressTest : public ::testing::Test {
protected:
    void SetUp() override { CreateModelInfo(); }
    void TearDown() override { DestroyModelInfo(); }

    // The derived address as text, or "false".
    static std::string Derive(const char* serial, int netInterface)
    {
        // The 0xEE filler reveals any byte written by a refused derivation, since mac works
        // directly on this array.
        uint8_t bytes[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        CMacAdrs mac(bytes);
        if (!DeriveMacAddress(serial, netInterface, &mac)) {
            for (uint8_t b : bytes)
                EXPECT_EQ(b, 0xEE) << "a refused derivation writes nothing";
            return "false";
        }
        std::string s;
        // Room for two hex digits, the space and the terminator.
        char hex[4];
        for (uint8_t b : bytes) {
            std::snprintf(hex, sizeof hex, "%02X ", b);
            s += hex;
        }
        s.pop_back();
        return s;
    }
};

TEST_F(MacAddressTest, TheSerialValueCountsFromTheModelsBaseBelowItsLimit)
{
    struct Case {
        int model;
        const char* serial;
        int netInterface;
        const char* mac;
    };
    // The serial's value is added to a base chosen by model. For model 4 the base ends in 0xCC00,
    // and 1234 is 0x04D2, which gives 0xD0D2. The value must stay below the model's limit: 10,239
    // passes and 10,240 does not. Interfaces 0 and 1 get the same result; 2 and -1 are refused.
    const Case cases[] = {
        {4, "Axx0239", 0, "02 59 42 C9 F3 FF"},  // 10,239
        {4, "Axx0240", 0, "false"},              // 10,240: the limit
        {4, "Zxx1234", 0, "02 59 42 C9 D0 D2"},
        {4, "Zxx1234", 1, "02 59 42 C9 D0 D2"},
        {4, "Zxx1234", 2, "false"},
        {4, "Zxx1234", -1, "false"},
        {4, "zxx1234", 0, "false"},              // does not parse
        {0, "Zxx4095", 0, "02 59 42 C4 A3 FF"},
        {0, "Zxx4096", 0, "false"},
        {1, "Zxx0000", 1, "02 59 42 C4 C8 00"},
        {1, "Zxx2560", 1, "false"},
        {2, "Zxx5119", 0, "02 59 42 C9 95 FF"},
        {3, "Zxx0001", 0, "02 59 42 C9 AA 01"},
        {5, "Zxx0000", 0, "false"},              // no base for the model
    };
    for (const Case& c : cases) {
        gModelInfoServer->SetModel(c.model, true);
        EXPECT_EQ(Derive(c.serial, c.netInterface), c.mac) << c.model << " " << c.serial << " " << c.netInterface;
    }
}

TEST(MacAdrs, OwnBytesStartAtZeroAndOnlySixCanBeSet)
{
    CMacAdrs a;
    // The seventh byte is a guard behind the six that b uses, so a write at index 6 would change
    // 0x77.
    uint8_t bytes[7] = {0, 0, 0, 0, 0, 0, 0x77};
    CMacAdrs b(bytes);
    EXPECT_TRUE(a.Equals(b));
    // b was built on the array, so SetByte writes through to it; a keeps bytes of its own. Indexes
    // 6 and -1 are ignored.
    b.SetByte(5, 9);
    b.SetByte(6, 1);
    b.SetByte(-1, 1);
    EXPECT_EQ(bytes[5], 9);
    EXPECT_EQ(bytes[6], 0x77);
    EXPECT_FALSE(a.Equals(b));
    a.SetByte(5, 9);
    EXPECT_TRUE(b.Equals(a));
}

}  // namespace
