/*
 * Checks that the temporary user store has its own notifier and record: a value written by
 * parameter id reads back by that id and appears in the record's first byte.
 */
#include "console/params/store/TmpUsrPrmRW.h"

#include <gtest/gtest.h>

#include "support/SceneStoreFixture.h"

using namespace scenetest;

namespace {

class TmpUsrPrmRWTest : public SceneStoreTest {};

namespace {

TEST_F(TmpUsrPrmRWTest, TemporaryUserStoreWorksOnItsOwnRecord)
{
    ASSERT_NE(gTmpUsrPrmRW, nullptr);
    EXPECT_EQ(gTmpUsrPrmRW->GetNotifier(), gPrmNotifierTmpUser);
    const PrmId name0 = 0x18000000;  // user group 0, element 0: the name
    ASSERT_TRUE(gTmpUsrPrmRW->Set(name0, 'A'));
    EXPECT_EQ(gTmpUsrPrmRW->Get(name0), 'A');
    EXPECT_EQ(gTmpUsrPrmRW->GetRecord()[0], 'A');
    EXPECT_NE(gTmpUsrPrmRW->GetRecord(), nullptr);
}

}  // namespace

}  // namespace
