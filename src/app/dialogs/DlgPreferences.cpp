/*
 * Runs two dialogs that edit the preferences, the general ones and the system set-up. Each works
 * on its own copy, taken by its constructor; controls are bound to words of that copy,
 * Exchange(true) reads them back, and OnOK hands the copy to ApplyPreferences, so leaving without
 * OK applies nothing. The delay unit has no direct binding: the constructor splits it into a
 * button and a frame rate, and OnOK puts the two together again.
 */
#include "app/dialogs/DlgPreferences.h"

#include <string>

#include "host/os/os_midi_alsa.h"

namespace {

// Check boxes of the preferences dialog and their words.
struct CheckBox {
    int tag;
    int word;
};
constexpr CheckBox kPreferenceBoxes[] = {
    {1003, kPrefLevelMeter},     {1004, kPrefConfirmStore},    {1005, kPrefConfirmRecall},
    {1006, kPrefConfirmPatchbay}, {1032, kPrefSelectWithSolo}, {1033, kPrefSelectWithLayer},
    {1034, kPrefChDisplayWithSelect}, {1039, kPrefMainFaderSofMaster},
};
constexpr int kHomeScreenTag = 1035;
constexpr int kPreferencePopupTag = 1052;
constexpr const char* kNoMidiRates = "none";

// In the order of the delay units 4 to 7, so an index plus kUnitFrame24 is the unit.
constexpr const char* kFrameRates[] = {"24fps", "25fps", "29.97fps", "30fps"};
constexpr int kFrameRateCount = 4;
// Delay units: msec 0, Note 1, Meter 2, Feet 3, frames 4..7, Sample -1.
constexpr int kUnitMsec = 0, kUnitMeter = 2, kUnitFeet = 3, kUnitFrame24 = 4, kUnitFrame30 = 7, kUnitSample = -1;

}  // namespace

// ---- Preferences ------------------------------------------------------------------------------------

CDlgPreferences::CDlgPreferences() : LFrameDialog(kTemplateId, nullptr) { GetPreferences(mRecord); }

void CDlgPreferences::DoDataExchange(LFrameDlgDataXchg*)
{
    // Each box is bound straight to its word in the record, so a new one needs an entry in the
    // table and no code here.
    for (const CheckBox& box : kPreferenceBoxes) BindInt(this, box.tag, &mRecord[box.word]);
    BindRadio(this, kHomeScreenTag, &mRecord[kPrefHomeScreen]);  // cell 1: the meter screen
}

bool CDlgPreferences::OnInitDialog()
{
    LFrameDialog::OnInitDialog();
    if (mPopup.Attach(this, kPreferencePopupTag)) {
        // The MIDI devices whose output rate the preferences file sets
        // (kMidiRatesKey), after the template's entries; "none" for none.
        for (const auto& [device, rate] : os::ParseMidiRateOverrides(GetMidiRatesText(), nullptr))
            mPopup.AddItem((device + ": " + std::to_string(rate) + " bytes/s").c_str());
        // The count covers the template's entries too, so "none" appears only when neither the
        // template nor the preferences gave one.
        if (mPopup.GetCount() == 0) mPopup.AddItem(kNoMidiRates);
        mPopup.Select(0);
    }
    return true;
}

void CDlgPreferences::OnOK()
{
    GetDataExchange()->Exchange(true);
    ApplyPreferences(mRecord);
    LFrameDialog::OnOK();
}

// ---- System Setup -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDlgSystemSetup, LFrameDialog)
    ON_COMMAND_RANGE(1058, 1061, UpdateEnabling)
    ON_COMMAND(1065, UpdateEnabling)
    ON_COMMAND(CDlgSystemSetup::kFrameRateTag, OnFrameRate)
END_MESSAGE_MAP()

CDlgSystemSetup::CDlgSystemSetup() : LFrameDialog(kTemplateId, nullptr)
{
    GetPreferences(mRecord);
    // Unit 6 becomes the frame button with rate 2. Note has no button: it leaves kButtonNone and
    // survives OnOK unless a button is chosen.
    const int unit = mRecord[kPrefDelayUnit];
    if (unit == kUnitMsec)
        mButton = kButtonMsec;
    else if (unit == kUnitFeet)
        mButton = kButtonFeet;
    else if (unit == kUnitMeter)
        mButton = kButtonMeter;
    else if (unit >= kUnitFrame24 && unit <= kUnitFrame30)
        mButton = kButtonFrame, mFrameRate = unit - kUnitFrame24;
    else if (unit == kUnitSample)
        mButton = kButtonSample;
    else
        mButton = kButtonNone;  // Note
}

void CDlgSystemSetup::DoDataExchange(LFrameDlgDataXchg*)
{
    BindRadio(this, kUnitTag, &mButton);
    BindInt(this, kFrameRateTag, &mFrameRate);
    BindInt(this, 1063, &mRecord[kPrefChMuteSends]);
    BindInt(this, 1064, &mRecord[kPrefChMuteDirectOut]);
}

bool CDlgSystemSetup::OnInitDialog()
{
    LFrameDialog::OnInitDialog();
    if (mFrameRatePopup.Attach(this, kFrameRateTag)) {
        for (const char* rate : kFrameRates) mFrameRatePopup.AddItem(rate);
        mFrameRatePopup.Select(mFrameRate);
    }
    UpdateEnabling();
    return true;
}

void CDlgSystemSetup::UpdateEnabling()
{
    // The exchange has to come first: mButton holds the previous choice until the controls are
    // read.
    GetDataExchange()->Exchange(true);
    const bool frame = mButton == kButtonFrame;
    mFrameRatePopup.Enable(frame);
    // The frame button needs a rate, so the first is selected when there is none.
    if (frame && mFrameRatePopup.GetSelected() < 0) mFrameRatePopup.Select(0);
}

void CDlgSystemSetup::OnFrameRate() { GetDataExchange()->Exchange(true); }

void CDlgSystemSetup::OnOK()
{
    GetDataExchange()->Exchange(true);
    int32_t& unit = mRecord[kPrefDelayUnit];
    switch (mButton) {
    case kButtonMsec: unit = kUnitMsec; break;
    case kButtonFeet: unit = kUnitFeet; break;
    case kButtonMeter: unit = kUnitMeter; break;
    // Rate 2 (29.97fps) gives 4 + 2 = 6; a rate outside the list, such as -1, falls back to 24fps.
    case kButtonFrame: unit = kUnitFrame24 + (mFrameRate >= 1 && mFrameRate < kFrameRateCount ? mFrameRate : 0); break;
    case kButtonSample: unit = kUnitSample; break;
    default: break;  // no button chosen: the unit the dialog cannot show stays
    }
    ApplyPreferences(mRecord);
    LFrameDialog::OnOK();
}
