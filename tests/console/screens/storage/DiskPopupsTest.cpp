// The disk popups over a file-list screen: the names they load, the
// characters they take, the rename and make-folder commands their OK key
// starts, the error box of a failure, and their closing after a success.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/core/Hook.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/screens/storage/DiskPopups.h"
#include "console/screens/storage/FileList.h"
#include "console/project/storage/SongList.h"
#include "console/panel/recorder/Transport.h"
#include "support/DriveFolder.h"
#include "support/LcdWidgetFixture.h"
#include "support/ScopedGlobal.h"
#include "support/golden.h"

namespace {

constexpr const char* kSongs = "Tobu/Ostra/SONGS";

// Used for the files in the SONGS folder, which the tests then look up in the song list. Files
// elsewhere hold a few letters of plain text, because there only names and contents are compared.
std::vector<uint8_t> Wav()
{
    // 16-bit stereo at 44100 Hz, one frame.
    return {'R', 'I', 'F', 'F', 0,   0,    0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0,
            2,   0,   0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 0,
            0,   0,   0};
}

// What the make-folder callback last reported. The result starts at 1 because 0 is the success
// value: a callback that never ran cannot pass for a success.
struct MadeFolder {
    int result = 1;
    std::string folder;
    CHMIPane* owner = nullptr;
};
MadeFolder gMade;

// Copies the folder name into a string, so the record does not depend on the caller's buffer after
// the call. A null name is kept as "".
void OnMade(int result, const char* folder, CHMIPane* owner)
{
    gMade = {result, folder ? folder : "", owner};
}

// Fixture for one popup at a time over a list: ListScreen opens the list, Popup opens the dialog
// and returns its window, Type and Ok operate it, and IsOpen, Error and Rows read the outcome. The
// helpers run the ticks they need, so a test can check right after a call.
class DiskPopups : public lcdwidgettest::LcdWidgets {
protected:
    void SetUp() override
    {
        LcdWidgets::SetUp();
        CreateLCDFKeyManager();
        CreateDiskStorage();
        // The two globals are replaced through optionals rather than plain members, so the
        // replacement begins here, after the storage exists, and ends in TearDown before the
        // storage goes.
        title.emplace(gUITransportTitle, &SongPlayerTitle);
        folderDone.emplace(gMakeFolderDone, &OnMade);
        gMade = {};
    }
    void TearDown() override
    {
        // Windows go first, with one tick to finish closing, while the storage, the key manager
        // and the callbacks they may use still exist. The rest is undone in the reverse order of
        // SetUp.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick();
        folderDone.reset();
        title.reset();
        DestroyDiskStorage();
        DestroyLCDFKeyManager();
        LcdWidgets::TearDown();
    }
    // A screen with a file list of the folder, the entry of that name selected.
    CLCDCrsFileListGen* ListScreen(const char* folder, const char* selected = nullptr)
    {
        // Kept in a member because the list is given a bare c_str(): the pointer stays valid after
        // this function returns, until the next call assigns another folder.
        mFolder = folder;
        CHMIWindow* w = OpenScreen([this](CHMIScriptBuilder& b) {
            b.Add<CLCDCrsFileListGen>(HMIPt(20, 20), HMISz(300, 200), mFolder.c_str());
        });
        auto* list = Nth<CLCDCrsFileListGen>(w, 0);
        if (list && selected) {
            CFileInfo* e = list->GetFileList().FindByName(selected);
            // A name missing from the folder gives index -1, no entry, instead of looking up a
            // null entry. Without a name the list keeps the selection it opened with.
            list->GetList().SetCurrent(e ? list->GetFileList().IndexOf(e) : -1);
        }
        return list;
    }
    CHMIWindow* Popup(const CHMIScript& script, CLCDCrsFileListGen* list)
    {
        // The windows open before the call are noted so that an older disk popup, still open
        // underneath, is not returned. The cast to CDriveInfoListener passes over an error box
        // that opened instead; a popup that closed itself within the two ticks gives nullptr.
        const std::vector<CHMIWindow*> before = Group().GetWindows();
        OpenDiskPopup(script, list);
        lcdtest::Tick(2);
        for (CHMIWindow* w : Group().GetWindows())
            if (std::find(before.begin(), before.end(), w) == before.end() && dynamic_cast<CDriveInfoListener*>(w))
                return w;
        return nullptr;
    }
    static CLCDCrsNameEdit* Edit(CHMIWindow* w) { return w ? CLCDCrsNameEdit::FindInPane(w) : nullptr; }
    static std::string Shown(CHMIWindow* w)
    {
        CLCDCrsNameEdit* edit = Edit(w);
        std::string s = edit ? edit->GetBuffer() : "";
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    void Type(CHMIWindow* w, const std::string& text)
    {
        CLCDCrsNameEdit* edit = Edit(w);
        // A failed ASSERT leaves only this helper, not the test that called it, so the tests check
        // the popup for null themselves.
        ASSERT_NE(edit, nullptr);
        edit->SetName("");
        edit->SetCharPos(0);
        // Each character goes in as a key event, so the edit's own filter decides whether to take
        // it. The character fills the low 7 bits under the code 17: 'A' (65) becomes 17 * 128 + 65
        // = 2241. Only ASCII fits.
        for (char c : text) edit->OnKeyEvent(17 << 7 | c);
    }
    // The result says that the OK key was found and took the press, not that the storage command
    // succeeded: a name already in use returns true as well. Check Error() or the drive for the
    // outcome.
    bool Ok(CHMIWindow* w)
    {
        CHMIFKeyCmdr* key = w ? w->FindCmdr(7, -1) : nullptr;
        const bool done = key && key->Execute();
        lcdtest::Tick(2);
        return done;
    }
    bool IsOpen(CHMIWindow* w)
    {
        // Compares addresses only and never follows w, so it may be asked about a window that has
        // already been closed.
        for (CHMIWindow* x : Group().GetWindows())
            if (x == w) return true;
        return false;
    }
    // The text of the error box in front, "" when there is none.
    std::string Error()
    {
        for (CHMIWindow* w : Group().GetWindows())
            if (auto* box = dynamic_cast<CLCDWindowPopupMsg*>(w))
                if (box->GetTitle() && std::string(box->GetTitle()) == "ERROR") return box->GetText() ? box->GetText() : "";
        return "";
    }
    std::vector<std::string> Rows(CLCDCrsFileListGen* list) const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list->GetList().GetCount(); ++i) rows.push_back(list->GetEntry(i)->GetName());
        return rows;
    }

    test::DriveFolder drive;
    std::string mFolder;
    std::optional<HookInstaller<bool (*)(char*, int)>> title;  // the song list's, from SetUp to TearDown
    std::optional<test::ScopedGlobal<DiskCmdDoneProc*>> folderDone;  // OnMade, likewise
};

TEST_F(DiskPopups, RenameKeepingTheExtensionShowsTheBaseNameAndAddsItBack)
{
    struct Case {
        const char* file;
        const char* shown;
    };
    const Case cases[] = {{"SONG.WAV", "SONG"}, {"LONGNAMEF.WAV", "LONGNAMEF"}, {"LONGNAMEFILE.WAV", "LONGNAMEFILE"}};
    int n = 0;
    for (const Case& c : cases) {
        drive.Write(std::string(kSongs) + "/" + c.file, Wav());
        // The song list must know the old name before the rename; otherwise the check below that
        // the name is gone would pass without proving anything.
        GetDiskPlaylist()->Refresh();
        CLCDCrsFileListGen* list = ListScreen(kSongs, c.file);
        ASSERT_NE(list, nullptr);
        CHMIWindow* popup = Popup(DiskRenameKeepExtPopup(), list);
        ASSERT_NE(popup, nullptr) << c.file;
        EXPECT_STREQ(popup->GetTitle(), "NAME EDIT");
        EXPECT_EQ(Shown(popup), c.shown) << c.file;
        // A new name for each round, TAKE1 to TAKE3, since the files renamed earlier are still in
        // the folder and a repeated name would be refused as existing.
        const std::string typed = "TAKE" + std::to_string(++n);
        Type(popup, typed);
        EXPECT_TRUE(Ok(popup));
        EXPECT_FALSE(IsOpen(popup));
        EXPECT_EQ(Error(), "");
        const std::string renamed = typed + ".WAV";
        EXPECT_TRUE(drive.Exists(std::string(kSongs) + "/" + renamed)) << c.file;
        EXPECT_FALSE(drive.Exists(std::string(kSongs) + "/" + c.file));
        EXPECT_TRUE(GetDiskPlaylist()->Contains(renamed.c_str())) << "the song list follows";
        EXPECT_FALSE(GetDiskPlaylist()->Contains(c.file));
        EXPECT_EQ(list->GetSelectedEntry() ? list->GetSelectedEntry()->GetName() : "", renamed);
        Group().CloseWindows(-1, -1);
    }
}

TEST_F(DiskPopups, RenamingOntoAnExistingFileKeepsBothAndSaysSo)
{
    // The two files differ in content, so reading them back shows whether one was overwritten or
    // swapped, which the names alone would not.
    drive.Write("work/a.wav", "a");
    drive.Write("work/b.wav", "b");
    CLCDCrsFileListGen* list = ListScreen("work", "a.wav");
    CHMIWindow* popup = Popup(DiskRenamePopup(), list);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Shown(popup), "a.wav");
    Type(popup, "b.wav");
    Ok(popup);
    EXPECT_EQ(Error(), "File/Path already exists.");
    EXPECT_EQ(drive.Read("work/a.wav"), "a");
    EXPECT_EQ(drive.Read("work/b.wav"), "b");
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"a.wav", "b.wav"}));

    // The error box has to go before the second attempt, or Error() would still find the old one.
    Group().CloseWindows(-1, -1);
    list = ListScreen("work", "a.wav");
    popup = Popup(DiskRenamePopup(), list);
    Type(popup, "c.wav   ");
    Ok(popup);
    EXPECT_EQ(Error(), "");
    EXPECT_EQ(drive.Read("work/c.wav"), "a") << "trailing blanks dropped";
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"b.wav", "c.wav"}));
}

TEST_F(DiskPopups, OnlyTheCharactersOfFileNamesCanBeTyped)
{
    drive.Write("work/a.wav", "a");
    CHMIWindow* popup = Popup(DiskRenamePopup(), ListScreen("work", "a.wav"));
    ASSERT_NE(popup, nullptr);
    // Nine refused characters stand between ten letters. The letters come out without gaps, so a
    // refused key neither leaves a blank nor moves the cursor.
    Type(popup, "a*b/c\"d?e:f<g>h|i\\j");
    EXPECT_EQ(Shown(popup), "abcdefghij");
    for (const char* allowed : {"x !#$%&'()+,-.@", "[]^_`{}~09AZaz"}) {
        Type(popup, allowed);
        EXPECT_EQ(Shown(popup), allowed);
    }
}

TEST_F(DiskPopups, MakeFolderProposesAFreeNameAndKeepsTheNameToCorrect)
{
    drive.MakeDirs("work/OLD");
    CLCDCrsFileListGen* list = ListScreen("work");
    CHMIWindow* popup = Popup(DiskMakeFolderPopup(), list);
    ASSERT_NE(popup, nullptr);
    EXPECT_STREQ(popup->GetTitle(), "MAKE FOLDER");
    EXPECT_EQ(Shown(popup), "Folder00");
    lcdtest::Tick(4);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "project/storage/make_folder"));

    // OLD is a folder already there. The popup stays open after the refusal, and the callback is
    // told of the failure too, so the next name is typed into the same window.
    Type(popup, "OLD");
    EXPECT_TRUE(Ok(popup));
    EXPECT_EQ(Error(), "File/Path already exists.");
    EXPECT_TRUE(IsOpen(popup)) << "the name can be corrected";
    EXPECT_EQ(gMade.result, kStorageExists);

    Type(popup, "NEW   ");
    EXPECT_TRUE(Ok(popup));
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_TRUE(std::filesystem::is_directory(drive.Host("work/NEW"))) << "without the blanks";
    EXPECT_EQ(gMade.result, 0);
    // The callback gets the full path from the root of the drive, with a leading slash, although
    // the list was opened on "work".
    EXPECT_EQ(gMade.folder, "/work/NEW");
    EXPECT_EQ(gMade.owner, list);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"NEW", "OLD"}));
    EXPECT_EQ(list->GetSelected(), 0) << "the new folder is selected";

    // Folder00 is still free, because the first popup made NEW in place of its proposal. OK
    // without typing therefore creates it.
    popup = Popup(DiskMakeFolderPopup(), list);
    Ok(popup);
    EXPECT_TRUE(std::filesystem::is_directory(drive.Host("work/Folder00"))) << "the proposal taken as it is";
}

TEST_F(DiskPopups, ASongWrittenToTheStorageIsListedAfterTheNextSuccessfulCommand)
{
    drive.MakeDirs("work");
    // Written behind the song list's back and deliberately not followed by a Refresh, so only a
    // storage command can make the song appear.
    drive.Write(std::string(kSongs) + "/NEW.WAV", Wav());
    CLCDCrsFileListGen* list = ListScreen("work");
    ASSERT_FALSE(GetDiskPlaylist()->Contains("NEW.WAV"));

    // A plain file blocks the folder name just as a folder would, which gives a command that fails
    // without changing the drive.
    drive.Write("work/OLD", "a file of that name");
    CHMIWindow* popup = Popup(DiskMakeFolderPopup(), list);
    ASSERT_NE(popup, nullptr);
    Type(popup, "OLD");
    Ok(popup);
    ASSERT_EQ(Error(), "File/Path already exists.");
    EXPECT_FALSE(GetDiskPlaylist()->Contains("NEW.WAV")) << "a failed command changed nothing";

    // The new folder is made in work, not in SONGS: success alone makes the song list read its
    // folder again, wherever the change was.
    Type(popup, "NEW");
    EXPECT_TRUE(Ok(popup));
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_TRUE(GetDiskPlaylist()->Contains("NEW.WAV")) << "the storage changed";
}

TEST_F(DiskPopups, ASuccessClosesEveryDiskPopupAndAFailedProposalClosesItsOwn)
{
    drive.Write("work/a.wav", "a");
    CLCDCrsFileListGen* list = ListScreen("work", "a.wav");
    CHMIWindow* message = Popup(DiskMsgPopup(), list);
    ASSERT_NE(message, nullptr);
    CHMIWindow* popup = Popup(DiskMakeFolderPopup(), list);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(IsOpen(message));
    Ok(popup);
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_FALSE(IsOpen(message)) << "told of the success";

    // With a file named blocked, the path blocked/sub cannot exist. Looking for a free folder name
    // already fails, so the popup shows the error and closes before Popup returns.
    drive.Write("blocked", "a file where the folder should be");
    CLCDCrsFileListGen* blocked = ListScreen("blocked/sub");
    EXPECT_EQ(Popup(DiskMakeFolderPopup(), blocked), nullptr);
    EXPECT_EQ(Error(), "No file/path entry.");
    EXPECT_EQ(CLCDCrsMakeFolderNameEdit::GetOpen(), nullptr);
}

}  // namespace
