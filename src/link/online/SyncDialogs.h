// The host dialogs of the console link: the synchronise dialog, in which the
// user picks a console and the direction and extent of the synchronisation,
// and the base of the dialogs shown while a synchronisation runs, which every
// change of the synchronisation state ends.
#pragma once

#include <cstdint>

#include "link/online/DalvoDevice.h"
#include "host/core/LObjAnchor.h"
#include "host/core/LVariString.h"
#include "host/ui/window/LFrameDialog.h"

class CDlgOnlineSync : public LFrameDialog, public LObjLinker<CDlgOnlineSync> {
public:
    CDlgOnlineSync(int32_t templateId, LWindow* parent) : LFrameDialog(templateId, parent) {}
    ~CDlgOnlineSync() override;
    // The host's initialisation, then the dialog joins the end of the online
    // manager's list of synchronisation dialogs.
    bool OnInitDialog() override;
};

// The transfer's progress: the category text in 1015 (message 0x8000:
// wParam 1 adds " Library", lParam the text, which outlives the dialog), the
// bar 1014 from 0 to the item total, one step per item; Cancel stops the link.
inline constexpr uint32_t kMsgSyncProgressText = 0x8000;
class COnlineSyncStateAll;

class CDlgSyncProgress : public CDlgOnlineSync {
public:
    static constexpr int32_t kTemplateId = 146;
    static constexpr int kBarTag = 1014;
    static constexpr int kTextTag = 1015;

    explicit CDlgSyncProgress(COnlineSyncStateAll* state, LWindow* parent = nullptr);
    ~CDlgSyncProgress() override;

    bool OnInitDialog() override;
    void OnCancel() override;
    LMsgResult OnProgressText(uintptr_t suffix, intptr_t text);
    void SetRange(int total);
    void StepIt();

    const LVariString& GetText() const { return mText; }
    int GetValue() const { return mValue; }

    DECLARE_MESSAGE_MAP();

private:
    COnlineSyncStateAll* mState;
    LDialogItemProgress mBar;
    LDialogItemStatic mTextItem;
    LDialogItemButton mCancel;
    LVariString mText;
    int mValue = 0;
};

// The question whether locked data may be overwritten (OK 1 goes on).
class CDlgSyncLockConfirm : public CDlgOnlineSync {
public:
    static constexpr int32_t kTemplateId = 161;
    static constexpr int kTextTag = 1040;
    static constexpr int kStaticTag = 1041;

    explicit CDlgSyncLockConfirm(const char* text, LWindow* parent = nullptr);
    bool OnInitDialog() override;
    void DoDataExchange(LFrameDlgDataXchg* exchange) override;

private:
    LDialogItemStatic mStatic;
    LVariString mText;
};

// Ends (result 2) every dialog of the list that runs modally.
void EndSyncDialogs(LObjAnchor<CDlgOnlineSync>& dialogs);

// The synchronise dialog: the console list (refilled when it opens and when
// the device list changes), the direction, scenes, libraries and the
// transfer setting, all kept by the online manager.  OK ends it only with a
// console of the list that no other instance uses.
class CDlgSynchronize : public LFrameDialog, public CDalvoDevListener {
public:
    static constexpr int32_t kTemplateId = 144;
    static constexpr int kDirectionTag = 1009;
    static constexpr int kScenesTag = 1011;
    static constexpr int kLibrariesTag = 1012;
    static constexpr int kUnusedCheckTag = 1042;
    static constexpr int kTransferTag = 1018;
    static constexpr int kConsoleListTag = 1057;
    static constexpr int kStaticTag = 1028;

    explicit CDlgSynchronize(LWindow* parent = nullptr);
    ~CDlgSynchronize() override;

    bool OnInitDialog() override;
    void DoDataExchange(LFrameDlgDataXchg* exchange) override;
    void OnOK() override;
    void OnDeviceListChanged() override;
    // The console list is about to open (or was worked).
    void OnConsoleList();
    void OnNothing() {}

    // The MIDI source of the console chosen with OK (0 before).
    uint32_t GetChosenSourceId() const { return mChosenSourceId; }
    LDialogItemComboBox& ConsoleList() { return mConsoleList; }

    DECLARE_MESSAGE_MAP();

private:
    LDialogItemButton mDirectionButton;
    LDialogItemStatic mStatic;
    LDialogItemButton mScenesButton, mLibrariesButton, mUnusedButton;
    LDialogItemComboBox mConsoleList;
    LDialogItemSlider mTransferSlider;
    uint32_t mChosenSourceId = 0;
};

// The ONLINE key: while not offline the link is asked to stop; offline the
// synchronise dialog runs, and with OK and the confirmation the chosen
// console is connected.
void RequestConnect();
