// The WAV header reader (which files are songs, how long they are) and the
// recorder's song list built from the songs folder: name order, numbers,
// renames, removal, the medium, and the song player hearing of each change.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/core/Hook.h"
#include "console/project/storage/SongList.h"
#include "support/DriveFolder.h"
#include "console/panel/recorder/Transport.h"

namespace {

// The defaults describe an acceptable format, so each case names just the fields it changes. They
// have to be named in the order declared here, as designated initialisers require.
struct WavFormat {
    uint16_t tag = 1;
    uint16_t channels = 2;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    uint32_t byteRate = 0;       // 0: rate x channels x bits / 8
    uint32_t dataBytes = 0;      // written
    uint32_t dataClaim = 0;      // the size field (0: dataBytes)
    uint32_t listBefore = 0;     // a "LIST" chunk of this size before "fmt " (0: none)
    bool riff = true;
};

void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    // Lowest byte first, as RIFF stores its numbers: 44100 is 0xAC44 and goes out as 44 AC 00 00.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutId(std::vector<uint8_t>& b, const char* id)
{
    // Takes exactly four characters without a terminator, which is why "fmt " needs its space.
    b.insert(b.end(), id, id + 4);
}

std::vector<uint8_t> MakeWav(const WavFormat& s)
{
    std::vector<uint8_t> b;
    PutId(b, s.riff ? "RIFF" : "RIFX");
    // The overall size stays 0 even in files that count as songs, so the reader must not depend on
    // it.
    Put32(b, 0);
    PutId(b, "WAVE");
    if (s.listBefore) {
        PutId(b, "LIST");
        Put32(b, s.listBefore);
        // RIFF pads chunks of odd length with one byte. None is written here, so listBefore has to
        // be even, as 30 and 700 are.
        b.insert(b.end(), s.listBefore, 'L');
    }
    PutId(b, "fmt ");
    Put32(b, 16);
    // The bytes of one frame: 2 channels x 16 bits / 8 = 4, which makes the default byte rate
    // 44100 x 4 = 176400.
    const uint16_t align = static_cast<uint16_t>(s.channels * s.bits / 8);
    Put16(b, s.tag);
    Put16(b, s.channels);
    Put32(b, s.rate);
    Put32(b, s.byteRate ? s.byteRate : s.rate * align);
    Put16(b, align);
    Put16(b, s.bits);
    PutId(b, "data");
    Put32(b, s.dataClaim ? s.dataClaim : s.dataBytes);
    b.insert(b.end(), s.dataBytes, 0);
    return b;
}

class Songs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The storage is made while the songs folder is still empty, so the list starts empty;
        // songs written later appear only after a refresh or a notice of change.
        CreateDiskStorage();
        title.emplace(gUITransportTitle, &SongPlayerTitle);
        GetUITransport().GetListeners().AddTail(&heard);
    }
    void TearDown() override
    {
        // The transport keeps the address of a member of this fixture, which is gone after the
        // test, so it has to be taken out here.
        GetUITransport().GetListeners().Remove(&heard);
        title.reset();
        DestroyDiskStorage();
    }
    void Song(const std::string& name, const WavFormat& format) const
    {
        drive.Write(std::string("Tobu/Ostra/SONGS/") + name, MakeWav(format));
    }
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> names;
        CFileInfoWav e;
        // GetAt returns false past the last song, which ends the loop without asking for a count.
        for (int i = 0; GetDiskPlaylist()->GetAt(&e, i); ++i) names.push_back(e.GetName());
        return names;
    }
    // Counts the notices, so a test can tell a real change from a call that changed nothing.
    struct Heard : CTransportListener {
        void OnSongListChanged() override { ++count; }
        int count = 0;
    } heard;
    std::optional<HookInstaller<bool (*)(char*, int)>> title;  // the song list's, from SetUp to TearDown
    test::DriveFolder drive;
};

TEST_F(Songs, WhichWavFilesAreSongsAndHowLongTheyLast)
{
    struct Case {
        const char* what;
        WavFormat format;
        bool accepted;
        int seconds;
        int dataSize;
    };
    // The length is the data size divided by the byte rate, rounded up: 176400 / 176400 is 1,
    // 48001 / 48000 becomes 2, and even 4 bytes last 1 second. A claim of 100000 is cut to the 100
    // bytes that are there.
    const Case cases[] = {
        {"16-bit stereo at 44100 Hz", {.dataBytes = 176400}, true, 1, 176400},
        {"a LIST chunk before fmt", {.dataBytes = 4, .listBefore = 30}, true, 1, 4},
        {"data beyond the first 512 bytes", {.dataBytes = 8, .listBefore = 700}, true, 1, 8},
        {"8-bit mono at 48000 Hz, 48000 frames", {.channels = 1, .rate = 48000, .bits = 8, .dataBytes = 48000}, true, 1,
         48000},
        {"48001 frames", {.channels = 1, .rate = 48000, .bits = 8, .dataBytes = 48001}, true, 2, 48001},
        {"data claiming more than the file holds", {.dataBytes = 100, .dataClaim = 100000}, true, 1, 100},
        {"22050 Hz", {.rate = 22050, .dataBytes = 4}, false, 0, 0},
        {"24 bits", {.bits = 24, .dataBytes = 6}, false, 0, 0},
        {"4 channels", {.channels = 4, .dataBytes = 8}, false, 0, 0},
        {"not PCM", {.tag = 3, .dataBytes = 8}, false, 0, 0},
        {"a byte rate below the sample rate", {.byteRate = 1000, .dataBytes = 8}, false, 0, 0},
        {"no RIFF", {.dataBytes = 8, .riff = false}, false, 0, 0},
    };
    const CPath folder("Tobu/Ostra/SONGS", false);
    for (const Case& c : cases) {
        Song("t.wav", c.format);
        CFileInfoWav info;
        EXPECT_EQ(info.CheckWav(folder, "t.wav"), c.accepted) << c.what;
        if (!c.accepted) continue;
        EXPECT_EQ(info.GetSeconds(), c.seconds) << c.what;
        EXPECT_EQ(info.GetDataSize(), c.dataSize) << c.what;
    }
    std::vector<uint8_t> cut = MakeWav({.dataBytes = 8});
    // Up to the data the file has 12 + 24 + 8 = 44 bytes; cut at 40 it still has the "data" id but
    // not the size after it.
    cut.resize(40);  // ends inside the data chunk's header
    drive.Write("Tobu/Ostra/SONGS/cut.wav", cut);
    CFileInfoWav info;
    EXPECT_FALSE(info.CheckWav(folder, "cut.wav"));
    drive.Write("Tobu/Ostra/SONGS/tiny.wav", "RIFF");
    EXPECT_FALSE(info.CheckWav(folder, "tiny.wav"));
    EXPECT_FALSE(info.CheckWav(folder, "none.wav"));
}

TEST_F(Songs, TheListHoldsTheSongsOfTheFolderInNameOrder)
{
    const WavFormat wav{.dataBytes = 4};
    Song("b.wav", wav);
    Song("A.WAV", wav);
    // From here on nothing may be listed: a hidden file, a rate that is not accepted, another
    // extension, and a folder that merely has the right one.
    Song(".hidden.wav", wav);
    Song("bad.wav", {.rate = 22050, .dataBytes = 4});
    drive.Write("Tobu/Ostra/SONGS/notes.txt", "x");
    drive.MakeDirs("Tobu/Ostra/SONGS/DIR.WAV");
    GetDiskPlaylist()->Refresh();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A.WAV", "b.wav"}));
    // One notice for each song added, not one for the whole refresh.
    EXPECT_EQ(heard.count, 2);
    char title[32];
    // The title reaches the transport through the hook set up in SetUp and names the first song of
    // the list.
    EXPECT_TRUE(GetUITransport().GetTitle(title, sizeof title));
    EXPECT_STREQ(title, "A.WAV");

    GetDiskPlaylist()->AddFile("b.wav", false, false);
    GetDiskPlaylist()->Refresh();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A.WAV", "b.wav"})) << "listed names are not added again";
    EXPECT_EQ(heard.count, 2);

    Song("0.wav", wav);
    GetDiskPlaylist()->AddFile("0.wav", false, false);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"0.wav", "A.WAV", "b.wav"}));
    CFileInfoWav e;
    ASSERT_TRUE(GetDiskPlaylist()->GetFirst(&e));
    // Numbers go by order of adding and positions by name: 0 and 1 are given out, so this song
    // gets 2 although it stands first.
    EXPECT_EQ(e.GetNumber(), 2) << "the next number";
    EXPECT_EQ(GetDiskPlaylist()->IndexOf(2), 0);

    GetDiskPlaylist()->RenameFile("0.wav", "z.wav");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A.WAV", "b.wav", "z.wav"}));
    // Adding 0.wav made it 3 and the rename 4; a rename counts as one change, not as a removal and
    // an addition.
    EXPECT_EQ(heard.count, 4);
    GetDiskPlaylist()->RemoveFile("A.WAV");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"b.wav", "z.wav"}));
    EXPECT_EQ(heard.count, 5);
    Song("c.wav", wav);
    GetDiskPlaylist()->AddFile("c.wav", false, false);
    // c.wav sorts between b.wav and z.wav, hence position 1.
    ASSERT_TRUE(GetDiskPlaylist()->GetAt(&e, 1));
    EXPECT_EQ(e.GetNumber(), 3) << "removing a song does not give its number again";

    GetDiskTask()->SetMediumPresent(false);
    GetDiskPlaylist()->Refresh();
    EXPECT_TRUE(Listed().empty()) << "no medium";
    EXPECT_FALSE(GetUITransport().GetTitle(title, sizeof title));
    // An empty list without a medium also starts its numbers again from 0, so a number kept from
    // before must not be used to find a song afterwards.
    EXPECT_EQ(GetDiskPlaylist()->GetNumberCounter(), 0);
}

TEST_F(Songs, TheListIsRefreshedWhenTheStorageChanges)
{
    const WavFormat wav{.dataBytes = 4};
    Song("a.wav", wav);
    EXPECT_TRUE(Listed().empty()) << "written after the list was made";
    NotifyDriveInfoChanged();  // as a disk command that succeeded does
    EXPECT_EQ(Listed(), std::vector<std::string>{"a.wav"});
    EXPECT_EQ(heard.count, 1) << "the song player hears of it";

    // Setting the medium is enough here; there is no call to Refresh, neither when it goes nor
    // when it returns.
    GetDiskTask()->SetMediumPresent(false);
    EXPECT_TRUE(Listed().empty()) << "the medium went";
    // The file lands in the host folder while the medium counts as absent, so only a new scan on
    // its return can find it.
    Song("b.wav", wav);
    GetDiskTask()->SetMediumPresent(true);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a.wav", "b.wav"})) << "it came back";

    // The second storage is the one TearDown destroys, so each destroy here needs its create.
    DestroyDiskStorage();
    CreateDiskStorage();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a.wav", "b.wav"})) << "made with what the medium holds";
}

TEST_F(Songs, SteppingThroughTheListStopsAtItsEnds)
{
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) Song(name, {.dataBytes = 4});
    GetDiskPlaylist()->Refresh();
    CFileInfoWav a, b;
    ASSERT_TRUE(GetDiskPlaylist()->GetAt(&a, 0));
    // Despite its name, b now holds the last song, c.wav; the steps from it below start at the end
    // of the list.
    ASSERT_TRUE(GetDiskPlaylist()->GetLast(&b));
    CFileInfoWav e;
    // The step goes from the song with the given number. Five on from position 0 is held at
    // position 2, the last; with true as the last argument, a step that cannot move at all fails
    // instead.
    ASSERT_TRUE(GetDiskPlaylist()->Step(&e, a.GetNumber(), 5, false));
    EXPECT_STREQ(e.GetName(), "c.wav") << "stays on the end";
    ASSERT_TRUE(GetDiskPlaylist()->Step(&e, b.GetNumber(), -1, true));
    EXPECT_STREQ(e.GetName(), "b.wav");
    EXPECT_FALSE(GetDiskPlaylist()->Step(&e, b.GetNumber(), 1, true)) << "no move possible";
    // An unknown number fails even with false, since there is no place to start from.
    EXPECT_FALSE(GetDiskPlaylist()->Step(&e, 99, 1, false)) << "no such number";
    ASSERT_TRUE(GetDiskPlaylist()->GetByNumber(&e, a.GetNumber()));
    EXPECT_STREQ(e.GetName(), "a.wav");
    EXPECT_TRUE(GetDiskPlaylist()->Contains("b.wav"));
    EXPECT_STREQ(GetDiskPlaylist()->GetFolder(), "/Tobu/Ostra/SONGS");
}

}  // namespace
