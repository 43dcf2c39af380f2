// The name edits of the library popups' NAME EDIT and LIBRARY STORE: each
// edits the name of the current row of the library list in the window that
// opened the popup; their headings, and the OK and STORE keys.
//
// to be completed with the library screens: the channel library's popup
// window that closes when the selected channel changes kind.
#pragma once

#include <cstdint>
#include <memory>

#include "console/screens/library/LibList.h"
#include "console/screens/routing/NameEdit.h"

class CLCDCrsLibNameEdit : public CLCDCrsNameEditGen, public CLibStateReceiver {
public:
    static constexpr int kMaxLength = 16;

    // The position; the length is the list's name length (16 without a list).
    CLCDCrsLibNameEdit(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    // The current row's name, trimmed ("NO DATA" for an empty entry).
    void LoadName(char* buffer, int length) override;
    // The edited entry changed elsewhere: the name is loaded again.
    void OnEntryChanged(int n) override;

    CLCDCrsLibList* GetLibList() const { return mList; }
    // The list of the window that opened the popup the pane lies in.
    static CLCDCrsLibList* FindOpenerList(CHMIPane* pane);

protected:
    CLCDCrsLibList* mList;
    std::unique_ptr<CLibStateNotifier> mNotifier;
};

// LIBRARY STORE: proposes the entry's name, or the library's name for a new
// entry, else blanks.
class CLCDCrsLibStoreNameEdit : public CLCDCrsLibNameEdit {
public:
    using CLCDCrsLibNameEdit::CLCDCrsLibNameEdit;
    void LoadName(char* buffer, int length) override;
};

// Headings: the opening window's title; the current row's letter, number and
// "NAME".
void DrawLibWindowTitle(CHMIPane* pane, CHMIGraphPort& port, int32_t width);
void DrawEntryNumberTitle(CHMIPane* pane, CHMIGraphPort& port, int32_t width);

// OK of NAME EDIT: renames the entry when the name differs; the popup closes.
bool LibNameOkAction(int32_t user, CHMIFKeyCmdr* key);
// STORE of LIBRARY STORE, and its question's STORE.
bool LibStoreKeyAction(int32_t user, CHMIFKeyCmdr* key);
int LibStoreConfirmAction(intptr_t user, CHMIFKeyCmdr* key);
// The store into the edit's list under the edited name: the library popup
// closes when it worked, else the store popup.
bool StoreLibEntryNow(CLCDCrsLibNameEdit& edit, CHMIWindow* storePopup);
// The store question closes; the name edit of the store popup it was asked
// over (null: none), and that popup.
CLCDCrsLibNameEdit* CloseStoreQuestion(CHMIFKeyCmdr* key, CHMIWindow** storePopup);
