#include "pmm/model/VeskStartup.h"

#include "pmm/model/QuilloPrmComManager.h"

void CreatePersonalMixers(uint8_t* currentImage)
{
    CreateQuilloMemory(currentImage);
    CreateTargetQuilloServer();
    CreateVeskSplitDevices();
    CreateTervoMemory();
    CreateQuilloTransferManagers();
}

void DestroyPersonalMixers()
{
    DestroyQuilloTransferManagers();
    DestroyTervoMemory();
    DestroyVeskSplitDevices();
    DestroyTargetQuilloServer();
    DestroyQuilloMemory();
}
