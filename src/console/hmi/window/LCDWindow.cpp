/*
 * Runs the windows of the 800 x 480 LCD: how they get a port to draw into, where they stand in the
 * stack, how screens are switched and which tab of a screen family is current. CLCDWindow hands
 * the single group from GetLCDWindowGroup to its base class, so CreateLCDWindowGroup has to run
 * before a window is built. Script items change the window found in gHMIBuild.window, or a
 * memorizer they read by reference. Screen requests pass from a memorizer's OpenTab through
 * OpenLCDScreen to RequestScreen, which opens the first at once and leaves later ones to
 * OnPeriodical.
 */
#include "console/hmi/window/LCDWindow.h"

#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"

namespace {
// Null before CreateLCDWindowGroup and again after DestroyLCDWindowGroup.
CLCDWindowGroup* gLCDWindowGroup = nullptr;
}  // namespace

// ---- LCD window

CLCDWindow::CLCDWindow(CDataStream& stream, CHMIPane* parent)
    : CHMIWindow(stream, parent, GetLCDWindowGroup())
{
}

void CLCDWindow::SetGraphPort(CHMIGraphPort* port)
{
    // A port from outside goes to the children alone; the window's own port is left as it was.
    if (port) {
        for (CHMIPane* child = mChildren.GetTop(); child; child = child->next) child->SetGraphPort(port);
        return;
    }
    // A window that nothing of shows draws into the null port; the whole
    // window counts, so a popup of which only the frame shows (a popup in
    // front covers its client area) still draws that frame.
    CHMIGraphPort* own = EnsureOwnPort();
    CHMIGraphPort* use = own;
    // The local bounds are shifted by the window's origin before they are compared with the port's
    // mask.
    if (!own || !own->AnyMaskBitIn(GetLocalBounds().OffsetBy(GetOrigin()))) use = &HMINullGraphPort();
    CHMIPane::SetGraphPort(use);
}

void CLCDWindow::Activate()
{
    CHMIWindow::Activate();
    if (mReportCursor)
        if (CHMICursor* cursor = GetOwnGroup()->GetCurrent()) NotifyUser(cursor);
}

void CLCDWindow::Open()
{
    // Front first: the first window from kWinIdDefault on is the front-most
    // popup (or the screen, whose id is above every popup's).
    if (mInFront && GetWindowGroup())
        for (CHMIWindow* w : GetWindowGroup()->GetWindows())
            if (w->GetWindowId() >= kWinIdDefault) {
                // Lower ids stand in front, so the id may go down but not up. With a popup of id
                // 620 front-most, a window of id 640 takes 620; with just a screen of id 700 open
                // it keeps 640. This has to be settled before the base opens the window.
                if (w->GetWindowId() < GetWindowId()) SetWindowId(w->GetWindowId());
                break;
            }
    CHMIWindow::Open();
}

void CLCDWindow::OnOpened()
{
    // Bit 15 marks "no LED": the default 0xFFFF has it, and so does any negative number from a
    // script.
    if (mLED & 0x8000) return;
    if (gHMILEDManager) gHMILEDManager->Acquire(mLED);
}

void CLCDWindow::OnClosing()
{
    // The same test as in OnOpened, so that each Release answers an Acquire; mLED must not change
    // while the window is open.
    if (mLED & 0x8000) return;
    if (gHMILEDManager) gHMILEDManager->Release(mLED);
}

CHMIPane* SetWindowInFrontItem(CDataStream& /*stream*/, CHMIPane* /*parent*/)
{
    // The cast gives null when the window being built is not an LCD window, and the item then does
    // nothing. Returning null means that no pane was made.
    if (auto* window = dynamic_cast<CLCDWindow*>(gHMIBuild.window)) window->mInFront = true;
    return nullptr;
}

CHMIPane* SetWindowLEDItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    // Read before the window is looked at, so that the stream stands behind the value even when
    // nothing takes it.
    const int16_t led = HMIReadI16(stream);
    if (auto* window = dynamic_cast<CLCDWindow*>(gHMIBuild.window)) window->mLED = static_cast<uint16_t>(led);
    return nullptr;
}

// ---- popups

CLCDWindowPopup::CLCDWindowPopup(CDataStream& stream, CHMIPane* parent) : CLCDWindow(stream, parent)
{
    const CHMIRect r = GetRect();
    // Docking keeps the stored height alone; the left, right and bottom edges come from the screen
    // area. A top of -1 and a bottom of 373 give a height of 375 and so a top edge of 427 - 375 =
    // 52.
    if (r.left < 0 && r.top < 0) {
        const int height = r.bottom + 1 - r.top;
        SetWindowRect(1, kLCDScreenArea.bottom - height, kLCDScreenArea.right, kLCDScreenArea.bottom);
    }
    SetWindowId(kWinIdPopup);
}

CHMIRect CLCDWindowPopup::GetLocalRect() const
{
    // A border of 9 on each side, and 37 more at the top for the title that DrawPopupFrame centres
    // there.
    const CHMIRect l = GetLocalBounds();
    return CHMIRect(l.left + 9, l.top + 9 + 37, l.right - 9, l.bottom - 9);
}

void CLCDWindowPopup::Create()
{
    CLCDWindow::Create();
    // Below -1, as the default -2 is, nothing is closed; -1 stands for the window's own id and
    // other values are used as they are. The value must be set before Create, which ScriptFactory
    // calls after construction.
    if (mCloseRange < -1) return;
    const int last = mCloseRange == -1 ? GetWindowId() : mCloseRange;
    GetWindowGroup()->CloseWindows(last, 301);
}

void CLCDWindowPopup::DrawBackground(CHMIGraphPort& port)
{
    DrawPopupFrame(port, GetLocalBounds(), GetLocalRect());
}

void CLCDWindowPopup::DrawPopupFrame(CHMIGraphPort& port, const CHMIRect& local, const CHMIRect& client)
{
    // Fills the four strips around the client area first, then draws the outer frame, the client
    // area, the inner frame two pixels outside it and the title. A frame drawer that is null is
    // skipped, as is a null title.
    const int w = local.Width();
    const int h = local.Height();
    port.SetBackColor(76);
    const CHMIRect outer(0, 1, w, h);
    port.FillRect(1, 2, w - 1, client.top);
    port.FillRect(1, client.bottom, w - 1, h);
    port.FillRect(0, client.top, client.left, client.bottom);
    port.FillRect(client.right, client.top, w, client.bottom);
    if (gLCDFrameDrawGrayB) gLCDFrameDrawGrayB->Draw(port, outer);
    port.SetForeColor(0);
    port.SetBackColor(GetBackColor());
    port.FillRect(client);
    port.DrawLine(0, 0, w - 1, 0);
    if (gLCDFrameDrawGrayS)
        gLCDFrameDrawGrayS->Draw(port, CHMIRect(client.left - 2, client.top - 2, client.right + 2, client.bottom + 2));
    port.SetForeColor(15);
    port.SetBackColor(255);
    port.MoveTo(w / 2, 15);
    port.SetFont(&gLCDTextFont20p);
    if (const char* title = GetTitle()) port.DrawStringCentered(title);
}

CLCDWindowPopupX::CLCDWindowPopupX(CDataStream& stream, CHMIPane* parent) : CLCDWindowPopup(stream, parent)
{
    SetWindowId(kWinIdPopupX);
    // One below this popup's own id of 620, so the range does not reach windows that share that
    // id.
    mCloseRange = 619;
}

CLCDWindowPopup2::CLCDWindowPopup2(CDataStream& stream, CHMIPane* parent) : CLCDWindowPopup(stream, parent)
{
    // Replaces the 640 that the base constructor has just set; 630 puts this popup in front of
    // plain ones.
    SetWindowId(kWinIdPopup2);
}

// ---- background window

CLCDWindowBG::CLCDWindowBG(CDataStream& stream, CHMIPane* parent, const CHMIScript* frame)
    : CLCDWindow(stream, parent), mFrame(frame)
{
    // The highest of the window ids, which places this window behind the others.
    SetWindowId(kWinIdBackground);
    SetWindowRect(0, 0, 800, 480);
    SetOpenFlags(GetOpenFlags() & ~kOpenExitKeyCloses);
}

void CLCDWindowBG::ReadRest(CDataStream& /*stream*/)
{
    // The children come from the frame script and not from the stream; without a frame script
    // there are none.
    if (mFrame) AddChildrenFromScript(mFrame);
}

void CLCDWindowBG::DrawBackground(CHMIGraphPort& port)
{
    // The lines at y 45, y 427 and x 721 run just outside kLCDScreenArea, so a popup docked in
    // that area leaves them standing.
    port.SetForeColor(0);
    port.FrameRect(0, 0, 800, 480);
    port.DrawLine(0, 45, 799, 45);
    port.DrawLine(0, 427, 799, 427);
    port.DrawLine(721, 46, 721, 426);
    port.PaintRect(CHMIRect(1, 427, 9, 475));
    port.DrawLine(1, 475, 633, 475);
    port.PaintRect(CHMIRect(633, 427, 636, 479));
}

bool CLCDWindowBG::IntersectsPort(const CHMIRect& rect) const
{
    // The union grows as soon as the rectangle sticks out on one side: a left edge of 0 moves the
    // union's left from 1 to 0, and the answer is true.
    CHMIRect u = kLCDScreenArea;
    u.Union(rect);
    return !(u == kLCDScreenArea);
}

// ---- close panes

CLCDPaneWinCloseTargetCh::CLCDPaneWinCloseTargetCh(CDataStream& stream, CHMIPane* parent, CTargetChServer* server)
    : CHMIPane(stream, parent), CTargetChListener(server)
{
}

void CLCDPaneWinCloseTargetCh::OnTargetChChanged()
{
    if (CHMIWindow* window = GetRootWindow()) window->RequestClose();
}

CLCDPaneWinCloseSelCh::CLCDPaneWinCloseSelCh(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneWinCloseTargetCh(stream, parent, gSelTargetCh)
{
}

// ---- LCD window group

CLCDWindowGroup::CLCDWindowGroup()
{
    // One tick is the whole delay of a deferred request. The timer rests until RequestScreen
    // starts it.
    SetPeriod(1);
    Stop();
}

CHMIGraphPort* CLCDWindowGroup::GetDefaultPort()
{
    // Each call makes a new port and the group keeps no pointer to it; without a graph device
    // there is none.
    return GetLCDGraphDevice() ? new CLCDGraphPort() : nullptr;
}

void CLCDWindowGroup::OnWindowsChanged()
{
    if (gPanelWindowsChangedHook) gPanelWindowsChangedHook();
}

void CLCDWindowGroup::RequestScreen(const CHMIScript* script)
{
    // mPendingScreen is not cleared after opening, so this path is for the first request. It is
    // set before OpenScreen, so a request made during the opening takes the deferred path.
    if (!mPendingScreen) {
        mPendingScreen = script;
        OpenScreen(script);
        return;
    }
    mPendingScreen = script;
    Start();
}

void CLCDWindowGroup::OnPeriodical()
{
    // Stopped first, which makes the tick a one-shot and lets a request made while the screen
    // opens start the timer again.
    Stop();
    // Asking for the screen already shown clears the popups above it; the screen itself, with id
    // 700, is outside the range.
    if (mPendingScreen == GetScreenScript())
        CloseWindows(600, 699);
    else
        OpenScreen(mPendingScreen);
}

void CLCDWindowGroup::CatchUp()
{
    // OnPeriodical stops the timer, so the request handled here is not handled again by the tick.
    if (GetCountdown() != 0) OnPeriodical();  // started by a request, not yet ticked
    CHMIWindowGroup::CatchUp();
}

bool CLCDWindowGroup::AnyWindowHasFlags(int mask) const
{
    for (CHMIWindow* w : GetWindows())
        if (w->GetOpenFlags() & mask) return true;
    return false;
}

int CLCDWindowGroup::ShowChDisplayForSelect()
{
    // Tested first: test mode answers 0 even while a window with flag 8 is open.
    if (IsTestMode()) return 0;
    if (AnyWindowHasFlags(8)) return 1;
    HMIKeyManager().KeyDown(0x101);
    return 1;
}

CLCDWindowGroup* CreateLCDWindowGroup()
{
    if (!gLCDWindowGroup) gLCDWindowGroup = new CLCDWindowGroup();
    return gLCDWindowGroup;
}

void DestroyLCDWindowGroup()
{
    delete gLCDWindowGroup;
    // Reset so that OpenLCDScreen ignores later requests and a new group can be created.
    gLCDWindowGroup = nullptr;
}

CLCDWindowGroup* GetLCDWindowGroup()
{
    return gLCDWindowGroup;
}

void OpenLCDScreen(const CHMIScript* script)
{
    if (gLCDWindowGroup) gLCDWindowGroup->RequestScreen(script);
}

// ---- tab memorizers

CUITabMemorizer::CUITabMemorizer(const CHMIScript* const (&tabs)[8])
{
    // Copies the pointers and not the scripts, so the scripts must outlive the memorizer. Unused
    // tabs may be null.
    for (int i = 0; i < 8; ++i) mTabs[i] = tabs[i];
}

const CHMIScript* CUITabMemorizer::GetTabScript(int index) const
{
    if (index < 0) index = mCurrent;
    // Checks mCurrent as well, since SetTabIndexItem stores its byte unchecked: a stored 200 gives
    // null here.
    if (index < 0 || index > 7) return nullptr;
    return mTabs[index];
}

bool CLCDTabScreenMemorizer::OpenTab(int index, CHMIPane* /*parent*/)
{
    const CHMIScript* script = GetTabScript(index);
    if (!script) return false;
    OpenLCDScreen(script);
    // True means that the screen was requested; it may open on a later tick. mCurrent is not
    // changed here.
    return true;
}

bool CUITabWindowMemorizer::OpenTab(int index, CHMIPane* parent)
{
    const CHMIScript* script = GetTabScript(index);
    if (!script) return false;
    return OpenWindowScriptWithArg(script, parent) != nullptr;
}

CHMIPane* SetTabMemoItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    CUITabMemorizer* memo = HMIReadRef<CUITabMemorizer>(stream);
    // Both references are read before either is tested, which keeps the stream in step. A script
    // that is not among the tabs leaves mCurrent alone, and empty tabs are skipped so that a null
    // script matches nothing.
    const CHMIScript* script = HMIReadRef<const CHMIScript>(stream);
    if (memo)
        for (int i = 0; i < 8; ++i)
            if (memo->mTabs[i] && memo->mTabs[i] == script) {
                memo->mCurrent = i;
                break;
            }
    return nullptr;
}

CHMIPane* SetTabIndexItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    CUITabMemorizer* memo = HMIReadRef<CUITabMemorizer>(stream);
    const int index = HMIReadU8(stream);
    if (memo) memo->mCurrent = index;
    return nullptr;
}

bool OpenCurrentTabAction(int32_t user, CHMIFKeyCmdr* /*cmdr*/)
{
    auto* memo = RefRegistry::Resolve<CUITabMemorizer>(static_cast<RefIndex>(user));
    // Index -1 makes GetTabScript use mCurrent; a reference that resolves to null answers false.
    return memo && memo->OpenTab(-1, nullptr);
}
