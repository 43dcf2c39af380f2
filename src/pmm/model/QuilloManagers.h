// The personal-mixer managers the console link reports to: memories, copies,
// projects being loaded and saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "pmm/model/QuilloPrmRW.h"

// stand-in: the personal-mixer managers are not built yet; each keeps what
// reached it (the last answer, the records received) and the memories and
// names it was given, so that callers can be followed.
class CQuilloPrmTxManager {
public:
    virtual ~CQuilloPrmTxManager() = default;
    // A unit answered; value -1 when the answer carries none.
    virtual void OnUnitReply(int port, int unit, int value = -1);

    struct Reply {
        int port = -1, unit = -1, value = -1;
    };
    Reply mLastReply;
    int mReplies = 0;
};

class CQuilloProjLoadManager : public CQuilloPrmTxManager {
public:
    // Memory n of the project being loaded; false when there is none.
    bool CopyMemory(int n, uint8_t out[kQuilloMemorySize]) const;
    void SetMemory(int n, const std::vector<uint8_t>& memory);
    void Clear();

private:
    std::map<int, std::vector<uint8_t>> mMemories;
};

class CQuilloCopyManager : public CQuilloPrmTxManager {};

class CQuilloProjSaveManager {
public:
    // A part of a unit's image for the project being saved.
    void OnUnitImageReceived(int port, int unit, int number, const uint8_t* data, size_t length);

    struct Part {
        int port, unit, number;
        std::vector<uint8_t> data;
    };
    std::vector<Part> mReceived;
};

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

CQuilloProjLoadManager& GetQuilloProjLoadManager();
CQuilloCopyManager& GetQuilloCopyManager();
CQuilloProjSaveManager& GetQuilloProjSaveManager();
CQuilloMemoryManager& GetQuilloMemoryManager();
// The memory manager's name record of memory n of (port, unit).
bool GetQuilloMemoryName(int port, int unit, int n, uint8_t out[CQuilloMemoryManager::kNameSize]);
