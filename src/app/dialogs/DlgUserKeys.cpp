#include "app/dialogs/DlgUserKeys.h"

#include <set>
#include <string>
#include <vector>

#include "app/glue/KeyGlue.h"
#include "console/task/userbtn/UserBtnManager.h"
#include "host/os/os_dialog.h"

CDlgUserKeys::CDlgUserKeys() : LFrameDialog(kTemplateId, nullptr)
{
    for (int key = 0; key < kUserButtons; ++key) CUIUserBtnManager::GetAssignment(key, mChoice[key]);
}

bool CDlgUserKeys::OnInitDialog()
{
    LFrameDialog::OnInitDialog();
    // The tree lives with the console software's user-button manager.
    if (!gUIUserBtnManager) return false;
    for (int key = 0; key < kUserButtons; ++key) {
        SetControlText(this, kFirstNameTag + key, kAltConsoleKey[key].name);
        for (int level = 0; level < kLevels; ++level)
            if (!mPopups[key][level].Attach(this, PopupTag(key, level))) return false;
        Fill(key, 0, false);
    }
    KeepLevelWidths();
    return true;
}

namespace {

// The texts of each level of the tree below the values `levels` holds above
// `level`, added to `texts`.
void CollectLevelTexts(int level, int (&levels)[CDlgUserKeys::kLevels],
                       std::set<std::string> (&texts)[CDlgUserKeys::kLevels])
{
    if (level == CDlgUserKeys::kLevels) return;
    for (const SUserBtnChoice& choice : gUIUserBtnManager->GetChoices(level, levels)) {
        texts[level].insert(choice.text);
        levels[level] = choice.value;
        CollectLevelTexts(level + 1, levels, texts);
    }
}

}  // namespace

void CDlgUserKeys::KeepLevelWidths()
{
    std::set<std::string> texts[kLevels];
    int levels[kLevels] = {};
    CollectLevelTexts(0, levels, texts);
    for (int level = 0; level < kLevels; ++level) {
        const int width = os::PopupWidthFor(mPopups[0][level].GetControl(), {texts[level].begin(), texts[level].end()});
        for (int key = 0; key < kUserButtons; ++key)
            os::SetControlMinimumWidth(mPopups[key][level].GetControl(), width);
    }
}

void CDlgUserKeys::Fill(int key, int from, bool reset)
{
    for (int level = from; level < kLevels; ++level) {
        LDialogItemComboBox& popup = mPopups[key][level];
        const std::vector<SUserBtnChoice> choices =
            gUIUserBtnManager ? gUIUserBtnManager->GetChoices(level, mChoice[key]) : std::vector<SUserBtnChoice>();
        // A new choice above starts the levels below on their first entry.
        if (reset) mChoice[key][level] = choices.empty() ? 0 : choices.front().value;
        while (popup.GetCount() > 0) popup.RemoveItem(popup.GetCount() - 1);
        int selected = -1;  // a stored value the tree does not have shows no entry
        for (const SUserBtnChoice& choice : choices) {
            const int index = popup.AddItem(choice.text.c_str());
            popup.SetItemTag(index, choice.value);
            if (choice.value == mChoice[key][level]) selected = index;
        }
        popup.Select(selected);
        os::SetControlEnabled(popup.GetControl(), !choices.empty());
    }
}

void CDlgUserKeys::OnPopup(int key, int level)
{
    LDialogItemComboBox& popup = mPopups[key][level];
    const int index = popup.GetSelected();
    if (index < 0) return;
    const int value = popup.GetItemTag(index);
    if (value == mChoice[key][level]) return;  // only the list opened
    mChoice[key][level] = value;
    mChanged[key] = true;
    Fill(key, level + 1, true);
}

LMsgResult CDlgUserKeys::OnCmdMsg(LCmdMessage& message)
{
    const int offset = int(message.mId) - kFirstPopupTag;
    if (message.mMessage == WM_COMMAND && message.mCode == kCmdCodeCommand && offset >= 0 &&
        offset < 10 * kUserButtons && offset % 10 < kLevels) {
        OnPopup(offset / 10, offset % 10);
        return 1;
    }
    return LFrameDialog::OnCmdMsg(message);
}

void CDlgUserKeys::OnOK()
{
    // What the popups show counts, even a choice whose report is on its way.
    for (int key = 0; key < kUserButtons; ++key)
        for (int level = 0; level < kLevels; ++level) OnPopup(key, level);
    // Keys left alone keep their values, even those the tree does not have.
    for (int key = 0; key < kUserButtons; ++key)
        if (mChanged[key]) CUIUserBtnManager::SetAssignment(key, mChoice[key]);
    LFrameDialog::OnOK();
}
