// The two dialogs over the preference record: Preferences (the level meters
// and the current user's confirmations, channel selection and home screen)
// and System Setup (the delay unit and the channel-mute options).  Each
// starts from the current state and applies its whole record on OK.
#pragma once

#include <cstdint>

#include "app/prefs/Preferences.h"
#include "host/ui/window/LFrameDialog.h"

class CDlgPreferences : public LFrameDialog {
public:
    static constexpr int32_t kTemplateId = 139;

    CDlgPreferences();
    bool OnInitDialog() override;
    void DoDataExchange(LFrameDlgDataXchg* exchange) override;
    void OnOK() override;

    const PreferenceRecord& GetRecord() const { return mRecord; }

private:
    PreferenceRecord mRecord;
    LDialogItemComboBox mPopup;  // attached; the template's entries stay
};

class CDlgSystemSetup : public LFrameDialog {
public:
    static constexpr int32_t kTemplateId = 185;
    static constexpr int kUnitTag = 1058, kFrameRateTag = 1062;
    // The buttons of the delay-unit group; kButtonNone is a cell that is
    // never shown, chosen while the delay unit is one without a button.
    enum Button : int32_t { kButtonMsec, kButtonFeet, kButtonMeter, kButtonFrame, kButtonSample, kButtonNone };

    CDlgSystemSetup();
    bool OnInitDialog() override;
    void DoDataExchange(LFrameDlgDataXchg* exchange) override;
    // The delay unit of the chosen button (and frame rate); without a chosen
    // button the unit stays as it was.
    void OnOK() override;
    // The frame-rate popup works only with the frame button.
    void UpdateEnabling();

    int32_t GetButton() const { return mButton; }
    int32_t GetFrameRate() const { return mFrameRate; }
    const PreferenceRecord& GetRecord() const { return mRecord; }

    DECLARE_MESSAGE_MAP();

private:
    void OnFrameRate();

    PreferenceRecord mRecord;
    LDialogItemComboBox mFrameRatePopup;
    int32_t mButton = kButtonNone;
    int32_t mFrameRate = 0;
};
