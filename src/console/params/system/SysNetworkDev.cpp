/*
 * Simulates a wireless device whose status lives in the network settings and whose changing values
 * come from the millisecond clock. StartScan and Connect each start a wait, which counts periodic
 * calls and then reports to OnWaitDone. There a scan sets a new found count and tells the
 * manager's listeners, while a connection takes over the selected access point, or the console's
 * own name in ad-hoc mode, and sets the status to connected. Signal strength, name and addresses
 * depend on that status.
 */
#include "console/params/system/SysNetworkDev.h"

#include <cstdio>
#include <cstring>

#include "console/runtime/RtmTask.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/NetPrmRW.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/system/ModelInfo.h"

namespace {

int ReadWLanPrm(int type, int element = 0)
{
    // The store is used without a null test, so it must exist before the device is asked for
    // anything.
    return gNetPrmRW->Get(NetPrmId(type, kNetInterfaceWLan, element));
}

bool IsAdHoc()
{
    return ReadWLanPrm(kNetPrmAdHoc) != 0;
}

}  // namespace

CSysWLanDev::CSysWLanDev() : mClock(&RtmGetTickMs) {}

const char* CSysWLanDev::GetConnectedAp()
{
    return GetStatus() == kConnected ? mApName : nullptr;
}

int CSysWLanDev::GetApStrength(int)
{
    return -static_cast<int>(Now() % 100);
}

void CSysWLanDev::SelectAp(int i)
{
    if (i < GetFoundCount())
        mSelectedIndex = i;
}

bool CSysWLanDev::IsSecuritySupported(int i)
{
    const int security = GetApSecurity(i);
    // With the simulated securities, indexes 1 and 6 of each seven are refused: they give 1 and
    // -1.
    return security == 0 || (security >= 2 && security <= 5);
}

bool CSysWLanDev::IsOpenNetwork(int i)
{
    return GetApSecurity(i) == 0;
}

const char* CSysWLanDev::GetDeviceName()
{
    CModelInfo model;
    model.SetModel(GetCurrentModelIndex());
    // The name is a string literal, so the pointer stays valid after the local model is gone.
    return model.GetModelName();
}

int CSysWLanDev::GetDeviceNumber()
{
    return gNetPrmRW->Get(NetPrmId(kNetPrmDeviceNumber));
}

// ---------------------------------------------------------------------------

void CDummyWLanDev::CDummyWait::OnPeriodical()
{
    // With a target of 5, four calls return here and the fifth completes the wait.
    if (++mCount < mTarget)
        return;
    // Reset before the call below, because no member may be touched once it returns.
    mCount = 0;
    mDevice->OnWaitDone(mMode);  // deletes this wait
}

CDummyWLanDev::CDummyWLanDev() = default;
CDummyWLanDev::~CDummyWLanDev() = default;

int CDummyWLanDev::GetStatus()
{
    return ReadWLanPrm(kNetPrmStatus);
}

void CDummyWLanDev::SetStatus(int status)
{
    // Without the remote store the status keeps its former value.
    if (gRemoteNetPrmRW)
        gRemoteNetPrmRW->SetChecked(NetPrmId(kNetPrmStatus), status, kPrmWriteSet);
}

int CDummyWLanDev::GetSignalStrength()
{
    if (GetStatus() == kConnected) {
        // Each call while connected moves the value on: from -128 it passes -112, -96, -80, -64,
        // -48 and -32, then -16 is above the limit and it starts again at -128.
        mSignalStrength += 16;
        if (mSignalStrength >= -30)
            mSignalStrength = -128;
    }
    return mSignalStrength;
}

void CDummyWLanDev::StartWait(int periods, WaitMode mode)
{
    // Assigning destroys a wait still running, which then never reports; this is how Connect drops
    // a scan.
    mWait = std::make_unique<CDummyWait>(this, periods, mode);
}

void CDummyWLanDev::StartScan()
{
    if (!mWait)
        StartWait(kScanPeriods, WaitMode::kScan);
}

void CDummyWLanDev::Connect()
{
    SetStatus(1);
    StartWait(kConnectPeriods, WaitMode::kConnect);
}

void CDummyWLanDev::OnWaitDone(WaitMode mode)
{
    // Freed first, so that the device is no longer busy when listeners are told and one of them
    // can start a new scan. The mode was passed by value and outlives the wait.
    mWait.reset();
    if (mode == WaitMode::kScan) {
        mFoundCount = static_cast<int>(Now() % 30);
        // The connected access point is always among those found.
        if (mFoundCount <= mConnectedIndex)
            mFoundCount = mConnectedIndex + 1;
        if (mManager)
            mManager->NotifyListeners();
        return;
    }
    if (IsAdHoc()) {
        // Ad-hoc mode joins no access point, so none is marked as connected.
        mConnectedIndex = -1;
        MakeOwnName(mOwnName, kNameSize);
    } else {
        mConnectedIndex = mSelectedIndex;
        std::snprintf(mApName, sizeof mApName, "%s", GetApName(mSelectedIndex).c_str());
    }
    // Set last, so that index and name are already in place for whoever reacts to the status.
    SetStatus(kConnected);
}

std::string CDummyWLanDev::GetApName(int i)
{
    if (i < 0 || i >= mFoundCount)
        return {};
    char name[kNameSize];
    std::snprintf(name, sizeof name, "MY ACCESS POINT %d", i + 1);
    return name;
}

int CDummyWLanDev::GetApSecurity(int i)
{
    // Index 5 gives 5, index 6 gives -1 and index 7 starts again at 0.
    const int security = i % 7;
    return security == 6 ? -1 : security;
}

bool CDummyWLanDev::GetAdHocKey(char* buffer)
{
    if (!buffer)
        return false;
    for (int e = 0; e < kNetAdHocKeyLength; ++e)
        buffer[e] = static_cast<char>(ReadWLanPrm(kNetPrmAdHocKey, e));
    if (buffer[0] == 0) {
        uint32_t t = Now();
        // Clock 12345678 gives "87654"; a short value such as 42 is filled up with zeros to
        // "24000".
        for (int e = 0; e < kNetAdHocKeyLength; ++e, t /= 10)
            buffer[e] = static_cast<char>('0' + t % 10);
    }
    buffer[kNetAdHocKeyLength] = 0;
    return true;
}

void CDummyWLanDev::MakeOwnName(char* destination, int size)
{
    if (!destination || size <= 0)
        return;
    const int number = GetDeviceNumber();
    if (number > 0)
        std::snprintf(destination, static_cast<size_t>(size), "%s-%d", GetDeviceName(), number);
    else
        std::snprintf(destination, static_cast<size_t>(size), "%s", GetDeviceName());
}

bool CDummyWLanDev::GetMacAddress(CMacAdrs* address)
{
    if (!address || GetStatus() == -1)
        return false;
    static constexpr uint8_t kNone[CMacAdrs::kLength] = {};
    // All zeros means that no address has been made yet.
    if (std::memcmp(mMac, kNone, sizeof mMac) == 0) {
        const uint32_t t = Now();
        // The clock has four bytes, so the last two shifts reuse its bits: 0x00123456 gives 00 12
        // 34 56 23 D1.
        const int shifts[CMacAdrs::kLength] = {24, 16, 8, 0, 12, 6};
        for (int i = 0; i < CMacAdrs::kLength; ++i)
            mMac[i] = static_cast<uint8_t>(t >> shifts[i]);
    }
    for (int i = 0; i < CMacAdrs::kLength; ++i)
        address->SetByte(i, mMac[i]);
    return true;
}

bool CDummyWLanDev::GetIpAddress(uint8_t address[4])
{
    if (!address || GetStatus() != kConnected)
        return false;
    address[0] = 192;
    address[1] = 168;
    address[2] = 0;
    // Outside ad-hoc mode this is the clock's low byte, read anew on each call, so unlike the MAC
    // address it is not kept.
    address[3] = IsAdHoc() ? 1 : static_cast<uint8_t>(Now());
    return true;
}

bool CDummyWLanDev::GetSubnetMask(uint8_t mask[4])
{
    if (!mask || GetStatus() != kConnected)
        return false;
    mask[0] = mask[1] = mask[2] = 255;
    mask[3] = 0;
    return true;
}
