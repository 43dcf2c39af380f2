// The scoped installer of plain globals that tests use.
#include "support/ScopedGlobal.h"

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Checks that a scoped global hands back the value it found, for plain, pointer, move-only and
// atomic globals. The tests work on these shared variables, and their last checks compare with the
// starting values 1, null, empty and 4. Each test must therefore leave its global as it found it.
int gCount = 1;
const char* gName = nullptr;
std::unique_ptr<int> gOwned;
std::atomic<int> gShared{4};

TEST(ScopedGlobal, NestedScopesPutBackTheValueEachFound)
{
    // EXPECT_EQ on char pointers compares addresses, not text, so each string is kept in a
    // variable.
    const char* const first = "first";
    const char* const second = "second";
    {
        test::ScopedGlobal outer(gName, first);
        EXPECT_EQ(gName, first);
        {
            test::ScopedGlobal inner(gName, second);
            EXPECT_EQ(gName, second);
            {
                // The type is deduced from gName alone, so nullptr converts to const char*.
                test::ScopedGlobal none(gName, nullptr);
                EXPECT_EQ(gName, nullptr);
            }
            EXPECT_EQ(gName, second);
        }
        EXPECT_EQ(gName, first);
    }
    EXPECT_EQ(gName, nullptr);
}

TEST(ScopedGlobal, ALaterSetIsUndoneByTheScopesEnd)
{
    {
        test::ScopedGlobal count(gCount, 2);
        count.Set(3);
        EXPECT_EQ(gCount, 3);
    }
    EXPECT_EQ(gCount, 1);
}

TEST(ScopedGlobal, AKeeperPutsBackWhatTheCodeUnderTestChanged)
{
    {
        test::ScopedGlobal kept(gCount);
        gCount = 9;  // as the code under test would
    }
    EXPECT_EQ(gCount, 1);
}

TEST(ScopedGlobal, AMoveOnlyValueIsHandedBack)
{
    {
        test::ScopedGlobal outer(gOwned, std::make_unique<int>(7));
        // The 7 moves into inner while the 8 is installed; an equal address afterwards shows the
        // same object came back.
        const int* const kept = gOwned.get();
        {
            test::ScopedGlobal inner(gOwned, std::make_unique<int>(8));
            EXPECT_EQ(*gOwned, 8);
        }
        EXPECT_EQ(gOwned.get(), kept);
    }
    EXPECT_EQ(gOwned, nullptr);
}

TEST(ScopedGlobal, AnAtomicGlobalIsPutBackToo)
{
    {
        test::ScopedGlobal shared(gShared, 5);
        EXPECT_EQ(gShared.load(), 5);
        shared.Set(6);
        EXPECT_EQ(gShared.load(), 6);
    }
    EXPECT_EQ(gShared.load(), 4);
}

}  // namespace
