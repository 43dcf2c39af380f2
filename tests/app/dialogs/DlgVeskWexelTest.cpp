// The stage-box slot dialog worked as a user does: its popups and entries,
// the checks of the chosen modules with their error alert, and the slot
// bytes, which take the modules only when the checks pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/DlgVeskWexel.h"
#include "console/params/system/VeskInfoPrms.h"
#include "host/os/os_dialog.h"
#include "support/AppInProcess.h"
#include "support/ModalAnswers.h"
#include "support/ModalDialogs.h"

namespace {

// Short names keep the ten-slot tables below readable, one table to a line.
constexpr int IN = kVeskSlotAnalogIn, DI = kVeskSlotDigitalIn, OUT = kVeskSlotAnalogOut, DO = kVeskSlotDigitalOut,
              BL = kVeskSlotEmpty;
using Modules = std::vector<uint8_t>;
// Both lines are expected together, whichever direction is interrupted. The tabs belong to the
// text, as the comparison is exact.
constexpr const char* kInsertLines =
    "- Never insert output modules in the middle of input modules.\t\n"
    "- Never insert input modules in the middle of output modules.\t";

class SlotDialog : public test::AppInProcess {
protected:
    // A step that chooses the modules of the ten slots and presses OK.
    static test::ModalDialogs::Step ChooseAndOK(Modules modules)
    {
        // The modules are captured by value because the step runs later, inside DoModal, when the
        // caller's list is gone. The list must have an element for each of the ten slots, as it is
        // indexed without a check.
        return [modules](LFrameDialog& d) {
            auto& slots = static_cast<CDlgVeskWexel&>(d);
            for (int slot = 0; slot < CDlgVeskWexel::kSlots; ++slot)
                os::WorkControl(slots.Popup(slot).GetControl(), CDlgVeskWexel::EntryOfModule(slot, modules[slot]));
            os::WorkControl(d.GetControl(1), 0);
        };
    }
};

TEST_F(SlotDialog, RefusedModulesLeaveTheSlotsAndTheDialogUntilTheyPass)
{
    Modules bytes = {IN, IN, IN, IN, IN, IN, IN, IN, OUT, OUT};
    test::ModalDialogs dialogs;
    // The first step only looks. The next three choose sets that are refused, which leaves the
    // dialog open for the following step, and the last set passes and closes it.
    dialogs
        .Then(CDlgVeskWexel::kTemplateId,
              [](LFrameDialog& d) {
                  auto& slots = static_cast<CDlgVeskWexel&>(d);
                  void* first = slots.Popup(0).GetControl();
                  void* second = slots.Popup(1).GetControl();
                  ASSERT_EQ(os::PopupCount(first), 4) << "slot 1 has no blank entry";
                  ASSERT_EQ(os::PopupCount(second), 5);
                  EXPECT_EQ(os::PopupItemTitle(first, 0), "PavoAI  (4ch Analog In)");
                  EXPECT_EQ(os::PopupItemTitle(second, 0), "Blank");
                  EXPECT_EQ(os::PopupItemTitle(second, 4), "PavoDO (4ch Digital Out)");
                  EXPECT_EQ(os::PopupSelected(first), 0);
                  // Entry 3 is the analog output here because Blank takes entry 0. In slot 1,
                  // which lacks Blank, each module sits one entry lower.
                  EXPECT_EQ(os::PopupSelected(slots.Popup(8).GetControl()), 3) << "an analog output";
              })
        .Then(CDlgVeskWexel::kTemplateId, ChooseAndOK({IN, OUT, BL, BL, BL, BL, BL, BL, BL, BL}))
        .Then(CDlgVeskWexel::kTemplateId, ChooseAndOK({IN, IN, OUT, OUT, IN, IN, BL, BL, BL, BL}))
        .Then(CDlgVeskWexel::kTemplateId, ChooseAndOK({IN, IN, BL, OUT, BL, BL, BL, BL, BL, BL}))
        .Then(CDlgVeskWexel::kTemplateId, ChooseAndOK({IN, DI, OUT, DO, BL, BL, BL, BL, BL, BL}));
    // While an error alert shows, the slot bytes are as they were.
    const Modules before = bytes;
    bool unchanged = true;
    auto check = [&] {
        // The result is accumulated, so a change seen at one alert is not hidden by a later one.
        unchanged = unchanged && bytes == before;
        return true;
    };
    test::ModalAnswers answers;
    // One answer for each refused set. The set that passes raises no alert, so a fourth would show
    // up in the count below.
    answers.Press(IDOK, check).Press(IDOK, check).Press(IDOK, check);

    // The dialog works on the caller's bytes through this pointer and writes them when the checks
    // pass, so the vector must outlive it.
    CDlgVeskWexel dialog(bytes.data());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_TRUE(unchanged);
    EXPECT_EQ(bytes, (Modules{IN, DI, OUT, DO, BL, BL, BL, BL, BL, BL}));

    // Fatal on a wrong count, because the loop below indexes three alerts.
    ASSERT_EQ(answers.Alerts().size(), 3u) << answers.Messages();
    // In the order of the refused sets: an input beside an output in the first pair, inputs
    // returning after outputs, and slot 3 blank before a used slot 4.
    const char* reasons[3] = {
        "- Module type (PavoI- or PavoO-) of slot1 and slot2 must match.\t",
        kInsertLines,
        "- Never leave slot3 blank, if you want to use slot4.\t",
    };
    for (int i = 0; i < 3; ++i) {
        const os::AlertContent& a = answers.Alerts()[i];
        EXPECT_EQ(a.message, "Gandor configuration error.\t") << i;
        EXPECT_EQ(a.informative, reasons[i]) << i;
        EXPECT_EQ(a.title, "Error");
        EXPECT_TRUE(a.critical);
    }
}

// The check needs no running program, so it is called directly. Slots are judged in pairs: the
// second of a pair may be blank, while the first may not if the second is used. Analog and digital
// modules may share a pair when their direction is the same. Direction may change once along the
// box, and blanks do not hide a second change, as OUT, blank, IN, blank, OUT shows.
TEST(SlotChecks, FirstFailureWins)
{
    struct Case {
        Modules modules;
        const char* failure;  // "" passes
    } cases[] = {
        {{IN, IN, OUT, OUT, BL, BL, BL, BL, BL, BL}, ""},
        {{OUT, OUT, IN, IN, DI, DI, BL, BL, BL, BL}, ""},
        {{IN, IN, IN, IN, IN, IN, IN, IN, IN, IN}, ""},
        {{IN, BL, IN, BL, OUT, BL, BL, BL, BL, BL}, ""},
        {{BL, IN, BL, BL, BL, BL, BL, BL, BL, BL}, "- Never leave slot1 blank.\t"},
        {{IN, IN, IN, IN, DI, DO, BL, BL, BL, BL}, "- Module type (PavoI- or PavoO-) of slot5 and slot6 must match.\t"},
        {{IN, IN, IN, IN, IN, IN, IN, IN, BL, OUT}, "- Never leave slot9 blank, if you want to use slot10.\t"},
        {{IN, IN, OUT, OUT, IN, IN, BL, BL, BL, BL},
         kInsertLines},
        {{OUT, BL, IN, BL, OUT, BL, BL, BL, BL, BL},
         kInsertLines},
    };
    for (const Case& c : cases) EXPECT_EQ(CDlgVeskWexel::CheckModules(c.modules.data()), c.failure);
}

TEST(SlotChecks, EntriesAndModulesMapBothWays)
{
    // Slot 0 stands for the list without Blank, slots 1 and 9 for the lists with it.
    for (int slot : {0, 1, 9}) {
        for (int module : {IN, DI, OUT, DO}) {
            const int entry = CDlgVeskWexel::EntryOfModule(slot, module);
            EXPECT_EQ(CDlgVeskWexel::ModuleOfEntry(slot, entry), module) << slot << "/" << module;
        }
        EXPECT_EQ(CDlgVeskWexel::ModuleOfEntry(slot, -1), BL) << "no choice";
    }
    // Here the mapping does not return: entry 0 of slot 1 is the analog input, so a blank first
    // slot shows as that module.
    EXPECT_EQ(CDlgVeskWexel::EntryOfModule(0, BL), 0) << "a blank slot 1 shows the first entry";
    // A byte that is no known module falls back to entry 0, which is Blank in this slot.
    EXPECT_EQ(CDlgVeskWexel::EntryOfModule(1, 0x77), 0);
    EXPECT_EQ(CDlgVeskWexel::ModuleOfEntry(1, 0), BL);
}

}  // namespace
