// Fixture of the library storage tests: the emulated flash and a formatted
// library index of its own, with one user library per storage kind.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "console/data/library/LibDataMemory.h"

class LibStorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateEmuFlashMemory();
        index = std::make_unique<CLibDataMemory>();
        ASSERT_TRUE(index->Open());
        ASSERT_TRUE(index->Format());
        for (int k = 0; k < kLibStorageKindCount; ++k)
            infos.push_back(std::make_unique<CLibDataInfoMemory>(k, index.get()));
    }
    void TearDown() override
    {
        infos.clear();
        index.reset();
        DestroyEmuFlashMemory();
    }
    CLibDataInfoMemory* Info(int kind) { return infos[static_cast<size_t>(kind)].get(); }

    std::unique_ptr<CLibDataMemory> index;
    std::vector<std::unique_ptr<CLibDataInfoMemory>> infos;
};
