// The personal-mixer managers the console link reports to: memories, and the
// transfer managers of copies and projects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "pmm/model/QuilloPrmComManager.h"  // IWYU pragma: export
#include "pmm/model/QuilloPrmRW.h"

// stand-in: the memory manager is not built yet; it keeps the names it was
// given and the last answer that reached it, so that callers can be followed.
class CQuilloMemoryManager {
public:
    static constexpr int kNameSize = 16;
    // The 16-byte information record of memory `memory` of (port, unit).
    void OnMemoryInfoReceived(int port, int unit, int memory, const uint8_t info[kNameSize]);
    // A unit answered a memory request.
    void OnMemoryReply(int port, int unit, int number);
    // The name record of memory n of (port, unit); false when unknown.
    bool GetMemoryName(int port, int unit, int n, uint8_t out[kNameSize]) const;
    void SetMemoryName(int port, int unit, int n, const uint8_t name[kNameSize]);
    void Clear();

    struct Reply {
        int port = -1, unit = -1, number = -1;
    };
    Reply mLastReply;
    int mReplies = 0;

private:
    std::map<int, std::vector<uint8_t>> mNames;
};

CQuilloMemoryManager& GetQuilloMemoryManager();
// The memory manager's name record of memory n of (port, unit).
bool GetQuilloMemoryName(int port, int unit, int n, uint8_t out[CQuilloMemoryManager::kNameSize]);
