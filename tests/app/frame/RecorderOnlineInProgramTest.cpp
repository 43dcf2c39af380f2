// The running program online with a simulated console: a user key's new
// function reaches the console, and PLAY drives the recorder unit on snake
// port A, whose report the transport and the LCD's recorder display follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/glue/KeyGlue.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/panel/recorder/CorvanPrm.h"
#include "console/panel/recorder/Transport.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/SysPrmRW.h"
#include "console/task/userbtn/UserBtnManager.h"
#include "link/online/DalvoDevice.h"
#include "link/online/OnlineManager.h"
#include "link/midi/LMidiClient.h"
#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/MidiExFrame.h"
#include "host/ui/window/LShellDialogs.h"
#include "support/AppPanelFixture.h"
#include "support/ModalAnswers.h"
#include "support/SimConsole.h"

namespace {

constexpr int kPortA = 2;  // the transport kind and recorder unit of snake port A

// A recorder unit on snake port A: it carries out the transport commands
// written into its command item and reports its status (the command it
// runs) as a unit does.
class SimRecorderUnit : public CPrmListenerCorvan {
public:
    SimRecorderUnit() { InitPrm(CorvanPrmId::Make(kPortA, kCorvanBlockTransport, 0, 0, kCorvanTransportCommand)); }
    void OnChange() override
    {
        const int command = GetCachedValue();
        commands.push_back(command);
        gRemoteCorvanPrmRW->Set(CorvanPrmId::Make(kPortA, kCorvanBlockSettings, 0, 0, 7), command);
    }
    std::vector<int> commands;
};

class RecorderOnline : public test::AppPanelInputFixture {
protected:
    void TearDown() override
    {
        unit.reset();
        if (gOnlineManager) gOnlineManager->RequestStop(true);
        console.reset();  // before the MIDI backend goes
        AppPanelInputFixture::TearDown();
    }
    // The console plugged in, found and taken online.
    ::testing::AssertionResult GoOnline()
    {
        console = std::make_unique<test::SimConsole>(*mMidi, "Dalvo USB MIDI", 0x100);
        console->Plug();
        gMidiInDevices->Update();
        gMidiOutDevices->Update();
        gDalvoDeviceManager->Scan();
        const uint32_t source = console->SourceId();
        if (!Pump(
                [&] {
                    CDalvoDevChecker* c = gDalvoDeviceManager->FindChecker(source);
                    return c && c->GetState() == CDalvoDevChecker::kFound;
                },
                10000))
            return ::testing::AssertionFailure() << "the console is not found";
        test::ModalAnswers answers;  // a question before connecting: OK
        answers.Press(IDOK);
        gOnlineManager->Connect(source);
        // The console's data comes over first (the simulated console answers).
        if (!Pump([] { return gOnlineManager->GetState() == OnlineState::Online; }, 20000))
            return ::testing::AssertionFailure()
                   << "not online: state " << int(gOnlineManager->GetState()) << " " << answers.Messages();
        console->ClearReceived();
        return ::testing::AssertionSuccess();
    }
    // The parameter values of the data sets the console received.
    std::vector<std::pair<PrmId, int>> ConsoleHeard() const
    {
        std::vector<std::pair<PrmId, int>> heard;
        for (const test::SimConsole::Frame& f : console->Received()) {
            SMidiExFrameView frame;
            if (f.size() < 3 || !MidiExParseFrame(f.data() + 1, f.size() - 2, frame)) continue;
            MidiExWalkDataSet(frame.address, frame.body, frame.bodyLength,
                              [&](PrmId id, int value) { heard.emplace_back(id, value); });
        }
        return heard;
    }

    std::unique_ptr<test::SimConsole> console;
    std::unique_ptr<SimRecorderUnit> unit;
};

TEST_F(RecorderOnline, AUserKeysFunctionReachesTheConsoleAndPlayDrivesTheRecorderUnit)
{
    ASSERT_TRUE(GoOnline());
    const int nextScene[3] = {1, 5, 0};  // user key 1: SCENE NEXT
    ASSERT_TRUE(CUIUserBtnManager::SetAssignment(0, nextScene));
    EXPECT_TRUE(Pump([&] {
        return ConsoleHeard() == std::vector<std::pair<PrmId, int>>{{UserPrmId(0x10, 0), 1}, {UserPrmId(0x11, 0), 5}};
    })) << "the console hears the user key's new function";

    // The system settings let the panel's transport keys drive port A's unit.
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmRecCtrlUseTransport), 1));
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmRecCtrlKind), kPortA));
    gCorvanPrmInfoManager->SetUnitPresent(kPortA, true);
    unit = std::make_unique<SimRecorderUnit>();
    CCorvanTransport* transport = GetTransportByKind(kPortA);
    ASSERT_NE(transport, nullptr);
    ASSERT_TRUE(Pump([] { return GetLCDSubDispManager() != nullptr; }));
    CLCDSubDispLayerRECExt& shown = GetLCDSubDispManager()->GetRecExtLayer();
    console->ClearReceived();

    ASSERT_TRUE(input.Key("p", os::X11Probe::kAlt));  // PLAY
    EXPECT_TRUE(Pump([&] { return unit->commands == std::vector<int>{1}; })) << "one play command for the unit";
    EXPECT_TRUE(Pump([&] { return transport->GetState() == kTransportPlay; })) << "the unit's report is followed";
    EXPECT_TRUE(Pump([&] {
        return GetLCDSubDispManager()->GetCurrent() == static_cast<CLCDSubDispLayer*>(&shown) &&
               shown.GetStateFlag() == 1;
    })) << "the LCD's recorder display shows it playing";
    const PrmId status = SysPrmId(kSysPrmRecorderStatus, 0, kPortA);
    EXPECT_TRUE(Pump([&] { return gLocalSysPrmRW->Get(status) == 2; })) << "the system's recorder status";

    ASSERT_TRUE(input.Key("p", os::X11Probe::kAlt));  // PLAY while playing stops
    EXPECT_TRUE(Pump([&] {
        return unit->commands == std::vector<int>{1, 0} && transport->GetState() == kTransportStop &&
               shown.GetStateFlag() == 0;
    }));
    EXPECT_TRUE(Pump([&] { return gLocalSysPrmRW->Get(status) == 3; }));
    // The recorder's memory and the system's recorder status have no console
    // address: the console hears no parameter of it (its meter requests go on).
    EXPECT_TRUE(ConsoleHeard().empty());
}

}  // namespace
