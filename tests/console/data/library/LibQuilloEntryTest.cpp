// Personal-mixer memory entries: the unit image as an entry body, its byte
// order, its name field, and capture and recall through the unit images.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "console/data/library/LibData.h"
#include "console/params/id/PrmStorage.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "support/LibStorageFixture.h"
#include "support/PersonalMixers.h"

namespace {

// Each test gets its own CLibDataQuillo over the storage of the base fixture and checks it from
// both sides: through ReadEntry and GetName, and through the stored bytes that Body returns.
// NewImage gives a reset image to start from, and Preferences finds the image offsets a recall
// touches besides its fixed ranges.
class LibQuilloEntryTest : public LibStorageTest {
protected:
    void SetUp() override
    {
        LibStorageTest::SetUp();
        kind = std::make_unique<CLibDataQuillo>(Info(kLibStoreQuillo));
    }
    // Undoes SetUp in reverse: kind was built on the storage of the base fixture, so it goes
    // first.
    void TearDown() override
    {
        kind.reset();
        LibStorageTest::TearDown();
    }
    static SLibQuilloPrm NewImage()
    {
        SLibQuilloPrm image;
        ProcessQuilloUnitImage(image.mBytes, kPrmOpReset);
        return image;
    }
    std::vector<uint8_t> Body(int slot)
    {
        int length = 0;
        const uint8_t* b = Info(kLibStoreQuillo)->GetEntry(slot, &length);
        // A copy, so it stays usable after later writes to the storage; a null entry gives an
        // empty vector.
        return b ? std::vector<uint8_t>(b, b + length) : std::vector<uint8_t>();
    }
    // Every element of each preference, as (identifier, image offset).
    static std::vector<std::pair<PrmId, int>> Preferences(uint8_t* image)
    {
        std::vector<std::pair<PrmId, int>> out;
        for (const int32_t* p = QuilloPreferenceList; *p != -1; ++p) {
            const SPrmDesc* d = GetQuilloPrmDesc(static_cast<PrmId>(*p));
            for (int e = 0; d && e < d->mCount; ++e) {
                // The element index is added in steps of 128, from bit 7 of the identifier up:
                // element 2 is the listed value + 256.
                const auto id = static_cast<PrmId>(static_cast<uint32_t>(*p) + 128u * static_cast<uint32_t>(e));
                SPrmHandle h;
                EXPECT_TRUE(ResolveQuilloPrm(image, id, &h)) << std::hex << *p;
                out.push_back({id, static_cast<int>(static_cast<uint8_t*>(h.mData) - image)});
            }
        }
        return out;
    }

    std::unique_ptr<CLibDataQuillo> kind;
};

TEST_F(LibQuilloEntryTest, TheBodyHoldsTheUnitSectionThenTheMemoryInStoredByteOrder)
{
    SLibQuilloPrm image = NewImage();
    CQuilloPrmRW store(image.mBytes);
    // Source 1's gain, a 16-bit value at 18 + 38 + 6.
    const PrmId gain = QuilloPrmId::Make(QuilloPrmId::kMixCh, 0, 0, 1, 0, 4);
    store.Set(gain, -150);
    const SLibQuilloPrm original = image;

    ASSERT_TRUE(kind->WriteEntry(3, &image, nullptr, nullptr, nullptr));
    const std::vector<uint8_t> body = Body(3);
    // Three chunks with a 4-byte head each: name 4 + 12, unit section 4 + 32, memory 4 + 2010,
    // together 2066 bytes. (2066 + 3) / 4 * 4 rounds that up to 2068.
    ASSERT_EQ(body.size(), (16u + 36u + 2014u + 3) / 4 * 4) << "the storage pads to whole words";
    const uint8_t head[] = {255, 0, 0, 12, 'M', 'E', 'M', 'O', 'R', 'Y', ' ', ' ', ' ', ' ', ' ', ' ',
                            0, 0, 0, 32};
    EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.begin() + 20), std::vector<uint8_t>(head, head + 20))
        << "without a name the chunk takes the image's name field";
    // The unit section's format word 1, big-endian, then the memory chunk.
    EXPECT_EQ(body[20], 0x00);
    EXPECT_EQ(body[21], 0x01);
    const size_t memory = 16 + 36 + 4;
    EXPECT_EQ(std::vector<uint8_t>(body.begin() + 52, body.begin() + 56), (std::vector<uint8_t>{1, 0, 2010 >> 8, 2010 & 0xFF}));
    // -150 is 0xFF6A in 16 bits, stored high byte first. Offset 62 in the chunk's content is the
    // gain's offset in the image.
    EXPECT_EQ(body[memory + 62], 0xFF);
    EXPECT_EQ(body[memory + 63], 0x6A);

    SLibQuilloPrm back;
    // Filled with 0xEE so that a byte ReadEntry leaves unwritten makes the comparison fail.
    std::memset(&back, 0xEE, sizeof back);
    ASSERT_EQ(kind->ReadEntry(3, &back), 1);
    EXPECT_EQ(std::memcmp(&back, &original, sizeof back), 0);
    EXPECT_EQ(CQuilloPrmRW(back.mBytes).Get(gain), -150);

    // Without the memory chunk the entry does not read; a newer one is unknown.
    std::vector<uint8_t> cut(body.begin(), body.begin() + 52);
    ASSERT_TRUE(Info(kLibStoreQuillo)->WriteEntry(4, cut.data(), static_cast<int>(cut.size()), nullptr));
    EXPECT_EQ(kind->ReadEntry(4, &back), 0);
    std::vector<uint8_t> newer = body;
    // Byte 17 is the version in the head of the unit section, which starts at 16.
    newer[17] = 1;
    ASSERT_TRUE(Info(kLibStoreQuillo)->WriteEntry(5, newer.data(), static_cast<int>(newer.size()), nullptr));
    EXPECT_EQ(kind->ReadEntry(5, &back), -2);
}

TEST_F(LibQuilloEntryTest, NamesGoIntoTheImagesNameField)
{
    struct Case {
        const char* given;
        const char* field;  // bytes 2-17 of the stored image
        const char* name;   // GetName with trim
    };
    // The field is 16 bytes wide but a name fills at most 12 of them: of 16 letters the first 12
    // stay, followed by 4 blanks. Trimming a blank name leaves one blank, not an empty text.
    const Case cases[] = {
        {"Drums", "Drums           ", "Drums"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL    ", "ABCDEFGHIJKL"},
        {"            ", "                ", " "},
    };
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        SLibQuilloPrm image = NewImage();
        ASSERT_TRUE(kind->WriteEntry(slot, &image, c.given, nullptr, nullptr));
        SLibQuilloPrm back{};
        ASSERT_EQ(kind->ReadEntry(slot, &back), 1);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.mBytes) + 2, 16), c.field);
        char name[13];
        EXPECT_TRUE(kind->GetName(slot, name, true));
        EXPECT_STREQ(name, c.name);
        ++slot;
    }

    // No default name: the buffer stays as it was, an empty slot is "NO DATA".
    char buffer[13] = "untouched";
    EXPECT_FALSE(kind->GetDefaultName(7, buffer));
    EXPECT_STREQ(buffer, "untouched");
    // slot is 3 after the loop, one past the last case, and so still empty.
    EXPECT_FALSE(kind->GetNameOrDefault(slot, buffer));
    EXPECT_STREQ(buffer, "NO DATA");
    EXPECT_FALSE(kind->GetName(slot, buffer, false));
    EXPECT_STREQ(buffer, "NO DATA     ");
}

class LibQuilloRecallTest : public LibQuilloEntryTest {
protected:
    test::PersonalMixers mixers;
    test::RecordingQuilloTransmitter sent;
};

TEST_F(LibQuilloRecallTest, CaptureCopiesTheUnitsImage)
{
    SLibQuilloPrm unit = NewImage();
    // The pattern rises by 7 per byte and repeats only after 256 bytes, so a copy shifted by a few
    // bytes would not compare equal.
    for (int i = 18; i < 1940; ++i) unit.mBytes[i] = static_cast<uint8_t>(i * 7 + 1);
    ASSERT_TRUE(GetQuilloStore(-1)->SetUnitImage(1, 5, unit.mBytes));
    SLibQuilloPrm captured{};
    ASSERT_TRUE(kind->Capture(&captured, 1, 5));
    EXPECT_EQ(std::memcmp(&captured, &unit, sizeof unit), 0);

    // Out of range: nothing captured, nothing recalled, nothing sent.
    sent.Clear();
    const SLibQuilloPrm untouched = captured;
    for (auto [port, unitNo] : {std::pair{2, 0}, std::pair{-1, 0}, std::pair{0, 128}, std::pair{0, -1}}) {
        SCOPED_TRACE(testing::Message() << port << "/" << unitNo);
        EXPECT_FALSE(kind->Capture(&captured, port, unitNo));
        EXPECT_FALSE(kind->Recall(&captured, port, unitNo, nullptr));
    }
    EXPECT_EQ(std::memcmp(&captured, &untouched, sizeof captured), 0);
    EXPECT_TRUE(sent.libs.empty());
}

TEST_F(LibQuilloRecallTest, RecallCopiesThePartsTheFilterLetThrough)
{
    // An entry that differs from a new image in every recalled byte and
    // elsewhere too (name, master, unit section).
    SLibQuilloPrm entry = NewImage();
    // Bytes 0 and 1 stay as they are; inverting the others makes each differ from the new image.
    for (int i = 2; i < 2042; ++i) entry.mBytes[i] = static_cast<uint8_t>(~entry.mBytes[i]);
    CQuilloPrmRW entryStore(entry.mBytes);
    const auto preferences = Preferences(entry.mBytes);
    for (auto [id, offset] : preferences) {
        const SPrmDesc* d = GetQuilloPrmDesc(id);
        // An inverted preference could be out of range, so each gets its maximum, or its minimum
        // where the default already is the maximum.
        entryStore.Set(id, d->mDefault == d->mMax ? d->mMin : d->mMax);
    }
    std::set<int> preferenceBytes;
    for (auto [id, offset] : preferences) preferenceBytes.insert(offset);

    struct Case {
        const char* what;
        std::vector<int> excluded;  // filter bits set
        bool enabled;
        bool sources, assignment, groups, preferences;
    };
    // A set bit keeps parts of the unit as they were. The last case sets all four bits on a
    // disabled filter, where they have no effect.
    const Case cases[] = {
        {"no filter", {}, true, true, true, true, true},
        {"sources and assignment kept", {0, 1}, true, false, false, true, true},
        {"groups and preferences kept", {2, 3}, true, true, true, false, false},
        {"everything kept", {0, 1, 2, 3}, true, false, false, false, false},
        {"filter off", {0, 1, 2, 3}, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mixers.Renew();
        sent.Clear();
        const SLibQuilloPrm before = NewImage();
        CLibRecallFilter filter(4);
        for (int bit : c.excluded) filter.Set(bit);
        filter.SetEnabled(c.enabled ? 1 : 0);
        // Recall gets a pointer it could write through, so it is handed a copy; entry remains the
        // reference for all cases.
        SLibQuilloPrm source = entry;
        ASSERT_TRUE(kind->Recall(&source, 0, 7, &filter));

        const uint8_t* after = GetQuilloStore(-1)->GetUnitImage(0, 7);
        for (int i = 0; i < 2042; ++i) {
            // Sources lie at 18-1537, groups at 1538-1899, assignment at 1900-1939, and
            // preferences at the offsets collected above, one byte each. The remaining bytes, the
            // name at 2-17 among them, have to stay even without a filter.
            const bool recalled = (c.sources && i >= 18 && i < 1538) || (c.groups && i >= 1538 && i < 1900) ||
                                  (c.assignment && i >= 1900 && i < 1940) ||
                                  (c.preferences && preferenceBytes.count(i));
            ASSERT_EQ(after[i], recalled ? entry.mBytes[i] : before.mBytes[i]) << i;
        }
        // One transfer of the image per recall, even when the filter kept every part.
        EXPECT_EQ(sent.libs, (std::vector<std::tuple<int, int, int, int, int>>{
                                 {0, 7, kQuilloTransferImage, 0, gQuilloCurStore->GetTransmitMode()}}));
        EXPECT_EQ(std::memcmp(GetQuilloStore(-1)->GetUnitImage(0, 6), before.mBytes, 2042), 0) << "other units stay";
    }
}

}  // namespace
