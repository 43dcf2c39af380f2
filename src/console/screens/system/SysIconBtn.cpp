/*
 * Lets system screen panes run plain functions as actions, started by an icon button or by a key.
 * Both panes read their action from the script. The PostSystemKey functions are ready-made actions
 * that press keys 0 to 7 through the key manager.
 */
#include "console/screens/system/SysIconBtn.h"

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"

CLCDPaneSystemIconBtn::CLCDPaneSystemIconBtn(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneVImgBtn(stream, parent, GetSystemIconStrip(), kSystemIconCount)
{
    // The icon byte comes before the action in the script; the reads must keep that order.
    mIcon = HMIReadU8(stream);
    mAction = HMIReadFunction<SysPaneAction>(stream);
}

CLCDPaneKeyHandler::CLCDPaneKeyHandler(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CHMIKeyHandler(parent ? parent->GetRootWindow() : nullptr)
{
}

void CLCDPaneKeyHandler::ReadRest(CDataStream& stream)
{
    CHMIPane::ReadRest(stream);
    // The cursor being built at this moment is remembered, and OnKeyDown answers only while it is
    // the current one.
    mCursor = gHMIBuild.cursor;
    mKey = HMIReadI16(stream);
    mAction = HMIReadFunction<SysPaneAction>(stream);
}

bool CLCDPaneKeyHandler::OnKeyDown(int code)
{
    if (!mCursor || !mCursor->IsCurrent() || code != mKey || !mAction) return false;
    return mAction();
}

namespace {
// The key is a template argument because an action takes no arguments of its own.
template <int Key>
bool PressKey()
{
    HMIKeyManager().KeyDown(Key);
    return true;
}
}  // namespace

bool PostSystemKey0() { return PressKey<0>(); }
bool PostSystemKey1() { return PressKey<1>(); }
bool PostSystemKey2() { return PressKey<2>(); }
bool PostSystemKey3() { return PressKey<3>(); }
bool PostSystemKey4() { return PressKey<4>(); }
bool PostSystemKey5() { return PressKey<5>(); }
bool PostSystemKey6() { return PressKey<6>(); }
bool PostSystemKey7() { return PressKey<7>(); }

SysPaneAction* PostSystemKeyAction(int key)
{
    static SysPaneAction* const kActions[] = {&PostSystemKey0, &PostSystemKey1, &PostSystemKey2, &PostSystemKey3,
                                              &PostSystemKey4, &PostSystemKey5, &PostSystemKey6, &PostSystemKey7};
    // Key 3 gives PostSystemKey3; -1 or 8 gives null.
    return key >= 0 && key < 8 ? kActions[key] : nullptr;
}
