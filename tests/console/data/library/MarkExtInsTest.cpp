/*
 * Switches on inserts 1 and 3 in a scene image through a CSceneRW, then lets the two markers fill
 * port maps from that store.
 */
#include <gtest/gtest.h>

#include <memory>

#include "console/data/library/LibRecallFilter.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/SceneRW.h"

namespace {

TEST(MarkExtIns, MarksThePortsOfInsertsThatAreOn)
{
    auto image = std::make_unique<SceneImage>();
    CSceneRW store(image.get(), nullptr);
    SPrmHandle h;
    ASSERT_TRUE(store.Resolve(ScenePrm(kPrmBlockExtIns, 1, 2), &h));
    store.WriteValue(&h, 1);
    ASSERT_TRUE(store.Resolve(ScenePrm(kPrmBlockExtIns, 3, 2), &h));
    store.WriteValue(&h, 1);

    CDataBitMap sends(100), returns(120);
    MarkExtInsSendPorts(&sends, &store);
    MarkExtInsReturnPorts(&returns, &store);
    // The count of 2 together with the two tested bits shows that exactly the ports of inserts 1
    // and 3 were marked, and no port of an insert left off.
    EXPECT_EQ(sends.GetSetCount(), 2);
    EXPECT_TRUE(sends.Test(GetExtInsSendPort(1)));
    EXPECT_TRUE(sends.Test(GetExtInsSendPort(3)));
    EXPECT_EQ(returns.GetSetCount(), 2);
    EXPECT_TRUE(returns.Test(GetExtInsReturnPort(1)));
    EXPECT_FALSE(returns.Test(GetExtInsReturnPort(0)));

    // Without a store and without a current-scene store nothing is marked.
    CDataBitMap none(100);
    MarkExtInsSendPorts(&none, nullptr);
    EXPECT_EQ(none.GetSetCount(), 0);
}

}  // namespace
