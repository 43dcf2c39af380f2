// The file-list pane of the storage screens: one folder of a medium, its
// entries sorted by name in rows, the selected row being the entry that the
// rename and make-folder popups work on.  The popups find it by its pane id
// in their owner's window.
#pragma once

#include "console/runtime/RtmTask.h"
#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "console/project/storage/DiskFile.h"

class CLCDCrsFileListGen : public CLCDCrsScrollListV {
public:
    // Pane fields, size, the folder text (below the root).
    CLCDCrsFileListGen(CDataStream& stream, CHMIPane* parent);
    // Reads the folder.
    void ReadRest(CDataStream& stream) override;
    // The entry's name; a folder's in square brackets.
    void DrawItemText(CHMIGraphPort& port, int n) override;

    CDiskPath& GetFolderPath() { return mFolder; }
    CFileInfoContainer& GetFileList() { return mFiles; }
    int GetSelected() const { return mList.GetCurrent(); }
    CFileInfo* GetEntry(int position) { return mFiles.GetAt(position); }
    CFileInfo* GetSelectedEntry() { return GetEntry(GetSelected()); }
    virtual CFileInfo* NewEntry() { return new CFileInfo; }

    // Lists the folder's entries again (hidden ones left out); the scan's result.
    int Load();
    // On the HMI task: the rows take the list's count and the selection
    // (moved into view when it lies outside the rows shown).
    void RefreshList(int count, int selection);
    // The entry renamed in the list, then the rows refreshed.
    void RenameEntry(const char* oldName, const char* newName);
    // The folder's entry of that name filled again, or added; it becomes the
    // selection and the rows are refreshed.
    void AddFolderEntry(const char* name);

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const char* folder)
    {
        CLCDCrsScrollListV::WriteScript(w, position, size);
        w.Ref(folder);
    }

    // The file-list pane of the window the pane belongs to, or null.
    static CLCDCrsFileListGen* FindInWindowOf(CHMIPane* pane);

private:
    int DoRefresh(ViaTaskParam* param);

    CDiskPath mFolder;
    CFileInfoContainerNameSort mFiles{100};
};
