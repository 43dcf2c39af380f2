// Closes the synchronisation's progress and lock dialogs as soon as they run,
// with no answer, as when the toolkit cannot open them: a test of the link's
// states then takes the same path whether or not an earlier case of the
// process opened the display (without it the dialogs never show; with it a
// progress dialog would wait for ticks that only the test gives).
#pragma once

#include <memory>

#include "host/os/os_runloop.h"
#include "host/ui/window/LFrameDialog.h"
#include "link/online/SyncDialogs.h"

namespace test {

class SyncDialogsClosed {
public:
    SyncDialogsClosed()
        : mTimer(std::make_unique<os::RepeatingTimer>(os::MainRunLoop(), 5, [] {
              LFrameDialog* dialog = LFrameDialog::GetModalDialog();
              if (dialog && (dialog->GetTemplateId() == CDlgSyncProgress::kTemplateId ||
                             dialog->GetTemplateId() == CDlgSyncLockConfirm::kTemplateId))
                  dialog->EndDialog(0);
          }))
    {
    }

private:
    std::unique_ptr<os::RepeatingTimer> mTimer;
};

}  // namespace test
