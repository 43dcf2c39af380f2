/*
 * Passes key presses and releases to the current pane root, repeats a held key by timer, and moves
 * the focus between the cursors of a group. A press arms the timer, whose steps send the same code
 * with the repeat bit until a release or a reset. A group turns arrow codes into a search for the
 * nearest cursor, and cursors cache their focus state so that they hear only of real changes.
 */
#include "host/ui/pane/LKeyManager.h"

#include <cstdlib>

#include "host/core/LDataStream.h"
#include "host/ui/pane/LPaneRoot.h"

void ReadHostKeyCode(LDataStream& stream, int& code)
{
    uint8_t b[2] = {0, 0};
    stream.ReadExact(b, 2);
    // The low byte comes first: bytes 04 01 give 0x0104, which is 260.
    code = int(uint16_t(b[0] | b[1] << 8));
}

// --- key handlers and cursors ----------------------------------------------------------------

LKeyHandler::LKeyHandler(LPaneRoot* root) : mKeyRoot(root)
{
    if (root) root->KeyHandlers().AddTail(this);
}

LCursor::~LCursor()
{
    // Clears the group's pointer before it dangles. The derived part is already gone here, so a
    // derived OnFocusChanged doesn't run.
    if (mGroup && mGroup->GetFocus() == this) mGroup->SetFocus(nullptr);
}

bool LCursor::HasFocus() { return mGroup && mGroup->GetFocus() == this; }

void LCursor::JoinGroup(LCrsGroup* group)
{
    mGroup = group;
    if (group)
        group->Cursors().AddTail(this);
    else
        LObjLinker<LCursor>::AttachTo(nullptr);
}

void LCursor::UpdateFocusState()
{
    const bool now = HasFocus();
    if (now == mFocusState) return;
    mFocusState = now;
    OnFocusChanged();
}

// --- focus groups ----------------------------------------------------------------------------

LCrsGroup::LCrsGroup(LPaneRoot* root) : LKeyHandler(nullptr), mGroupRoot(root)
{
    if (root) root->Groups().AddTail(this);
}

LCrsGroup::~LCrsGroup()
{
    // The cursors can outlive the group, so each is detached and left with a null mGroup;
    // otherwise a later HasFocus would read a dead group.
    if (mGroupRoot) mGroupRoot->RemoveCrsGroup(this);
    while (LCursor* c = mCursors.GetTop()) c->JoinGroup(nullptr);
}

bool LCrsGroup::SetFocus(LCursor* cursor)
{
    if (cursor && !cursor->CanFocus()) return false;
    LCursor* previous = mFocus;
    // mFocus must change before the updates, since UpdateFocusState compares against it through
    // HasFocus. The cursor losing the focus is told first. A refused cursor leaves the focus where
    // it was, and null clears it.
    mFocus = cursor;
    if (previous && previous != cursor) previous->UpdateFocusState();
    if (cursor) cursor->UpdateFocusState();
    return true;
}

bool LCrsGroup::OnKeyDown(int* code)
{
    // Codes of 256 and above, such as 260, are no arrows. The repeat bit lies outside this mask,
    // so 0x10003 still moves right and a held arrow keeps going. The result is false even when the
    // focus moved.
    if (!code || (*code & 0xFF00)) return false;
    if (LCursor* to = Move(mFocus, *code & 0xFF)) SetFocus(to);
    return false;
}

LCursor* LCrsGroup::Move(LCursor* from, int code)
{
    switch (code) {
    case 0: return FindUp(from);
    case 1: return FindDown(from);
    case 2: return FindLeft(from);
    case 3: return FindRight(from);
    default: return nullptr;
    }
}

LCursor* LCrsGroup::FindLeft(LCursor* from) { return FindNearest(from, Dir::Left); }
LCursor* LCrsGroup::FindRight(LCursor* from) { return FindNearest(from, Dir::Right); }
LCursor* LCrsGroup::FindUp(LCursor* from) { return FindNearest(from, Dir::Up); }
LCursor* LCrsGroup::FindDown(LCursor* from) { return FindNearest(from, Dir::Down); }

LCursor* LCrsGroup::FindNearest(LCursor* from, Dir dir)
{
    if (!from) return nullptr;
    const bool vertical = dir == Dir::Up || dir == Dir::Down;
    // Distance across the direction weighs ten times as much. Going right, a cursor 50 to the
    // right in the same row costs 50, while one 20 to the right and 10 lower costs 20 + 10 * 10 =
    // 120.
    const int wx = vertical ? 10 : 1, wy = vertical ? 1 : 10;
    const LRect F = from->GetRect();
    LCursor* best = nullptr;
    long bestDistance = 0, bestGap = 0;
    for (LCursor* c = mCursors.GetTop(); c; c = c->LObjLinker<LCursor>::GetNextObject()) {
        if (c == from || !c->CanFocus()) continue;
        const LRect C = c->GetRect();
        const bool passes = dir == Dir::Left    ? C.left < F.left
                            : dir == Dir::Right ? F.left < C.left
                            : dir == Dir::Up    ? C.top < F.top
                                                : F.top < C.top;
        if (!passes) continue;
        const long dx = std::labs(long(C.left) - F.left), dy = std::labs(long(C.top) - F.top);
        // An axis on which the two rectangles overlap adds nothing to the gap, so the second
        // cursor above has a gap of only 20 if its rows overlap those of the start.
        const long gapx = std::min(C.right, F.right) > std::max(C.left, F.left) ? 0 : dx;
        const long gapy = std::min(C.bottom, F.bottom) > std::max(C.top, F.top) ? 0 : dy;
        const long distance = wx * dx + wy * dy, gap = wx * gapx + wy * gapy;
        // Being better on either measure is enough, and both records are then overwritten. After a
        // best of distance 50 and gap 50, a cursor with distance 120 and gap 20 wins, so list
        // order can decide the result.
        if (!best || distance < bestDistance || gap < bestGap) {
            best = c;
            bestDistance = distance;
            bestGap = gap;
        }
    }
    return best;
}

// --- the key manager -------------------------------------------------------------------------------

namespace {
LKeyManager* gKeyManager;
}

LKeyManager* KeyManager() { return gKeyManager; }

void StartKeyManager()
{
    if (!gKeyManager) gKeyManager = new LKeyManager();
}

void StopKeyManager()
{
    delete gKeyManager;
    gKeyManager = nullptr;
}

void LKeyManager::KeyDown(int code)
{
    StopRepeat();
    if (!mKeyRoot) return;
    // Armed before the root sees the key, so that a handler calling Reset has the last word.
    ArmRepeat(code);
    mKeyRoot->OnKeyDown(code);
}

void LKeyManager::KeyUp(int code)
{
    // Releasing a key other than the last one pressed leaves the repeat running: press 3, then 2,
    // and letting go of 3 keeps 2 repeating.
    if (code == mHeldKey) StopRepeat();
    if (mKeyRoot) mKeyRoot->OnKeyUp(code);
}

void LKeyManager::OnPeriodical(int32_t)
{
    if (mKeyRoot) {
        // The first step comes after the 400 ms delay, later ones every 70 ms.
        SetPeriod(70);
        mKeyRoot->OnKeyDown(mHeldKey | 0x10000);
    } else {
        StopRepeat();
    }
}

const uint32_t* LKeyManager::GetKeyTable()
{
    static const uint32_t kTable[] = {
        0x10, 264u << 16, 0x11, 265u << 16, 0x21, 258u << 16, 0x22, 259u << 16, 0x26, 0u << 16,
        0x28, 1u << 16,   0x25, 2u << 16,   0x27, 3u << 16,   0x08, 261u << 16, 0x2E, 260u << 16,
        0x70, 768u << 16, 0x71, 769u << 16, 0x72, 770u << 16, 0x73, 771u << 16, 0x74, 772u << 16,
        0x75, 773u << 16, 0x76, 774u << 16, 0x77, 775u << 16, 0x78, 776u << 16, 0x79, 777u << 16,
        0x7A, 778u << 16, 0x7B, 779u << 16, 0,    0xFFFFFFFFu,
    };
    return kTable;
}

bool LKeyManager::IsShiftDown() { return mShift; }
bool LKeyManager::IsControlDown() { return mControl; }
