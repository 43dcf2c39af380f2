/*
 * Edits ten module bytes through one popup per slot and takes them over only as a valid whole.
 * OnInitDialog turns each byte into a popup entry with EntryOfModule; OnOK turns the entries back
 * with ModuleOfEntry into a local array, which CheckModules judges. The popup order and both
 * mappings must agree: kModuleTexts and kModuleCodes run in parallel, and slot 1 lacks the blank
 * entry, so its entries sit one lower.
 */
#include "app/dialogs/DlgVeskWexel.h"

#include <cstring>

#include "console/params/system/VeskInfoPrms.h"
#include "host/core/LVariString.h"

namespace {

// The module entries after "Blank" (slots 2 to 10 only), and their codes.
constexpr const char* kModuleTexts[] = {"PavoAI  (4ch Analog In)", "PavoDI (4ch Digital In)",
                                        "PavoAO  (4ch Analog Out)", "PavoDO (4ch Digital Out)"};
constexpr int kModuleCodes[] = {kVeskSlotAnalogIn, kVeskSlotDigitalIn, kVeskSlotAnalogOut, kVeskSlotDigitalOut};
constexpr uint32_t kTextStyle = 0x50000000, kPopupStyle = 0x50210203;

// 1 input, 2 output, 0 blank.
int Direction(int module)
{
    return IsVeskInputModule(module) ? 1 : IsVeskOutputModule(module) ? 2 : 0;
}

}  // namespace

int CDlgVeskWexel::ModuleOfEntry(int slot, int entry)
{
    // Entry 2 is index 3, analog out, in slot 1 but index 2, digital in, in the other slots. No
    // selection (-1) gives index 0 or -1 and so an empty slot.
    const int index = slot == 0 ? entry + 1 : entry;  // slot 1 has no blank entry
    return index >= 1 && index <= 4 ? kModuleCodes[index - 1] : kVeskSlotEmpty;
}

int CDlgVeskWexel::EntryOfModule(int slot, int module)
{
    int index = 0;
    for (int i = 0; i < 4; ++i)
        if (kModuleCodes[i] == module) index = i + 1;
    // A code not in the table shows as Blank, or in slot 1 as the first module.
    return slot == 0 ? (index > 0 ? index - 1 : 0) : index;
}

std::string CDlgVeskWexel::CheckModules(const uint8_t* modules)
{
    char line[96];
    if (Direction(modules[0]) == 0) return "- Never leave slot1 blank.\t";
    // Slots go in pairs, 1-2, 3-4 and on to 9-10. The second slot of a pair may be blank alone,
    // the first may not, and two modules must share a direction.
    for (int first = 0; first < kSlots; first += 2) {
        const int a = Direction(modules[first]), b = Direction(modules[first + 1]);
        if (b == 0) continue;
        if (a != 0 && a != b) {
            std::snprintf(line, sizeof line, "- Module type (PavoI- or PavoO-) of slot%d and slot%d must match.\t",
                          first + 1, first + 2);
            return line;
        }
        if (a == 0) {
            std::snprintf(line, sizeof line, "- Never leave slot%d blank, if you want to use slot%d.\t", first + 1,
                          first + 2);
            return line;
        }
    }
    // Counts runs of one direction and skips blanks: in, in, out, out makes 2 runs and passes; an
    // input after that starts the third and fails.
    int changes = 0, previous = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int d = Direction(modules[slot]);
        if (d == 0 || d == previous) continue;
        previous = d;
        if (++changes == 3)
            return "- Never insert output modules in the middle of input modules.\t\n"
                   "- Never insert input modules in the middle of output modules.\t";
    }
    return std::string();
}

bool CDlgVeskWexel::OnInitDialog()
{
    LFrameDialog::OnInitDialog();
    for (int slot = 0; slot < kSlots; ++slot) {
        const int row = 45 * slot;
        LVariString title;
        title.Format("Slot %d", slot + 1);
        mTexts[slot].Create(this, title.CStr(), kTextStyle, LRect{48, 24 + row, 128, 44 + row});
        LDialogItemComboBox& popup = mPopups[slot];
        popup.Create(this, kPopupStyle, LRect{44, 40 + row, 264, 66 + row});
        if (slot > 0) popup.AddItem("Blank");
        for (const char* text : kModuleTexts) popup.AddItem(text);
        popup.Select(EntryOfModule(slot, mSlotBytes ? int(mSlotBytes[slot]) : int(kVeskSlotEmpty)));
    }
    return true;
}

void CDlgVeskWexel::OnOK()
{
    uint8_t modules[kSlots];
    for (int slot = 0; slot < kSlots; ++slot)
        modules[slot] = static_cast<uint8_t>(ModuleOfEntry(slot, mPopups[slot].GetSelected()));
    const std::string failure = CheckModules(modules);
    if (!failure.empty()) {
        const std::string text = "Gandor configuration error.\t\n\n" + failure;
        ShowAlert(text.c_str(), 0x10, "Error");
        return;  // the dialog stays with the chosen entries; the slots keep theirs
    }
    if (mSlotBytes) std::memcpy(mSlotBytes, modules, kSlots);
    LFrameDialog::OnOK();
}
