// Cursors and cursor groups: the one item that has the focus, and how the
// focus moves with the cursor keys (by neighbour ids or by a weighted search
// in the key's direction).  Focus repairs wait for the next service tick.
#pragma once

#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/runtime/Periodical.h"
#include "console/graph/HMIGeometry.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"

class CHMIPane;
class CHMICtrlHolder;
class CHMICrsGroup;
class CHMIWindow;

// Where a group keeps its focus between openings of its window.
struct CHMICrsMemo {
    int16_t index = -1;
    CHMIRect rect;
};

class CHMICursor;
// The four directions: a cursor key's, and the index of a cursor's neighbour ids.
enum HMICrsDirection : int { kCrsDirUp = 0, kCrsDirDown = 1, kCrsDirLeft = 2, kCrsDirRight = 3 };
// Moves the focus from a cursor in a direction; answers whether it moved.
using HMICursorMoveProc = bool(CHMICursor* cursor, int direction);

class CHMICursor : public CObjLinker<CHMICursor> {
public:
    enum : int { kPlain = 0, kFocused = 1, kCurrent = 2, kUnavailable = 3 };
    enum : uint16_t {
        kUpdatePane = 0x20,
        kUpdateRootChildren = 0x40,
        kUpdateParent = 0x80,
        kUpdateParentChildren = 0x100,
        kUpdateById = 0x200,
        kUpdateNotify = 0x400,
    };
    enum : int16_t { kFindNeighbour = -1, kNoNeighbour = -2 };

    // Joins the pane's cursor group; becomes the holder's cursor and the cursor
    // created last of the build.
    CHMICursor(CHMIPane* pane, CHMICtrlHolder* holder);
    virtual ~CHMICursor();
    CHMICursor(const CHMICursor&) = delete;
    CHMICursor& operator=(const CHMICursor&) = delete;

    virtual int GetId() const;
    virtual CHMICursor* Redirect(CHMICrsGroup* /*group*/, int /*direction*/) { return this; }
    virtual void Update(int position);
    virtual void OnFocus(int /*excess*/) {}
    virtual bool OnKey(int direction) { return mMove ? mMove(this, direction) : false; }
    virtual bool OnKeyEvent(int code);
    virtual bool OnEnter() { return false; }
    virtual bool OnValueStep(int step, int flag);
    virtual CHMIRect GetRect() const;
    virtual void Draw();
    virtual void DrawFocus() { Draw(); }
    // Redraws; the cursor of a pane not whole yet draws with its pane
    // (OnStateUnshown meanwhile).
    virtual void OnStateChanged();
    // The state changed while the pane shows nothing yet.
    virtual void OnStateUnshown() {}

    // The default move handler: the group's MoveFocus.
    static bool MoveByDirection(CHMICursor* cursor, int direction);

    bool IsAvailable() const;
    int GetState() const { return mState; }
    void UpdateState();
    void SetEnabled(bool on);
    void RefreshAvailability();
    bool IsCurrent() const;
    void SetControlId(int id);
    CHMIWindow* GetOwnerWindow() const;

    CHMIPane* GetPane() const { return mPane; }
    CHMICtrlHolder* GetHolder() const { return mHolder; }
    CHMICrsGroup* GetGroup() const { return mGroup; }
    int GetIndex() const { return mIndex; }
    uint16_t GetUpdateFlags() const { return mFlags; }
    void AddUpdateFlags(uint16_t flags) { mFlags |= flags; }
    int GetNeighbourId(int direction) const { return mNeighbours[direction & 3]; }
    void SetNeighbourId(int direction, int id) { mNeighbours[direction & 3] = static_cast<int16_t>(id); }
    void SetMoveHandler(HMICursorMoveProc* move) { mMove = move; }

    static CObjLinker<CHMICursor>* GetLinker(CHMICursor* c) { return c; }

    // The pane goes first: the cursor leaves its group without drawing and
    // keeps no pane.  The holder goes first: the cursor keeps no holder.
    void ForgetPane();
    void ForgetHolder() { mHolder = nullptr; }

private:
    friend class CHMICrsGroup;
    int ComputeState() const;
    // Leaves the group as an unavailable cursor, so that losing the focus
    // draws nothing.
    void LeaveGroupQuietly();

    CHMIPane* mPane;
    CHMICtrlHolder* mHolder;
    uint16_t mFlags = kUpdatePane;
    int16_t mIndex = 0;
    CHMICrsGroup* mGroup = nullptr;
    HMICursorMoveProc* mMove = &MoveByDirection;
    int16_t mNeighbours[4] = {-1, -1, -1, -1};
    uint8_t mEnabled = 1;
    int32_t mState = kPlain;
};

// The focused cursor of the focus window of the active window group, or null.
CHMICursor* GetFocusedCursor();

// Weighs candidates of a focus move.
class CHMICrsMoveEvaluator {
public:
    constexpr CHMICrsMoveEvaluator(int wy, int wx) : mWy(wy), mWx(wx) {}
    virtual ~CHMICrsMoveEvaluator() = default;
    // Whether candidate c lies in the evaluator's direction from a.
    virtual bool Accepts(const CHMIRect& /*a*/, const CHMIRect& /*c*/) const { return true; }
    // |dy| x w_y + |dx| x w_x between the centres.
    int Cost(const CHMIRect& a, const CHMIRect& c) const;
    // Negative when cost is better than best.
    static int Compare(int cost, int best) { return cost - best; }

private:
    int32_t mWy;
    int32_t mWx;
};
class CHMICrsMoveEvalLeft : public CHMICrsMoveEvaluator {
public:
    constexpr CHMICrsMoveEvalLeft() : CHMICrsMoveEvaluator(4, 1) {}
    bool Accepts(const CHMIRect& a, const CHMIRect& c) const override { return c.left < a.left && c.right < a.right; }
};
class CHMICrsMoveEvalRight : public CHMICrsMoveEvaluator {
public:
    constexpr CHMICrsMoveEvalRight() : CHMICrsMoveEvaluator(4, 1) {}
    bool Accepts(const CHMIRect& a, const CHMIRect& c) const override { return a.left < c.left && a.right < c.right; }
};
class CHMICrsMoveEvalUp : public CHMICrsMoveEvaluator {
public:
    constexpr CHMICrsMoveEvalUp() : CHMICrsMoveEvaluator(1, 4) {}
    bool Accepts(const CHMIRect& a, const CHMIRect& c) const override { return c.top < a.top && c.bottom < a.bottom; }
};
class CHMICrsMoveEvalDown : public CHMICrsMoveEvaluator {
public:
    constexpr CHMICrsMoveEvalDown() : CHMICrsMoveEvaluator(1, 4) {}
    bool Accepts(const CHMIRect& a, const CHMIRect& c) const override { return a.top < c.top && a.bottom < c.bottom; }
};
const CHMICrsMoveEvaluator& HMICrsEvalNearest();
const CHMICrsMoveEvaluator& HMICrsEvalLeft();
const CHMICrsMoveEvaluator& HMICrsEvalRight();
const CHMICrsMoveEvaluator& HMICrsEvalUp();
const CHMICrsMoveEvaluator& HMICrsEvalDown();

// Repairs a group's focus on the next tick of the HMI service.
class CHMICrsFocusChecker : public CHMIPeriodical {
public:
    explicit CHMICrsFocusChecker(CHMICrsGroup* group);
    void Start();
    void OnPeriodical() override;
    bool IsPending() const { return mPending != 0; }

private:
    CHMICrsGroup* mGroup;
    uint8_t mPending = 0;
};

class CHMICrsGroup : public CObjLinker<CHMICrsGroup> {
public:
    // Joins the owner window's list of cursor groups when there is an owner.
    explicit CHMICrsGroup(CHMIWindow* owner);
    virtual ~CHMICrsGroup();
    CHMICrsGroup(const CHMICrsGroup&) = delete;
    CHMICrsGroup& operator=(const CHMICrsGroup&) = delete;

    virtual void UpdateFocusState();
    virtual CHMICursor* GetLeftNeighbour(CHMICursor* c) { return Neighbour(c, kCrsDirLeft); }
    virtual CHMICursor* GetRightNeighbour(CHMICursor* c) { return Neighbour(c, kCrsDirRight); }
    virtual CHMICursor* GetUpNeighbour(CHMICursor* c) { return Neighbour(c, kCrsDirUp); }
    virtual CHMICursor* GetDownNeighbour(CHMICursor* c) { return Neighbour(c, kCrsDirDown); }
    virtual CHMICursor* FindNearest(const CHMIRect& rect);
    // Among the available cursors whose rectangle's top-left point lies in
    // `area`, the one nearest `from`; null when there is none.
    CHMICursor* FindNearestIn(const CHMIRect& area, const CHMIRect& from);
    virtual int GetDefaultCursorId() const = 0;

    CHMICursor* FindCursor(int id);
    CHMICursor* FindInDirection(CHMICursor* from, const CHMICrsMoveEvaluator& evaluator);
    int Renumber();
    void AddCursor(CHMICursor* cursor);
    void RemoveCursor(CHMICursor* cursor);
    void SetCurrent(CHMICursor* cursor);
    void LoseFocus();
    bool MoveFocus(CHMICursor* cursor, int direction);
    void RestoreFocus();
    bool RestoreFocusByIndex();
    bool FocusFirstAvailable(CHMICursor* from);

    CHMICursor* GetCurrent() const { return mCurrent; }
    CHMICrsMemo* GetMemo() const { return mMemo; }
    void SetMemo(CHMICrsMemo* memo) { mMemo = memo ? memo : &mOwnMemo; }
    CHMICrsFocusChecker& GetChecker() { return mChecker; }
    CHMIWindow* GetOwnerWindow() const { return mOwner; }
    // The owner went first: nothing to leave.
    void ForgetOwner() { mOwner = nullptr; }
    CObjAnchor<CHMICursor>& GetCursors() { return mCursors; }

    static CObjLinker<CHMICrsGroup>* GetLinker(CHMICrsGroup* g) { return g; }

private:
    CHMICursor* Neighbour(CHMICursor* c, int side);

    CHMICrsMemo mOwnMemo;
    CHMICrsMemo* mMemo;
    CHMICrsFocusChecker mChecker;
    CHMICursor* mCurrent = nullptr;
    CHMIWindow* mOwner;
    CObjAnchor<CHMICursor> mCursors;
};

// Pane-script attributes of the cursor created last.
CHMIPane* ReadCursorNeighbours(CDataStream& stream, CHMIPane* parent);

// All four neighbour ids (up, down, left, right), or one of them.
struct CursorNeighbours {
    static constexpr HMIItemProc* kItem = &ReadCursorNeighbours;
    static void WriteScript(CHMIScriptWriter& w, int up, int down, int left, int right)
    {
        w.U8(0x80).I16(static_cast<int16_t>(up)).I16(static_cast<int16_t>(down));
        w.I16(static_cast<int16_t>(left)).I16(static_cast<int16_t>(right));
    }
};
struct CursorNeighbour {
    static constexpr HMIItemProc* kItem = CursorNeighbours::kItem;
    static void WriteScript(CHMIScriptWriter& w, int direction, int id)
    {
        w.U8(static_cast<uint8_t>(direction & 3)).I16(static_cast<int16_t>(id));
    }
};
