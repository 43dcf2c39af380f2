// Keeps a screen's cursor on the item that shows the selected channel, and
// selects the channel of the item a cursor moves onto.
#pragma once

#include "console/graph/HMIGeometry.h"
#include "console/params/target/TargetCh.h"

class CHMICrsGroup;
class CHMICursor;

class CUITargetChCrsSync : public CTargetChListener {
public:
    CUITargetChCrsSync(CTargetChServer* server, CHMICrsGroup* group);

    // The items of the screen, their rectangles and targets.
    virtual int GetItemCount() = 0;
    virtual CHMIRect GetItemRect(int item) = 0;
    virtual CTargetCh GetItemTarget(int item) = 0;
    virtual CTargetCh GetTargetAt(const CHMIRect& rect) = 0;

    // Moves the group's cursor onto the item of the selected channel.
    void OnTargetChChanged() override { Sync(false); }
    // The same, but only records that cursor in the group's memo.
    void SyncMemo() { Sync(true); }
    // A cursor got the focus: its item's target is selected.
    void OnCursorFocused(CHMICursor* cursor);

    void SetGroup(CHMICrsGroup* group) { mGroup = group; }
    // The cursor a sync would choose for the target (null when none).
    CHMICursor* FindCursorFor(const CTargetCh& target);

private:
    void Sync(bool memoOnly);

    CHMICrsGroup* mGroup;
    bool mBusy = false;
};
