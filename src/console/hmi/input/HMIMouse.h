// The pointer on the LCD: mouse objects, mouse commanders (panes that respond
// to the pointer), press-drag-release tracking, dragging an object out of a
// pane, and button repeat.  Main thread only.
#pragma once

#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/runtime/Periodical.h"
#include "console/graph/HMIGeometry.h"
#include "console/hmi/script/HMIPaneStream.h"

class CHMIPane;
class CHMIMouseCommander;
class CHMIMouseTracker;
class CHMIMouseHandler;

class CHMIMouse {
public:
    CHMIMouse(int width = 800, int height = 480);
    virtual ~CHMIMouse() = default;
    CHMIMouse(const CHMIMouse&) = delete;
    CHMIMouse& operator=(const CHMIMouse&) = delete;

    virtual void Reset();
    virtual void ReleaseCommander();
    virtual void SetPosition(CHMIPoint /*point*/) {}
    virtual bool ButtonDown(int button);
    virtual bool OnUnhandledDown(int /*button*/, CHMIPoint /*point*/) { return false; }
    virtual bool ButtonUp(int button);
    virtual bool ButtonDrag(int button);
    virtual void OnMove(CHMIPoint /*point*/) {}
    // Drops the hovered commander and runs OnMove at the current position.
    virtual void Refresh();
    // Negative values: the magnitude with bit 15 set.
    virtual int ToSignedMagnitude(int value) const;
    // The accumulated wheel movement negated; the accumulator is cleared.
    virtual int TakeWheelDelta();

    void UpdatePosition() { OnMove(GetPosition()); }
    // Stores the position (15 fraction bits of each coordinate).
    void SetFixedPosition(CHMIPoint p);
    CHMIPoint GetPosition() const { return CHMIPoint(mX >> 15, mY >> 15); }
    void SetActivity() { mActivity = 1; }
    bool TakeActivity()
    {
        const bool a = mActivity != 0;
        mActivity = 0;
        return a;
    }
    void AddWheel(int delta) { mWheel += delta; }

protected:
    uint8_t mButtons[2] = {0, 0};
    int32_t mX = 0;
    int32_t mY = 0;
    int16_t mWidth;
    int16_t mHeight;
    uint8_t mFlags[2] = {0, 0};
    uint8_t mActivity = 0;
    int32_t mConstant = 0x1FFC00;
    int32_t mWheel = 0;
};

class CHMIMouseDummy : public CHMIMouse {
public:
    using CHMIMouse::CHMIMouse;
};

extern CHMIMouse* gHMICurrentMouse;
// The current mouse; the default one until the LCD mouse is installed.
CHMIMouse& HMICurrentMouse();

class CHMIMouseCommander : public CObjLinker<CHMIMouseCommander> {
public:
    // Joins the commander list of the pane's root window; becomes the
    // commander created last of the build.
    explicit CHMIMouseCommander(CHMIPane* pane);
    virtual ~CHMIMouseCommander();
    CHMIMouseCommander(const CHMIMouseCommander&) = delete;
    CHMIMouseCommander& operator=(const CHMIMouseCommander&) = delete;

    virtual void OnHoverStart() {}
    virtual void OnHoverEnd() {}
    virtual bool HitTest(CHMIPoint point) const;
    virtual void OnHoverMove(CHMIPoint /*point*/) {}
    virtual CHMIPoint GlobalToLocal(CHMIPoint point) const;
    virtual CHMIPoint LocalToGlobal(CHMIPoint point) const;
    virtual bool OnTrackedMove(CHMIPoint /*point*/) { return false; }
    virtual bool OnMouseDown(int /*button*/, CHMIPoint /*point*/) { return false; }
    virtual bool OnMouseUp(int /*button*/, CHMIPoint /*point*/) { return false; }
    virtual bool OnMouseDrag(int button, CHMIPoint point) { return OnMouseDown(button, point); }
    virtual bool KeepsHover() const { return mKeepHover != 0; }

    // Ends any tracking, remembers the start and makes this the active tracker.
    void BeginTrack(int button, CHMIPoint start);

    bool TakesButton(int button) const { return button >= 0 && button < 8 && (mButtons >> button) & 1; }
    void SetButtonMask(uint8_t mask) { mButtons = mask; }
    void SetKeepHover(bool on) { mKeepHover = on ? 1 : 0; }
    CHMIPane* GetMousePane() const { return mPane; }
    CHMIMouseHandler* GetOwner() const { return mOwner; }
    // The owner went first: nothing to leave.
    void ForgetOwner() { mOwner = nullptr; }

    static CObjLinker<CHMIMouseCommander>* GetLinker(CHMIMouseCommander* c) { return c; }

protected:
    virtual void OnTrackBeginHook() {}

private:
    uint8_t mButtons = 1;
    uint8_t mKeepHover = 0;
    CHMIPane* mPane;
    CHMIMouseHandler* mOwner = nullptr;
};

class CHMIMouseTracker : public CHMIMouseCommander {
public:
    using CHMIMouseCommander::CHMIMouseCommander;
    ~CHMIMouseTracker() override;

    void OnHoverEnd() override;
    bool OnTrackedMove(CHMIPoint point) override { return HandleTrackedMove(point); }
    bool OnMouseDown(int button, CHMIPoint point) override { return OnTrackStart(button, point); }
    bool OnMouseUp(int /*button*/, CHMIPoint point) override { return EndTrack(point); }

    virtual bool OnTrackMove(CHMIPoint /*point*/) { return true; }
    virtual void OnTrackBegin() {}
    virtual void OnTrackEnd(CHMIPoint /*point*/) {}
    virtual void OnTrackCancel() {}
    virtual void OnTrackRelease() {}
    virtual void OnRepeat(int button, CHMIPoint point) { OnMouseDown(button, point); }

    bool HandleTrackedMove(CHMIPoint point);
    bool OnTrackStart(int button, CHMIPoint point);
    bool EndTrack(CHMIPoint point);
    // Ends the active tracking: the tracker gets OnTrackCancel and OnTrackRelease.
    static void EndTracking();

protected:
    void OnTrackBeginHook() override { OnTrackBegin(); }
};

// The tracking state shared by all trackers.
struct SHMIMouseTracking {
    CHMIMouseCommander* hovered = nullptr;
    CHMIMouseCommander* pressed = nullptr;
    CHMIMouseCommander* tracker = nullptr;
    int button = 0;
    CHMIPoint startLocal;
    CHMIPoint startGlobal;
};
extern SHMIMouseTracking gHMIMouse;

// Something dragged out of a pane; learns where it was dropped.
class CHMIDragObject {
public:
    virtual ~CHMIDragObject() = default;
    virtual void OnDropPoint(CHMIPoint /*global*/) {}
};

class CHMIDnDSender : public CHMIMouseTracker {
public:
    using CHMIMouseTracker::CHMIMouseTracker;
    ~CHMIDnDSender() override;

    bool OnTrackMove(CHMIPoint point) override { return OnTrackMoveDrag(point); }
    void OnTrackEnd(CHMIPoint point) override { OnTrackEndDrop(point); }
    void OnTrackCancel() override { OnTrackCancelDrag(); }
    virtual CHMIDragObject* GetDragObject(CHMIPoint /*start*/) { return nullptr; }

    bool OnTrackMoveDrag(CHMIPoint point);
    void OnTrackEndDrop(CHMIPoint point);
    void OnTrackCancelDrag();
    void SetThreshold(int threshold) { mThreshold = static_cast<int16_t>(threshold); }

private:
    int16_t mThreshold = 0;
};
CHMIDnDSender* HMIDraggingSender();
CHMIDragObject* HMIDragObject();
void EndDrag();

// The mouse-commander part of a window.
class CHMIMouseHandler {
public:
    CHMIMouseHandler() = default;
    virtual ~CHMIMouseHandler();
    CHMIMouseHandler(const CHMIMouseHandler&) = delete;
    CHMIMouseHandler& operator=(const CHMIMouseHandler&) = delete;

    CHMIMouseCommander* FindCommanderAt(CHMIPoint point);
    CObjAnchor<CHMIMouseCommander>& GetCommanders() { return mCommanders; }

private:
    CObjAnchor<CHMIMouseCommander> mCommanders;
    CObjAnchor<CHMIMouseCommander> mSecond;
};

void SetCurrentCommander(CHMIMouseCommander* commander);
void ReleaseHoveredCommander();
void ReleaseCommanderOf(CHMIMouseHandler* owner);

// Repeats a held button for a tracker: after 400 ms, then every 70 ms.
class CHMIMouseBtnRepeat : public CHMIPeriodical {
public:
    CHMIMouseBtnRepeat();
    ~CHMIMouseBtnRepeat() override;
    static void Start(CHMIMouseTracker* tracker, int button);
    void OnPeriodical() override;
    void Cancel();
    CHMIMouseTracker* GetTracker() const { return mTracker; }

private:
    void Begin(CHMIMouseTracker* tracker, int button);
    CHMIMouseTracker* mTracker = nullptr;
    uint8_t mButton = 0;
    int mInterval = 70;
};
CHMIMouseBtnRepeat& HMIMouseBtnRepeat();
void CancelMouseRepeat();

// The event state of one mouse button.
class CHMIMouseBtnStat {
public:
    enum : uint8_t { kReported = 1, kDown = 2, kPending = 4, kSecond = 8 };
    // 0 nothing, 1 press, 3 second press, 2 release.
    int GetEvent();
    uint8_t mFlags = 0;
};
