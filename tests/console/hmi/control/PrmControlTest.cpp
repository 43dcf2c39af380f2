/*
 * Checks a control bound to a scene parameter: it takes its range from the parameter's descriptor,
 * writes through gCurSceneRW and hears of changes to the store on the next Tick. A listener
 * therefore gets the value change at once and the source change later, whoever made the write.
 */
#include <gtest/gtest.h>

#include "support/SceneStoreFixture.h"
#include "console/hmi/control/HMIControl.h"
#include "console/hmi/script/HMIPaneStream.h"

using namespace scenetest;

namespace {

class PrmControl : public SceneStoreTest {};

class SourceCounter : public CHMICtrlListener {
public:
    void OnSourceChanged() override { ++sources; }
    void OnValueChanged(int) override { ++values; }
    int sources = 0;
    int values = 0;
};

TEST_F(PrmControl, WritesThroughTheStoreAndHearsChangesMadeElsewhere)
{
    static const SPrmRef ref(ChId(0, 8));
    CHMIScriptWriter w;
    w.Raw(HMICtrl<CHMICtrlPrmPtrID>(&ref).bytes);
    const std::vector<uint8_t> bytes = w.TakeBytes();
    CDataStreamTable stream(bytes.data(), static_cast<int>(bytes.size()));
    CHMICtrlHolder holder(stream);
    CHMIControl* c = holder.GetControl();
    ASSERT_NE(c, nullptr);

    int min = 0, max = 0;
    // A separate listener reads the range from the store, so the test does not depend on the
    // numbers of this parameter.
    CPrmListener probe;
    probe.InitPrm(ref.mId);
    probe.GetRange(&min, &max);
    EXPECT_EQ(c->GetRange().min, min);
    EXPECT_EQ(c->GetRange().max, max);

    SourceCounter counter;
    c->AddListener(&counter);
    const int target = min + 1;
    EXPECT_EQ(c->SetValue(target), target);
    EXPECT_EQ(gCurSceneRW->Get(ref.mId), target);
    EXPECT_EQ(counter.values, 1);
    Tick();
    EXPECT_EQ(counter.sources, 1) << "the control's own write comes back once as a source change";

    ASSERT_TRUE(gCurSceneRW->Set(ref.mId, min + 2));
    Tick();
    EXPECT_EQ(counter.sources, 2);
    EXPECT_EQ(c->GetValue(), min + 2);

    // Unlike the other writes, this one is outside the range, 50 above the top.
    EXPECT_EQ(c->SetValue(max + 50), max) << "clamped into the descriptor range";
}

}  // namespace
