/*
 * Brings the personal-mixer parts up in a fixed order and takes them down in reverse: the memory
 * link is installed last and removed first, before the memory manager is reset.
 */
#include "pmm/model/VeskStartup.h"

#include "pmm/model/QuilloMemory.h"
#include "pmm/model/QuilloPrmComManager.h"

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
