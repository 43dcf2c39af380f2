/*
 * Keeps memory names, whether received or set directly, in one map of the shared manager, and
 * remembers the last memory reply with a running count of replies.
 */
#include "pmm/model/QuilloManagers.h"

#include <algorithm>
#include <cstring>

namespace {
// Packs the three numbers into one key: port 1, unit 2, n 3 gives 0x10203. Every non-zero port
// counts as 1, and unit and n keep only their low 8 bits.
int NameKey(int port, int unit, int n) { return ((port ? 1 : 0) << 16) | ((unit & 0xFF) << 8) | (n & 0xFF); }
}  // namespace

void CQuilloMemoryManager::OnMemoryInfoReceived(int port, int unit, int memory, const uint8_t info[kNameSize])
{
    SetMemoryName(port, unit, memory, info);
}

void CQuilloMemoryManager::OnMemoryReply(int port, int unit, int number)
{
    mLastReply = {port, unit, number};
    ++mReplies;
}

bool CQuilloMemoryManager::GetMemoryName(int port, int unit, int n, uint8_t out[kNameSize]) const
{
    const auto it = mNames.find(NameKey(port, unit, n));
    if (it == mNames.end() || !out)
        return false;
    // Copies exactly kNameSize bytes and adds no terminator.
    std::memcpy(out, it->second.data(), kNameSize);
    return true;
}

void CQuilloMemoryManager::SetMemoryName(int port, int unit, int n, const uint8_t name[kNameSize])
{
    mNames[NameKey(port, unit, n)].assign(name, name + kNameSize);
}

void CQuilloMemoryManager::Clear()
{
    mNames.clear();
    mLastReply = {};
    mReplies = 0;
}

CQuilloMemoryManager& GetQuilloMemoryManager()
{
    static CQuilloMemoryManager manager;
    return manager;
}

bool GetQuilloMemoryName(int port, int unit, int n, uint8_t out[CQuilloMemoryManager::kNameSize])
{
    return GetQuilloMemoryManager().GetMemoryName(port, unit, n, out);
}
