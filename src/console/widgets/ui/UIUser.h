// Users and password entry: the listeners of user changes, the "ENTER
// PASSWORD" popup that guards an operation with a user's password, and the
// password comparison.  Passwords are never logged or shown.  Main thread
// only.
#pragma once

#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDCrsNameEdit.h"
#include "console/widgets/lcd/LCDPaneColorBox.h"

class CHMIFKeyCmdr;

// An action run after a password request: (command value) -> result.
using UIPasswordAction = int(int32_t command);

// The password of a user record: the text of 0x18000001 up to its first 0,
// at most 8 characters; answers the length.  buffer holds at least 9 bytes.
int GetUserPassword(const uint8_t* record, char* buffer);
// The user's name: the 8 name characters without trailing blanks.
int GetUserName(const uint8_t* record, char* buffer);

// Told when the logged-in user changed; joins the global list at
// construction and leaves it at destruction.
class CUIUserListener : public CObjLinker<CUIUserListener> {
public:
    CUIUserListener();
    virtual ~CUIUserListener();
    CUIUserListener(const CUIUserListener&) = delete;
    CUIUserListener& operator=(const CUIUserListener&) = delete;
    virtual void OnUserChanged() {}
};
CObjAnchor<CUIUserListener>& UIUserListeners();

// Every user listener hears of the change; a Shift flag that is not latched
// is cleared and the key manager re-evaluates its flags.
void NotifyUserChanged();

// The password field of the popup (8 characters).  Takes the user record,
// the OK action and the cancel action from the pending request at
// construction.
class CUserCrsNameEditPW : public CLCDCrsNameEditPW {
public:
    CUserCrsNameEditPW(CDataStream& stream, CHMIPane* parent);

    const uint8_t* GetUser() const { return mUser; }
    UIPasswordAction* GetOKAction() const { return mOnOK; }
    UIPasswordAction* GetCancelAction() const { return mOnCancel; }

    // The password field of a popup (the F-key's owner), or null.
    static CUserCrsNameEditPW* Find(CHMIFKeyCmdr* command);

private:
    const uint8_t* mUser;
    UIPasswordAction* mOnOK;
    UIPasswordAction* mOnCancel;
};

// An information box that draws the text LoadText gives.
class CUserPaneUserInfo : public CLCDPaneInfoBox {
public:
    using CLCDPaneInfoBox::CLCDPaneInfoBox;
    void DrawInfo(CHMIGraphPort& port) override;
    // Fills buffer (at least 32 bytes); the base leaves it empty.
    virtual void LoadText(char* buffer) { (void)buffer; }
};

// The name of the user whose password the window's field asks for.
class CUserPaneUserInfoPW : public CUserPaneUserInfo {
public:
    using CUserPaneUserInfo::CUserPaneUserInfo;
    void LoadText(char* buffer) override;
};

class CLCDWinPUEnterPW : public CLCDWindowPopup {
public:
    using CLCDWindowPopup::CLCDWindowPopup;
};

const CHMIScript& EnterPasswordScript();

// Runs noPassword (else ok) at once for a user without password and answers
// true; otherwise opens the "ENTER PASSWORD" popup as a child of owner and
// answers whether it opened.
bool RequestPassword(const uint8_t* user, UIPasswordAction* ok, CHMIPane* owner, UIPasswordAction* cancel,
                     UIPasswordAction* noPassword);
// The same for the logged-in user, without cancel and no-password actions.
bool RequestCurrentUserPassword(UIPasswordAction* ok, CHMIPane* owner);
// True without a user record; else the entered text equals the stored
// password exactly (length, characters, case).
bool CheckPassword(const CUserCrsNameEditPW* edit);

// The popup's F-key actions.  OK: a right password closes the popup and
// runs the OK action; a wrong one shows "Invalid password." and the popup
// stays.  CANCEL closes the popup and runs the cancel action.
bool OnPasswordOK(int32_t user, CHMIFKeyCmdr* command);
bool OnPasswordCancel(int32_t user, CHMIFKeyCmdr* command);
