/*
 * Brings up the personal-mixer side in a fixed order and takes it down in reverse. The memory link
 * goes in last and out first, and the memory manager is reset right after its removal.
 */
#include "console/data/pmm/VeskStartup.h"

#include "console/data/pmm/QuilloMemory.h"
#include "console/data/pmm/QuilloPrmComManager.h"

void CreatePersonalMixers(uint8_t* currentImage)
{
    CreateQuilloMemory(currentImage);
    CreateTargetQuilloServer();
    CreateVeskSplitDevices();
    CreateTervoMemory();
    CreateQuilloTransferManagers();
    InstallQuilloMemoryLink();
}

void DestroyPersonalMixers()
{
    RemoveQuilloMemoryLink();
    GetQuilloMemoryManager().Reset();
    DestroyQuilloTransferManagers();
    DestroyTervoMemory();
    DestroyVeskSplitDevices();
    DestroyTargetQuilloServer();
    DestroyQuilloMemory();
}
