// The snake configuration worked as a user does, in the running program: the
// model popup with its picture and counts, the slot button of the modular
// model, the split entry, Cancel, and what OK stores and applies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/Cquorin_emuApp.h"
#include "app/dialogs/DlgVeskConfig.h"
#include "app/dialogs/DlgVeskWexel.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/system/VeskInfoPrms.h"
#include "host/os/os_dialog.h"
#include "support/AppInProcess.h"
#include "support/ModalDialogs.h"

namespace {

using Dialog = CDlgVeskConfig;

// Drives the dialog through its controls by tag, so a test sees what the user would see, and reads
// results back from the stored parameters rather than from the dialog.
class SnakeConfig : public test::AppInProcess {
protected:
    // A fatal failure or skip in the base SetUp only returns from that function, so it is checked
    // here before the program is started. The reset comes after the start, so that each test
    // begins with the Fenlo model in record 0.
    void SetUp() override
    {
        AppInProcess::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(StartInstance());
        GetVeskInfo(0).ResetPort(kVeskModelFenlo);
    }
    static std::string Text(LFrameDialog& d, int tag) { return os::GetControlText(d.GetControl(tag)); }
    static bool SlotsEnabled(LFrameDialog& d) { return os::IsControlEnabled(d.GetControl(Dialog::kSlotsTag)); }
    static bool HasPicture(LFrameDialog& d) { return os::HasImage(d.GetControl(Dialog::kPictureTag)); }
    static void Choose(LFrameDialog& d, int entry) { os::WorkControl(d.GetControl(Dialog::kModelTag), entry); }
    static int Sys(int prm) { return gPrmSysPrmRW->Get(SysPrmId(prm)); }
    // Reads the kind of one input from the current scene, which shows whether OK applied the
    // modules beyond the record itself.
    static int InputKind(int input) { return gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockInBrd, input, 0, kInBrdPrmKind)); }
};

TEST_F(SnakeConfig, TheModelPopupShowsItsPictureAndCountsAndOnlyTheModularModelHasSlots)
{
    // A copy of the bytes, because GetBytes is read again at the end and must be compared with the
    // state before the dialog opened.
    const std::vector<uint8_t> before(GetVeskInfo(0).GetBytes(), GetVeskInfo(0).GetBytes() + kVeskInfoSize);
    test::ModalDialogs dialogs;
    // One command opens the dialog, and the steps run in order while it is up. Each step ends with
    // a choice whose effect the next step checks, so the order of the steps is part of the test.
    dialogs
        .Then(Dialog::kTemplateId,
              [](LFrameDialog& d) {
                  void* popup = d.GetControl(Dialog::kModelTag);
                  ASSERT_EQ(os::PopupCount(popup), 10);
                  EXPECT_EQ(os::PopupItemTitle(popup, 0), "(No Device)");
                  EXPECT_EQ(os::PopupItemTitle(popup, 9), "SPLIT");
                  EXPECT_EQ(os::PopupSelected(popup), 1) << "Fenlo";
                  EXPECT_TRUE(HasPicture(d));
                  EXPECT_EQ(Text(d, Dialog::kInputsTag), "16");
                  EXPECT_EQ(Text(d, Dialog::kOutputsTag), "8");
                  EXPECT_FALSE(SlotsEnabled(d));
                  Choose(d, Dialog::kEntryGandor);
              })
        .Then(Dialog::kTemplateId,
              [](LFrameDialog& d) {
                  EXPECT_TRUE(SlotsEnabled(d));
                  EXPECT_TRUE(HasPicture(d));
                  // A slot module carries four channels, so 32 inputs and 8 outputs mean eight
                  // input modules and two output modules.
                  EXPECT_EQ(Text(d, Dialog::kInputsTag), "32") << "counted from the slots";
                  EXPECT_EQ(Text(d, Dialog::kOutputsTag), "8");
                  Choose(d, 0);
              })
        .Then(Dialog::kTemplateId,
              [](LFrameDialog& d) {
                  EXPECT_FALSE(SlotsEnabled(d));
                  EXPECT_FALSE(HasPicture(d));
                  EXPECT_EQ(Text(d, Dialog::kInputsTag), "0");
                  Choose(d, Dialog::kEntrySplit);
              })
        .Then(Dialog::kTemplateId, [](LFrameDialog& d) {
            EXPECT_FALSE(SlotsEnabled(d));
            EXPECT_FALSE(HasPicture(d));
            EXPECT_EQ(Text(d, Dialog::kInputsTag), "40");
            EXPECT_EQ(Text(d, Dialog::kOutputsTag), "0") << "a split unit has no outputs";
            os::WorkControl(d.GetControl(2), 0);  // Cancel
        });
    Command(kCmdVeskConfig);
    EXPECT_TRUE(dialogs.AllUsed());
    // The model was changed three times before Cancel, so equal bytes prove that the choices stay
    // in the dialog until OK.
    EXPECT_EQ(std::memcmp(GetVeskInfo(0).GetBytes(), before.data(), kVeskInfoSize), 0) << "Cancel keeps the record";
    // Split was the last choice, and with OK it would have made this 1, as the next test shows.
    EXPECT_EQ(Sys(kSysPrmVeskUIMode), 0);
}

TEST_F(SnakeConfig, OkStoresTheSlotsAndTheModelAppliesThemAndWritesTheSplitMode)
{
    test::ModalDialogs dialogs;
    // Choosing the model and pressing the slot button are separate steps because the button is
    // enabled only once Gandor is chosen. The slot dialog then opens on top, and the last step is
    // back in the configuration dialog.
    dialogs.Then(Dialog::kTemplateId, [](LFrameDialog& d) { Choose(d, Dialog::kEntryGandor); })
        .Then(Dialog::kTemplateId, [](LFrameDialog& d) { os::WorkControl(d.GetControl(Dialog::kSlotsTag), 0); })
        .Then(CDlgVeskWexel::kTemplateId,
              [](LFrameDialog& d) {
                  auto& slots = static_cast<CDlgVeskWexel&>(d);
                  const int modules[10] = {kVeskSlotAnalogIn,  kVeskSlotDigitalIn, kVeskSlotAnalogOut, kVeskSlotAnalogOut,
                                           kVeskSlotEmpty,     kVeskSlotEmpty,     kVeskSlotEmpty,     kVeskSlotEmpty,
                                           kVeskSlotEmpty,     kVeskSlotEmpty};
                  // The popup entry is looked up per slot, since slot 1 has no blank entry and its
                  // entries are numbered differently from those of the other slots.
                  for (int slot = 0; slot < 10; ++slot)
                      os::WorkControl(slots.Popup(slot).GetControl(), CDlgVeskWexel::EntryOfModule(slot, modules[slot]));
                  os::WorkControl(d.GetControl(1), 0);
              })
        .Then(Dialog::kTemplateId, [](LFrameDialog& d) {
            // Two input modules and two output modules of four channels give 8 and 8, so the
            // counts follow the slots as soon as the slot dialog closes with OK.
            EXPECT_EQ(Text(d, Dialog::kInputsTag), "8");
            EXPECT_EQ(Text(d, Dialog::kOutputsTag), "8");
            os::WorkControl(d.GetControl(1), 0);
        });
    Command(kCmdVeskConfig);
    ASSERT_TRUE(dialogs.AllUsed());
    CVeskInfo& a = GetVeskInfo(0);
    uint8_t expected[kVeskInfoSize] = {0, 8, 8, kVeskSlotAnalogIn, kVeskSlotDigitalIn, kVeskSlotAnalogOut, kVeskSlotAnalogOut};
    // Slot n, counted from 0, sits in byte 3 + n. The loop fills bytes 7 to 22, so the slots
    // beyond the ten popups are expected empty too.
    for (int slot = 4; slot < 20; ++slot) expected[3 + slot] = kVeskSlotEmpty;
    EXPECT_EQ(std::memcmp(a.GetBytes(), expected, kVeskInfoSize), 0) << "the ten words";
    // With four inputs to a slot, input 0 is the first of slot 1, input 4 the first of slot 2 and
    // input 8 the first of slot 3, which holds an output module and so gives kind 0.
    EXPECT_EQ(InputKind(0), 1);
    EXPECT_EQ(InputKind(4), 2) << "digital";
    EXPECT_EQ(InputKind(8), 0) << "an output slot";
    EXPECT_EQ(Sys(kSysPrmVeskUIMode), 0);

    test::ModalDialogs split;
    split.Then(Dialog::kTemplateId, [](LFrameDialog& d) { Choose(d, Dialog::kEntrySplit); })
        .Then(Dialog::kTemplateId, [](LFrameDialog& d) { os::WorkControl(d.GetControl(1), 0); });
    Command(kCmdVeskConfig);
    ASSERT_TRUE(split.AllUsed());
    // The split choice is kept in this system parameter, which was 0 after OK with Gandor.
    EXPECT_EQ(Sys(kSysPrmVeskUIMode), 1);
    // The reference still names the live record, so it shows what the second OK applied without
    // being fetched again.
    EXPECT_EQ(a.GetOutputCount(), 0);
    EXPECT_STREQ(CVeskModelInfo(&a, &a).GetModelName(), "SPLIT");

    // Opened again, the split entry is chosen.
    test::ModalDialogs again;
    again.Then(Dialog::kTemplateId, [](LFrameDialog& d) {
        EXPECT_EQ(os::PopupSelected(d.GetControl(Dialog::kModelTag)), Dialog::kEntrySplit);
        os::WorkControl(d.GetControl(2), 0);
    });
    Command(kCmdVeskConfig);
    EXPECT_TRUE(again.AllUsed());
}

}  // namespace
