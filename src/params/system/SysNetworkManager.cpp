/*
 * Defines the two global interface manager pointers, both initially null.
 */
#include "params/system/SysNetworkManager.h"

CSysNetworkManager* gUSBHWLanManager = nullptr;
CSysNetworkManager* gTreviLanManager = nullptr;
