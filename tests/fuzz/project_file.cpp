// Whole project files from arbitrary bytes: the project reader over the
// parameter memory, the libraries, the scene memories, the personal mixers
// and the snake units as the start-up builds them (once per process).
// Whatever the bytes, the reader answers and nothing crashes, leaks or hangs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/core/Hook.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/MemDataStream.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"
#include "console/data/pmm/VeskStartup.h"
#include "console/project/DataProj.h"
#include "support/ParamMemory.h"

namespace {

void StartUp()
{
    static const bool started = [] {
        test::CreateParamMemory();
        CreateLibDataMemory();
        GetLibDataMemory()->Open();
        FormatLibraryStorage();
        CreateLibraries();
        CreateLibManagers();
        CreateSceneManager();
        static HookInstaller sceneEdits(gScenePrmWriteListener, gSceneManager);
        CreatePersonalMixers(gProjPrm->GetPmmUnitImage());
        return true;
    }();
    (void)started;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4000000)
        return 0;
    StartUp();
    std::vector<uint8_t> bytes(data, data + size);
    bytes.push_back(0);  // a buffer even for empty input; not part of the stream
    CDataStreamBuffer in(bytes.data(), static_cast<int>(size));
    CDataReadProj reader(&in);
    reader.Execute();
    return 0;
}
