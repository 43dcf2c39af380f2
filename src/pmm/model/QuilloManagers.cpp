#include "pmm/model/QuilloManagers.h"

#include <algorithm>
#include <cstring>

namespace {
int NameKey(int port, int unit, int n) { return ((port ? 1 : 0) << 16) | ((unit & 0xFF) << 8) | (n & 0xFF); }
}  // namespace

void CQuilloPrmTxManager::OnUnitReply(int port, int unit, int value)
{
    mLastReply = {port, unit, value};
    ++mReplies;
}

bool CQuilloProjLoadManager::CopyMemory(int n, uint8_t out[kQuilloMemorySize]) const
{
    const auto it = mMemories.find(n);
    if (it == mMemories.end() || !out)
        return false;
    std::memcpy(out, it->second.data(), kQuilloMemorySize);
    return true;
}

void CQuilloProjLoadManager::SetMemory(int n, const std::vector<uint8_t>& memory)
{
    std::vector<uint8_t>& m = mMemories[n];
    m.assign(kQuilloMemorySize, 0);
    std::memcpy(m.data(), memory.data(), std::min<size_t>(memory.size(), kQuilloMemorySize));
}

void CQuilloProjLoadManager::Clear()
{
    mMemories.clear();
    mLastReply = {};
    mReplies = 0;
}

void CQuilloProjSaveManager::OnUnitImageReceived(int port, int unit, int number, const uint8_t* data, size_t length)
{
    mReceived.push_back({port, unit, number, std::vector<uint8_t>(data, data + length)});
}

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

CQuilloProjLoadManager& GetQuilloProjLoadManager()
{
    static CQuilloProjLoadManager manager;
    return manager;
}

CQuilloCopyManager& GetQuilloCopyManager()
{
    static CQuilloCopyManager manager;
    return manager;
}

CQuilloProjSaveManager& GetQuilloProjSaveManager()
{
    static CQuilloProjSaveManager manager;
    return manager;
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
