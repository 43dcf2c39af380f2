/*
 * Checks CDataBuffer as an array of fixed length: inserting and removing shift the records inside
 * it, and the count stays the same. A buffer either owns zeroed storage or works in place on an
 * array it is given. Slots that become free are filled through the virtual EmptyValue, which
 * MarkedBuffer overrides to make them visible.
 */
#include "console/runtime/DataBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SRecord {
    char mTag;
    short mValue;
};

// A buffer whose empty record is not all zeros.
class MarkedBuffer : public CDataBuffer<short> {
public:
    using CDataBuffer::CDataBuffer;
    // With -1 as filler, a slot emptied through this method differs from one that was merely
    // zeroed.
    short EmptyValue() const override { return -1; }
};

std::vector<short> Values(CDataBuffer<short>& b)
{
    std::vector<short> v;
    for (int i = 0; i < b.GetCount(); ++i)
        v.push_back(*b.At(i));
    return v;
}

TEST(DataBuffer, AnOwnBufferStartsZeroAndRefusesIndexesOutsideIt)
{
    CDataBuffer<SRecord> b(3);
    ASSERT_EQ(b.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b.At(i)->mTag, 0);
        EXPECT_EQ(b.At(i)->mValue, 0);
    }
    const SRecord r{'x', 7};
    for (int bad : {-1, 3}) {
        EXPECT_EQ(b.At(bad), nullptr);
        EXPECT_FALSE(b.SetAt(bad, r));
        EXPECT_FALSE(b.Clear(bad));
        EXPECT_FALSE(b.RemoveAt(bad));
        EXPECT_FALSE(b.InsertAt(bad, r));
    }
    EXPECT_TRUE(b.SetAt(2, r));
    EXPECT_EQ(b.At(2)->mTag, 'x');
    EXPECT_EQ(b.At(2)->mValue, 7);
}

TEST(DataBuffer, InsertDropsTheLastAndRemoveEmptiesIt)
{
    short storage[5] = {10, 11, 12, 13, 14};
    MarkedBuffer b(storage, 5);

    EXPECT_TRUE(b.InsertAt(1, 99));
    EXPECT_EQ(Values(b), (std::vector<short>{10, 99, 11, 12, 13}));
    EXPECT_TRUE(b.RemoveAt(0));
    EXPECT_EQ(Values(b), (std::vector<short>{99, 11, 12, 13, -1}));
    // Removing the last record leaves nothing to move up; its slot is just filled with -1 again,
    // so the contents look unchanged.
    EXPECT_TRUE(b.RemoveAt(4));
    EXPECT_EQ(Values(b), (std::vector<short>{99, 11, 12, 13, -1}));
    EXPECT_TRUE(b.InsertAt(4, 5));
    EXPECT_EQ(Values(b), (std::vector<short>{99, 11, 12, 13, 5}));

    // A record of the buffer itself may be inserted: it is copied first.
    EXPECT_TRUE(b.InsertAt(0, *b.At(3)));
    // At(3) referred to 13 at the call, but the shift puts 12 in that slot. Reading the reference
    // after the shift would have inserted 12.
    EXPECT_EQ(Values(b), (std::vector<short>{13, 99, 11, 12, 13}));

    b.ClearAll();
    EXPECT_EQ(Values(b), (std::vector<short>{-1, -1, -1, -1, -1}));
    // The buffer works on the outside storage and leaves it to its owner.
    EXPECT_EQ(storage[2], -1);
}

TEST(DataBuffer, NoStorageMeansNoRecords)
{
    // The null pointer overrides the requested 4: the count becomes 0, so no index is valid.
    CDataBuffer<short> b(nullptr, 4);
    EXPECT_EQ(b.GetCount(), 0);
    EXPECT_EQ(b.At(0), nullptr);
}

}  // namespace
