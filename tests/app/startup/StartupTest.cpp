// The console's start-up inside the host and the global objects: the LCD
// mouse is current before the flash opens, every scene and library entry is
// cleared (protected ones too) before the console software starts, and the
// globals can be built and destroyed again without leaving a manager behind.
#include "app/startup/Startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/task/HMITask.h"
#include "console/screens/system/PowerOff.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/params/flash/FlashMemory.h"
#include "host/ui/pane/LKeyManager.h"
#include "support/AppInProcess.h"
#include "console/panel/PanelGlue.h"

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
    gHMICurrentMouse = &other;  // someone else's mouse until the console starts
    ProbeMemory flash;
    ProbeScenes scenes;
    ProbeLibrary fx("FX"), personal("personal mixer");
    gSceneManager = &scenes;
    CLibManagerServer::SetManager(kLibKindFx, &fx);
    CLibManagerServer::SetManager(kLibKindQuillo, &personal);

    ASSERT_TRUE(gTheApp->InitInstance());
    EXPECT_EQ(&HMICurrentMouse(), GetLCDMouse());
    EXPECT_EQ(gLog, (std::vector<std::string>{"flash opened, LCD mouse current", "scenes cleared with protected",
                                              "FX cleared with protected", "personal mixer cleared with protected"}));
    EXPECT_TRUE(GetHMITask()->IsStarted());

    CLibManagerServer::SetManager(kLibKindFx, nullptr);
    CLibManagerServer::SetManager(kLibKindQuillo, nullptr);
    gSceneManager = nullptr;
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
    GetSysPowerManager().ClearSettingsChanged();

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

}  // namespace
