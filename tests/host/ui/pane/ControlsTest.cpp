// Value controls, buttons and sliders.
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "host/os/os_image_file.h"
#include "support/PaneTestKit.h"

using namespace hosttest;

namespace {

// --- value controls -------------------------------------------------------------------------------

struct RecordingOwner : LValueCtrlOwner {
    // Each callback appends its argument, so a test compares the whole sequence of calls and
    // notices a missing or doubled one as well as a wrong value.
    void OnOverflow(int amount) override { overflows.push_back(amount); }
    void OnValueChanged(int value) override { changes.push_back(value); }
    void OnValueStored() override { ++stored; }
    std::vector<int> overflows, changes;
    int stored = 0;
};

class ValueControls : public HostFixture {};

TEST_F(ValueControls, ClampReportsOverflowAndNotifiesOnlyRealChanges)
{
    // The range is 0 to 127, so everything below is judged by how far a request falls outside
    // those two limits.
    LValueCtrlShort control(nullptr, 0, 127);
    RecordingOwner owner;
    owner.AttachControl(&control);
    control.SetPrimaryListener(&owner);

    // The rows run in order on one control and depend on what the row before left. The overflow is
    // the signed distance past the nearer limit: 130 - 127 = 3 and -5 - 0 = -5. The second 130
    // still overflows by 3, but the stored value is already 127, so no change is expected.
    struct Case {
        int ask, stored, overflow;
        bool changed;
    } cases[] = {{130, 127, 3, true}, {130, 127, 3, false}, {-5, 0, -5, true}, {64, 64, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ask " << c.ask);
        owner.overflows.clear();
        owner.changes.clear();
        EXPECT_EQ(control.SetValue(c.ask), c.stored) << c.ask;
        EXPECT_EQ(control.GetValue(0), c.stored);
        // A zero in the table means that no overflow call is expected, not a call with 0.
        EXPECT_EQ(owner.overflows, c.overflow ? std::vector<int>{c.overflow} : std::vector<int>{}) << c.ask;
        EXPECT_EQ(owner.changes, c.changed ? std::vector<int>{c.stored} : std::vector<int>{}) << c.ask;
    }
    control.SetValue(10);
    // 10 + 2.5 is 12.5, which is read back as 12: the fraction does not round up.
    control.StepBy(2.5);
    EXPECT_EQ(control.GetValue(0), 12);
    // The link is undone while both locals are alive; owner is declared after control and so is
    // destroyed before it.
    owner.AttachControl(nullptr);
}

TEST_F(ValueControls, OutsideVariableAndStreamForm)
{
    int8_t variable = 0;
    const RefIndex ref = RefRegistry::Register(&variable);
    // The stream form is the 32-bit reference with its low byte first, then the minimum and
    // maximum as signed bytes. 0xFE is therefore -2, which gives the range -2 to 5.
    const uint8_t form[] = {uint8_t(ref), uint8_t(ref >> 8), uint8_t(ref >> 16), uint8_t(ref >> 24), 0xFE, 5};
    LDataStreamTable s(form, sizeof form);
    LValueCtrlChar control(s);
    EXPECT_EQ(control.GetRange(), (std::pair<int, int>{-2, 5}));
    // The clamped 5, not the requested 9, must arrive in the registered variable, so the control
    // writes through the reference.
    control.SetValue(9);
    EXPECT_EQ(variable, 5);

    const uint8_t own[] = {0, 0, 0, 0, 3, 9};  // no variable: own cell, starting at the minimum
    LDataStreamTable s2(own, sizeof own);
    LValueCtrlChar cell(s2);
    EXPECT_EQ(cell.GetValue(0), 3);
}

TEST_F(ValueControls, OwnerWithoutControlReadsZeroAndIgnoresSets)
{
    LValueCtrlOwner owner;
    owner.SetValue(5);
    EXPECT_EQ(owner.GetValue(0), 0);
}

TEST_F(ValueControls, NullParameterStoreResolvesNothing)
{
    LPrmRW* store = NullPrmStore();
    int lo = 1, hi = 1;
    EXPECT_EQ(store->Get(3), 0);
    EXPECT_FALSE(store->Set(3, 4));
    EXPECT_FALSE(store->GetRange(3, lo, hi));
}

// --- panes with controls ----------------------------------------------------------------------------

constexpr int kSpriteId = 9001;

// Factories with this signature are what the tables store for each pane, so a test picks the pane
// class by passing the function to Pane().
LPane* NewToggle(LDataStream& s, LPane* parent) { return new LPaneImgBtn2sV(s, parent); }
LPane* NewFader(LDataStream& s, LPane* parent)
{
    auto* slider = new LPaneSliderV(s, parent);
    // The height is fixed so that positions can be worked out by hand: in a 100 pixel slider a
    // knob of 20 leaves 80 pixels of travel.
    slider->SetKnobHeight(20);
    return slider;
}

class ControlPanes : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // The process id in the name keeps test processes that run side by side out of each
        // other's folder.
        mDir = std::filesystem::temp_directory_path() / ("hostdraw-sprites-" + std::to_string(getpid()));
        std::filesystem::create_directories(mDir);
        os::RgbaImage sprite(20, 80);
        // Every row gets its own low byte, so a screen pixel masked with 0xFF tells which sprite
        // row was drawn there. The 80 rows fit in one byte.
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 20; ++x) sprite.at(x, y) = 0xFF000000u | uint32_t(y);  // blue = row
        ASSERT_TRUE(os::SavePng((mDir / "Sprite.png").string(), sprite));
        mSpriteDir.emplace(mDir.string());
        ImageBank()->Register(kSpriteId, "Sprite.png");
    }
    void TearDown() override
    {
        // The scope ends before the folder it names is deleted, the reverse of the order in SetUp.
        mSpriteDir.reset();
        std::filesystem::remove_all(mDir);
        HostFixture::TearDown();
    }
    // A toggle over the 20 x 80 sprite at (30, 10) of the root.
    static LPaneImgBtn2sV* BuildToggle(TestRoot& t)
    {
        TableWriter w;
        // The zero width and height leave the size to the sprite. Its 80 rows hold four pictures
        // of 20, so the button becomes 20 x 20.
        w.Pane(&NewToggle).Rect(30, 10, 0, 0).CharControl(0, 1).U32(kSpriteId).Id(1).End();
        t.Build(w);
        // The cast gives null when the pane is missing or of another class, so callers check the
        // result before using it.
        return dynamic_cast<LPaneImgBtn2sV*>(t.root->FindPaneById(1));
    }
    std::filesystem::path mDir;
    std::optional<LImageBank::ScopedResourceDir> mSpriteDir;  // mDir, from SetUp to TearDown
};

TEST_F(ControlPanes, TwoStateVerticalButtonShowsItsStateRows)
{
    TestRoot t(100, 100);
    LPaneImgBtn2sV* button = BuildToggle(t);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetSize(), (LSize{20, 20}));
    EXPECT_EQ(t.Pixel(35, 10 + 7) & 0xFF, 7u) << "value 0 shows rows 0-19";

    button->SetValue(1);
    // Value 1 selects picture 2, which starts at sprite row 2 * 20 = 40; first, middle and last
    // rows show that the whole picture is in place.
    for (int k : {0, 9, 19}) EXPECT_EQ(t.Pixel(35, 10 + k) & 0xFF, uint32_t(40 + k)) << k;
    EXPECT_EQ(button->PictureIndex(), 2);
}

TEST_F(ControlPanes, ButtonDraggedOutAndInCallsPressAndReleaseOnce)
{
    TestRoot t(100, 100);
    LPaneImgBtn2sV* button = BuildToggle(t);
    ASSERT_NE(button, nullptr);
    // Statics can be used by lambdas that capture nothing. They outlive the test body, so they are
    // set to zero before use.
    static int presses, releases;
    presses = releases = 0;
    button->SetCallbacks([](LPaneButton*, int) { ++presses; }, [](LPaneButton*, int) { ++releases; }, 0);

    LCoodinateBridge* bridge = t.root;
    bridge->MouseDown(0, LPoint{35, 15});
    EXPECT_TRUE(button->IsPressed());
    // Root y 15 is row 5 of the button, and the pressed picture for value 0 starts at row 20,
    // hence 25.
    EXPECT_EQ(t.Pixel(35, 15) & 0xFF, 25u) << "the pressed picture";
    bridge->MouseDragged(0, LPoint{80, 80});
    EXPECT_FALSE(button->IsPressed());
    // Coming back in presses the button again visually, but the counts below show that this is not
    // a second press callback.
    bridge->MouseDragged(0, LPoint{36, 16});
    EXPECT_TRUE(button->IsPressed());
    bridge->MouseUp(0, LPoint{36, 16});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(button->GetValue(0), 1) << "toggled on release";
    EXPECT_EQ(LMouseHandler::Capture(), nullptr);
}

TEST_F(ControlPanes, VerticalSliderMapsValuesAndJumpsToAPressBelowTheKnob)
{
    TestRoot t(100, 120);
    TableWriter w;
    // The second slider has equal limits. Its value range is zero wide, the case in which mapping
    // a position to a value could divide by zero.
    w.Pane(&NewFader).Rect(10, 10, 10, 100).ShortControl(0, 255).Id(1)
        .Pane(&NewFader).Rect(40, 10, 10, 100).ShortControl(7, 7).Id(2)
        .End();
    t.Build(w);
    auto* slider = dynamic_cast<LPaneSliderV*>(t.root->FindPaneById(1));
    auto* flat = dynamic_cast<LPaneSliderV*>(t.root->FindPaneById(2));
    ASSERT_TRUE(slider && flat);
    // The maximum sits at the top and the minimum at the bottom: the knob's top runs from 0 for
    // 255 to 80 for 0.
    EXPECT_EQ(slider->GetKnobRect(255), (LRect{0, 0, 10, 20}));
    EXPECT_EQ(slider->GetKnobRect(0), (LRect{0, 80, 10, 100}));

    slider->SetValue(255);
    // GetKnobRect computes a place for a given value, while KnobRect returns the one kept from the
    // last drawing.
    EXPECT_EQ(slider->KnobRect().top, 0) << "the redraw stored the knob";
    LCoodinateBridge* bridge = t.root;
    bridge->MouseDown(0, LPoint{15, 10 + 50});  // 30 pixels below the knob
    const LRect knob = slider->KnobRect();
    // A middle of 50 with a knob 20 high means its top is at 40, half of the 80 pixels of travel.
    EXPECT_EQ((knob.top + knob.bottom) / 2, 50) << "the knob's middle jumped under the pointer";
    bridge->MouseDragged(0, LPoint{15, 10 + 5000});
    EXPECT_EQ(slider->GetValue(0), 0) << "clamped";
    bridge->MouseUp(0, LPoint{15, 10 + 5000});

    EXPECT_EQ(flat->KnobRect().top, 0);
    // The press lands at y 60 of the flat slider, well below its knob, and still can't move the
    // value from 7.
    bridge->MouseDown(0, LPoint{45, 70});
    bridge->MouseUp(0, LPoint{45, 70});
    EXPECT_EQ(flat->GetValue(0), 7);
}

TEST_F(ControlPanes, SetCtrlValueReachesEveryControlWithoutChangeCallbacks)
{
    TestRoot t(100, 120);
    TableWriter w;
    w.Pane(&NewFader).Rect(10, 10, 10, 100).ShortControl(0, 255).Id(1)
        .Pane(&NewFader).Rect(40, 10, 10, 100).ShortControl(0, 255).Id(2)
        .End();
    t.Build(w);
    static int callbacks;
    callbacks = 0;
    for (int id : {1, 2}) {
        auto* s = dynamic_cast<LPaneSliderV*>(t.root->FindPaneById(id));
        // Both controls get the same id on purpose: a search that stopped at the first match would
        // leave the second slider unchanged.
        s->GetControl()->mId = 10003;
        s->SetChangeCallback([](LValueCtrlOwner*, int) { ++callbacks; });
    }
    // 300 is beyond the range, so each control must clamp it to 255 by itself.
    EXPECT_TRUE(t.root->SetCtrlValue(10003, 300));
    for (int id : {1, 2}) {
        auto* s = dynamic_cast<LPaneSliderV*>(t.root->FindPaneById(id));
        EXPECT_EQ(s->GetValue(0), 255);
        EXPECT_EQ(s->KnobRect().top, 0) << "redrawn";
    }
    EXPECT_EQ(callbacks, 0);
    EXPECT_NE(t.root->FindValueCtrl(10003), nullptr);
    // No control here has the id 4, and the result reports that nothing was set.
    EXPECT_FALSE(t.root->SetCtrlValue(4, 1));
}

}  // namespace
