// The stage-box slots of the modular snake unit: a popup per slot (ten
// slots; slot 1 is never blank), checked as a whole on OK.
#pragma once

#include <cstdint>
#include <string>

#include "host/ui/window/LFrameDialog.h"

class CDlgVeskWexel : public LFrameDialog {
public:
    static constexpr int32_t kTemplateId = 153;
    static constexpr int kSlots = 10;

    // slots: the ten module bytes it edits.
    explicit CDlgVeskWexel(uint8_t* slots) : LFrameDialog(kTemplateId, nullptr), mSlotBytes(slots) {}
    // A text and a popup for every slot, each popup on its slot's module.
    bool OnInitDialog() override;
    // The chosen modules are checked; the slot bytes take them only when the
    // checks pass (else an error alert, and the dialog stays).
    void OnOK() override;

    // The module code of a slot's popup entry.
    static int ModuleOfEntry(int slot, int entry);
    // The entry that shows a module code in a slot's popup.
    static int EntryOfModule(int slot, int module);
    // The first failed check of ten module codes, empty when they pass.
    static std::string CheckModules(const uint8_t* modules);

    LDialogItemComboBox& Popup(int slot) { return mPopups[slot]; }

private:
    uint8_t* mSlotBytes;
    LDialogItemStatic mTexts[kSlots];
    LDialogItemComboBox mPopups[kSlots];
};
