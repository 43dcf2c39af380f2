/*
 * Turns the pointer's button presses, drags and releases into calls on mouse commanders, which
 * receive points relative to their pane's origin. The state is shared in gHMIMouse:
 * SetCurrentCommander changes the hovered commander, a press records the pressed one, and
 * BeginTrack makes a commander the tracker until EndTrack, a cancel or the loss of hover. Dragging
 * an object and button repeat build on a tracker and end with it. Nothing here owns commanders, so
 * destructors clear the shared pointers that still name the dying object.
 */
#include "console/hmi/input/HMIMouse.h"

#include <memory>

#include "console/hmi/input/HMIKey.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/window/HMIWindow.h"

CHMIMouse* gHMICurrentMouse = nullptr;
SHMIMouseTracking gHMIMouse;

namespace {
CHMIDnDSender* gDragging = nullptr;
CHMIDragObject* gDragObject = nullptr;
CHMIMouseBtnRepeat* gRepeat = nullptr;

CHMIMouseTracker* ActiveTracker()
{
    // The downcast is unchecked, while BeginTrack stores a plain CHMIMouseCommander: only
    // CHMIMouseTracker objects may begin a track.
    return static_cast<CHMIMouseTracker*>(gHMIMouse.tracker);
}
}  // namespace

CHMIMouse& HMICurrentMouse()
{
    if (gHMICurrentMouse) return *gHMICurrentMouse;
    static CHMIMouseDummy dummy;
    return dummy;
}

// ---- mouse

CHMIMouse::CHMIMouse(int width, int height) : mWidth(static_cast<int16_t>(width)), mHeight(static_cast<int16_t>(height))
{
}

void CHMIMouse::SetFixedPosition(CHMIPoint p)
{
    // The shift is done unsigned so that negative coordinates wrap instead of shifting a signed
    // value. An x of -2 becomes 0xFFFF0000, which GetPosition shifts back to -2; only values from
    // -65536 to 65535 survive the round trip.
    mX = static_cast<int32_t>(static_cast<uint32_t>(p.x & 0xFFFFFF) << 15);
    mY = static_cast<int32_t>(static_cast<uint32_t>(p.y & 0xFFFFFF) << 15);
}

void CHMIMouse::Reset()
{
    mWheel = 0;
    mButtons[0] = mButtons[1] = 0;
    mFlags[0] = mFlags[1] = 0;
    mActivity = 0;
    SetPosition(GetPosition());
}

void CHMIMouse::ReleaseCommander()
{
    ReleaseHoveredCommander();
}

bool CHMIMouse::ButtonDown(int button)
{
    const CHMIPoint p = GetPosition();
    CHMIMouseCommander* c = gHMIMouse.hovered;
    if (c && c->TakesButton(button)) {
        gHMIMouse.pressed = c;
        return c->OnMouseDown(button, c->GlobalToLocal(p));
    }
    return OnUnhandledDown(button, p);
}

bool CHMIMouse::ButtonUp(int button)
{
    const CHMIPoint p = GetPosition();
    CHMIMouseCommander* c = gHMIMouse.hovered;
    if (!c || !c->TakesButton(button)) return false;
    // The drop point must be reported before OnMouseUp: for a CHMIDnDSender that call runs
    // EndTrack and then EndDrag, which deletes the object.
    if (gDragObject) gDragObject->OnDropPoint(p);
    return c->OnMouseUp(button, c->GlobalToLocal(p));
}

bool CHMIMouse::ButtonDrag(int button)
{
    CHMIMouseCommander* c = gHMIMouse.hovered;
    if (c && c == gHMIMouse.pressed) {
        if (!c->TakesButton(button)) return false;
        return c->OnMouseDrag(button, c->GlobalToLocal(GetPosition()));
    }
    // A drag over a commander other than the pressed one counts as a new press there, so sliding a
    // held button onto another pane presses it.
    return ButtonDown(button);
}

void CHMIMouse::Refresh()
{
    ReleaseHoveredCommander();
    OnMove(GetPosition());
}

int CHMIMouse::ToSignedMagnitude(int value) const
{
    if (value >= 0) return value & 0xFFFF;
    // Example: -5 gives 0x8005.
    return ((-value) & 0x7FFF) | 0x8000;
}

int CHMIMouse::TakeWheelDelta()
{
    const int delta = -mWheel;
    mWheel = 0;
    return delta;
}

// ---- commanders

CHMIMouseCommander::CHMIMouseCommander(CHMIPane* pane) : mPane(pane)
{
    gHMIBuild.mouseCommander = this;
    // Without a pane or a root window the commander joins no list, so FindCommanderAt cannot
    // return it.
    if (pane)
        if (CHMIWindow* w = pane->GetRootWindow()) {
            mOwner = w;
            w->GetCommanders().AddTail(this);
        }
}

CHMIMouseCommander::~CHMIMouseCommander()
{
    if (gHMIMouse.hovered == this) {
        gHMIMouse.hovered = nullptr;
        // Within this destructor the call reaches the base OnHoverEnd, not an override;
        // CHMIMouseTracker therefore cleans up in its own destructor.
        OnHoverEnd();
    }
    if (gHMIMouse.pressed == this) gHMIMouse.pressed = nullptr;
    if (gHMIMouse.tracker == this) gHMIMouse.tracker = nullptr;
    if (mOwner) mOwner->GetCommanders().Remove(this);
    if (gHMIBuild.mouseCommander == this) gHMIBuild.mouseCommander = nullptr;
}

bool CHMIMouseCommander::HitTest(CHMIPoint point) const
{
    return mPane && mPane->IsVisible() && mPane->ContainsGlobal(point);
}

CHMIPoint CHMIMouseCommander::GlobalToLocal(CHMIPoint point) const
{
    return mPane ? point.Sub(mPane->GetOrigin()) : point;
}

CHMIPoint CHMIMouseCommander::LocalToGlobal(CHMIPoint point) const
{
    return mPane ? point.Add(mPane->GetOrigin()) : point;
}

void CHMIMouseCommander::BeginTrack(int button, CHMIPoint start)
{
    // The old tracker is cancelled while gHMIMouse still holds its button and start points. The
    // new values are all in place before the hook runs.
    CHMIMouseTracker::EndTracking();
    gHMIMouse.button = button;
    gHMIMouse.startLocal = start;
    gHMIMouse.startGlobal = LocalToGlobal(start);
    SetCurrentCommander(this);
    gHMIMouse.tracker = this;
    OnTrackBeginHook();
}

void SetCurrentCommander(CHMIMouseCommander* commander)
{
    if (gHMIMouse.hovered == commander) return;
    if (CHMIMouseCommander* old = gHMIMouse.hovered) {
        // Cleared before the call, so a release made from within OnHoverEnd finds nothing hovered
        // and does not call it again.
        gHMIMouse.hovered = nullptr;
        old->OnHoverEnd();
    }
    gHMIMouse.hovered = commander;
    HMICurrentMouse().SetActivity();
    if (commander) commander->OnHoverStart();
}

void ReleaseHoveredCommander()
{
    SetCurrentCommander(nullptr);
}

void ReleaseCommanderOf(CHMIMouseHandler* owner)
{
    CHMIMouseCommander* c = gHMIMouse.hovered;
    if (c && c->GetOwner() == owner && !c->KeepsHover()) ReleaseHoveredCommander();
}

// ---- trackers

CHMIMouseTracker::~CHMIMouseTracker()
{
    if (gHMIMouse.tracker == this) EndTracking();
    if (gRepeat && gRepeat->GetTracker() == this) gRepeat->Cancel();
}

void CHMIMouseTracker::OnHoverEnd()
{
    if (gRepeat && gRepeat->GetTracker() == this) gRepeat->Cancel();
    // A track lasts only while its tracker is hovered; losing the hover cancels it.
    if (gHMIMouse.tracker == this) EndTracking();
}

bool CHMIMouseTracker::HandleTrackedMove(CHMIPoint point)
{
    if (gHMIMouse.tracker != this) return false;
    return OnTrackMove(GlobalToLocal(point));
}

bool CHMIMouseTracker::OnTrackStart(int button, CHMIPoint point)
{
    BeginTrack(button, point);
    return true;
}

bool CHMIMouseTracker::EndTrack(CHMIPoint point)
{
    CancelMouseRepeat();
    // Cleared before Refresh, whose hover release reaches OnHoverEnd; otherwise the finished track
    // would also get OnTrackCancel.
    gHMIMouse.tracker = nullptr;
    OnTrackEnd(point);
    OnTrackRelease();
    HMICurrentMouse().Refresh();
    return true;
}

void CHMIMouseTracker::EndTracking()
{
    CHMIMouseTracker* old = ActiveTracker();
    if (!old) return;
    // Cleared before the callbacks, so a nested EndTracking returns at once.
    gHMIMouse.tracker = nullptr;
    if (gRepeat && gRepeat->GetTracker() == old) gRepeat->Cancel();
    old->OnTrackCancel();
    old->OnTrackRelease();
}

// ---- drag and drop

CHMIDnDSender::~CHMIDnDSender()
{
    // Needed here because the base destructor's cancel no longer reaches this class's
    // OnTrackCancel.
    if (gDragging == this) EndDrag();
}

bool CHMIDnDSender::OnTrackMoveDrag(CHMIPoint point)
{
    // The distance must exceed the threshold: with 4, a move of 4 starts nothing and 5 does. The
    // object is chosen by the start point, and a null answer is asked for again on the next move.
    if (gDragging != this && HMIPointDistance(point, gHMIMouse.startLocal) > mThreshold) {
        if (CHMIDragObject* object = GetDragObject(gHMIMouse.startLocal)) {
            EndDrag();
            gDragging = this;
            gDragObject = object;
        }
    }
    return true;
}

void CHMIDnDSender::OnTrackEndDrop(CHMIPoint /*point*/)
{
    if (gDragging == this) EndDrag();
}

void CHMIDnDSender::OnTrackCancelDrag()
{
    if (gDragging == this) EndDrag();
}

CHMIDnDSender* HMIDraggingSender()
{
    return gDragging;
}

CHMIDragObject* HMIDragObject()
{
    return gDragObject;
}

void EndDrag()
{
    // The drag owns its object, so GetDragObject must hand over one made with new.
    delete gDragObject;
    gDragObject = nullptr;
    gDragging = nullptr;
}

// ---- mouse handler

CHMIMouseHandler::~CHMIMouseHandler()
{
    // Commanders are detached, not deleted; forgetting the owner keeps their destructors from
    // touching this list.
    while (CHMIMouseCommander* c = mCommanders.GetTop()) {
        mCommanders.Remove(c);
        c->ForgetOwner();
    }
}

CHMIMouseCommander* CHMIMouseHandler::FindCommanderAt(CHMIPoint point)
{
    // Where panes overlap, the commander nearest the list's head wins, and constructors add at the
    // tail.
    for (CHMIMouseCommander* c = mCommanders.GetTop(); c; c = c->next)
        if (c->HitTest(point)) return c;
    return nullptr;
}

// ---- button repeat

CHMIMouseBtnRepeat::CHMIMouseBtnRepeat() : CHMIPeriodical(true)
{
    Stop();
}

CHMIMouseBtnRepeat::~CHMIMouseBtnRepeat()
{
    if (gRepeat == this) gRepeat = nullptr;
}

CHMIMouseBtnRepeat& HMIMouseBtnRepeat()
{
    // Made on first use for the console's periodic service; made again when
    // that service was replaced (the old one no longer ticks it).
    static std::unique_ptr<CHMIMouseBtnRepeat> owner;
    if (!gRepeat || !gRepeat->GetService() || gRepeat->GetService() != GetHMIPeriodicalService()) {
        owner.reset();
        owner = std::make_unique<CHMIMouseBtnRepeat>();
        gRepeat = owner.get();
    }
    return *gRepeat;
}

void CHMIMouseBtnRepeat::Start(CHMIMouseTracker* tracker, int button)
{
    HMIMouseBtnRepeat().Begin(tracker, button);
}

void CHMIMouseBtnRepeat::Begin(CHMIMouseTracker* tracker, int button)
{
    // A repeat already running keeps its tracker, button and timing.
    if (IsRunning()) return;
    // Key repeat stops so that a key and a mouse button do not repeat together.
    HMIKeyManager().StopRepeat();
    SetPeriodAndRestart(400);
    mButton = static_cast<uint8_t>(button);
    mTracker = tracker;
    mInterval = 70;
}

void CHMIMouseBtnRepeat::OnPeriodical()
{
    if (!mTracker) {
        Stop();
        return;
    }
    mTracker->OnRepeat(mButton, mTracker->GlobalToLocal(HMICurrentMouse().GetPosition()));
    // Checked again because OnRepeat may cancel this repeat, for instance when its OnMouseDown
    // begins a new track; restarting would then revive the timer.
    if (mTracker) SetPeriodAndRestart(mInterval);
}

void CHMIMouseBtnRepeat::Cancel()
{
    Stop();
    mTracker = nullptr;
}

void CancelMouseRepeat()
{
    if (gRepeat) gRepeat->Cancel();
}

// ---- button events

int CHMIMouseBtnStat::GetEvent()
{
    // A press with flags kDown and kPending (6) returns 1 and leaves 3, so the next call returns
    // 0.
    if (!(mFlags & kPending)) return 0;
    if (!(mFlags & kReported)) {
        const int result = (mFlags & kSecond) ? 3 : 1;
        mFlags |= kReported;
        mFlags &= static_cast<uint8_t>(~kSecond);
        // If the button is already up, kPending stays so that the next call reports the release:
        // flags 4 return 1, then 2.
        if (mFlags & kDown) mFlags &= static_cast<uint8_t>(~kPending);
        return result;
    }
    // With kDown set again, only kReported is cleared, so the new press follows the release: flags
    // 7 return 2, then 1.
    if (!(mFlags & kDown))
        mFlags &= static_cast<uint8_t>(~(kReported | kPending | kSecond));
    else
        mFlags &= static_cast<uint8_t>(~kReported);
    return 2;
}
