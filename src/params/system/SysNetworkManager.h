// The managers of the two network interfaces, as the network listeners use
// them.
#pragma once

// stand-in: the interface managers (devices, connection, MAC address) are not
// built yet; Enable and Disable do nothing, as in the finished system.
class CSysNetworkManager {
public:
    virtual ~CSysNetworkManager() = default;
    virtual void Enable() {}
    virtual void Disable() {}
};

// The wireless interface (0), through a USB wireless adaptor.
class CUSBHWLanManager : public CSysNetworkManager {};
// The wired interface (1), through the network module.
class CTreviLanManager : public CSysNetworkManager {};

// The global managers; null until the system set-up makes them.
extern CSysNetworkManager* gUSBHWLanManager;
extern CSysNetworkManager* gTreviLanManager;
