#include "pmm/model/VeskStartup.h"

void CreatePersonalMixers(uint8_t* currentImage)
{
    CreateQuilloMemory(currentImage);
    CreateTargetQuilloServer();
    CreateVeskSplitDevices();
    CreateTervoMemory();
}

void DestroyPersonalMixers()
{
    DestroyTervoMemory();
    DestroyVeskSplitDevices();
    DestroyTargetQuilloServer();
    DestroyQuilloMemory();
}
