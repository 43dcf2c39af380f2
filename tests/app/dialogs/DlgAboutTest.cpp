// The About dialog of the running program: the template's text with the
// version after it.
#include <gtest/gtest.h>

#include <string>

#include "app/Cquorin_emuApp.h"
#include "app/dialogs/DlgAbout.h"
#include "host/os/os_dialog.h"
#include "support/AppInProcess.h"
#include "support/ModalDialogs.h"

namespace {

using About = test::AppInProcess;

TEST_F(About, TheTemplatesTextIsFollowedByTheVersion)
{
    ASSERT_TRUE(StartInstance());
    std::string shown;
    test::ModalDialogs dialogs;
    dialogs.Then(CDlgAbout::kTemplateId, [&shown](LFrameDialog& d) {
        shown = os::GetControlText(d.GetControl(CDlgAbout::kTextTag));
        os::WorkControl(d.GetControl(1), 0);
    });
    Command(kCmdAbout);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(shown, "Yubo Editor  Version 1.021");
}

}  // namespace
