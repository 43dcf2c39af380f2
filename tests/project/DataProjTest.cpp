#include <gtest/gtest.h>

#include <cstdint>

#include "hmi/core/DataStream.h"
#include "project/DataProj.h"

namespace {

// Until project files can be read and written, neither side may report success.
TEST(DataProj, NeverReportsALoadOrSaveItDidNotDo)
{
    const uint8_t bytes[16] = {};
    CDataStreamTable stream(bytes, sizeof bytes);
    CDataReadProj reader(&stream);
    EXPECT_NE(reader.Execute(), 0);
    CDataWriteProj writer(&stream);
    EXPECT_NE(writer.Execute(), 0);
}

}  // namespace
