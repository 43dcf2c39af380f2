/*
 * Lets the user pick the snake unit from a fixed table and stores the choice only on OK. The
 * constructor copies the port's record into mWork; model, slots and counts are then changed on
 * that copy, so a cancel drops them. A popup entry is an index into kEntries, which gives the
 * model for ApplyModel and the picture id for UpdatePicture. OnOK copies mWork back to the port,
 * applies it, then writes the split flag.
 */
#include "app/dialogs/DlgVeskConfig.h"

#include "app/dialogs/DlgVeskWexel.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SysPrmRW.h"
#include "host/draw/LImageData.h"

namespace {

// The model popup: its text, the model of the record's table (-1 none) and
// the picture (image id, 0 none).
struct ModelEntry {
    const char* text;
    int model;
    int image;
};
constexpr ModelEntry kEntries[CDlgVeskConfig::kEntryCount] = {
    {"(No Device)", -1, 0},
    {"Fenlo", kVeskModelFenlo, 151},
    {"Marvik", kVeskModelMarvik, 150},
    {"Gandor", kVeskModelGandor, 152},
    {"Nestro", kVeskModelNestro, 183},
    {"Hulvin", 7, 184},
    {"Olvar", 10, 187},
    {"Lumbo", 11, 188},
    {"Velmar", kVeskModelVelmar, 189},
    {"SPLIT", kVeskModelOstra, 0},  // with the split flag
};
// The order need not match kEntries, as UpdatePicture searches by id; an image missing here would
// show no picture.
constexpr int kPictureIds[8] = {152, 150, 151, 183, 184, 187, 188, 189};

}  // namespace

BEGIN_MESSAGE_MAP(CDlgVeskConfig, LFrameDialog)
    ON_COMMAND(CDlgVeskConfig::kModelTag, OnModelChosen)
    ON_COMMAND(CDlgVeskConfig::kSlotsTag, OnSlots)
END_MESSAGE_MAP()

CDlgVeskConfig::CDlgVeskConfig(CVeskInfo& port) : LFrameDialog(kTemplateId, nullptr), mPort(&port), mWork(port)
{
    CPrmSysPrmRW* sys = GetSysPrmStore(-1);
    mSplit = sys && sys->Get(SysPrmId(kSysPrmVeskUIMode)) == 1;
}

void CDlgVeskConfig::DoDataExchange(LFrameDlgDataXchg*)
{
    mPicture.Attach(this, kPictureTag);
    mModel.Attach(this, kModelTag);
    mInputs.Attach(this, kInputsTag);
    mOutputs.Attach(this, kOutputsTag);
    mSlots.Attach(this, kSlotsTag);
}

bool CDlgVeskConfig::OnInitDialog()
{
    LFrameDialog::OnInitDialog();
    if (LImageBank* bank = ImageBank())
        for (int i = 0; i < 8; ++i) mPictures[i] = bank->GetImage(kPictureIds[i]);
    while (mModel.GetCount() > 0) mModel.RemoveItem(0);
    for (const ModelEntry& e : kEntries) mModel.AddItem(e.text);
    int entry = 0;
    if (mSplit) {
        entry = kEntrySplit;
    } else {
        // An empty port reads as -1, the model of entry 0. The search stops before the split
        // entry, which only mSplit may choose, and a model not in the table leaves entry at 0.
        const int model = mWork.GetModelCode() == kVeskNoDevice ? -1 : CVeskModelInfo(&mWork).GetModelIndex();
        for (int i = 0; i < kEntrySplit; ++i)
            if (kEntries[i].model == model) entry = i;
    }
    mModel.Select(entry);
    UpdatePicture(entry);
    UpdateNumbers();
    mSlots.Enable(entry == kEntryGandor);
    return true;
}

void CDlgVeskConfig::UpdatePicture(int entry)
{
    LImageData* picture = nullptr;
    const int id = entry >= 0 && entry < kEntryCount ? kEntries[entry].image : 0;
    for (int i = 0; i < 8; ++i)
        if (kPictureIds[i] == id) picture = mPictures[i];
    mPicture.SetImage(picture);
    mPicture.Redraw();
}

void CDlgVeskConfig::UpdateNumbers()
{
    LVariString n;
    n.Format("%d", mWork.GetInputCount());
    mInputs.SetText(n.CStr());
    n.Format("%d", mWork.GetOutputCount());
    mOutputs.SetText(n.CStr());
}

void CDlgVeskConfig::ApplyModel(int entry)
{
    if (entry < 0 || entry >= kEntryCount) entry = 0;
    CVeskModelInfo(&mWork).SetModel(kEntries[entry].model);
    mWork.ComputeCounts();  // the counts go with the model
    mSplit = entry == kEntrySplit;
    // Comes after ComputeCounts, which sets the outputs from the model.
    if (mSplit) mWork.SetOutputCount(0);
}

void CDlgVeskConfig::OnModelChosen()
{
    const int entry = mModel.GetSelected();
    UpdatePicture(entry);
    ApplyModel(entry);
    UpdateNumbers();
    mSlots.Enable(entry == kEntryGandor);
}

void CDlgVeskConfig::OnSlots()
{
    // The slot dialog writes into mWork itself, so slot changes too are lost unless this dialog
    // ends with OK.
    CDlgVeskWexel slots(mWork.GetBytes() + 3);  // slot i is byte 3 + i
    slots.DoModal();
    mWork.ComputeCounts();
    UpdateNumbers();
}

void CDlgVeskConfig::OnOK()
{
    // Needed when OK comes without a touch on the popup: with SPLIT preselected from the flag,
    // mWork still holds the record's own model until here.
    ApplyModel(mModel.GetSelected());
    mPort->SetWords(mWork.GetBytes());
    mPort->Apply();
    if (CPrmSysPrmRW* sys = gPrmSysPrmRW) sys->SetChecked(SysPrmId(kSysPrmVeskUIMode), mSplit, kPrmWriteSet);
    LFrameDialog::OnOK();
}
