/*
 * Routes a message through the target's chain of maps to one handler, synchronously.
 */
#include "host/core/LCmdTarget.h"

std::atomic<uint32_t> LCmdTarget::sSerialCounter{0};

LCmdTarget::LCmdTarget() : mSerial(sSerialCounter.fetch_add(1)) {}

LMsgResult LCmdTarget::OnCmdMsg(LCmdMessage& message)
{
    for (const LMessageMap* map = GetMessageMap(); map; map = map->baseMap ? map->baseMap() : nullptr) {
        for (const LMsgMapEntry* entry = map->entries; entry && entry->message != kMsgMapEnd; ++entry) {
            // The search ends at the first match even if its handler answers 0; base maps are then
            // not tried.
            if (entry->Matches(message)) return message.Dispatch(this, *entry);
        }
    }
    return 0;
}

void LCmdMessage::Release()
{
    // Only for messages made with new; SendTo leaves the message's lifetime to its caller.
    delete this;
}

LMsgResult LCmdMessage::Dispatch(LCmdTarget* target, const LMsgMapEntry& entry)
{
    if (!target || !entry.dispatcher) return 0;
    return entry.dispatcher(target, entry, *this);
}

LMsgResult LCmdMessage::SendTo(LCmdTarget* target)
{
    return target ? target->OnCmdMsg(*this) : 0;
}
