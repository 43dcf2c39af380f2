// A 236-byte user account for the record tests, read and written by group
// and element.
#pragma once

#include <cstdint>

#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/UserPrm.h"

struct UserAccountImage {
    explicit UserAccountImage(const char* name = "ABC") { Reset(name); }

    void Reset(const char* name = "ABC", int admin = 0) { CUserPrm::Init(bytes, kPrmOpReset, name, admin); }
    // The element sits above the group's eight bits: << binds before |, so group 0x12 with element
    // 3 gives 0x0312. The const_cast is needed because the locating call takes a writable pointer,
    // as Set requires.
    int Get(int group, int element = 0) const
    {
        return ReadPrmValue(GetUserPrmDesc(group), LocateUserPrm(const_cast<uint8_t*>(bytes), group | element << 8));
    }
    void Set(int group, int value, int element = 0)
    {
        WritePrmValue(GetUserPrmDesc(group), LocateUserPrm(bytes, group | element << 8), value);
    }
    void SetAll(int group, int value)
    {
        // The descriptor's count bounds the elements, so a group with mCount 1 gets a single
        // write.
        for (int e = 0; e < GetUserPrmDesc(group)->mCount; ++e)
            Set(group, value, e);
    }

    uint8_t bytes[kUserRecordSize] = {};
};
