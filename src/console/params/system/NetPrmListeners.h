// The listeners of the network settings: they watch the settings of both
// interfaces through the network store and its notifier.  Construction binds
// every listener without calling its change operation.
#pragma once

#include <utility>

#include "console/params/notify/PrmListenerKinds.h"

class CSysNetworkManager;

// The manager of interface 0 (wireless) or 1 (wired); null for others.
CSysNetworkManager* GetNetworkManager(int netInterface);

// Type 0 of an interface: enabling or disabling it calls its manager.
class CNetPrmEnable : public CPrmListenerNet {
public:
    explicit CNetPrmEnable(int netInterface);
    void OnChange() override;

private:
    int mInterface;
};

// Type 11, the interface status: nothing to do on a change.
class CNetPrmStatus : public CPrmListenerNet {
public:
    explicit CNetPrmStatus(int netInterface);
    void OnChange() override {}
};

// A listener with member listeners of the same store: a change of any
// refreshes the cached values of all, and does nothing else.
template <int N>
class CNetPrmGroupListener : public CPrmListenerNet {
public:
    static constexpr int kMemberCount = N;

    void OnChange() override { RefreshAll(); }
    void OnSubChange(CPrmListener*) override { RefreshAll(); }
    const CPrmListenerNet& GetMember(int i) const { return mMembers[i]; }

protected:
    CNetPrmGroupListener() : CNetPrmGroupListener(std::make_integer_sequence<int, N>{}) {}

    void RefreshAll()
    {
        RefreshCache();
        for (CPrmListenerNet& m : mMembers)
            m.RefreshCache();
    }

    CPrmListenerNet mMembers[N];

private:
    template <int... I>
    explicit CNetPrmGroupListener(std::integer_sequence<int, I...>) : mMembers{((void)I, CPrmListenerNet(this))...} {}
};

// Type 1 (DHCP) with the address, mask and gateway bytes as members.
class CNetPrmDHCP : public CNetPrmGroupListener<12> {
public:
    explicit CNetPrmDHCP(int netInterface);
};

// Type 5 (ad-hoc mode, kept as it was at construction) with the ad-hoc group
// value and text as members.
class CNetPrmAdHoc : public CNetPrmGroupListener<6> {
public:
    explicit CNetPrmAdHoc(int netInterface);
    int GetModeAtConstruction() const { return mMode; }

private:
    int mMode;
};

// Type 10, the device number: nothing to do on a change.
class CNetPrmDevID : public CPrmListenerNet {
public:
    CNetPrmDevID();
    void OnChange() override {}
};

// The listeners of the wireless interface (0).
class CNetPrmWLan {
public:
    CNetPrmWLan() : mEnable(0), mStatus(0), mDHCP(0), mAdHoc(0) {}
    CNetPrmEnable mEnable;
    CNetPrmStatus mStatus;
    CNetPrmDHCP mDHCP;
    CNetPrmAdHoc mAdHoc;
};

// The listeners of the wired interface (1).
class CNetPrmLan {
public:
    CNetPrmLan() : mEnable(1), mStatus(1), mDHCP(1) {}
    CNetPrmEnable mEnable;
    CNetPrmStatus mStatus;
    CNetPrmDHCP mDHCP;
};
