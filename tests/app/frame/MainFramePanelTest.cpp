// The main frame's panel, in process under the test's display: the panes of
// the layout script in the window, the scroll origin clamped to what the
// view shows, the two buttons frames swapped, panel controls set by id, and
// clicks and keys on the panel reaching the console software.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "app/frame/PanelLayout.h"
#include "console/hmi/input/HMIKey.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "host/draw/LImageData.h"
#include "host/ui/pane/LKeyManager.h"
#include "host/ui/pane/LPaneRoot.h"
#include "host/ui/pane/LValueCtrl.h"
#include "support/AppPanelFixture.h"
#include "console/panel/PaneEmuLCD.h"
#include "console/panel/PanePanelSwLED.h"
#include "console/panel/PaneRoot.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

class MainFramePanel : public test::AppPanelFixture {
protected:
    static LRect ViewArea()
    {
        LRect area;
        gMainFrame->GetViewArea(area);
        return area;
    }
    // Resizes the window until its view shows width x height of the panel
    // (scroll bars come and go with the size, so it may take a few steps).
    bool ResizeView(int width, int height)
    {
        for (int attempt = 0; attempt < 6; ++attempt) {
            const LRect area = ViewArea();
            if (area.Width() == width && area.Height() == height) return true;
            LRect frame;
            if (!gMainFrame->GetFrameRect(frame)) return false;
            frame.right += width - area.Width();
            frame.bottom += height - area.Height();
            gMainFrame->SetFrameRect(frame, false);
            Pump([&] { return ViewArea() != area; }, 2000);
            Pump([] { return false; }, 50);
        }
        return false;
    }
    CPanePanelSwLED* KeyWithWord(int word)
    {
        CPanePanelSwLED* found = nullptr;
        std::vector<LPane*> todo{root};
        while (!todo.empty() && !found) {
            LPane* p = todo.back();
            todo.pop_back();
            for (LPane* c = p->Children().GetTop(); c; c = c->GetNextObject()) {
                if (auto* k = dynamic_cast<CPanePanelSwLED*>(c); k && k->GetKeyWord() == word && k->IsVisible()) found = k;
                todo.push_back(c);
            }
        }
        return found;
    }
    uint32_t RootPixel(int x, int y) { return root->Image()->Pixels()[size_t(y) * (root->Image()->RowBytes() / 4) + size_t(x)]; }
};

TEST_F(MainFramePanel, TheWindowHoldsThePanelOfTheLayoutScript)
{
    auto* panelRoot = dynamic_cast<CPaneRoot*>(root);
    ASSERT_NE(panelRoot, nullptr);
    EXPECT_EQ(panelRoot->GetWindow(), gMainFrame) << "the root listens to its window";
    EXPECT_EQ(gMainFrame->Listeners().GetTop(), static_cast<LWindowListener*>(panelRoot));
    EXPECT_EQ(root->GetFrame(), (LRect{0, 0, 965, 685}));
    ASSERT_NE(gMainFrame->GetLCDPane(), nullptr);
    EXPECT_EQ(gMainFrame->GetLCDPane(), root->FindPaneById(1000));
    for (int id : {1000, 1001, 1002, 1003, 1004}) EXPECT_NE(root->FindPaneById(id), nullptr) << id;
    EXPECT_EQ(ViewArea(), (LRect{0, 0, 965, 685})) << "a full-sized window shows the whole panel";
}

TEST_F(MainFramePanel, TheScrollOriginIsClampedToWhatTheViewShowsAndAFullWindowGoesHome)
{
    ASSERT_TRUE(ResizeView(800, 600)) << "view " << ViewArea().Width() << " x " << ViewArea().Height();
    EXPECT_EQ(gMainFrame->SetScrollOrigin(LPoint{10, -500}), (LPoint{0, -85}));
    EXPECT_EQ(root->GetPosition(), (LPoint{0, -85}));
    EXPECT_EQ(ViewArea(), (LRect{0, 85, 800, 685})) << "the view shows the panel's bottom";
    EXPECT_EQ(gMainFrame->SetScrollOrigin(LPoint{-200, -10}), (LPoint{-165, -10}));
    EXPECT_EQ(ViewArea(), (LRect{165, 10, 965, 610}));

    // The scroll bars move the root pane with them, and a click still finds
    // the LCD's point under the pointer.
    gMainFrame->SetViewScroll(LPoint{100, 40});
    EXPECT_EQ(root->GetPosition(), (LPoint{-100, -40}));
    root->MouseDown(0, LPoint{11 + 300, 11 + 200});
    root->MouseUp(0, LPoint{11 + 300, 11 + 200});
    EXPECT_EQ(GetLCDMouse()->GetPosition(), CHMIPoint(300, 200)) << "view points are panel points";

    // A resize keeps the origin, clamped to the new view.
    ASSERT_TRUE(ResizeView(900, 650));
    EXPECT_TRUE(Pump([&] { return root->GetPosition() == LPoint{-65, -35}; })) << root->GetPosition().x;
    EXPECT_EQ(ViewArea(), (LRect{65, 35, 965, 685}));

    // Back to the panel's size: home.
    ASSERT_TRUE(ResizeView(965, 685));
    EXPECT_TRUE(Pump([&] { return root->GetPosition() == LPoint{0, 0} && ViewArea() == LRect{0, 0, 965, 685}; }));
    EXPECT_EQ(gMainFrame->SetScrollOrigin(LPoint{-30, 20}), (LPoint{0, 0})) << "nothing to scroll";

    // A window larger than the panel stays home too.
    LRect frame;
    ASSERT_TRUE(gMainFrame->GetFrameRect(frame));
    gMainFrame->SetFrameRect(LRect{frame.left, frame.top, frame.left + 2000, frame.top + 2000}, false);
    Pump([] { return false; }, 200);
    EXPECT_EQ(root->GetPosition(), (LPoint{0, 0}));
}

TEST_F(MainFramePanel, SendsOnFaderShowsTheSecondButtonsFrameInPlaceOfTheFirst)
{
    LPane* normal = root->FindPaneById(1003);
    LPane* sof = root->FindPaneById(1004);
    ASSERT_TRUE(normal && sof);
    // (830, 80) lies on the CH DISP key of 1003 and on the plain background of 1004.
    const uint32_t withKeys = RootPixel(830, 80);
    gMainFrame->ShowSofPanes(true);
    EXPECT_FALSE(normal->IsVisible());
    EXPECT_TRUE(sof->IsVisible());
    const uint32_t withBusKeys = RootPixel(830, 80);
    EXPECT_NE(withBusKeys, withKeys) << "the panel shows the other frame";
    EXPECT_EQ(KeyWithWord(0x0C01), nullptr);
    EXPECT_NE(KeyWithWord(0x0E00), nullptr);
    gMainFrame->ShowSofPanes(true);
    EXPECT_TRUE(sof->IsVisible());
    gMainFrame->ShowSofPanes(false);
    EXPECT_TRUE(normal->IsVisible());
    EXPECT_FALSE(sof->IsVisible());
    EXPECT_EQ(RootPixel(830, 80), withKeys);
}

TEST_F(MainFramePanel, PanelControlsAreSetByIdThroughTheRootPane)
{
    EXPECT_TRUE(SetMainPanelCtrlValue(CMainFrame::kCtrlIdLed + 401, 1));
    CPanePanelSwLED* chDisp = KeyWithWord(0x0C01);
    ASSERT_NE(chDisp, nullptr);
    EXPECT_EQ(chDisp->GetValue(0), 1);
    EXPECT_EQ(chDisp->PictureIndex(), 2) << "drawn lit";
    EXPECT_TRUE(SetMainPanelCtrlValue(CMainFrame::kCtrlIdLed + 900, 2)) << "the ONLINE key";
    EXPECT_FALSE(SetMainPanelCtrlValue(CMainFrame::kCtrlIdLed + 17, 1)) << "no key has LED 17";
    EXPECT_TRUE(SetMainPanelCtrlValue(CMainFrame::kCtrlIdFader + 3, 100)) << "the strips come with the panel";
}

// Records the keys that reach the console's key manager.
class RecordingKeys : public CUIKeyManager {
public:
    std::vector<std::pair<int, bool>> keys;
    void OnKeyDown(int code) override { keys.push_back({code, true}); }
    void OnKeyUp(int code) override { keys.push_back({code, false}); }
};

TEST_F(MainFramePanel, PanelKeysAndTheKeyboardReachTheConsolesKeyManager)
{
    RecordingKeys keys;
    ScopedKeyManager current(&keys);
    CPanePanelSwLED* meter = KeyWithWord(0x0C00);
    CPanePanelSwLED* layer2 = KeyWithWord(0x0801);
    ASSERT_TRUE(meter && layer2);
    for (CPanePanelSwLED* key : {meter, layer2}) {
        const LRect r = key->GetRootRect();
        const LPoint centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        root->MouseDown(0, centre);
        root->MouseUp(0, centre);
    }
    KeyManager()->SetRoot(root);
    KeyManager()->KeyDown(772);  // F5 of the keyboard
    KeyManager()->KeyUp(772);
    EXPECT_EQ(keys.keys, (std::vector<std::pair<int, bool>>{
                             {256, true}, {256, false}, {1409, true}, {1409, false}, {4, true}, {4, false}}));
}

TEST_F(MainFramePanel, ThePressesOnTheLcdPaneWorkTheLcdMouse)
{
    const LPoint at{11 + 100, 11 + 50};
    root->MouseDown(0, at);
    EXPECT_EQ(GetLCDMouse()->GetPosition(), CHMIPoint(100, 50));
    root->MouseDragged(0, LPoint{11 + 120, 11 + 70});
    EXPECT_EQ(GetLCDMouse()->GetPosition(), CHMIPoint(120, 70));
    root->MouseUp(0, LPoint{11 + 130, 11 + 75});
    EXPECT_EQ(GetLCDMouse()->GetPosition(), CHMIPoint(130, 75));
}

// A frame that was never given its window has no root pane.
using test::AppInProcess;

TEST_F(AppInProcess, WithoutARootPaneTheFrameLeavesThePanelAlone)
{
    EXPECT_FALSE(SetMainPanelCtrlValue(11401, 1)) << "no main frame";
    auto* frame = new CMainFrame;
    EXPECT_EQ(frame->GetRoot(), nullptr);
    EXPECT_EQ(frame->SetScrollOrigin(LPoint{3, -4}), (LPoint{3, -4}));
    frame->ShowSofPanes(true);
    EXPECT_EQ(frame->GetLCDPane(), nullptr);
    EXPECT_FALSE(SetMainPanelCtrlValue(11401, 1));
    delete frame;
    EXPECT_EQ(gMainFrame, nullptr);
}

}  // namespace
