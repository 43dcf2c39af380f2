// The About dialog: the template's text with the program's version after it.
#pragma once

#include <cstdint>

#include "host/ui/window/LFrameDialog.h"

class CDlgAbout : public LFrameDialog {
public:
    static constexpr int32_t kTemplateId = 100;
    static constexpr int kTextTag = 1047;

    CDlgAbout() : LFrameDialog(kTemplateId, nullptr) {}
    // The text of tag 1047 gets the version ("1.021") appended.
    bool OnInitDialog() override;

private:
    LDialogItemStatic mText;
};
