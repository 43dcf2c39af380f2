// A project opened in the running program through the application's open
// path (the message that carries a file's path): once loaded, the replica's
// faders stand at the project's levels and the LCD shows its channel; a
// show opened again carries the scene's edited mark only when its mix
// differs from its current scene, and saves again byte for byte; an open
// cancelled or refused leaves every byte of the show, its personal mixer
// included.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Cquorin_emuApp.h"
#include "app/dialogs/DlgPrjProgress.h"
#include "app/glue/ProjectImage.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/data/library/TargetScene.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/frame/LCDScreen.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/UserPrm.h"
#include "console/params/target/TargetCh.h"
#include "console/screens/library/SceneList.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "host/core/LVariData.h"
#include "host/core/LVariString.h"
#include "host/ui/window/LShellDialogs.h"
#include "support/AppPanelFixture.h"
#include "support/DLPJBytes.h"
#include "support/ModalAnswers.h"
#include "support/PanelInput.h"
#include "support/PaneSearch.h"
#include "support/PanelShots.h"
#include "support/golden.h"

namespace {

class ProjectOpenInProgram : public test::AppPanelFixture {
protected:
    static PrmId Fader(int ch) { return ScenePrmId::Make(kPrmBlockCh, ch, 0, kChPrmFader); }
    static PrmId NameChar(int ch, int i) { return ScenePrmId::Make(kPrmBlockCh, ch, i, kChPrmName); }
};

TEST_F(ProjectOpenInProgram, TheOpenedProjectsFadersAndChannelShowOnThePanel)
{
    ASSERT_TRUE(Pump([] { return GetHMITask() && GetHMITask()->IsStarted(); }, 10000));
    ASSERT_TRUE(Pump([&] { return test::PanelInput::Fader(root, 0) != nullptr; }, 10000)) << "the strips are up";

    // The show: CH 1 named "Kick" at 0 dB, CH 3 at -20 dB, CH 8 at +10 dB.
    const struct { int ch, level; } levels[] = {{0, 0}, {2, -200}, {7, 100}};
    for (const auto& l : levels) ASSERT_TRUE(gCurSceneRW->SetChecked(Fader(l.ch), l.level, kPrmWriteEdit));
    const char name[] = "Kick  ";
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(gCurSceneRW->SetChecked(NameChar(0, i), name[i], kPrmWriteEdit));
    LVariData image;
    ASSERT_TRUE(SaveProjectImage(image));
    const std::string show = mDir + "/Show.dlpx";
    std::ofstream(show, std::ios::binary).write(reinterpret_cast<const char*>(image.GetData()), std::streamsize(image.GetLength()));

    // A new project, then the show through the open path.
    test::ModalAnswers answers;
    answers.Press(IDNO);  // the save question
    gTheApp->OnFileNew();
    ASSERT_TRUE(answers.AllUsed()) << answers.Messages();
    ASSERT_TRUE(Pump([] { return gCurSceneRW->Get(Fader(2)) != -200; })) << "the new project's levels";
    ASSERT_TRUE(gTheApp->PostMessage(kMsgOpenPath, 0, reinterpret_cast<intptr_t>(new LVariString(show.c_str()))));
    ASSERT_TRUE(Pump([] { return std::string(gMainFrame->GetWindowTitle().CStr()) == "Show - " YUBO_DISPLAY_NAME; }, 10000))
        << gMainFrame->GetWindowTitle().CStr();
    for (const auto& l : levels) EXPECT_EQ(gCurSceneRW->Get(Fader(l.ch)), l.level) << "CH " << l.ch + 1;

    // The panel follows on the console software's next ticks (the scene
    // number blinks: the opened show's selected scene is not its current one).
    EXPECT_TRUE(BecomesGolden([&] { return panelshots::WithoutClock(PanelPicture(), true); }, "app/frame/project_opened"));
}

// A project saved from the running program, then File > New and the saved
// file opened again through the open path; the panel takes real input.
class ProjectReopenInProgram : public test::AppPanelInputFixture {
protected:
    // The project as it stands, saved as mDir/<name>.dlpx; its path.
    std::string Save(const std::string& name)
    {
        LVariData image;
        EXPECT_TRUE(SaveProjectImage(image));
        const std::string path = mDir + "/" + name + ".dlpx";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.GetData()), std::streamsize(image.GetLength()));
        return path;
    }
    // A file's bytes.
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // File > New, answering No to the save question.
    static ::testing::AssertionResult FileNew()
    {
        test::ModalAnswers answers;
        answers.Press(IDNO);
        gTheApp->OnFileNew();
        if (!answers.AllUsed()) return ::testing::AssertionFailure() << answers.Messages();
        return ::testing::AssertionSuccess();
    }
    // The file through the open path; true once the window carries its name.
    static bool Open(const std::string& path, const std::string& name)
    {
        if (!gTheApp->PostMessage(kMsgOpenPath, 0, reinterpret_cast<intptr_t>(new LVariString(path.c_str()))))
            return false;
        const std::string title = name + " - " YUBO_DISPLAY_NAME;
        return Pump([&] { return gMainFrame->GetWindowTitle().CStr() == title; }, 10000);
    }
    // The panel's key with this caption, clicked.
    bool ClickPanelKey(const char* caption)
    {
        auto* key = test::PanelInput::Find<CPanePanelSwLEDwTS>(
            root, [&](CPanePanelSwLEDwTS& k) { return k.GetLabel() && std::string(k.GetLabel()) == caption; });
        return key && input.Click(key->GetRootRect());
    }
    template <class T>
    static T* FramePane()
    {
        return test::FindPaneOfType<T>(GetHMITask()->GetBackground());
    }
    // What the LCD shows of that frame pane (the program draws on its ticks).
    template <class T>
    static std::vector<uint32_t> Shown()
    {
        Pump([] { return false; }, 300);
        const CHMIRect r = FramePane<T>()->GetGlobalRect();
        const os::RgbaImage lcd = Lcd();
        std::vector<uint32_t> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) pixels.push_back(lcd.at(x, y));
        return pixels;
    }
    // A click on strip n's SEL key; true once its channel is selected.
    bool SelectStrip(int n)
    {
        CPanePanelChSelSwLED* sel = nullptr;
        Pump([&] { return (sel = test::PanelInput::SelKey(root, n)) != nullptr; }, 10000);  // the first layer's strips
        return sel && input.Click(sel->GetRootRect()) &&
               Pump([n] { return gSelTargetCh->GetKind() == kTargetChCh && gSelTargetCh->GetIndex() == n; });
    }
    // The frame pane as it shows now equals it drawn afresh for CH 1 (another
    // channel selected and CH 1 again, with the panel's SEL keys).
    template <class T>
    ::testing::AssertionResult ShowsAsDrawnAfresh()
    {
        const std::vector<uint32_t> now = Shown<T>();
        if (!SelectStrip(1) || !SelectStrip(0)) return ::testing::AssertionFailure() << "the SEL keys";
        if (now != Shown<T>()) return ::testing::AssertionFailure() << "an old value shown";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ProjectReopenInProgram, TheSavedSceneShowsSelectedInTheHeaderAndTheSceneList)
{
    // Saved with its current scene selected; another scene selected before
    // the project comes back.
    const int current = GetCurrentSceneNumber();
    ASSERT_GE(current, 0);
    ASSERT_EQ(GetSelectedSceneNumber(), current);
    const std::string show = Save("Show");
    ASSERT_TRUE(FileNew());
    SetSelectedSceneNumber(current + 5);
    ASSERT_TRUE(Open(show, "Show"));

    EXPECT_EQ(GetCurrentSceneNumber(), current);
    EXPECT_EQ(GetSelectedSceneNumber(), current) << "the header's number";
    auto* header = FramePane<CLCDPaneCurScene>();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(Pump([&] { return !header->IsBlinking() && header->GetVisible() != 0; })) << "shown steady";

    // The panel's SCENE key opens the scene list with the cursor on that scene.
    ASSERT_TRUE(ClickPanelKey("SCENE"));
    ASSERT_TRUE(Pump([] { return FindSceneList(GetLCDWindowGroup()->FindWindow(kWinIdScreen)) != nullptr; }));
    EXPECT_EQ(FindSceneList(GetLCDWindowGroup()->FindWindow(kWinIdScreen))->GetCurrentRow(), current);
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "app/frame/project_reopened_scene"));
}

TEST_F(ProjectReopenInProgram, TheHeaderFollowsThePatchAndColourOfTheSelectedChannelAtOnce)
{
    const PrmId patch = ScenePrmId::Make(kPrmBlockInPb, 0, 0, kPbPrmSource);
    const PrmId colour = ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmColour);
    ASSERT_TRUE(SelectStrip(0));
    ASSERT_EQ(gCurSceneRW->Get(patch), 80) << "CH 1 on INPUT1";
    const std::vector<uint32_t> input1 = Shown<CLCDPaneSelChAsgn>();
    const std::string show = Save("Show");

    ASSERT_TRUE(gCurSceneRW->SetChecked(patch, 84, kPrmWriteEdit));  // INPUT5
    EXPECT_NE(Shown<CLCDPaneSelChAsgn>(), input1);
    EXPECT_TRUE(ShowsAsDrawnAfresh<CLCDPaneSelChAsgn>()) << "INPUT5 at once";
    ASSERT_TRUE(gCurSceneRW->SetChecked(colour, 3, kPrmWriteEdit));
    EXPECT_TRUE(ShowsAsDrawnAfresh<CLCDPaneSelChName>()) << "the new colour label";
    const std::string other = Save("Other");

    ASSERT_TRUE(FileNew());
    ASSERT_TRUE(Pump([&] { return gCurSceneRW->Get(patch) == 80; }));
    EXPECT_EQ(Shown<CLCDPaneSelChAsgn>(), input1) << "INPUT1 after File > New";
    EXPECT_TRUE(ShowsAsDrawnAfresh<CLCDPaneSelChName>());

    ASSERT_TRUE(Open(other, "Other"));
    EXPECT_EQ(gCurSceneRW->Get(patch), 84);
    EXPECT_TRUE(ShowsAsDrawnAfresh<CLCDPaneSelChAsgn>()) << "INPUT5 after File > Open";
    EXPECT_TRUE(ShowsAsDrawnAfresh<CLCDPaneSelChName>());
    ASSERT_TRUE(Open(show, "Show"));
    EXPECT_EQ(Shown<CLCDPaneSelChAsgn>(), input1);
}

// A full show (300 scene memories, every library full) through the open
// path.  The time from the request to the window carrying its name (read,
// checked and installed) and to the panel and the LCD showing it is
// reported, never asserted: the machine may be busy.  So are the process's
// CPU time and page faults over the same span, which a busy machine moves
// less.
TEST_F(ProjectReopenInProgram, AFullShowOpensAndReportsHowLongItTook)
{
    ASSERT_TRUE(Pump([&] { return test::PanelInput::Fader(root, 2) != nullptr; }, 10000)) << "the strips are up";
    const PrmId level = ScenePrmId::Make(kPrmBlockCh, 2, 0, kChPrmFader);
    ASSERT_TRUE(gCurSceneRW->SetChecked(level, -200, kPrmWriteEdit));
    const char name[] = "Kick  ";
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockCh, 0, i, kChPrmName), name[i], kPrmWriteEdit));
    CPanePanelFader* fader = test::PanelInput::Fader(root, 2);
    int shownLevel = fader->GetValue(0);
    ASSERT_TRUE(Pump([&] { return fader->GetValue(0) != shownLevel; })) << "the fader follows the level";
    shownLevel = fader->GetValue(0);

    // Every library full of entries made from the current mix.
    CLibStat stat;
    stat.mDate = (2026u << 20) | (12u << 16) | (17u << 11);
    stat.mStoreIndex = 0;
    auto fill = [&](CLibManager* manager, const std::vector<uint8_t>& data, int status) {
        std::vector<uint8_t> record(static_cast<size_t>(manager->GetLibData()->GetNameLength()), ' ');
        std::memcpy(record.data(), "Show", 4);
        record.resize(record.size() + static_cast<size_t>(status), 0);
        for (int i = 0; i < manager->GetEntryCount(); ++i) {
            std::vector<uint8_t> copy = data;
            ASSERT_TRUE(manager->PutEntryDirect(i, copy.data(), &stat, record.data())) << i;
        }
        ASSERT_TRUE(manager->GetLibData()->FlushIndex());
    };
    CLibManager* scenes = gSceneManager->GetLibrary();
    ASSERT_EQ(scenes->GetEntryCount(), 300);
    std::vector<uint8_t> scene(sizeof(SLibScenePrm), 0);
    std::memcpy(scene.data(), gCurSceneRW->GetImage(), sizeof(SceneImage));
    fill(scenes, scene, 16);
    for (int kind : {kLibKindFx, kLibKindCh, kLibKindOutCh, kLibKindGate, kLibKindComp, kLibKindLmt, kLibKindEq,
                     kLibKindOutEq, kLibKindInPb, kLibKindOutPb, kLibKindQuillo}) {
        CLibManager* manager = CLibManagerServer::GetManager(kind);
        ASSERT_NE(manager, nullptr) << kind;
        std::vector<uint8_t> data(static_cast<size_t>(manager->GetLibData()->GetDataSize()), 0);
        const bool output = kind == kLibKindOutCh || kind == kLibKindOutEq || kind == kLibKindLmt;
        ASSERT_TRUE(manager->CaptureCurrent(data.data(), output ? 1 : 0, 0)) << kind;
        fill(manager, data, 0);
    }
    const std::string show = Save("FullShow");
    ASSERT_GT(std::ifstream(show, std::ios::binary | std::ios::ate).tellg(), 10'000'000) << "a full show's size";

    ASSERT_TRUE(FileNew());
    ASSERT_TRUE(Pump([&] { return fader->GetValue(0) != shownLevel && !scenes->IsEntryPresent(299); }))
        << "the new project's level and empty scene memories";
    Pump([] { return false; }, 300);
    const os::RgbaImage fresh = Lcd();

    auto usage = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        const double cpu =
            (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
        return std::make_pair(cpu, u.ru_minflt + u.ru_majflt);
    };
    const auto before = usage();
    const auto start = std::chrono::steady_clock::now();
    auto since = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    ASSERT_TRUE(Open(show, "FullShow"));
    const double opened = since();
    ASSERT_TRUE(Pump([&] { return fader->GetValue(0) == shownLevel && Lcd().pixels != fresh.pixels; }, 10000))
        << "the panel and the LCD show the opened show";
    const double shown = since();
    const auto after = usage();
    EXPECT_EQ(gCurSceneRW->Get(level), -200);
    EXPECT_TRUE(scenes->IsEntryPresent(299));
    RecordProperty("open_ms", static_cast<int>(opened));
    RecordProperty("shown_ms", static_cast<int>(shown));
    RecordProperty("cpu_ms", static_cast<int>(after.first - before.first));
    RecordProperty("page_faults", static_cast<int>(after.second - before.second));
    std::printf("full show: opened in %.0f ms, panel and LCD showing it after %.0f ms (CPU %.0f ms, %ld page faults)\n",
                opened, shown, after.first - before.first, after.second - before.second);
}

// A show opened again over the project it was saved from (File > Open, as
// the user does after a save): the scene's edited mark ("E") follows the
// opened mix compared with the current scene, not what the open itself
// writes (the snake units' input kinds, applied after the file is read).
TEST_F(ProjectReopenInProgram, AnOpenedShowIsMarkedEditedOnlyWhenItsMixDiffersFromItsScene)
{
    constexpr int kScene = 1;
    constexpr int kAsStored = INT_MIN;  // the value the parameter had when the scene was stored
    const PrmId fader = ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmFader);
    const PrmId solo = ScenePrmId::Make(kPrmBlockCh, 1, 0, kChPrmSolo);
    struct Case {
        const char* what;
        std::vector<std::pair<PrmId, int>> edits;  // after the store
        bool saved, opened;                        // the mark when saved and once opened
    };
    const Case cases[] = {
        {"the scene as stored", {}, false, false},
        {"a fader moved", {{fader, -200}}, true, true},
        {"a fader moved and back", {{fader, -200}, {fader, kAsStored}}, true, false},
        {"a solo, no part of a scene", {{solo, 1}}, false, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(FileNew()) << c.what;
        uint8_t name[kSceneNameLength];
        std::memset(name, ' ', sizeof name);
        std::memcpy(name, "VERSE", 5);
        ASSERT_EQ(gSceneManager->StoreScene(kScene, name, nullptr, kLibFlagsLocal), kLibDone) << c.what;
        ASSERT_EQ(GetCurrentSceneNumber(), kScene) << c.what;
        std::vector<int> asStored;
        for (const auto& edit : c.edits) asStored.push_back(gCurSceneRW->Get(edit.first));
        for (size_t i = 0; i < c.edits.size(); ++i) {
            const PrmId id = c.edits[i].first;
            const int value = c.edits[i].second == kAsStored ? asStored[i] : c.edits[i].second;
            gCurSceneRW->SetChecked(id, value, kPrmWriteEdit);  // a solo goes through the solo manager: "refused"
            ASSERT_EQ(gCurSceneRW->Get(id), value) << c.what;
        }
        EXPECT_EQ(gSceneManager->IsSceneEdited(kScene), c.saved) << c.what << ", saved";
        const std::string show = Save("Show");

        ASSERT_EQ(gTheApp->OpenDocument(show.c_str()), kPrjSuccess) << c.what;
        EXPECT_EQ(GetCurrentSceneNumber(), kScene) << c.what;
        EXPECT_EQ(gSceneManager->IsSceneEdited(kScene), c.opened) << c.what << ", opened";
        EXPECT_EQ(Bytes(Save("Again")), Bytes(show)) << c.what << ": saved again as it was opened";
    }
}

// A show whose personal mixer (the offline unit) is named and edited, saved
// through File > Save As and opened through File > Open; then opens that
// change nothing: the chooser cancelled, and files refused (one that is not
// there, files cut short, a scene list that cannot be read).  After each the
// title and every byte a save writes are as they were, and File > Save at
// the end writes the opened file back byte for byte.
TEST_F(ProjectReopenInProgram, ACancelledOrRefusedOpenLeavesEveryByteOfTheShow)
{
    const PrmId level = CTargetQuillo(0, 1).GetSourcePrmId(4, 14);
    auto unitName = [] {
        std::string name;
        for (int i = 0; i < kQuilloUnitNameSize; ++i)
            name += static_cast<char>(gQuilloCurStore->Get(QuilloUnitNamePrm(0, 1, i)));
        return name;
    };
    auto memoryName = [] {
        const uint8_t* image = gQuilloCurStore->GetUnitImage(0, 1);
        return std::string(image + kQuilloNameOffset, image + kQuilloNameOffset + kQuilloNameSize);
    };
    auto title = [] { return std::string(gMainFrame->GetWindowTitle().CStr()); };

    // The personal mixer named "STAGE", its memory "MYMIXX", a source level
    // moved; besides, a channel's fader, a stored scene and a library entry.
    const char unit[] = "STAGE   ";
    for (int i = 0; i < kQuilloUnitNameSize; ++i)
        ASSERT_TRUE(gQuilloCurStore->Set(QuilloUnitNamePrm(0, 1, i), unit[i]));
    uint8_t memory[kQuilloMemorySize];
    ASSERT_TRUE(gQuilloCurStore->CopyMemorySection(0, 1, memory));
    std::memcpy(memory + kQuilloNameOffset, "MYMIXX          ", kQuilloNameSize);
    ASSERT_TRUE(gQuilloCurStore->SetMemorySection(0, 1, memory));
    ASSERT_TRUE(gQuilloCurStore->Set(level, -120));
    ASSERT_TRUE(gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockCh, 2, 0, kChPrmFader), -200, kPrmWriteEdit));
    uint8_t name[kSceneNameLength];
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, "VERSE", 5);
    ASSERT_EQ(gSceneManager->StoreScene(1, name, nullptr, kLibFlagsLocal), kLibDone);
    ASSERT_EQ(CLibManagerServer::GetManager(kLibKindGate)->Store(3, kTargetChCh, 0, name, kLibFlagsLocal), kLibDone);

    const std::string show = mDir + "/Show.dlpx";
    test::ModalAnswers answers;
    answers.Choose(show);
    gTheApp->OnFileSaveAs();
    ASSERT_TRUE(answers.AllUsed()) << answers.Messages();
    const std::string saved = Bytes(show);
    ASSERT_FALSE(saved.empty());
    answers.Press(IDNO);  // File > New: the save question
    gTheApp->OnFileNew();
    EXPECT_EQ(unitName(), "Virtual ") << "a new project's personal mixer";
    answers.Press(IDNO).Choose(show);  // File > Open: the save question, then the file
    gTheApp->OnFileOpen();
    ASSERT_TRUE(answers.AllUsed()) << answers.Messages();
    ASSERT_EQ(title(), "Show - " YUBO_DISPLAY_NAME);
    ASSERT_EQ(unitName(), unit);
    ASSERT_EQ(Bytes(Save("Opened")), saved) << "opened as it was saved";

    // The refused files: cut short, and with the scene list's count 0xFFFF.
    const dlpjtest::Bytes file(saved.begin(), saved.end());
    auto write = [this](const std::string& name, const dlpjtest::Bytes& bytes) {
        const std::string path = mDir + "/" + name + ".dlpx";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    };
    std::vector<dlpjtest::Bytes> sections = dlpjtest::Children(file, 14);
    for (dlpjtest::Bytes& section : sections) {
        if (dlpjtest::TagOf(section) != "SCN ") continue;
        dlpjtest::Bytes body(section.begin() + 8, section.begin() + 10);  // the version
        for (dlpjtest::Bytes& child : dlpjtest::Children(section)) {
            if (dlpjtest::TagOf(child) == "DATA") child[12] = child[13] = 0xFF;
            body.insert(body.end(), child.begin(), child.end());
        }
        section = dlpjtest::RawChunk("SCN ", body);
    }
    dlpjtest::Bytes badScenes = dlpjtest::Text("PROJ");
    for (const dlpjtest::Bytes& section : sections) badScenes.insert(badScenes.end(), section.begin(), section.end());
    struct Case {
        const char* what;
        std::string path;   // empty: the chooser is cancelled
        const char* alert;  // what the refusal says
    };
    const Case cases[] = {
        {"the chooser cancelled", "", nullptr},
        {"a file that is not there", mDir + "/Missing.dlpx", "File open failed.\t"},
        {"a file cut after 100 bytes", write("Cut", dlpjtest::Bytes(file.begin(), file.begin() + 100)),
         "Invalid data.\t"},
        {"a file cut in the middle", write("Half", dlpjtest::Bytes(file.begin(), file.begin() + file.size() / 2)),
         "Invalid data.\t"},
        {"a scene list that cannot be read", write("Scenes", dlpjtest::Rec("DLPJ", badScenes)), "Invalid data.\t"},
    };
    for (const Case& c : cases) {
        answers.Press(IDNO);
        if (c.path.empty()) {
            answers.CancelChooser();
        } else {
            answers.Choose(c.path).Press(IDOK);
        }
        gTheApp->OnFileOpen();
        EXPECT_TRUE(answers.AllUsed()) << c.what << ": " << answers.Messages();
        if (c.alert) {
            EXPECT_EQ(answers.Alerts().back().message, c.alert) << c.what;
        }
        EXPECT_EQ(title(), "Show - " YUBO_DISPLAY_NAME) << c.what;
        EXPECT_EQ(unitName(), unit) << c.what;
        EXPECT_EQ(memoryName(), "MYMIXX          ") << c.what;
        EXPECT_EQ(gQuilloCurStore->Get(level), -120) << c.what;
        EXPECT_TRUE(Bytes(Save("After")) == saved) << c.what << ": every byte as it was";
    }
    gTheApp->OnFileSave();
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    EXPECT_TRUE(Bytes(show) == saved) << "File > Save writes the opened show back";
}

}  // namespace
