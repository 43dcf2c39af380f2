/*
 * Checks that a copied recall filter keeps bits and enabled flag in its own buffer, and that a
 * preview filter built from one holds the inverted bits.
 */
#include "console/data/library/LibRecallFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(LibRecallFilter, CopyAndPreviewFilter)
{
    CLibRecallFilter filter(4);
    filter.Set(0);
    filter.Set(2);
    // A new filter starts enabled, so only a 0 here shows that the flag is carried over.
    filter.SetEnabled(0);

    CLibRecallFilter copy(filter);
    EXPECT_EQ(copy.GetBitCount(), 4);
    EXPECT_TRUE(copy.Test(0));
    EXPECT_TRUE(copy.Test(2));
    EXPECT_EQ(copy.GetSetCount(), 2);
    EXPECT_EQ(copy.IsEnabled(), 0);
    EXPECT_NE(copy.GetData(), filter.GetData()) << "an own buffer";

    CLibPreviewFilter preview(filter);
    EXPECT_FALSE(preview.Test(0));
    EXPECT_TRUE(preview.Test(1));
    EXPECT_FALSE(preview.Test(2));
    EXPECT_TRUE(preview.Test(3));
    EXPECT_EQ(preview.GetSetCount(), 2);
    EXPECT_EQ(preview.IsEnabled(), 0);

    CLibRecallFilter fresh(8);
    EXPECT_EQ(fresh.IsEnabled(), 1);
}

}  // namespace
