/*
 * Runs a disk command in stages and brings the results back to the screen. An edit command's Run
 * does the storage work, hands a success to the play list task's message box for UpdateSongList,
 * and then passes the result to OnDone through CallViaTask; a failure skips the middle stage.
 * Finish reports the outcome. The rename commands remember the old name so that the lists can be
 * matched after the disk has changed. The make-folder commands keep the chosen name in the scan
 * object, where the later stages read it. The name proposal changes nothing on disk and so does
 * without the list stage.
 */
#include "console/screens/storage/DiskCmd.h"

#include <cstring>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/screens/storage/DiskPopups.h"
#include "console/screens/storage/FileList.h"
#include "console/project/storage/SongList.h"

namespace {

// The name edits pad their text with blanks to a fixed width, so "AB C  " becomes "AB C". Null and
// all-blank text both give an empty string, which the make-folder command takes as no name.
std::string TrimBlanks(const char* text)
{
    std::string s = text ? text : "";
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

int DoOnDone(ViaTaskParam* param)
{
    // The word is read back as the pointer type that OnDoneViaHMI packed; packing another type
    // would give a wrong pointer, as no conversion takes place in between.
    param->GetPtr<CCmdHandler>(0)->OnDone(param->mArg[1]);
    return 0;
}

void OnDoneViaHMI(CCmdHandler* command, intptr_t result)
{
    ViaTaskPacketStatic packet(&DoOnDone, ViaTaskParam::Word(command), result);
    CallViaTask(nullptr, packet);
}

int DoPostExecute(ViaTaskParam* param)
{
    param->GetPtr<CDiskCmdEdit>(0)->PostExecute(param->mArg[1]);
    return 0;
}

}  // namespace

// ---- errors

const char* DiskCmdErrorText(int result)
{
    // The storage layer's own text has priority, so the negative codes below count only where it
    // has none.
    if (result < 0)
        if (const char* text = GetStorageResultText(result)) return text;
    switch (result) {
    case -100: return "Unknown format.";
    case -99: return "Library not exist.";
    case -2: return "Write error.";
    case -1: return "Read error.";
    default: return nullptr;
    }
}

void ShowDiskCmdError(int result)
{
    if (const char* text = DiskCmdErrorText(result)) {
        CUIMsgWinReqError request(text, nullptr);
        request.Open();
    }
}

// ---- command flow

void CDiskCmdEdit::Run(intptr_t argument)
{
    const intptr_t result = Execute(argument);
    if (result != 0) {
        // UpdateSongList is skipped, so a failed command leaves the song list and the file list as
        // they were.
        OnDoneViaHMI(this, result);
        return;
    }
    ViaTaskPacketStatic packet(&DoPostExecute, ViaTaskParam::Word(this), argument);
    // Without a play list task the packet goes to the null target, the same one that OnDoneViaHMI
    // uses.
    CallViaTask(GetPlayListTask() ? GetPlayListTask()->GetMsgBox() : nullptr, packet);
}

void CDiskCmdEdit::PostExecute(intptr_t argument)
{
    // The return value becomes the command's result, so an override that returned non-zero would
    // have a finished storage job reported as failed.
    OnDoneViaHMI(this, UpdateSongList(argument));
}

void CDiskCmdEdit::Finish(intptr_t result)
{
    if (result == 0) NotifyDriveInfoChanged();
    ShowDiskCmdError(static_cast<int>(result));
    CCmdHandler::Finish(result);
}

// ---- rename

CDiskCmdFileRenameGen::CDiskCmdFileRenameGen(const CPath& folder, const char* entry, const char* newName,
                                             const char* extension)
    : mPath(folder), mNewName(TrimBlanks(newName))
{
    if (entry) mPath.SetLeaf(entry);
    // Taken before the rename, because UpdateSongList has to find the entry by its old name when
    // the disk already has the new one.
    if (const char* leaf = mPath.GetLeaf()) mOldName = leaf;
    // The extension comes without its dot and is added after trimming: "KICK   " and "WAV" give
    // "KICK.WAV", with no blanks before the dot.
    if (extension) mNewName += std::string(".") + extension;
}

intptr_t CDiskCmdFileRenameGen::Execute(intptr_t /*argument*/)
{
    return mPath.Rename(mNewName.c_str());
}

intptr_t CDiskCmdFileRenameGen::UpdateSongList(intptr_t argument)
{
    CDiskPlaylist* songs = GetDiskPlaylist();
    if (argument != 0 || !songs || mOldName.empty()) return 0;
    if (std::strcmp(mPath.GetRelPath(), songs->GetFolder()) != 0) return 0;
    // A song renamed so that it is no WAV file any more leaves the list, and
    // a file renamed into a WAV file joins it.
    const bool wav = HasExtension(mNewName.c_str(), "WAV");
    // A file that was not in the list and does not become a WAV file matches neither branch and
    // changes nothing.
    if (songs->Contains(mOldName.c_str()))
        wav ? songs->RenameFile(mOldName.c_str(), mNewName.c_str()) : songs->RemoveFile(mOldName.c_str());
    else if (wav)
        songs->AddFile(mNewName.c_str(), false, false);
    return 0;
}

namespace {

CPath FolderOf(CLCDCrsFileListGen* pane)
{
    return pane ? CPath(pane->GetFolderPath()) : CPath();
}

const char* SelectedName(CLCDCrsFileListGen* pane)
{
    CFileInfo* entry = pane ? pane->GetSelectedEntry() : nullptr;
    return entry ? entry->GetName() : nullptr;
}

}  // namespace

CDiskCmdFileRename::CDiskCmdFileRename(CLCDCrsFileListGen* pane, const char* newName, const char* extension)
    : CDiskCmdFileRenameGen(FolderOf(pane), SelectedName(pane), newName, extension), mPane(pane)
{
}

intptr_t CDiskCmdFileRename::UpdateSongList(intptr_t argument)
{
    // The base changes the song list just for the songs folder; the pane's row is renamed in
    // whichever folder it shows.
    CDiskCmdFileRenameGen::UpdateSongList(argument);
    if (argument == 0 && mPane) mPane->RenameEntry(mOldName.c_str(), mNewName.c_str());
    return 0;
}

// ---- make folder

CDiskCmdMakeFoler::CDiskCmdMakeFoler(CLCDCrsFileListGen* pane, const char* name, DiskCmdDoneProc* done,
                                     CHMIPane* owner)
    : mPane(pane), mScan(FolderOf(pane), "Folder", nullptr, 0), mName(TrimBlanks(name)), mDone(done), mOwner(owner)
{
}

intptr_t CDiskCmdMakeFoler::Execute(intptr_t /*argument*/)
{
    mScan.Bind(this);
    // Both branches leave the final name as the leaf of mScan, where UpdateSongList and Finish
    // pick it up.
    if (!mName.empty()) {
        if (!mScan.SetLeaf(mName.c_str())) return kStorageParamInvalid;
    } else if (const int r = mScan.FindUniqueName(); r != 0) {
        return r;
    }
    const std::string leaf = mScan.GetLeaf();
    // MakeDir gets the name separately, so the leaf is cleared in a copy and mScan keeps its own.
    CDiskPath folder(mScan);
    folder.SetLeaf(nullptr);
    return folder.MakeDir(leaf.c_str(), false);
}

void CDiskCmdMakeFoler::Finish(intptr_t result)
{
    if (result != kStorageIsFolder && result != kStorageExists && result != kStorageNoParent)
        if (CLCDCrsMakeFolderNameEdit* edit = CLCDCrsMakeFolderNameEdit::GetOpen())
            if (CHMIWindow* window = edit->GetRootWindow()) window->RequestClose();
    // The callback hears of failures too, and has to run before the base finish, which ends the
    // life of the members used here.
    if (mDone) {
        CPath made(mScan);
        const char* leaf = made.GetLeaf();
        made.ChangeDir(std::string(leaf ? leaf : ".").c_str());
        mDone(static_cast<int>(result), made.GetRelPath(), mOwner);
    }
    CDiskCmdEdit::Finish(result);
}

intptr_t CDiskCmdMakeFoler::UpdateSongList(intptr_t /*argument*/)
{
    // Reading the name from mScan gives the row the right text for a generated name as well as a
    // typed one.
    if (mPane)
        if (const char* leaf = mScan.GetLeaf()) mPane->AddFolderEntry(std::string(leaf).c_str());
    return 0;
}

// ---- name proposal

CDiskCmdMakeFolderNameScan::CDiskCmdMakeFolderNameScan(const CPath& folder) : mScan(folder, "Folder", nullptr, 0) {}

intptr_t CDiskCmdMakeFolderNameScan::Execute(intptr_t /*argument*/)
{
    mScan.Bind(this);
    return mScan.FindUniqueName();
}

// Goes straight to the base finish without a drive-info notice, since that notice would close the
// popup that is to show the proposal. The edit is looked up here and not stored, as its popup may
// have gone while the scan ran.
void CDiskCmdMakeFolderNameScan::Finish(intptr_t result)
{
    if (CLCDCrsMakeFolderNameEdit* edit = CLCDCrsMakeFolderNameEdit::GetOpen()) {
        if (result == 0) {
            const char* leaf = mScan.GetLeaf();
            edit->ShowProposal(leaf ? leaf : "");
        } else if (CHMIWindow* window = edit->GetRootWindow()) {
            window->RequestClose();
        }
    }
    ShowDiskCmdError(static_cast<int>(result));
    CCmdHandler::Finish(result);
}
