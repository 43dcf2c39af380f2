// The personal-mixer library: the "Pimbo LIBRARY" popup that stores the
// selected unit's settings as a library entry and recalls entries into it
// (the sections chosen under RECALL PARAMETERS), clears, locks and renames
// entries; its "NAME EDIT" and "LIBRARY STORE" popups.
#pragma once

#include <cstdint>

#include "console/data/pmm/TargetQuillo.h"
#include "console/kit/library/LibList.h"
#include "console/kit/library/LibNameEdit.h"

// The RECALL PARAMETERS buttons: a set bit keeps that section of the unit
// (0 sources, 1 assignment, 2 groups, 3 preferences); every button lit at
// first.
extern uint32_t QuilloLibRecallBits;

// The entries of the personal-mixer library; the target is the selected
// unit.  Rows 20 apart: number, name, and "LOCK" for a locked entry.
class CLCDCrsQuilloLibList : public CLCDCrsLibList, public CTargetQuilloListener {
public:
    CLCDCrsQuilloLibList(CDataStream& stream, CHMIPane* parent);

    void DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override { DrawRowFrame(port, n, rect); }
    void DrawItemText(CHMIGraphPort& port, int n) override { DrawRowText(port, n); }
    bool RequestRecall(const uint32_t* bits) override { return Recall(bits); }
    bool RequestClear() override { return Clear(); }
    int GetTargetKind() override { return gTargetQuilloServer ? gTargetQuilloServer->GetPort() : 0; }
    int GetTargetIndex() override { return gTargetQuilloServer ? gTargetQuilloServer->GetUnit() : -1; }
    void OnUnitChanged() override { CHMIPane::Invalidate(); }
    // "<prefix> 05?" ("%03d" from 100 on) of the current row's entry.
    void FormatRowQuestion(const char* prefix, char* out, int size) override;
    // The script's manager, else the personal-mixer library's.
    CLibManager* GetLibManager() override;

    virtual void DrawRowFrame(CHMIGraphPort& port, int row, const CHMIRect& rect);
    virtual void DrawRowText(CHMIGraphPort& port, int row);
    // RECALL: refused by the recall lock with a caution; asks first when the
    // recall confirmation is on; a recall that worked closes the popup.
    virtual bool Recall(const uint32_t* bits);
    // CLEAR: silently refused by the clear lock; a locked entry says so.
    virtual bool Clear();
};

// The store name: the selected unit's 8 characters, then blanks.
class CLCDCrsQuilloLibStoreNameEdit : public CLCDCrsLibStoreNameEdit {
public:
    using CLCDCrsLibStoreNameEdit::CLCDCrsLibStoreNameEdit;
    void LoadName(char* buffer, int length) override;
};

// "<prefix> %02d?" ("%03d" from 100 on).
void FormatQuilloLibQuestion(const char* prefix, int number, char* out, int size);

// RECALL (user value: the registered address of QuilloLibRecallBits) while
// the selected unit is listed.
bool RecallQuilloLibEntry(int32_t bits, CHMIFKeyCmdr* key);
// STORE (user value: the store popup's script): the popup over the key's
// window when the current row can be stored into.
bool OpenQuilloLibStore(int32_t popup, CHMIFKeyCmdr* key);
// STORE of LIBRARY STORE, and its question's STORE.
bool StoreQuilloLibEntry(int32_t user, CHMIFKeyCmdr* key);
int ConfirmQuilloLibStore(intptr_t user, CHMIFKeyCmdr* key);
// "%02d NAME" of the list's current index.
void DrawQuilloLibNameTitle(CHMIPane* pane, CHMIGraphPort& port, int32_t user);

// Opened with the opening key's window as argument.
const CHMIScript& QuilloLibraryPopup();
const CHMIScript& QuilloLibNameEditPopup();
const CHMIScript& QuilloLibStorePopup();
