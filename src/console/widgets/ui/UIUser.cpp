/*
 * Reads names and passwords out of user records and guards an operation with a password popup.
 * RequestPassword parks the record and the actions in gPending and opens the popup from a shared
 * script; the password field takes them over while it is being constructed. The OK key then finds
 * that field, compares the entered text with the record, closes the popup and runs the action.
 * User listeners are a separate part, walked by NotifyUserChanged.
 */
#include "console/widgets/ui/UIUser.h"

#include <array>
#include <cstring>

#include "host/core/Secret.h"

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/UserPrm.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

constexpr int kUserPrmName = 0;
constexpr int kUserPrmPassword = 1;

// The request being opened: the popup's field takes it over.
struct SPendingRequest {
    // Only the pointer is kept, here and later in the field, so the record must stay valid until
    // the popup has closed.
    const uint8_t* user = nullptr;
    UIPasswordAction* ok = nullptr;
    UIPasswordAction* cancel = nullptr;
};
SPendingRequest gPending;

// Copies up to kUserNameLength characters and always adds a 0, so buffer needs one byte more than
// that. With stopAtZero the copy ends at the first 0 of the record; without it every position is
// read.
int ReadUserChars(const uint8_t* record, int group, bool stopAtZero, char* buffer)
{
    CUsrPrmRW store(const_cast<uint8_t*>(record));
    int n = 0;
    for (; n < kUserNameLength; ++n) {
        const int c = store.Get(UserPrmId(group, n));
        if (stopAtZero && c == 0) break;
        buffer[n] = static_cast<char>(c);
    }
    buffer[n] = 0;
    return n;
}

// In window coordinates: the panes lie 9 pixels right of and 46 below them.
void DrawEnterPasswordTexts(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    port.MoveTo(9 + 349, 46 + 12);
    port.DrawStringCentered("Enter Password for this USER");
    port.MoveTo(9 + 351, 46 + 84);
    port.DrawStringCentered("PASSWORD");
}

}  // namespace

int GetUserPassword(const uint8_t* record, char* buffer)
{
    return ReadUserChars(record, kUserPrmPassword, true, buffer);
}

int GetUserName(const uint8_t* record, char* buffer)
{
    // Names are padded with blanks, so the loop below cuts them from the end: "BOB" followed by
    // five blanks gives length 3. Passwords are not trimmed, and a trailing blank there counts in
    // the comparison.
    int n = ReadUserChars(record, kUserPrmName, false, buffer);
    while (n > 0 && buffer[n - 1] == ' ') buffer[--n] = 0;
    return n;
}

// ---- user listeners

CObjAnchor<CUIUserListener>& UIUserListeners()
{
    static CObjAnchor<CUIUserListener> anchor;
    return anchor;
}

CUIUserListener::CUIUserListener() { UIUserListeners().AddTail(this); }
CUIUserListener::~CUIUserListener() { UIUserListeners().Remove(this); }

void NotifyUserChanged()
{
    CObjAnchor<CUIUserListener>& list = UIUserListeners();
    for (CUIUserListener* l = list.GetFirst(); l; l = list.GetNext()) l->OnUserChanged();
    // This comes after the walk, so the listeners still see the old modifier bits. While Shift is
    // held down the flag stays.
    if (gUIKeyManager && (gUIKeyManager->GetModifierBits() & kUIKeyShiftFlag) && !gUIKeyManager->IsShiftDown())
        gUIKeyManager->ClearShiftFlag();
}

// ---- the popup's panes

CUserCrsNameEditPW::CUserCrsNameEditPW(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsNameEditPW(stream, parent, kUserNameLength), mUser(gPending.user), mOnOK(gPending.ok),
      mOnCancel(gPending.cancel)
{
    // The members already hold the request at this point; emptying it keeps a later field from
    // picking up the same record and actions.
    gPending = {};
}

CUserCrsNameEditPW* CUserCrsNameEditPW::Find(CHMIFKeyCmdr* command)
{
    return dynamic_cast<CUserCrsNameEditPW*>(CLCDCrsNameEdit::FindForFKeyCmdr(command));
}

void CUserPaneUserInfo::DrawInfo(CHMIGraphPort& port)
{
    char text[32] = {};
    LoadText(text);
    port.DrawStringCentered(text);
}

// The user is looked up when the text is drawn, not at construction, because the script creates
// this pane before the password field. Without a field or a record the buffer stays as DrawInfo
// zeroed it, and an empty text is drawn.
void CUserPaneUserInfoPW::LoadText(char* buffer)
{
    CHMIWindow* window = GetRootWindow();
    auto* edit = window ? dynamic_cast<CUserCrsNameEditPW*>(CLCDCrsNameEdit::FindInPane(window)) : nullptr;
    if (edit && edit->GetUser()) GetUserName(edit->GetUser(), buffer);
}

const CHMIScript& EnterPasswordScript()
{
    // Built once and reused for each popup, so nothing that belongs to a single request can be put
    // in here; that travels through gPending.
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPUEnterPW>(HMIPt(-1, -1), HMISz(-1, 200), "ENTER PASSWORD",
                                   HMINativeDrawScript<&DrawEnterPasswordTexts>())
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CUserPaneUserInfoPW>(HMIPt(282, 33), HMISz(135, 26));
                b.Add<CLCDPaneNameEditFrame>(HMIPt(250, 105), HMISz(202, 28)).Children([](CHMIScriptBuilder& f) {
                    f.Add<CUserCrsNameEditPW>(HMIPt(8, 8));
                });
                b.Add<CLCDFKeyCmdr>(0, "A/a", &CLCDCrsNameEdit::FKeyCase, 0);
                b.Add<CLCDFKeyCmdr>(1, "NUM", &CLCDCrsNameEdit::FKeyNum, 0);
                b.Add<CLCDFKeyCmdr>(2, "DELETE", &CLCDCrsNameEdit::FKeyDelete, 0);
                b.Add<CLCDFKeyCmdr>(6, "CANCEL", &OnPasswordCancel, 0);
                b.Add<CLCDFKeyCmdr>(7, "OK", &OnPasswordOK, 0);
            })
            .Build();
    return script;
}

// ---- requests

bool RequestPassword(const uint8_t* user, UIPasswordAction* ok, CHMIPane* owner, UIPasswordAction* cancel,
                     UIPasswordAction* noPassword)
{
    char password[kUserNameLength + 1];
    // A null record is treated like an empty password. The result is true even when there is no
    // action to run.
    if (!user || GetUserPassword(user, password) == 0) {
        if (UIPasswordAction* action = noPassword ? noPassword : ok) action(0);
        return true;
    }
    // The field must be constructed inside the open call, because the request is cleared right
    // after it. The clearing also drops the pointers when the popup did not open; in that case no
    // action runs and the answer is false.
    gPending = {user, ok, cancel};
    CHMIWindow* window = OpenWindowScriptWithArg(&EnterPasswordScript(), owner);
    gPending = {};
    return window != nullptr;
}

bool RequestCurrentUserPassword(UIPasswordAction* ok, CHMIPane* owner)
{
    return RequestPassword(GetCurrentUserPrm(), ok, owner, nullptr, nullptr);
}

bool CheckPassword(const CUserCrsNameEditPW* edit)
{
    // A null field also answers true, so a caller that needs a field has to test for it first, as
    // OnPasswordOK does.
    if (!edit || !edit->GetUser()) return true;
    char stored[kUserNameLength + 1];
    const int length = GetUserPassword(edit->GetUser(), stored);
    char entered[kUserNameLength + 1] = {};
    const int count = const_cast<CUserCrsNameEditPW*>(edit)->GetName(entered, kUserNameLength);
    // The lengths must match before the bytes are compared: memcmp covers only the stored length,
    // so "ABCD" would otherwise pass for a stored "ABC".
    const bool same = count == length && std::memcmp(stored, entered, static_cast<size_t>(length)) == 0;
    WipeBytes(stored, sizeof stored);
    WipeBytes(entered, sizeof entered);
    return same;
}

// The parameter user is the command value handed on to the action; the user record comes from the
// field.
bool OnPasswordOK(int32_t user, CHMIFKeyCmdr* command)
{
    CUserCrsNameEditPW* edit = CUserCrsNameEditPW::Find(command);
    if (edit && CheckPassword(edit)) {
        // Fetched before the close request, since the field that holds it goes away with the
        // window.
        UIPasswordAction* ok = edit->GetOKAction();
        if (CHMIWindow* window = edit->GetRootWindow()) window->RequestClose();  // deletes the field
        if (ok) ok(user);
        return true;
    }
    CUIMsgWinReqError request("Invalid password.", nullptr);
    request.Open(command ? command->GetOwnerPane() : nullptr);
    return false;
}

bool OnPasswordCancel(int32_t user, CHMIFKeyCmdr* command)
{
    CUserCrsNameEditPW* edit = CUserCrsNameEditPW::Find(command);
    // Read before CloseWindow for the same reason as the OK action.
    UIPasswordAction* cancel = edit ? edit->GetCancelAction() : nullptr;
    if (command) command->CloseWindow();
    if (cancel) cancel(user);
    return true;
}
