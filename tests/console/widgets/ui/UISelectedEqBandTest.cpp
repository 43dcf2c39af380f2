// The selected EQ band: the handler by channel kind or by the open windows,
// the band keys of the 4- and N-band handlers, the band lamps and the
// listeners.
#include "console/widgets/ui/UISelectedEqBand.h"

#include <gtest/gtest.h>

#include <map>

#include "support/PanelWindowsFixture.h"

namespace {

// Holds just the lamps written since the last clear, so an empty map proves that no lamp was
// touched.
class BandLamps : public CHMILEDManager {
public:
    BandLamps() : CHMILEDManager(76) {}
    void SetHardwareLED(int index, int state) override { states[index] = state; }
    std::map<int, int> states;
};

// Watches one band of one handler, both given to the inherited constructor.
class SelBandBand : public CUISelEqBandListener {
public:
    using CUISelEqBandListener::CUISelEqBandListener;
    void OnStateChanged() override { ++changes; }
    int changes = 0;
};

class SelectedEqBand : public offertest::PanelWindowsTest {
protected:
    void SetUp() override
    {
        offertest::PanelWindowsTest::SetUp();
        // Created after the base fixture has set up the selected channel, and destroyed before
        // that goes away.
        CreateUISelectedEqBand();
    }
    void TearDown() override
    {
        DestroyUISelectedEqBand();
        offertest::PanelWindowsTest::TearDown();
    }
    static CUISelectedEqBand& Sel() { return *gUISelectedEqBand; }
};

TEST_F(SelectedEqBand, TheChannelKindChoosesTheHandler)
{
    EXPECT_EQ(Sel().GetHandler(), &Sel().NoEqHandler()) << "before the first choice";
    struct Case {
        int kind, index;
        CUIEqBandHandler* expected;
    };
    // Only the input channels get the four-band handler. MAIN C shares the eight-band one with the
    // other buses, and a DCA has no EQ.
    const Case cases[] = {
        {kTargetChCh, 4, &Sel().FourBandHandler()},   {kTargetChAux, 1, &Sel().EightBandHandler()},
        {kTargetChMain, 0, &Sel().EightBandHandler()}, {kTargetChMtx, 2, &Sel().EightBandHandler()},
        {kTargetChMainC, 0, &Sel().EightBandHandler()}, {kTargetChDca, 0, &Sel().NoEqHandler()},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(gSelTargetCh->Select(c.kind, c.index));
        EXPECT_EQ(Sel().GetHandler(), c.expected) << c.kind;
    }
}

TEST_F(SelectedEqBand, TheEightBandHandlerStepsWithKeysTwoAndThree)
{
    gSelTargetCh->Select(kTargetChAux, 0);
    CUIEqBandHandlerNBand& eight = Sel().EightBandHandler();
    SelBandBand band1(&eight, 1);
    // Called by hand to bring the state up to date. The handler stands at band 0, so band 1 gets
    // state 1, which is not selected, and this is the first of the two changes counted below.
    band1.OnSelEqBandChanged();
    EXPECT_EQ(band1.GetState(), 1);
    EXPECT_FALSE(eight.OnBandKey(2)) << "no band before 0";
    EXPECT_EQ(eight.GetBand(), 0);
    // Key 3 steps up and key 2 steps down, here from band 0 to band 1.
    EXPECT_TRUE(Sel().OnBandKey(3));
    EXPECT_EQ(eight.GetBand(), 1);
    EXPECT_TRUE(band1.IsSelected());
    EXPECT_EQ(band1.changes, 2);
    EXPECT_FALSE(eight.OnBandKey(0)) << "keys 0 and 1 do nothing";
    // The handler's own result says whether the band moved; the outer call returns true even for a
    // key that does nothing.
    EXPECT_TRUE(Sel().OnBandKey(0)) << "the band keys are always handled";
    // Ten more steps from band 1 would lead to 11, but the last of the eight bands, 7, is the
    // stop.
    for (int i = 0; i < 10; ++i) Sel().OnBandKey(3);
    EXPECT_EQ(eight.GetBand(), 7);
    EXPECT_EQ(Sel().TwoBandHandler().GetCount(), 2);
}

TEST_F(SelectedEqBand, TheFourBandHandlerLightsItsBandAndIgnoresTheCurrentOne)
{
    BandLamps lamps;
    gSelTargetCh->Select(kTargetChCh, 0);
    // Lamps 67 to 70 stand for bands 0 to 3, and the handler begins at band 0.
    EXPECT_EQ(lamps.states, (std::map<int, int>{{67, 1}, {68, 0}, {69, 0}, {70, 0}}));
    SelBandBand band2(&Sel().FourBandHandler(), 2);
    lamps.states.clear();
    Sel().OnBandKey(2);
    EXPECT_EQ(lamps.states, (std::map<int, int>{{67, 0}, {68, 0}, {69, 1}, {70, 0}}));
    EXPECT_EQ(band2.changes, 1);
    lamps.states.clear();
    Sel().OnBandKey(2);
    EXPECT_TRUE(lamps.states.empty()) << "the current band's key lights nothing new";
    EXPECT_EQ(band2.changes, 1) << "and tells no listener";
    // The bands are 0 to 3, so 4 is refused.
    EXPECT_FALSE(Sel().FourBandHandler().SelectBand(4));
    gSelTargetCh->Select(kTargetChDca, 0);
    EXPECT_EQ(lamps.states, (std::map<int, int>{{67, 0}, {68, 0}, {69, 0}, {70, 0}})) << "no EQ: all dark";
    // State 0 means that the band's handler is not in use, unlike state 1 for a band that is
    // merely not selected.
    EXPECT_EQ(band2.GetState(), 0);
}

TEST_F(SelectedEqBand, AWindowsOwnHandlerWinsWhileItIsOpen)
{
    gSelTargetCh->Select(kTargetChCh, 0);
    // Eight bands on an input channel, whose kind alone would choose the four-band handler.
    CUIEqBandHandlerNBand own(8);
    offertest::gOffers[0].eq = &own;
    CHMIWindow* w = offertest::OpenOfferWindow(630, 0);
    lcdtest::Tick();
    EXPECT_EQ(Sel().GetHandler(), &own);
    gSelTargetCh->Select(kTargetChCh, 1);
    EXPECT_EQ(Sel().GetHandler(), &own) << "a new channel keeps the window's handler";
    w->Close();
    // The window's handler is given up at the group's next redraw, and the channel kind decides
    // again.
    lcdtest::Tick();
    EXPECT_EQ(Sel().GetHandler(), &Sel().FourBandHandler());
}

}  // namespace
