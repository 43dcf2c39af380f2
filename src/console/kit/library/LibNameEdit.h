// The library popups' NAME EDIT and LIBRARY STORE: their name edits, each
// editing the name of the current row of the library list in the window
// that opened the popup; their headings, the OK and STORE keys, the shared
// popups and the channel library's window, which closes when the selected
// channel changes kind.
#pragma once

#include <cstdint>
#include <memory>

#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDCrsNameEdit.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/kit/library/LibList.h"
#include "console/kit/panes/NameEdit.h"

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

// The popup window of the channel library's NAME EDIT and LIBRARY STORE: it
// closes when the selected channel's kind changes (the library goes with it).
class CLCDWinPopupChLibNameEdit : public CLCDWindowPopupX, public CTargetChListener {
public:
    CLCDWinPopupChLibNameEdit(CDataStream& stream, CHMIPane* parent);
    void OnTargetChChanged() override;

private:
    int mKind;
};

// The NAME EDIT and LIBRARY STORE layout (height 170): the opening window's
// title, the number heading drawn by `numberTitle`, the name edit `Edit` in
// its frame, the name-edit keys and key 7 (`okLabel`, `ok`).
template <class Window, class Edit>
CHMIScript LibNamePopupScript(const char* title, HMIPaneDrawProc* numberTitle, const char* okLabel, HMIFKeyAction* ok)
{
    return CHMIScriptBuilder()
        .Add<Window>(HMIPt(-1, -1), HMISz(-1, 170), title, nullptr)
        .Children([numberTitle, okLabel, ok](CHMIScriptBuilder& b) {
            b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr)
                .Children([numberTitle](CHMIScriptBuilder& f) {
                    f.Add<CHMIPane>(HMIPt(285, 21)).Children([numberTitle](CHMIScriptBuilder& h) {
                        h.Add<CHMIPaneGen>(HMIPt(66, 0), &DrawLibWindowTitle, 0);
                        h.Add<CHMIPaneGen>(HMIPt(66, 20), numberTitle, 0);
                        h.Add<CLCDPaneNameEditFrame>(HMIPt(0, 40), HMISz(133, 28)).Children([](CHMIScriptBuilder& e) {
                            e.Add<Edit>(HMIPt(13, 8));
                        });
                    });
                });
            b.Include(NameEditFKeyBar());
            b.Add<CLCDFKeyCmdr>(7, okLabel, ok, 0).Add<FKeyActive>();
        })
        .Build();
}

// The shared NAME EDIT and LIBRARY STORE popups, and the channel library's.
const CHMIScript& LibNameEditPopup();
const CHMIScript& LibStorePopup();
const CHMIScript& ChLibNameEditPopup();
const CHMIScript& ChLibStorePopup();
