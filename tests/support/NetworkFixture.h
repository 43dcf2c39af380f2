// Fixture of the network interface tests: a fresh project with its stores,
// the console software's periodic service (ticked by the test), the model
// information and the global network devices and managers, the wireless
// device reading a clock the test sets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "console/runtime/Periodical.h"
#include "console/params/id/PrmNames.h"
#include "console/params/system/ModelInfo.h"
#include "console/params/system/SysNetworkDev.h"
#include "console/params/system/SysNetworkManager.h"
#include "support/ProjectFixture.h"

namespace nettest {

inline uint32_t gNow = 0;
inline uint32_t TestClock() { return gNow; }

class NetworkTest : public projtest::ProjectTest {
protected:
    void SetUp() override
    {
        projtest::ProjectTest::SetUp();
        service = CreateHMIPeriodicalService();
        CreateModelInfo();
        CreateNetworkManagers();
        gDummyWLanDev->SetClock(&TestClock);
        gNow = 0;
    }
    void TearDown() override
    {
        DestroyNetworkManagers();
        DestroyModelInfo();
        DestroyHMIPeriodicalService();
        projtest::ProjectTest::TearDown();
    }

    // Ticks of 10 ms of the console software's periodic service.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            service->TickAll();
    }
    static bool SetNet(int type, int value, int element = 0, int netInterface = kNetInterfaceWLan)
    {
        return gRemoteNetPrmRW->Set(NetPrmId(type, netInterface, element), value);
    }
    static int Status() { return gNetPrmRW->Get(NetPrmId(kNetPrmStatus)); }

    CDummyWLanDev& device() { return *gDummyWLanDev; }
    CUSBHWLanManager& manager() { return *gUSBHWLanManager; }

    // Scans with the clock at now and waits the scan out.
    void Scan(uint32_t now)
    {
        gNow = now;
        device().StartScan();
        Ticks(CDummyWLanDev::kScanPeriods * 10);
    }
    // Connects to access point index (found by a scan) and waits it out.
    void ConnectTo(int index)
    {
        device().SelectAp(index);
        device().Connect();
        Ticks(CDummyWLanDev::kConnectPeriods * 10);
    }

    CHMIPeriodicalService* service = nullptr;
};

}  // namespace nettest
