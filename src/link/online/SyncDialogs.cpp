#include "link/online/SyncDialogs.h"

#include "link/online/OnlineManager.h"

CDlgOnlineSync::~CDlgOnlineSync()
{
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
        CDlgOnlineSync* next = d->LObjLinker<CDlgOnlineSync>::GetNextObject();
        if (d->IsModal()) d->EndDialog(IDCANCEL);
        d = next;
    }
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

    GetDataExchange()->Exchange(true);
    const int selected = mConsoleList.GetSelected();
    CDalvoDevChecker* checker = selected >= 0 && gDalvoDeviceManager
                                    ? gDalvoDeviceManager->GetChecker(mConsoleList.GetItemTag(selected))
                                    : nullptr;
    if (checker && checker->GetState() == CDalvoDevChecker::kFound) {
        mChosenSourceId = checker->GetSourceId();
        CMutexDalvoDev trial;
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
    if (dialog.DoModal() != IDOK || !gOnlineManager->ConfirmStart()) return;
    gOnlineManager->Connect(dialog.GetChosenSourceId());
}
