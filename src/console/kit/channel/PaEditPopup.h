// PREAMP EDIT: the preamps of the selected port bank's input ports side by
// side, ten strips a page, under the patchbay's unit box.  The list holds
// the leading run of ports with a unit connected (at most 40); the focused
// strip and the list's current item follow each other, a cursor move past
// either edge of the page scrolls it, and SHIFT with LEFT or RIGHT jumps
// eight strips.
#pragma once

#include <cstdint>

#include "console/hmi/list/HMIScrollList.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/patchbay/PBPortBank.h"

class CHMIFKeyCmdr;
class CPBPanePreampChStrip;
class CPaEditPaneChStripHolder;

enum : int {
    kPaEditStrips = 10,
    kPaEditMaxPorts = 40,
    kPaEditStripPitch = 64,
    kPaEditHolderId = 1000,
    kPaEditKeyJumpLeft = 4226,   // SHIFT + cursor left
    kPaEditKeyJumpRight = 4227,  // SHIFT + cursor right
    kPaEditJumpSteps = 8,
};

class CPaEditScrollList : public CHMIScrollList {
public:
    using CHMIScrollList::CHMIScrollList;
    ~CPaEditScrollList() override = default;
};

class CPaEditWinPopup : public CLCDWindowPopup {
public:
    CPaEditWinPopup(CDataStream& stream, CHMIPane* parent);

    // The list's current item follows the strip of the focused cursor.
    void NotifyUser(CHMICursor* cursor) override;
    // 4226 and 4227 walk the focus eight strips; other keys as any popup.
    bool OnKey(int key) override;
    // Past the page's edge the list's current item moves one strip instead.
    CHMICursor* GetLeftNeighbour(CHMICursor* c) override { return NeighbourOrScroll(c, -1); }
    CHMICursor* GetRightNeighbour(CHMICursor* c) override { return NeighbourOrScroll(c, 1); }

    CPaEditPaneChStripHolder* GetHolder();
    // The focus walks `steps` cursors left (direction -1) or right (1) while
    // there is a neighbour; the steps left over move the list's current item.
    void JumpStrips(int direction, int steps);

private:
    CHMICursor* NeighbourOrScroll(CHMICursor* c, int direction);
};

class CPaEditPaneChStripHolder : public CHMIPaneRect, public CPBPortBankListener, public CHMIScrollOwner {
public:
    CPaEditPaneChStripHolder(CDataStream& stream, CHMIPane* parent);
    ~CPaEditPaneChStripHolder() override;

    // Creates the ten strips, counts the ports and takes the scroll bar.
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;

    // Each strip shows the bank's port of its column from the list's top row;
    // then the focus moves into the current item's column.
    virtual void RefreshStrips();
    // The list: the leading run of connected ports of the bank (at most 40),
    // from the top with the first as the current item.
    virtual void RecountPorts();

    void OnBankChanged() override { RecountPorts(); }
    void OnScrollChanged() override { RefreshStrips(); }

    CPaEditScrollList& GetList() { return mList; }
    CPBPanePreampChStrip* GetStrip(int column) const;
    // The column of the strip holding `cursor`'s pane, -1 when none does.
    int ColumnOf(const CHMICursor* cursor) const;

private:
    void FocusColumn(int column, const CHMIRect& previous, bool hadFocus);

    CPBPanePreampChStrip* mStrips[kPaEditStrips] = {};
    CPaEditScrollList mList{this};
};

const CHMIScript& PaEditPopupScript();
// The PATCHBAY screen's "PREAMP\rEDIT" key: opens PREAMP EDIT; the key is handled.
bool OpenPreampEditPopup(int32_t user, CHMIFKeyCmdr* command);
// F-key 6 of the PATCHBAY INPUT screen: "PREAMP\rEDIT", opening PREAMP EDIT.
const CHMIScript& PatchbayPreampEditKeyScript();
