// The SEL keys while a group assignment popup offers its select handler:
// membership toggled by SEL, blinking lamps on the members, the edited DCA's
// own strip, the lock, and the lamps after a layer change.
#include "console/panel/UIGrpAsgnSelChHandler.h"

#include <gtest/gtest.h>

#include <deque>

#include "support/PanelSurfaceFixture.h"
#include "console/widgets/ui/UICtrlLock.h"

namespace {

using ctrltest::UserId;

// A group assignment popup: the group (DCA or mute) and its index from the
// script; it offers its handler as the select handler.
class GroupPopup : public CLCDWindow {
public:
    GroupPopup(CDataStream& stream, CHMIPane* parent) : CLCDWindow(stream, parent)
    {
        SetWindowId(620);
        const int kind = HMIReadU8(stream);
        const int group = HMIReadU8(stream);
        mGroup.Select(kind, group);
        if (kind == kTargetChDca)
            mHandler = std::make_unique<CUIDcaGrpAsgnSelChHandler>(&mGroup, this);
        else
            mHandler = std::make_unique<CUIGrpAsgnSelChHandler>(&mGroup);
        mHandler->SetAssignFunction([this](const CTargetCh& ch, PrmId& prm) {
            prm = ch.GetGrpAsgnPrmId(mGroup.GetKind(), mGroup.GetIndex(), false);
            return prm != 0;
        });
        mHandler->RefreshAll();
    }
    static void WriteScript(CHMIScriptWriter& w, int kind, int group)
    {
        CLCDWindow::WriteScript(w, HMIPt(100, 100), HMISz(300, 200), nullptr, nullptr);
        w.U8(static_cast<uint8_t>(kind)).U8(static_cast<uint8_t>(group));
    }
    CUIPanelChSelHandler* GetChSelHandler() override { return mHandler.get(); }
    CUIGrpAsgnSelChHandler& Handler() { return *mHandler; }

private:
    CTargetChServer mGroup;
    std::unique_ptr<CUIGrpAsgnSelChHandler> mHandler;
};

class GroupAssignKeys : public surfacetest::PanelSurfaceTest {
protected:
    static GroupPopup* OpenPopup(int kind, int group)
    {
        static std::deque<CHMIScript> scripts;
        scripts.push_back(CHMIScriptBuilder().Add<GroupPopup>(kind, group).Build());
        auto* popup = dynamic_cast<GroupPopup*>(OpenWindowScript(&scripts.back()));
        Tick();  // the windows changed: the handlers are chosen again
        return popup;
    }
    static bool PopupOpen() { return GetLCDWindowGroup()->FindWindow(620) != nullptr; }
    static PrmId MuteAsgn(int group, int ch) { return CTargetCh(kTargetChCh, ch).GetGrpAsgnPrmId(kTargetChMute, group, false); }
    static PrmId DcaAsgn(int group, int ch) { return CTargetCh(kTargetChCh, ch).GetGrpAsgnPrmId(kTargetChDca, group, false); }
};

TEST_F(GroupAssignKeys, SelTogglesAChannelsMembershipAndItsLampBlinksWhileItIsAMember)
{
    GroupPopup* popup = OpenPopup(kTargetChMute, 1);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(gCurPanelChSelHandler, static_cast<CUIPanelChSelHandler*>(&popup->Handler()));
    EXPECT_EQ(view.sel[0], 0) << "the selected CH 1 is no member: its lamp is off";

    Key(512 + 2);
    EXPECT_EQ(Get(MuteAsgn(1, 2)), 1);
    EXPECT_EQ(gUISelectedCh->GetIndex(), 0) << "SEL assigns instead of selecting";
    Ticks(2);
    EXPECT_EQ(view.sel[2], 2);
    EXPECT_TRUE(popup->Handler().IsMember(CTargetCh(kTargetChCh, 2)));

    Key(512 + 2);
    Ticks(2);
    EXPECT_EQ(Get(MuteAsgn(1, 2)), 0);
    EXPECT_EQ(view.sel[2], 0);

    // A change from elsewhere (the console) shows as well.
    Set(MuteAsgn(1, 5), 1);
    Tick();
    EXPECT_EQ(view.sel[5], 2);

    // With the popup's lock refusing, SEL changes nothing.
    CUICtrlLockUser lock(UserId(kUserPrmFunctions, 5));
    popup->Handler().SetAssignLock(&lock);
    SetUser(UserId(kUserPrmFunctions, 5), 0);
    ClearSubDisp();
    Key(512 + 7);
    EXPECT_EQ(Get(MuteAsgn(1, 7)), 0);
    EXPECT_TRUE(ShowsOperationDenied());

    popup->Close();
    Tick();
    EXPECT_EQ(view.sel[5], 0) << "the layer's lamps are back";
    EXPECT_EQ(view.sel[0], 1);
}

TEST_F(GroupAssignKeys, InTheDcaPopupTheEditedDcasStripIsSteadyAndItsSelClosesThePopup)
{
    Set(DcaAsgn(2, 16), 1);  // CH 17 is in DCA 3
    GroupPopup* popup = OpenPopup(kTargetChDca, 2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(view.sel[0], 0) << "CH 1 is no member";

    // The layer with CH 17-32: the lamps of the new strips within 10 ms.
    Key(1409);
    Tick();
    ASSERT_EQ(gUIPanelLayer->GetStripTarget(0), CTargetCh(kTargetChCh, 16));
    EXPECT_EQ(view.sel[0], 2);

    Key(1410);  // AUX, MTX and DCA
    Tick();
    ASSERT_EQ(gUIPanelLayer->GetStripTarget(14), CTargetCh(kTargetChDca, 2));
    EXPECT_EQ(view.sel[14], 1) << "the edited DCA";
    EXPECT_EQ(view.sel[13], 0);

    Key(512 + 13);  // DCA 2: no assignment to a DCA
    EXPECT_TRUE(PopupOpen());
    Key(512 + 14);
    Tick();
    EXPECT_FALSE(PopupOpen());
}

}  // namespace
