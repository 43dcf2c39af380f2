// Keyboard input of the host layer and focus groups.
//
// Host key codes are 16-bit words: 0-3 arrows (up, down, left, right),
// 258/259 page up/down, 260 forward delete, 261 backspace, 262 enter,
// 264 Shift, 265 Control, 768 + n the function key F(n+1), 1024 + character
// for character keys.  Bit 16 (0x10000) of a code passed around marks a repeat.
// Main thread only.
#pragma once

#include <cstdint>

#include "host/core/LObjAnchor.h"
#include "host/draw/LGeometry.h"
#include "host/runtime/LCFTimer.h"

class LDataStream;
class LPaneRoot;
class LCrsGroup;

// Reads a host key code as pane tables store it (16 bits, unsigned, little-endian).
void ReadHostKeyCode(LDataStream& stream, int& code);

class LKeyHandler : public LObjLinker<LKeyHandler> {
public:
    // Appended to the root's key-handler list when a root is given.
    explicit LKeyHandler(LPaneRoot* root = nullptr);
    ~LKeyHandler() override = default;
    virtual bool OnKeyDown(int* code) { (void)code; return false; }
    virtual bool OnKeyUp(int* code) { (void)code; return false; }

protected:
    LPaneRoot* mKeyRoot;
};

// A focusable member of a focus group; derived classes supply the geometry.
class LCursor : public LKeyHandler, public LObjLinker<LCursor> {
public:
    LCursor() = default;
    ~LCursor() override;
    virtual bool CanFocus() { return true; }
    virtual LRect GetRect() = 0;
    virtual bool HasFocus();
    virtual void OnFocusChanged() {}

    // Joins a group's cursor list.
    void JoinGroup(LCrsGroup* group);
    LCrsGroup* Group() const { return mGroup; }
    // Compares the cached focus state with HasFocus; OnFocusChanged on a change.
    void UpdateFocusState();

private:
    LCrsGroup* mGroup = nullptr;
    bool mFocusState = false;
};

class LCrsGroup : public LObjLinker<LCrsGroup>, public LKeyHandler {
public:
    explicit LCrsGroup(LPaneRoot* root);
    ~LCrsGroup() override;

    virtual bool SetFocus(LCursor* cursor);
    bool OnKeyDown(int* code) override;
    virtual LCursor* FindLeft(LCursor* from);
    virtual LCursor* FindRight(LCursor* from);
    virtual LCursor* FindUp(LCursor* from);
    virtual LCursor* FindDown(LCursor* from);

    // 0 up, 1 down, 2 left, 3 right; anything else finds nothing.
    LCursor* Move(LCursor* from, int code);
    LCursor* GetFocus() const { return mFocus; }
    LObjAnchor<LCursor>& Cursors() { return mCursors; }
    int mId = -1;

private:
    enum class Dir { Left, Right, Up, Down };
    LCursor* FindNearest(LCursor* from, Dir dir);

    LCursor* mFocus = nullptr;
    LPaneRoot* mGroupRoot;
    LObjAnchor<LCursor> mCursors;
};

// Passes key presses and releases of the key window to its pane root.
class LKeyManager : public LHMIPeriodical {
public:
    LKeyManager() : LHMIPeriodical(true) {}

    // The repeat step: the held key again, with bit 16 set.
    void OnPeriodical(int32_t elapsed) override;
    virtual const uint32_t* GetKeyTable();
    virtual bool IsShiftDown();
    virtual bool IsControlDown();

    void KeyDown(int code);
    void KeyUp(int code);
    void SetRoot(LPaneRoot* root) { mKeyRoot = root; }
    void ForgetRoot(LPaneRoot* root)
    {
        if (mKeyRoot == root) mKeyRoot = nullptr;
    }
    void Reset() { StopRepeat(); }
    LPaneRoot* KeyRoot() const { return mKeyRoot; }
    int HeldKey() const { return mHeldKey; }
    double Period() const { return GetPeriod(); }
    // The modifier state the window last reported (Shift: code 264, Control: 265).
    void SetModifiers(bool shift, bool control)
    {
        mShift = shift;
        mControl = control;
    }

private:
    // Records the held key and the 400 ms delay; a stopped countdown stays stopped.
    void ArmRepeat(int code)
    {
        mHeldKey = code;
        SetPeriod(400);
    }
    void StopRepeat()
    {
        mHeldKey = -1;
        SetPeriod(0);
        Stop();
    }

    LPaneRoot* mKeyRoot = nullptr;
    int mHeldKey = -1;
    bool mShift = false;
    bool mControl = false;
};

// The global key manager (between StartKeyManager and StopKeyManager).
LKeyManager* KeyManager();
void StartKeyManager();
void StopKeyManager();
