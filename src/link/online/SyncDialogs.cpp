/*
 * Runs the dialogs around a console link. A synchronisation dialog joins the online manager's list
 * when it initialises and leaves it when destroyed, which lets EndSyncDialogs close it from
 * outside. The progress dialog also makes itself known to its synchronisation state as owner
 * dialog and first catches up with the progress made so far. RequestConnect starts a link: the
 * synchronise dialog stores the user's choices in the manager and checks the chosen console, then
 * the manager confirms and connects to the source the dialog kept.
 */
#include "link/online/SyncDialogs.h"

#include "link/online/OnlineManager.h"
#include "link/online/OnlineSyncState.h"
#include "host/ui/window/LShellDialogs.h"

CDlgOnlineSync::~CDlgOnlineSync()
{
    // The list is found through the link itself, so leaving it doesn't depend on gOnlineManager
    // still being set.
    if (LObjAnchor<CDlgOnlineSync>* anchor = LObjLinker<CDlgOnlineSync>::GetAnchor()) anchor->Remove(this);
}

bool CDlgOnlineSync::OnInitDialog()
{
    if (!LFrameDialog::OnInitDialog()) return false;
    if (gOnlineManager) gOnlineManager->SyncDialogs().AddTail(this);
    return true;
}

void EndSyncDialogs(LObjAnchor<CDlgOnlineSync>& dialogs)
{
    for (CDlgOnlineSync* d = dialogs.GetTop(); d;) {
        // The next dialog is fetched first, so the walk no longer needs d once it has been told to
        // end.
        CDlgOnlineSync* next = d->LObjLinker<CDlgOnlineSync>::GetNextObject();
        // This calls EndDialog and not OnCancel, the handler through which the progress dialog
        // asks the link to stop.
        if (d->IsModal()) d->EndDialog(IDCANCEL);
        d = next;
    }
}

// ---- progress and lock question ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDlgSyncProgress, CDlgOnlineSync)
    ON_MESSAGE(kMsgSyncProgressText, OnProgressText)
END_MESSAGE_MAP()

CDlgSyncProgress::CDlgSyncProgress(COnlineSyncStateAll* state, LWindow* parent)
    : CDlgOnlineSync(kTemplateId, parent), mState(state)
{
}

CDlgSyncProgress::~CDlgSyncProgress()
{
    // The state holds a pointer to this dialog from SetOwnerDialog on; it must be cleared before
    // the dialog is gone.
    if (mState) mState->ClearOwnerDialog(this);
}

bool CDlgSyncProgress::OnInitDialog()
{
    if (!CDlgOnlineSync::OnInitDialog()) return false;
    mBar.Attach(this, kBarTag);
    mTextItem.Attach(this, kTextTag);
    mCancel.Attach(this, IDCANCEL);
    if (mState) {
        mState->SetOwnerDialog(this);
        // What the state showed before the dialog was there.
        if (mState->GetProgressTotal() > 0) {
            // SetRange also sets the count back to 0, so it has to come before the steps. With a
            // total of 40 and 12 items done, the bar runs from 0 to 40 and stands at 12.
            SetRange(mState->GetProgressTotal());
            for (int i = 0; i < mState->GetProgressDone(); ++i) StepIt();
        }
        mText.SetString(mState->GetCategoryText());
        mTextItem.SetText(mText.CStr());
    }
    return true;
}

void CDlgSyncProgress::OnCancel()
{
    if (gOnlineManager) gOnlineManager->RequestStop(false);
    LFrameDialog::OnCancel();
}

LMsgResult CDlgSyncProgress::OnProgressText(uintptr_t suffix, intptr_t text)
{
    // A null text counts as empty. "EQ" with suffix 1 shows "EQ Library", with suffix 0 just "EQ".
    mText.SetString(text ? reinterpret_cast<const char*>(text) : "");
    if (suffix) mText.Append(" Library");
    mTextItem.SetText(mText.CStr());
    return 0;
}

void CDlgSyncProgress::SetRange(int total)
{
    // The count restarts together with the bar, because StepIt sets the bar from mValue and not
    // from the bar's own position.
    mValue = 0;
    mBar.SetRange(0, total);
    mBar.SetValue(0);
}

void CDlgSyncProgress::StepIt()
{
    mBar.SetValue(++mValue);
}

CDlgSyncLockConfirm::CDlgSyncLockConfirm(const char* text, LWindow* parent)
    : CDlgOnlineSync(kTemplateId, parent), mText(text ? text : "")
{
}

void CDlgSyncLockConfirm::DoDataExchange(LFrameDlgDataXchg*) { SetControlText(this, kTextTag, mText.CStr()); }

bool CDlgSyncLockConfirm::OnInitDialog()
{
    mStatic.Attach(this, kStaticTag);
    return CDlgOnlineSync::OnInitDialog();
}

// ---- the synchronise dialog ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDlgSynchronize, LFrameDialog)
    ON_COMMAND(CDlgSynchronize::kConsoleListTag, OnConsoleList)
    ON_COMMAND(1009, OnNothing)
    ON_COMMAND(1010, OnNothing)
END_MESSAGE_MAP()

CDlgSynchronize::CDlgSynchronize(LWindow* parent) : LFrameDialog(kTemplateId, parent)
{
    if (gDalvoDeviceManager) gDalvoDeviceManager->AddListener(this);
}

CDlgSynchronize::~CDlgSynchronize()
{
    if (LObjAnchor<CDalvoDevListener>* anchor = CDalvoDevListener::GetAnchor()) anchor->Remove(this);
}

void CDlgSynchronize::DoDataExchange(LFrameDlgDataXchg*)
{
    // The controls are bound directly to the manager's variables, so an exchange writes the
    // choices there and the dialog keeps no copy. Without a manager nothing is bound.
    if (!gOnlineManager) return;
    BindRadio(this, kDirectionTag, gOnlineManager->DirectionVariable());
    BindInt(this, kScenesTag, gOnlineManager->ScenesVariable());
    BindInt(this, kLibrariesTag, gOnlineManager->LibrariesVariable());
    BindInt(this, kUnusedCheckTag, gOnlineManager->UnusedCheckVariable());
    BindSliderValue(this, kTransferTag, gOnlineManager->TransferVariable());
}

bool CDlgSynchronize::OnInitDialog()
{
    mDirectionButton.Attach(this, kDirectionTag);
    mStatic.Attach(this, kStaticTag);
    mScenesButton.Attach(this, kScenesTag);
    mLibrariesButton.Attach(this, kLibrariesTag);
    mUnusedButton.Attach(this, kUnusedCheckTag);
    mConsoleList.Attach(this, kConsoleListTag);
    mTransferSlider.Attach(this, kTransferTag);
    // Cleared before the values are bound and shown, so this box starts unchecked at each opening,
    // while the other choices keep their last values.
    if (gOnlineManager) *gOnlineManager->UnusedCheckVariable() = 0;
    FillConsoleList(mConsoleList);
    mTransferSlider.SetRange(0, 3);
    LFrameDialog::OnInitDialog();  // binds the values and shows them
    GetDataExchange()->Exchange(false);
    return true;
}

void CDlgSynchronize::OnDeviceListChanged() { FillConsoleList(mConsoleList); }

void CDlgSynchronize::OnConsoleList() { FillConsoleList(mConsoleList); }

void CDlgSynchronize::OnOK()
{

    // Runs before the console is checked, so the choices are stored in the manager even when the
    // dialog then stays open.
    GetDataExchange()->Exchange(true);
    // The item's tag, not its position in the list, leads to the checker. A negative index,
    // meaning no selection, gives a null checker and ends in the message that no console was
    // found.
    const int selected = mConsoleList.GetSelected();
    CDalvoDevChecker* checker = selected >= 0 && gDalvoDeviceManager
                                    ? gDalvoDeviceManager->GetChecker(mConsoleList.GetItemTag(selected))
                                    : nullptr;
    if (checker && checker->GetState() == CDalvoDevChecker::kFound) {
        mChosenSourceId = checker->GetSourceId();
        CMutexDalvoDev trial;
        // The lock is only a test for another user of the unit. It is released at once, so this
        // dialog doesn't hold it when RequestConnect goes on to connect.
        if (LockDevice(trial, *checker)) {
            trial.Release();
            LFrameDialog::OnOK();
            return;
        }
        if (gOnlineManager) gOnlineManager->Alert("This unit is already used.\t", 48);
        return;
    }
    if (gOnlineManager) gOnlineManager->ShowMessage(kCannotFindConsole, true);
}

void RequestConnect()
{
    if (!gOnlineManager) return;
    if (gOnlineManager->GetState() != OnlineState::Offline) {
        gOnlineManager->RequestStop(false);
        return;
    }
    CDlgSynchronize dialog;
    // The dialog object outlives its modal run, so the chosen source can still be read below.
    // Cancelling or refusing the confirmation leaves the link offline.
    if (dialog.DoModal() != IDOK || !gOnlineManager->ConfirmStart()) return;
    gOnlineManager->Connect(dialog.GetChosenSourceId());
}
