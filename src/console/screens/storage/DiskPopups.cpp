/*
 * Builds the name popups and connects their edits and OK keys to the disk commands. An edit fills
 * itself from the selected entry of the file list in the owner's window; an OK key follows the
 * same path from popup to owner to list, takes the typed name and starts a command. A rename
 * closes its popup before the command starts, while a make-folder popup is left to the command's
 * finish. The open make-folder edit is kept in one shared pointer, through which the commands
 * reach it.
 */
#include "console/screens/storage/DiskPopups.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/widgets/message/CmdHandler.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/screens/storage/FileList.h"

// Leaves out the double quote, *, /, :, ;, <, =, >, ?, the backslash and |. The blank has to be in
// the table because CopyName pads names with it. The extern declaration in the header gives this
// const array external linkage.
const char kDosNameChars[] = " !#$%&'()+,-.0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{}~";

// Read when the OK key creates the command, so a change made later does not reach a command
// already running.
DiskCmdDoneProc* gMakeFolderDone = nullptr;

namespace {

CLCDCrsMakeFolderNameEdit* gOpenMakeFolderEdit = nullptr;

// The popup a key belongs to and the file list of the window that opened it.
struct SPopupContext {
    CHMIWindow* popup = nullptr;
    CHMIPane* owner = nullptr;
    CLCDCrsFileListGen* pane = nullptr;
};

// Each step accepts null from the one before, so a key outside a popup gives an empty context and
// callers need to test just the fields they use.
SPopupContext ContextOf(CHMIFKeyCmdr* command)
{
    SPopupContext c;
    CHMIPane* pane = command ? command->GetOwnerPane() : nullptr;
    c.popup = pane ? pane->GetRootWindow() : nullptr;
    c.owner = c.popup ? c.popup->GetOwner() : nullptr;
    c.pane = CLCDCrsFileListGen::FindInWindowOf(c.owner);
    return c;
}

std::string TypedName(CHMIFKeyCmdr* command)
{
    // The edit that belongs to the key comes first, the current edit being the fallback. The text
    // is taken by length, with its padding blanks; the command trims them.
    CLCDCrsNameEdit* edit = CLCDCrsNameEdit::FindForFKeyCmdr(command);
    if (!edit) edit = CLCDCrsNameEdit::GetCurrent();
    return edit ? std::string(edit->GetBuffer(), static_cast<size_t>(edit->GetLength())) : std::string();
}

bool StartRename(CHMIFKeyCmdr* command, bool keepExtension)
{
    const SPopupContext c = ContextOf(command);
    CDiskCmdFileRename* rename = nullptr;
    if (c.pane) {
        CFileInfo* selected = c.pane->GetSelectedEntry();
        const char* ext = selected ? FindExtension(selected->GetName()) : nullptr;
        // Keeping the extension needs a selected entry to take it from: typing "SNARE" over
        // "KICK.WAV" gives "SNARE.WAV". An entry without an extension passes null, and nothing is
        // appended. The typed name goes into the command here, while the popup and its edit still
        // exist.
        if (!keepExtension || selected)
            rename = new CDiskCmdFileRename(c.pane, TypedName(command).c_str(), keepExtension ? ext : nullptr);
    }
    // The popup closes whatever the command's result; it goes first, so
    // that nothing of it is left to touch once the command has run.
    if (c.popup) c.popup->RequestClose();
    if (rename) {
        // The progress window has to get the command before Start, because the command is deleted
        // at its finish and the pointer may be stale once Start returns.
        OpenCmdProgressWindow(nullptr, "RENAME", rename, c.owner);
        rename->Start(0);
    }
    return true;
}

// The "FILE" and "NAME" labels over the name.
void DrawFileNameLabels(CHMIGraphPort& port, CDataStream&)
{
    SetLCDTextStyle(port);
    port.MoveTo(316, 41);
    port.DrawString("FILE");
    port.MoveTo(350, 41);
    port.DrawString("NAME");
}

}  // namespace

// ---- windows

void CLCDWinPopupDiskEdit::OnOpened()
{
    CLCDWindowPopupX::OnOpened();
    // The rename popups use this window class too, and the open edit could belong to another
    // window, so the proposal starts just for the window that holds the edit.
    CLCDCrsMakeFolderNameEdit* edit = CLCDCrsMakeFolderNameEdit::GetOpen();
    // Nothing of this window is touched afterwards: the proposal may close it.
    if (edit && edit->GetRootWindow() == this) edit->StartProposal();
}

// ---- name edits

CLCDCrsDosNameEdit::CLCDCrsDosNameEdit(CDataStream& stream, CHMIPane* parent, int length)
    : CLCDCrsNameEditGen(stream, parent, length)
{
    SetCharTable(kDosNameChars);
}

CLCDCrsFileListGen* CLCDCrsDosNameEdit::FindFileList()
{
    // The edit's own root window is the popup; the list is in the window of the popup's owner.
    CHMIWindow* popup = GetRootWindow();
    return CLCDCrsFileListGen::FindInWindowOf(popup ? popup->GetOwner() : nullptr);
}

namespace {

// The selected entry's name, up to `limit` characters.
std::string SelectedName(CLCDCrsDosNameEdit& edit, int limit)
{
    CLCDCrsFileListGen* pane = edit.FindFileList();
    CFileInfo* entry = pane ? pane->GetSelectedEntry() : nullptr;
    return entry ? std::string(entry->GetName()).substr(0, static_cast<size_t>(limit)) : std::string();
}

// Fills exactly `length` cells and writes no terminator: "AB" in four cells becomes "AB" and two
// blanks. An empty name gives all blanks.
void CopyName(const std::string& name, char* buffer, int length)
{
    for (int i = 0; i < length; ++i) buffer[i] = i < static_cast<int>(name.size()) ? name[static_cast<size_t>(i)] : ' ';
}

}  // namespace

void CLCDCrsFileNameEdit::LoadName(char* buffer, int length)
{
    CopyName(SelectedName(*this, 20), buffer, length);
}

void CLCDCrsFileNameEditWithoutExt::LoadName(char* buffer, int length)
{
    CLCDCrsFileListGen* pane = FindFileList();
    CFileInfo* entry = pane ? pane->GetSelectedEntry() : nullptr;
    std::string name = SelectedName(*this, 12);
    // The copy ends before the extension's "." when it holds it.
    if (const char* ext = entry ? FindExtension(entry->GetName()) : nullptr) {
        // The dot is located in the full name, since the 12-character copy may have lost it. In
        // "KICK.WAV" the extension starts at 5, the dot is at 4 and "KICK" remains. With 14
        // characters before the dot, 14 is not below 12 and the cut copy stays as it is.
        const size_t dot = static_cast<size_t>(ext - 1 - entry->GetName());
        if (dot < name.size()) name.resize(dot);
    }
    CopyName(name, buffer, length);
}

CLCDCrsMakeFolderNameEdit::CLCDCrsMakeFolderNameEdit(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsDosNameEdit(stream, parent, kLength)
{
    gOpenMakeFolderEdit = this;
}

CLCDCrsMakeFolderNameEdit::~CLCDCrsMakeFolderNameEdit()
{
    // A later edit may have registered itself in the meantime, and its entry must survive the end
    // of this one.
    if (gOpenMakeFolderEdit == this) gOpenMakeFolderEdit = nullptr;
}

CLCDCrsMakeFolderNameEdit* CLCDCrsMakeFolderNameEdit::GetOpen()
{
    return gOpenMakeFolderEdit;
}

void CLCDCrsMakeFolderNameEdit::LoadName(char* buffer, int length)
{
    CopyName(mName, buffer, length);
}

void CLCDCrsMakeFolderNameEdit::StoreName(const char* buffer, int length)
{
    // mName has 17 bytes, so even a full 16-character name leaves index 16 for the terminator.
    // Padding blanks are kept here and trimmed by the command.
    const int n = std::min(length, kLength);
    std::memcpy(mName, buffer, static_cast<size_t>(n));
    mName[n] = 0;
}

void CLCDCrsMakeFolderNameEdit::StartProposal()
{
    CLCDCrsFileListGen* pane = FindFileList();
    if (!pane) return;
    // Nothing deletes the scan here, as its base finish does so.
    auto* scan = new CDiskCmdMakeFolderNameScan(pane->GetFolderPath());
    scan->Start(0);  // its finish may close this edit's window
}

void CLCDCrsMakeFolderNameEdit::ShowProposal(const char* name)
{
    SetName(name);
    SetCharPos(0);
}

// ---- keys

bool FKeyRenameEntry(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    return StartRename(command, false);
}

bool FKeyRenameEntryKeepExt(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    return StartRename(command, true);
}

bool FKeyMakeFolder(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    const SPopupContext c = ContextOf(command);
    CLCDCrsMakeFolderNameEdit* edit = CLCDCrsMakeFolderNameEdit::GetOpen();
    if (!c.pane || !edit) return false;
    // The name comes from the edit's stored copy and not from TypedName. The popup is not asked to
    // close here, because some results keep it open for another try.
    auto* make = new CDiskCmdMakeFoler(c.pane, edit->GetFolderName(), gMakeFolderDone, c.owner);
    OpenCmdProgressWindow(nullptr, "MAKE FOLDER", make, c.owner);
    make->Start(0);  // closes the popup unless the name must be corrected
    return true;
}

// ---- scripts

namespace {

// The callers' frame widths follow the edit's length at 9 per character plus 25: 20 characters
// give 205, 16 give 169 and 12 give 133. Their x positions keep the same centre, for example 247 +
// 102.5 and 265 + 84.5, both 349.5. An edit of another length needs both numbers adjusted.
template <class Edit>
CHMIScript EditPopup(int bottom, const char* title, const uint8_t* labels, CHMIPoint frameAt, CHMIPoint frameSize,
                     HMIFKeyAction* ok)
{
    return CHMIScriptBuilder()
        .Add<CLCDWinPopupDiskEdit>(HMIPt(-1, -1), HMISz(-1, static_cast<int16_t>(bottom)), title, nullptr)
        .Children([&](CHMIScriptBuilder& b) {
            b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), labels);
            b.Add<CLCDPaneNameEditFrame>(frameAt, frameSize).Children([](CHMIScriptBuilder& f) {
                f.Add<Edit>(HMIPt(13, 8));
            });
            b.Include(NameEditFKeyBar());
            b.Add<CLCDFKeyCmdr>(7, "OK", ok, 0).Add<FKeyActive>();
        })
        .Build();
}

}  // namespace

const CHMIScript& DiskRenamePopup()
{
    // Built at the first call and kept for the rest of the run, so the address that OpenDiskPopup
    // passes on stays valid.
    static const CHMIScript script = EditPopup<CLCDCrsFileNameEdit>(150, "NAME EDIT", nullptr, HMIPt(247, 41),
                                                                    HMISz(205, 28), &FKeyRenameEntry);
    return script;
}

const CHMIScript& DiskRenameKeepExtPopup()
{
    // The frame sits 20 lower than in the other popups, and the window is 20 taller, to leave room
    // for the labels drawn at y 41.
    static const CHMIScript script =
        EditPopup<CLCDCrsFileNameEditWithoutExt>(170, "NAME EDIT", HMINativeDrawScript<&DrawFileNameLabels>(),
                                                 HMIPt(283, 61), HMISz(133, 28), &FKeyRenameEntryKeepExt);
    return script;
}

const CHMIScript& DiskMakeFolderPopup()
{
    static const CHMIScript script = EditPopup<CLCDCrsMakeFolderNameEdit>(150, "MAKE FOLDER", nullptr, HMIPt(265, 41),
                                                                          HMISz(169, 28), &FKeyMakeFolder);
    return script;
}

const CHMIScript& DiskMsgPopup()
{
    static const CHMIScript script =
        CHMIScriptBuilder().Add<CLCDWinPopupMsgDiskEdit>(HMIPt(-1, -1), HMISz(-1, 184), nullptr, nullptr).Build();
    return script;
}

bool OpenDiskPopup(const CHMIScript& script, CHMIPane* owner)
{
    // The popup's edits and keys find their file list through this owner, so it has to be a pane
    // in the window that shows the list.
    return OpenWindowScriptWithArg(&script, owner) != nullptr;
}
