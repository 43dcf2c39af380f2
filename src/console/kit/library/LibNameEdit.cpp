/*
 * Runs the popups that edit a library entry's name, either to rename the entry or to store under
 * that name. Each edit finds the library list through the window that opened its popup and works
 * on the list's current row; it keeps a plain pointer, so the list must outlive the edit. The key
 * actions get from the key to the edit and from there to the list and the typed name. A rename
 * goes out as a library command, a store through the list's ExecStore. The popup scripts at the
 * end tie headings, edits and key actions together.
 */
#include "console/kit/library/LibNameEdit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/graph/LCDGraph.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/data/library/LibCommands.h"
#include "console/data/library/LibData.h"

namespace {

// Runs before the base class is constructed, so it works from the parent pane and not from the
// edit. A list length of 12 gives 12; a length of 0, a negative one or 20 gives 16.
int EditLength(CHMIPane* parent)
{
    CLCDCrsLibList* list = CLCDCrsLibNameEdit::FindOpenerList(parent);
    const int length = list ? list->GetNameLength(list->GetList().GetCurrent()) : CLCDCrsLibNameEdit::kMaxLength;
    return length > 0 && length <= CLCDCrsLibNameEdit::kMaxLength ? length : CLCDCrsLibNameEdit::kMaxLength;
}

// The buffer must hold length + 1 bytes: a 20-character name with length 16 fills bytes 0 to 15
// and the terminator goes to byte 16.
void CopyName(const char* name, char* buffer, int length)
{
    int i = 0;
    for (; i < length && name[i]; ++i) buffer[i] = name[i];
    buffer[i] = '\0';
}

}  // namespace

CLCDCrsLibList* CLCDCrsLibNameEdit::FindOpenerList(CHMIPane* pane)
{
    return FindLibList(HMIOpenerWindow(pane));
}

CLCDCrsLibNameEdit::CLCDCrsLibNameEdit(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsNameEditGen(stream, parent, EditLength(parent)), mList(FindOpenerList(parent))
{
}

void CLCDCrsLibNameEdit::ReadRest(CDataStream& stream)
{
    CLCDCrsNameEditGen::ReadRest(stream);
    if (!mList) return;
    // The cast gives null for a row without a manager or with one of another type; then no
    // notifier is made.
    auto* manager = dynamic_cast<CLibManagerServer*>(mList->ResolveRow(mList->GetList().GetCurrent(), nullptr));
    if (manager) mNotifier = std::make_unique<CLibStateNotifier>(manager, this);
}

void CLCDCrsLibNameEdit::LoadName(char* buffer, int length)
{
    // Terminated first, so that an edit without a list gets an empty name and not leftover bytes.
    buffer[0] = '\0';
    if (!mList) return;
    char name[kMaxLength + 8] = {};
    mList->GetRowName(mList->GetList().GetCurrent(), name);
    CopyName(name, buffer, length);
}

void CLCDCrsLibNameEdit::OnEntryChanged(int n)
{
    if (!mList) return;
    // A negative n passes the test and reloads in any case. Otherwise n is compared with the row's
    // entry number, not with the row index.
    if (n >= 0 && n != mList->GetEntryNumber(mList->GetList().GetCurrent())) return;
    ReloadName();
    CHMIPane::Invalidate();
}

void CLCDCrsLibStoreNameEdit::LoadName(char* buffer, int length)
{
    char name[kMaxLength + 8] = {};
    if (mList && mList->GetRowStoreName(mList->GetList().GetCurrent(), name)) {
        CopyName(name, buffer, length);
        return;
    }
    // With no list or no name to propose, the field is filled to its full length with blanks, so
    // the buffer again needs length + 1 bytes.
    std::memset(buffer, ' ', static_cast<size_t>(length));
    buffer[length] = '\0';
}

// --- headings --------------------------------------------------------------------------------------

void DrawLibWindowTitle(CHMIPane* pane, CHMIGraphPort& port, int32_t)
{
    CHMIWindow* window = HMIOpenerWindow(pane);
    if (!window || !window->GetTitle()) return;
    SetLCDTextStyle(port);
    port.MoveTo(0, 0);
    port.DrawStringCentered(window->GetTitle());
}

void DrawEntryNumberTitle(CHMIPane* pane, CHMIGraphPort& port, int32_t)
{
    CLCDCrsLibList* list = CLCDCrsLibNameEdit::FindOpenerList(pane);
    if (!list) return;
    int digits = 0;
    // Counts the digits of the last row index: 100 rows give 99 and two digits, 200 rows give 199
    // and three.
    for (int last = list->GetList().GetCount() - 1; last > 0; last /= 10) ++digits;
    const int row = list->GetList().GetCurrent();
    const int number = list->GetEntryNumber(row);
    char text[32];
    // A negative preset count drops the letter. Otherwise preset row number 5 in a list of 200
    // reads "P005 NAME", and a row that is no preset starts with U.
    if (list->GetPresetCount() < 0)
        std::snprintf(text, sizeof text, digits == 2 ? "%02d %s" : "%03d %s", number, "NAME");
    else
        std::snprintf(text, sizeof text, digits == 2 ? "%c%02d %s" : "%c%03d %s", list->IsPresetRow(row) ? 'P' : 'U',
                      number, "NAME");
    SetLCDTextStyle(port);
    port.MoveTo(0, 0);
    port.DrawStringCentered(text);
}

// --- keys ------------------------------------------------------------------------------------------

namespace {

CLCDCrsLibNameEdit* LibEditOf(CHMIFKeyCmdr* key)
{
    return dynamic_cast<CLCDCrsLibNameEdit*>(CLCDCrsNameEdit::FindForFKeyCmdr(key));
}

}  // namespace

bool LibNameOkAction(int32_t, CHMIFKeyCmdr* key)
{
    CLCDCrsLibNameEdit* edit = LibEditOf(key);
    CLCDCrsLibList* list = edit ? edit->GetLibList() : nullptr;
    if (list) {
        const int row = list->GetList().GetCurrent();
        char stored[CLCDCrsLibNameEdit::kMaxLength + 8] = {};
        int length = 0;
        list->GetRowName(row, stored, &length);
        // The stored name comes without its trailing blanks, the edit padded
        // to the field: they compare without them.
        const char* buffer = edit->GetBuffer();
        // The search ends at length even if the field holds no terminator; max keeps a negative
        // length from making a backward range.
        std::string edited(buffer, std::find(buffer, buffer + std::max(length, 0), '\0'));
        // For a name of blanks only, find_last_not_of gives npos, npos + 1 wraps to 0 and
        // everything is erased, so it equals an empty stored name.
        edited.erase(edited.find_last_not_of(' ') + 1);
        if (edited != stored) {
            int entry = -1;
            CLibManager* manager = list->ResolveRow(row, &entry);
            RunLibCommand(new CCmdLibSetName(manager, entry, edit->GetBuffer()));
        }
    }
    return FKeyCloseWindow(0, key);
}

bool LibStoreKeyAction(int32_t, CHMIFKeyCmdr* key)
{
    CLCDCrsLibNameEdit* edit = LibEditOf(key);
    CLCDCrsLibList* list = edit ? edit->GetLibList() : nullptr;
    if (!list) return FKeyCloseWindow(0, key);
    // A row that can't be modified leaves the popup open and nothing stored. This comes before the
    // question, so the user isn't asked in vain.
    if (!list->CanModifyCurrent()) return false;
    if (!IsLibStoreConfirmOn()) return StoreLibEntryNow(*edit, FKeyCmdrWindow(key));
    char question[48];
    list->FormatRowQuestion("Store to Library", question, sizeof question);
    CUIMsgWinReqConfirm box;
    box.mText = question;
    box.mBtnLabel = "STORE";
    box.mOnOK = &LibStoreConfirmAction;
    return box.Open(FKeyCmdrWindow(key));
}

bool StoreLibEntryNow(CLCDCrsLibNameEdit& edit, CHMIWindow* storePopup)
{
    CLCDCrsLibList* list = edit.GetLibList();
    // The list's own root window is the library popup. Without it nothing is stored, as the result
    // could not be shown there.
    CHMIWindow* library = list ? list->GetRootWindow() : nullptr;
    if (!library) return false;
    // True is returned only when the store worked and the library window accepted the close; the
    // failure path below returns false even though it closes the store popup.
    if (ShowLibResult(list->ExecStore(edit.GetBuffer()), library)) return library->RequestClose() != 0;
    if (storePopup) storePopup->RequestClose();
    return false;
}

CLCDCrsLibNameEdit* CloseStoreQuestion(CHMIFKeyCmdr* key, CHMIWindow** storePopup)
{
    // Looked up before the close below, while the key's window still stands. The popup is handed
    // back even when no usable edit is found in it.
    CHMIWindow* store = HMIOpenerWindow(FKeyCmdrWindow(key));
    FKeyCloseWindow(0, key);
    if (storePopup) *storePopup = store;
    auto* edit = dynamic_cast<CLCDCrsLibNameEdit*>(CLCDCrsNameEdit::FindInPane(store));
    return edit && edit->GetLibList() ? edit : nullptr;
}

int LibStoreConfirmAction(intptr_t, CHMIFKeyCmdr* key)
{
    CHMIWindow* store = nullptr;
    // The store runs after the question has closed. The result is 1 whether or not an entry was
    // stored.
    if (CLCDCrsLibNameEdit* edit = CloseStoreQuestion(key, &store)) StoreLibEntryNow(*edit, store);
    return 1;
}

// --- popups ----------------------------------------------------------------------------------------

CLCDWinPopupChLibNameEdit::CLCDWinPopupChLibNameEdit(CDataStream& stream, CHMIPane* parent)
    : CLCDWindowPopupX(stream, parent),
      CTargetChListener(gSelTargetCh),
      mKind(gSelTargetCh ? gSelTargetCh->GetKind() : kTargetChNone)
{
}

void CLCDWinPopupChLibNameEdit::OnTargetChChanged()
{
    const int kind = gSelTargetCh ? gSelTargetCh->GetKind() : kTargetChNone;
    // Moving to another channel of the same kind keeps the popup open. No selected channel counts
    // as kTargetChNone, so losing the selection closes it too.
    const bool changed = kind != mKind;
    mKind = kind;
    if (changed) RequestClose();
}

const CHMIScript& LibNameEditPopup()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const CHMIScript script = LibNamePopupScript<CLCDWindowPopupX, CLCDCrsLibNameEdit>(
        "NAME EDIT", &DrawEntryNumberTitle, "OK", &LibNameOkAction);
    return script;
}

const CHMIScript& LibStorePopup()
{
    static const CHMIScript script = LibNamePopupScript<CLCDWindowPopupX, CLCDCrsLibStoreNameEdit>(
        "LIBRARY STORE", &DrawEntryNumberTitle, "STORE", &LibStoreKeyAction);
    return script;
}

const CHMIScript& ChLibNameEditPopup()
{
    static const CHMIScript script = LibNamePopupScript<CLCDWinPopupChLibNameEdit, CLCDCrsLibNameEdit>(
        "NAME EDIT", &DrawEntryNumberTitle, "OK", &LibNameOkAction);
    return script;
}

const CHMIScript& ChLibStorePopup()
{
    static const CHMIScript script = LibNamePopupScript<CLCDWinPopupChLibNameEdit, CLCDCrsLibStoreNameEdit>(
        "LIBRARY STORE", &DrawEntryNumberTitle, "STORE", &LibStoreKeyAction);
    return script;
}
