// The libraries of a screen test: fresh storage, every library and manager
// made, and all of it gone again.
#pragma once

#include <gtest/gtest.h>

#include "console/data/library/LibData.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"

namespace test {

inline void MakeLibraries()
{
    CreateLibDataMemory();
    ASSERT_TRUE(GetLibDataMemory()->Open());
    ASSERT_TRUE(FormatLibraryStorage());
    CreateLibraries();
    CreateLibManagers();
}

inline void DropLibraries()
{
    DestroyLibManagers();
    DestroyLibraries();
    DestroyLibDataMemory();
}

}  // namespace test
