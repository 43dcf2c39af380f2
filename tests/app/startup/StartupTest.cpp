// The console's start-up inside the host and the global objects: the LCD
// mouse is current before the flash opens, every scene and library entry is
// cleared (protected ones too) before the console software starts, and the
// globals can be built and destroyed again without leaving a manager behind,
// the wiring installs every hook of its list and puts each back, and the
// developer notes' seam table follows the list.
#include "app/startup/Startup.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "app/startup/WiredHooks.h"
#include "app/startup/Wiring.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/panel/PanelGlue.h"
#include "console/params/flash/FlashMemory.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SysPrmRW.h"
#include "console/screens/system/PowerOff.h"
#include "console/task/HMITask.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "host/ui/pane/LKeyManager.h"
#include "support/AppInProcess.h"
#include "support/ScopedGlobal.h"

namespace {

using test::AppInProcess;

std::vector<std::string> gLog;

// A flash data memory that notes whether the LCD mouse is current when the
// flash memories are opened.
class ProbeMemory : public CFlashDataMemory {
public:
    ProbeMemory() : CFlashDataMemory(0) {}
    bool Open() override
    {
        gLog.push_back(&HMICurrentMouse() == GetLCDMouse() ? "flash opened, LCD mouse current" : "flash opened");
        return true;
    }
    bool Format() override { return true; }
    uint8_t* NextRecord(uint8_t*, int) override { return nullptr; }
};

// A library that notes how it is cleared.
class ProbeLibrary : public CLibManager {
public:
    explicit ProbeLibrary(std::string name) : mName(std::move(name)) {}
    int GetEntryCount() const override { return 0; }
    bool IsEntryPresent(int) const override { return false; }
    bool IsEntryProtected(int) const override { return false; }
    uint32_t GetRawEntrySize(int) const override { return 0; }
    int ReadRawEntry(int, uint8_t*, uint32_t) const override { return 0; }
    int ClearAllEntries(bool includeProtected) override
    {
        const bool started = GetHMITask() && GetHMITask()->IsStarted();
        gLog.push_back(mName + (includeProtected ? " cleared with protected" : " cleared") +
                       (started ? " after the start" : ""));
        return kLibDone;
    }

private:
    std::string mName;
};

class ProbeScenes : public CSceneManager {
public:
    CLibManager* GetLibrary() override { return &library; }
    ProbeLibrary library{"scenes"};
};

TEST_F(AppInProcess, TheLcdMouseComesFirstAndEverySceneAndLibraryIsClearedBeforeTheConsoleStarts)
{
    gLog.clear();
    CHMIMouseDummy other;
    test::ScopedGlobal mouse(gHMICurrentMouse, &other);  // someone else's mouse until the console starts
    ProbeMemory flash;
    ProbeScenes scenes;
    ProbeLibrary fx("FX"), personal("personal mixer");
    test::ScopedGlobal sceneManager(gSceneManager, &scenes);
    CLibManagerServer::ScopedManager fxSlot(kLibKindFx, &fx);
    CLibManagerServer::ScopedManager personalSlot(kLibKindQuillo, &personal);

    ASSERT_TRUE(gTheApp->InitInstance());
    EXPECT_EQ(&HMICurrentMouse(), GetLCDMouse());
    EXPECT_EQ(gLog, (std::vector<std::string>{"flash opened, LCD mouse current", "scenes cleared with protected",
                                              "FX cleared with protected", "personal mixer cleared with protected"}));
    EXPECT_TRUE(GetHMITask()->IsStarted());
}

TEST_F(AppInProcess, TheGlobalsCanBeBuiltAndDestroyedAgainLeavingNoManagerBehind)
{
    // The fixture built them; the managers made on first use elsewhere have
    // their places in the sequence.
    ASSERT_NE(GetBaseFKeyManager(), nullptr);
    ASSERT_NE(GetBaseHMIManager(), nullptr);
    ASSERT_NE(FindSysPowerManager(), nullptr);
    EXPECT_EQ(GetBaseFKeyManager()->GetService(), GetHMIPeriodicalService()) << "the F-keys tick with the console";
    EXPECT_NE(gPanelGlue, nullptr);
    EXPECT_NE(KeyManager(), nullptr);
    ASSERT_TRUE(gTheApp->InitInstance());
    ASSERT_TRUE(Pump([] { return gMainFrame->IsTimerRunning(); }));
    // The power manager hears of every settings change.
    GetSysPowerManager().ClearSettingsChanged();
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmLcdContrast), 3));
    EXPECT_TRUE(GetSysPowerManager().GetSettingsChanged());
    {
        // The LED blinker runs with the console's tick.
        struct Blinks : CHMIBlinkListener {
            std::vector<int> phases;
            void OnBlink(int phase) override { phases.push_back(phase); }
        } blinks;
        ASSERT_TRUE(Pump([&] { return blinks.phases.size() >= 2; }, 3000));
        EXPECT_NE(blinks.phases[0], blinks.phases[1]) << "the phase flips";
    }

    DestroyGlobalObjects();
    EXPECT_EQ(GetBaseFKeyManager(), nullptr);
    EXPECT_EQ(GetBaseHMIManager(), nullptr);
    EXPECT_EQ(FindSysPowerManager(), nullptr);
    EXPECT_EQ(gHMIFKeyManager, nullptr);
    EXPECT_EQ(gHMIManager, nullptr);
    EXPECT_EQ(gPanelGlue, nullptr);
    EXPECT_EQ(KeyManager(), nullptr);
    EXPECT_EQ(gMainFrame, nullptr);

    // Again, the whole way: the program's window, its heartbeat and the
    // console software run on the new globals.
    BuildGlobalObjects();
    gMainRunLoop->Start();
    ASSERT_NE(GetBaseFKeyManager(), nullptr);
    EXPECT_EQ(GetBaseFKeyManager()->GetService(), GetHMIPeriodicalService());
    ASSERT_TRUE(gTheApp->InitInstance());
    ASSERT_TRUE(Pump([] { return gMainFrame->IsTimerRunning(); }));
    EXPECT_TRUE(GetHMITask()->IsStarted());
    EXPECT_NE(gMainFrame->GetLCDPane(), nullptr);
}

// A hook's value as a number, to compare what it held at different times
// (every wired hook holds a pointer).
template <class H>
using WiredHookValue = std::remove_cvref_t<decltype(std::declval<H&>().Get())>;

template <class T>
uintptr_t WiredHookToken(T value)
{
    static_assert(sizeof(T) == sizeof(uintptr_t));
    return std::bit_cast<uintptr_t>(value);
}

// Every hook of the wiring's list: what it holds, and what the wiring
// installs into it.
struct SWiredHook {
    const char* stage;
    const char* name;
    uintptr_t (*held)();
    uintptr_t (*wired)();
};

#define YUBO_WIRED_HOOK_ENTRY(s, hook, value)              \
    {#s, #hook, [] { return WiredHookToken(hook.Get()); }, \
     [] { return WiredHookToken(static_cast<WiredHookValue<decltype(hook)>>(value)); }},
const SWiredHook kWiredHooks[] = {YUBO_WIRED_HOOKS(YUBO_WIRED_HOOK_ENTRY)};
#undef YUBO_WIRED_HOOK_ENTRY

TEST_F(AppInProcess, TheWiringInstallsEveryHookAndTheShutDownPutsEachBack)
{
    EXPECT_FALSE(NothingWired());
    std::vector<uintptr_t> installed;
    for (const SWiredHook& hook : kWiredHooks) {
        EXPECT_EQ(hook.held(), hook.wired()) << hook.name << " after the start-up";
        installed.push_back(hook.held());
    }

    DestroyGlobalObjects();
    EXPECT_TRUE(NothingWired());
    std::vector<uintptr_t> before;
    for (size_t i = 0; i < std::size(kWiredHooks); ++i) {
        before.push_back(kWiredHooks[i].held());
        EXPECT_NE(before[i], installed[i]) << kWiredHooks[i].name << " after the shut-down";
    }

    BuildGlobalObjects();
    gMainRunLoop->Start();
    for (const SWiredHook& hook : kWiredHooks)
        EXPECT_EQ(hook.held(), hook.wired()) << hook.name << " after a second start-up";
    DestroyGlobalObjects();
    for (size_t i = 0; i < std::size(kWiredHooks); ++i)
        EXPECT_EQ(kWiredHooks[i].held(), before[i]) << kWiredHooks[i].name << " after a second shut-down";

    BuildGlobalObjects();  // for the fixture's own shut-down
    gMainRunLoop->Start();
}

// The seam table of the developer notes: one row (stage, hook, the header
// that declares it, the value) for each hook of the wiring's list, in its
// order, and each header declares its hook.
TEST(WiringDocs, TheSeamTableHasARowForEachWiredHookNamingItsHeader)
{
    const std::filesystem::path root = YUBO_SOURCE_DIR;
    std::ifstream notes(root / "docs" / "development.md");
    ASSERT_TRUE(notes) << "docs/development.md";
    std::vector<std::string> rows, headers;
    bool inTable = false;
    for (std::string line; std::getline(notes, line);) {
        if (line.starts_with("| stage | hook | declared in |")) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        if (!line.starts_with("|")) break;
        if (line.starts_with("| ---")) continue;
        std::vector<std::string> cells;
        std::istringstream cellStream(line.substr(1));
        for (std::string cell; std::getline(cellStream, cell, '|');) {
            const size_t first = cell.find_first_not_of(" `"), last = cell.find_last_not_of(" `");
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        }
        ASSERT_GE(cells.size(), 4u) << line;
        rows.push_back(cells[0] + " " + cells[1]);
        headers.push_back(cells[2]);
    }
    std::vector<std::string> listed;
    for (const SWiredHook& hook : kWiredHooks) listed.push_back(std::string(hook.stage) + " " + hook.name);
    EXPECT_EQ(rows, listed) << "the seam table of docs/development.md against WiredHooks.h";

    // Under console/ unless the path names another layer's folder.
    for (size_t i = 0; i < rows.size(); ++i) {
        std::filesystem::path header = root / "src" / "console" / headers[i];
        if (!std::filesystem::exists(header)) header = root / "src" / headers[i];
        std::ifstream file(header);
        ASSERT_TRUE(file) << rows[i] << ": no header " << headers[i];
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const std::string name = rows[i].substr(rows[i].find(' ') + 1);
        EXPECT_NE(text.find("> " + name + ";"), std::string::npos) << headers[i] << " does not declare " << name;
    }
}

}  // namespace
