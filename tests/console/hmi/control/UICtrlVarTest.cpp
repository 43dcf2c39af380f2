/*
 * Checks controls that work straight on a program variable, or on a value of their own when the
 * script names none. A plain variable cannot announce a change, so whoever writes it calls
 * NotifyChanged, and the next Tick compares and reports. SetValueQuiet tells the control which
 * value to expect, so that its own write is not reported back.
 */
#include "console/hmi/control/UICtrlVar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "console/runtime/DataStream.h"
#include "support/SceneStoreFixture.h"

using namespace scenetest;

namespace {

class UICtrlVarTest : public SceneStoreTest {};

struct SourceWatcher : CHMICtrlListener {
    void OnSourceChanged() override { ++sourceChanges; }
    int sourceChanges = 0;
};

TEST_F(UICtrlVarTest, VariableControlReadsItsScriptAndIsQuietAfterSetValueQuiet)
{
    static int16_t gain = 7;
    CHMIScriptWriter w;
    CUICtrlVarShort::WriteScript(w, &gain);
    const std::vector<uint8_t> script = w.TakeBytes();
    CDataStreamTable stream(script.data(), static_cast<int>(script.size()));
    ASSERT_TRUE(stream.OpenRead());
    CUICtrlVarShort ctrl(stream, nullptr);
    // Called by hand, because this control has no holder to attach it.
    ctrl.OnAttach();
    EXPECT_FALSE(ctrl.HasOwnValue());
    EXPECT_EQ(ctrl.GetValue(), 7);
    EXPECT_EQ(ctrl.GetRange().min, 0);
    EXPECT_EQ(ctrl.GetRange().max, 0);

    SourceWatcher watcher;
    ctrl.AddListener(&watcher);
    gain = -300;
    ctrl.NotifyChanged();  // the variable's changer tells the listener part
    Tick();
    EXPECT_EQ(watcher.sourceChanges, 1);

    // The control writes the variable; after SetValueQuiet with that value
    // the flush finds nothing to report.
    ctrl.SetValueQuiet(12, 99);
    ctrl.PutValue(12);
    EXPECT_EQ(gain, 12);
    Tick();
    EXPECT_EQ(watcher.sourceChanges, 1);
    EXPECT_EQ(ctrl.GetRange().max, 99);
    // The watcher is declared after the control and so destroyed before it; it leaves the list
    // first.
    ctrl.GetListeners().Remove(&watcher);
}

TEST_F(UICtrlVarTest, VariableControlWithoutAVariableKeepsItsOwnValue)
{
    // A script of four zero bytes names no variable.
    const uint32_t zero = 0;
    CDataStreamTable stream(&zero, sizeof zero);
    ASSERT_TRUE(stream.OpenRead());
    CUICtrlVarChar ctrl(stream, nullptr);
    ctrl.OnAttach();
    EXPECT_TRUE(ctrl.HasOwnValue());
    EXPECT_EQ(ctrl.GetAttachedAnchor(), nullptr) << "unbound";
    ctrl.PutValue(-5);
    EXPECT_EQ(ctrl.GetValue(), -5);
    // 300 does not fit in 8 bits, and 300 - 256 = 44 is left.
    ctrl.PutValue(300);  // stored as a char
    EXPECT_EQ(ctrl.GetValue(), 44);
}

}  // namespace
