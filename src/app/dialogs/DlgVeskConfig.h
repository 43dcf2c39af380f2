// The snake configuration: the model of the unit on snake port A (with its
// picture and its input and output counts), the stage-box slots of the
// modular model, and the split mode.  It edits a working copy of the port's
// record and stores it on OK.
#pragma once

#include <cstdint>

#include "console/params/system/VeskInfoPrms.h"
#include "host/ui/window/LFrameDialog.h"

class CVeskInfo;
class LImageData;

class CDlgVeskConfig : public LFrameDialog {
public:
    static constexpr int32_t kTemplateId = 138;
    static constexpr int kPictureTag = 1026, kModelTag = 1025, kInputsTag = 1019, kOutputsTag = 1022, kSlotsTag = 1029;
    // Popup entries of the model table; the modular one opens the slots.
    static constexpr int kEntryCount = 10, kEntryGandor = 3, kEntrySplit = 9;

    explicit CDlgVeskConfig(CVeskInfo& port);
    bool OnInitDialog() override;
    void DoDataExchange(LFrameDlgDataXchg* exchange) override;
    // The model of the working copy, its picture, its counts and the slots
    // button follow the chosen entry.
    void OnModelChosen();
    // The slot dialog on the working copy's slots, then its counts anew.
    void OnSlots();
    // The chosen model once more; the working copy becomes the port's record
    // and is applied; system parameter 1 := the split flag.
    void OnOK() override;

    const CVeskInfoPrms& GetWorkingCopy() const { return mWork; }
    bool IsSplit() const { return mSplit != 0; }

    DECLARE_MESSAGE_MAP();

private:
    void ApplyModel(int entry);
    void UpdatePicture(int entry);
    void UpdateNumbers();

    CVeskInfo* mPort;
    CVeskInfoPrms mWork;
    int32_t mSplit = 0;
    LImageData* mPictures[8] = {};
    LDialogItemStatic mPicture;
    LDialogItemComboBox mModel;
    LDialogItemStatic mInputs;
    LDialogItemStatic mOutputs;
    LDialogItemButton mSlots;
};
