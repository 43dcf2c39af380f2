// The disk popups: rename the selected entry of a file list (the whole name,
// or the name before its extension, which stays) and make a new folder.
// Each holds one name edit over the characters a file name may hold and an
// OK key that starts the disk command; every popup closes itself when a
// disk command succeeds.  They work on the file-list pane of the window that
// opened them and do nothing without one.
#pragma once

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIScript.h"
#include "console/screens/storage/DiskCmd.h"
#include "console/project/storage/SongList.h"
#include "console/kit/panes/NameEdit.h"

class CLCDCrsFileListGen;

class CLCDWinPopupDiskEdit : public CLCDWindowPopupX, public CDriveInfoListener {
public:
    CLCDWinPopupDiskEdit(CDataStream& stream, CHMIPane* parent) : CLCDWindowPopupX(stream, parent) {}
    void OnDriveInfoChanged() override { RequestClose(); }
    // A make-folder popup starts looking for a free folder name.
    void OnOpened() override;
};

class CLCDWinPopupMsgDiskEdit : public CLCDWindowPopupMsg, public CDriveInfoListener {
public:
    CLCDWinPopupMsgDiskEdit(CDataStream& stream, CHMIPane* parent) : CLCDWindowPopupMsg(stream, parent) {}
    void OnDriveInfoChanged() override { RequestClose(); }
};

// The characters a file name may hold.
extern const char kDosNameChars[];

class CLCDCrsDosNameEdit : public CLCDCrsNameEditGen {
public:
    CLCDCrsDosNameEdit(CDataStream& stream, CHMIPane* parent, int length);

    // The file-list pane of the window that opened this edit's popup.
    CLCDCrsFileListGen* FindFileList();
};

// The selected entry's whole name (20 characters).
class CLCDCrsFileNameEdit : public CLCDCrsDosNameEdit {
public:
    CLCDCrsFileNameEdit(CDataStream& stream, CHMIPane* parent) : CLCDCrsDosNameEdit(stream, parent, 20) {}
    void LoadName(char* buffer, int length) override;
};

// The selected entry's name before its extension (12 characters).
class CLCDCrsFileNameEditWithoutExt : public CLCDCrsDosNameEdit {
public:
    CLCDCrsFileNameEditWithoutExt(CDataStream& stream, CHMIPane* parent) : CLCDCrsDosNameEdit(stream, parent, 12) {}
    void LoadName(char* buffer, int length) override;
};

// A new folder's name (16 characters); at most one is open.
class CLCDCrsMakeFolderNameEdit : public CLCDCrsDosNameEdit {
public:
    static constexpr int kLength = 16;

    CLCDCrsMakeFolderNameEdit(CDataStream& stream, CHMIPane* parent);
    ~CLCDCrsMakeFolderNameEdit() override;

    void LoadName(char* buffer, int length) override;
    void StoreName(const char* buffer, int length) override;

    // Looks for the first free FolderNN of the file list's folder; the edit
    // shows it, or its popup closes when none is found.
    void StartProposal();
    void ShowProposal(const char* name);
    const char* GetFolderName() const { return mName; }

    static CLCDCrsMakeFolderNameEdit* GetOpen();

private:
    char mName[kLength + 1] = {};
};

// F-key actions of the popups' OK key.
bool FKeyRenameEntry(int32_t user, CHMIFKeyCmdr* command);
bool FKeyRenameEntryKeepExt(int32_t user, CHMIFKeyCmdr* command);
bool FKeyMakeFolder(int32_t user, CHMIFKeyCmdr* command);

// Told when a make-folder command finishes (null: nobody).
extern DiskCmdDoneProc* gMakeFolderDone;

const CHMIScript& DiskRenamePopup();
const CHMIScript& DiskRenameKeepExtPopup();
const CHMIScript& DiskMakeFolderPopup();
const CHMIScript& DiskMsgPopup();

// Opens a popup for the file list of the owner's window.  (A make-folder
// popup that finds no free name has closed again when this returns.)
bool OpenDiskPopup(const CHMIScript& script, CHMIPane* owner);
