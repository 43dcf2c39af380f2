/*
 * Defines the two global network manager pointers, null until something assigns them.
 */
#include "params/SysNetworkManager_standin.h"

CSysNetworkManager* gUSBHWLanManager = nullptr;
CSysNetworkManager* gTreviLanManager = nullptr;
