// The disk commands that the disk popups start: rename a file or folder,
// make a folder, and propose a free folder name.  A command does its storage
// work, then keeps the song list and the calling file list in step, and at
// its finish tells the drive-info listeners of a success (the disk popups
// close) and shows an error box for a failure.
#pragma once

#include <cstdint>
#include <string>

#include "console/widgets/message/CmdHandler.h"
#include "console/project/storage/DiskFile.h"

class CLCDCrsFileListGen;
class CLCDCrsMakeFolderNameEdit;

class CDiskCmdHandler : public CCmdHandler {};

class CDiskCmdEdit : public CDiskCmdHandler {
public:
    // Execute; a failure finishes at once, a success goes on to PostExecute.
    void Run(intptr_t argument) override;
    // On a success the drive-info listeners hear of it; then the error
    // report; then the base finish (which deletes the command).
    void Finish(intptr_t result) override;
    virtual intptr_t UpdateSongList(intptr_t /*argument*/) { return 0; }
    virtual void PostExecute(intptr_t argument);
};

class CDiskCmdFileRenameGen : public CDiskCmdEdit {
public:
    // The folder's entry (none: the folder path as it is) gets the new name,
    // without its trailing blanks and with "." and the extension when given.
    CDiskCmdFileRenameGen(const CPath& folder, const char* entry, const char* newName, const char* extension);

    intptr_t Execute(intptr_t argument) override;
    // In the songs folder the song list follows the new name.
    intptr_t UpdateSongList(intptr_t argument) override;

    const std::string& GetNewName() const { return mNewName; }
    CDiskPath& GetPath() { return mPath; }

protected:
    CDiskPath mPath;
    std::string mNewName;
    std::string mOldName;
};

class CDiskCmdFileRename : public CDiskCmdFileRenameGen {
public:
    // The pane's selected entry in the pane's folder.
    CDiskCmdFileRename(CLCDCrsFileListGen* pane, const char* newName, const char* extension);
    intptr_t UpdateSongList(intptr_t argument) override;

private:
    CLCDCrsFileListGen* mPane;
};

// (result, the new folder's path below the root, the popup's owner).
using DiskCmdDoneProc = void(int result, const char* folder, CHMIPane* owner);

class CDiskCmdMakeFoler : public CDiskCmdEdit {
public:
    // A null or blank name takes the first free "FolderNN".
    CDiskCmdMakeFoler(CLCDCrsFileListGen* pane, const char* name, DiskCmdDoneProc* done, CHMIPane* owner);

    intptr_t Execute(intptr_t argument) override;
    // The popup stays open for a name to correct (-5015, -5009, -5008).
    void Finish(intptr_t result) override;
    intptr_t UpdateSongList(intptr_t argument) override;

private:
    CLCDCrsFileListGen* mPane;
    CDiskScanUniqueName mScan;
    std::string mName;
    DiskCmdDoneProc* mDone;
    CHMIPane* mOwner;
};

class CDiskCmdMakeFolderNameScan : public CDiskCmdHandler {
public:
    explicit CDiskCmdMakeFolderNameScan(const CPath& folder);
    intptr_t Execute(intptr_t argument) override;
    // The open make-folder edit shows the name found, or closes.
    void Finish(intptr_t result) override;

private:
    CDiskScanUniqueName mScan;
};

// The error box of a failed disk command: the storage text, or "Unknown
// format." (-100), "Library not exist." (-99), "Write error." (-2),
// "Read error." (-1); nothing for any other result.
void ShowDiskCmdError(int result);
// The text ShowDiskCmdError shows, null for none.
const char* DiskCmdErrorText(int result);
