/*
 * Puts together the METER screen and its tab group, and keeps the screen's cursor and the selected
 * channel in step. A focus change goes through NotifyUser to the target channel's Select; a
 * selection made elsewhere arrives in OnTargetChChanged, and mFollowing stops the two from
 * answering each other. The scripts are built on first use into fixed places, which lets tab keys
 * point at a screen before it is built. CreateMeterScreenKeys fills the tab memory before it makes
 * the key handler from it.
 */
#include "console/screens/meter/MeterScreen.h"

#include <memory>

#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/kit/channel/EqPopup.h"
#include "console/screens/meter/MeterLayer.h"
#include "console/screens/meter/MeterSetup.h"
#include "console/screens/meter/NameList.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

// The METER key: the group's tab shown last.
class CMeterTabKeyHandler : public CUITabScrKeyHandler {
public:
    CMeterTabKeyHandler(int code, const CHMIScript* const (&tabs)[8]) : CUITabScrKeyHandler(code, tabs) {}
    const CHMIScript* GetScreenScript() const override { return MeterTabs().GetTabScript(-1); }
};

std::unique_ptr<CMeterTabKeyHandler> sMeterTabKeys;
CHMICrsMemo gMeterCrsMemo;

}  // namespace

// ---- the screen

CLCDScreenMeter::CLCDScreenMeter(CDataStream& stream, CHMIPane* parent)
    : CLCDScreen(stream, parent), CTargetChListener(gSelTargetCh)
{
}

void CLCDScreenMeter::NotifyUser(CHMICursor* cursor)
{
    CLCDScreen::NotifyUser(cursor);
    // The focus frame that left a strip was erased over the layer frame
    // beside it: the layer frame again, the new focus frame on top.
    for (CHMIPane* child = GetFirstChild(); child; child = child->GetNextSibling())
        if (auto* layer = dynamic_cast<CLCDPaneMeterLayer*>(child)) layer->RedrawHighlight();
    if (cursor) cursor->Draw();
    // While OnTargetChChanged moves the cursor the channel is already selected, so selecting it
    // again here is skipped.
    if (mFollowing || !cursor || !gSelTargetCh) return;
    // The cursor id packs the kind in the high byte and the index in the low one: 515 (0x0203)
    // selects kind 2, index 3. FindSelectedChCursor builds the same id, so both must change
    // together.
    const auto id = static_cast<int16_t>(cursor->GetId());
    gSelTargetCh->Select(id >> 8, id & 0xFF);
}

void CLCDScreenMeter::OnOpened()
{
    CLCDScreen::OnOpened();
    MemoSelectedChCursor(this);
}

int CLCDScreenMeter::OnScreenClose()
{
    return IsHomeScreenMeter() ? 1 : 0;
}

void CLCDScreenMeter::OnTargetChChanged()
{
    // Set before SetCurrent, because a cursor change reaches NotifyUser, and cleared after it. A
    // channel with no strip here leaves the cursor where it is.
    mFollowing = 1;
    if (CHMICursor* cursor = FindSelectedChCursor(this); cursor && GetOwnGroup()->GetCurrent() != cursor)
        GetOwnGroup()->SetCurrent(cursor);
    mFollowing = 0;
}

CHMICursor* FindSelectedChCursor(CHMIWindow* window)
{
    if (!window || !gSelTargetCh || gSelTargetCh->IsNone()) return nullptr;
    return window->GetOwnGroup()->FindCursor((gSelTargetCh->GetKind() << 8) + gSelTargetCh->GetIndex());
}

void MemoSelectedChCursor(CHMIWindow* window)
{
    CHMICursor* cursor = FindSelectedChCursor(window);
    // Without a matching strip the memo keeps its earlier entry.
    if (!cursor) return;
    CHMICrsMemo* memo = window->GetOwnGroup()->GetMemo();
    memo->index = static_cast<int16_t>(cursor->GetIndex());
    memo->rect = cursor->GetRect();
}

bool MeterScreenKeys(CHMIWindow* window, int key)
{
    if (key != kMeterSetupExtKey) return false;
    return OpenWindowScriptWithArg(&MeterSetupExtPopupScript(), window) != nullptr;
}

bool MeterSetupAction(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    CHMIPane* owner = command ? command->GetOwnerPane() : nullptr;
    return OpenWindowScriptWithArg(&MeterSetupPopupScript(), owner ? owner->GetRootWindow() : nullptr) != nullptr;
}

// ---- scripts and tabs

void AddMeterTabKeys(CHMIScriptBuilder& b, int current)
{
    static const char* const kCaptions[3] = {"METER", "LAYER\rVIEW", "NAME\rLIST"};
    b.Add<CLCDPaneTabCurLine>(HMIPt(-1, 0));
    for (int tab = kMeterTabMeter; tab <= kMeterTabNameList; ++tab) {
        if (tab == current)
            b.Add<CLCDFKeyTabCurrentB>(tab, kCaptions[tab]);
        else
            b.Add<CLCDFKeyTabScreen>(tab, kCaptions[tab], MeterTabScriptPlace(tab));
    }
}

CHMIScript& MeterTabScriptPlace(int tab)
{
    // The array never moves, so a key may keep a place's address while the script in it is still
    // empty. tab must be 0 to 2.
    static CHMIScript places[kMeterTabNameList + 1];
    return places[tab];
}

const CHMIScript& MeterScreenScript()
{
    // The reference binds to the place itself, not to a copy, so the address returned here is the
    // one the other screens' tab keys hold.
    static const CHMIScript& script = MeterTabScriptPlace(kMeterTabMeter) = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDScreenMeter>(kMeterScreenTitle, nullptr);
        b.Add<WindowKeyCallback>(&MeterScreenKeys).Add<WindowLED>(kMeterScreenLed).Add<ScreenKey>(kMeterScreenKey);
        // MeterTabMemo and not MeterTabs: the latter calls MeterScreenScript, which would re-enter
        // the initialisation of this static.
        b.Add<TabIndex>(&MeterTabMemo(), kMeterTabMeter).Add<CrsMemo>(&gMeterCrsMemo);
        b.Children([](CHMIScriptBuilder& c) {
            c.Add<CLCDPaneMeterLayer>(HMIPt(0, 0), HMISz(-1, -1));
            AddMeterTabKeys(c, kMeterTabMeter);
            c.Add<CLCDFKeyCmdr>(4, "PEAK\rCLEAR", &PeakClearAction, 0);
            c.Add<CLCDFKeyCmdr>(5, "METER\rSETUP", &MeterSetupAction, 0);
        });
        return b.Build();
    }();
    return script;
}

CLCDTabScreenMemorizer& MeterTabMemo()
{
    static CLCDTabScreenMemorizer memo({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    return memo;
}

CLCDTabScreenMemorizer& MeterTabs()
{
    CLCDTabScreenMemorizer& memo = MeterTabMemo();
    // The first slot stands for all three, as they are filled together.
    if (!memo.mTabs[kMeterTabMeter]) {
        memo.mTabs[kMeterTabMeter] = &MeterScreenScript();
        memo.mTabs[kMeterTabLayerView] = &MeterLayerViewScreenScript();
        memo.mTabs[kMeterTabNameList] = &NameListScreenScript();
    }
    return memo;
}

void CreateMeterScreenKeys()
{
    CreateNameListTarget();
    if (sMeterTabKeys) return;
    CLCDTabScreenMemorizer& memo = MeterTabs();
    // The tab memory and the cursor memo outlive the handler, so keys made again after
    // DestroyMeterScreenKeys start afresh on METER.
    memo.mCurrent = kMeterTabMeter;
    gMeterCrsMemo = CHMICrsMemo();
    const CHMIScript* const tabs[8] = {memo.mTabs[0], memo.mTabs[1], memo.mTabs[2], nullptr,
                                       nullptr,       nullptr,       nullptr,       nullptr};
    sMeterTabKeys = std::make_unique<CMeterTabKeyHandler>(kMeterScreenKey, tabs);
}

void DestroyMeterScreenKeys()
{
    sMeterTabKeys.reset();
    DestroyNameListTarget();
}
