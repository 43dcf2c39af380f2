/*
 * Fills a scroll list with the entries of one folder and keeps rows and selection in step with
 * changes. Load scans the folder into a name-sorted container; the rename and make-folder commands
 * later change single entries without a new scan. Each of these paths ends in RefreshList, which
 * passes the new count and selection to DoRefresh through CallViaTask, so the rows are adjusted in
 * one place.
 */
#include "console/screens/storage/FileList.h"

#include <string>

#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"

namespace {

// Lists every entry of the folder but the hidden ones.
class CFileListScan : public CDiskScan {
public:
    CFileListScan(const CPath& folder, CLCDCrsFileListGen& pane) : CDiskScan(folder), mPane(pane) {}
    bool OnEntry(const SDiskEntry& entry, int number) override
    {
        // True is returned for hidden and unreadable entries as well, so that one of them does not
        // end the listing.
        if (entry.attributes & kFileAttrHidden) return true;
        // NewEntry is virtual, so a derived pane can list its own entry type. Add hands the entry
        // to the list; one that could not be filled is deleted here.
        CFileInfo* info = mPane.NewEntry();
        if (info->FillFromEntry(*this, entry, number))
            mPane.GetFileList().Add(info);
        else
            delete info;
        return true;
    }

private:
    CLCDCrsFileListGen& mPane;
};

}  // namespace

CLCDCrsFileListGen::CLCDCrsFileListGen(CDataStream& stream, CHMIPane* parent) : CLCDCrsScrollListV(stream, parent)
{
    SetId(kPaneId);
}

void CLCDCrsFileListGen::ReadRest(CDataStream& stream)
{
    // WriteScript puts the folder text right after the position and size that the constructor has
    // read, so it must be taken before the base reads on. A null text means the root.
    const char* folder = HMIReadRef<const char>(stream);
    mFolder.Set(folder ? folder : "/", false);
    CLCDCrsScrollListV::ReadRest(stream);
    // The division drops a partly visible row. The page size is set before Load, whose refresh
    // scrolls the selection into view.
    mList.SetPageSize(GetSize().y / kRowPitch);  // as many rows as the pane holds
    Load();
}

int CLCDCrsFileListGen::Load()
{
    mFiles.Clear();
    CFileListScan scan(mFolder, *this);
    const int result = scan.Scan();
    // Runs after a failed scan too, so the rows match whatever was read up to then. The selection
    // returns to the first row.
    RefreshList(mFiles.GetCount(), 0);
    return result;
}

void CLCDCrsFileListGen::DrawItemText(CHMIGraphPort& port, int n)
{
    CFileInfo* entry = mFiles.GetAt(n);
    if (!entry) return;
    if (!entry->IsFolder()) {
        port.DrawString(entry->GetName());
        return;
    }
    std::string folder = "[";
    folder.append(entry->GetName()).append("]");
    port.DrawString(folder.c_str());
}

void CLCDCrsFileListGen::RefreshList(int count, int selection)
{
    ViaTaskPacket<CLCDCrsFileListGen> packet(this, &CLCDCrsFileListGen::DoRefresh, count, selection);
    CallViaTask(nullptr, packet);
}

int CLCDCrsFileListGen::DoRefresh(ViaTaskParam* param)
{
    // The count goes in first, so that the selection is set against the new number of rows. When
    // SetCurrent returns false, the forced Update takes its place.
    mList.SetCount(static_cast<int>(param->mArg[0]));
    if (!mList.SetCurrent(static_cast<int>(param->mArg[1]))) mList.Update(true);
    mList.EnsureCurrentVisible();
    EnableByCount();
    Invalidate();
    return 0;
}

void CLCDCrsFileListGen::RenameEntry(const char* oldName, const char* newName)
{
    mFiles.Rename(oldName, newName);
    // The new name can sort to another position, so the entry is looked up again and the selection
    // follows it. If it is not found, the selected position stays.
    CFileInfo* entry = mFiles.FindByName(newName);
    RefreshList(mFiles.GetCount(), entry ? mFiles.IndexOf(entry) : GetSelected());
}

void CLCDCrsFileListGen::AddFolderEntry(const char* name)
{
    CFileInfo* entry = mFiles.FindByName(name);
    if (entry) {
        // A folder already listed keeps its number and gets no second row.
        entry->Fill(mFolder, name, entry->GetNumber());
    } else {
        entry = NewEntry();
        // A new entry takes the count before adding as its number, so the fourth one gets 3. If
        // filling fails, the list and the selection stay untouched.
        if (!entry->Fill(mFolder, name, mFiles.GetCount())) {
            delete entry;
            return;
        }
        mFiles.Add(entry);
    }
    RefreshList(mFiles.GetCount(), mFiles.IndexOf(entry));
}

CLCDCrsFileListGen* CLCDCrsFileListGen::FindInWindowOf(CHMIPane* pane)
{
    CHMIWindow* window = pane ? pane->GetRootWindow() : nullptr;
    // The cast gives null when a pane of another class has the id.
    return window ? dynamic_cast<CLCDCrsFileListGen*>(window->FindDescendant(kPaneId)) : nullptr;
}
