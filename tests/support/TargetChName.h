// A target channel's name for test messages: "CH1", "MAIN R", "none".
#pragma once

#include <string>

#include "console/params/target/TargetCh.h"

namespace test {

inline std::string TargetChName(const CTargetCh& t)
{
    if (t.IsNone()) return "none";
    char buffer[16];
    t.GetName(buffer);
    return buffer;
}

}  // namespace test
