// The program's library storage over the emulated flash, formatted, with the
// entry models and managers: made in start-up order and destroyed in
// reverse.
#pragma once

#include <gtest/gtest.h>

#include "console/data/library/LibData.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"
#include "console/params/flash/FlashMemory.h"

namespace test {

class LibraryStack {
public:
    LibraryStack()
    {
        CreateEmuFlashMemory();
        CreateLibDataMemory();
        EXPECT_TRUE(GetLibDataMemory()->Open());
        EXPECT_TRUE(FormatLibraryStorage());
        CreateLibraries();
        CreateLibManagers();
    }
    ~LibraryStack()
    {
        DestroyLibManagers();
        DestroyLibraries();
        DestroyLibDataMemory();
        DestroyEmuFlashMemory();
    }
    LibraryStack(const LibraryStack&) = delete;
    LibraryStack& operator=(const LibraryStack&) = delete;
};

}  // namespace test
