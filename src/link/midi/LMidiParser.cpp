/*
 * Decodes a MIDI byte stream one byte at a time with a small state machine. A status byte selects
 * what the following data bytes mean, and data bytes complete messages that go to the handler in
 * the matching slot. The state lives in members, so a message can begin in one call and finish in
 * a later one. Notes must also be accepted by the handler's note counter before they are
 * delivered.
 */
#include "link/midi/LMidiParser.h"

LMidiParser::LMidiParser(size_t sysExLimit) : mSysExLimit(sysExLimit)
{
    // Empty slots point at the null handler, so delivery code can call through any slot without a
    // null test.
    for (auto& h : mHandlers) h = &mNullHandler;
    // OnData never lets the buffer grow past the limit and clear keeps the capacity, so collecting
    // a message needs no further allocation.
    if (mSysExLimit) mSysEx.reserve(mSysExLimit);
}

void LMidiParser::Parse(const LMidiPacketList& list)
{
    for (size_t i = 0; i < list.GetCount(); ++i) {
        const LMidiPacketList::Packet p = list.Get(i);
        ParseBytes(p.timestamp, p.data, p.length);
    }
}

void LMidiParser::ParseBytes(uint64_t timestamp, const uint8_t* bytes, size_t length)
{
    if (!bytes) return;
    mTimeStamp = timestamp;
    for (size_t i = 0; i < length; ++i) {
        const uint8_t b = bytes[i];
        // Real-time bytes (F8 to FF) may arrive in the middle of another message, so they bypass
        // OnStatus and leave the parse state untouched.
        if (b > 0xF7)
            mHandlers[kSystemSlot]->HandleRealtime(mTimeStamp, b);
        else if (b & 0x80)
            OnStatus(b);
        else
            OnData(b);
    }
}

void LMidiParser::SetHandler(LMidiHandler* handler, int index)
{
    if (index < 0) {
        for (int i = 0; i < kSlotCount; ++i) SetHandler(handler, i);
        return;
    }
    if (index >= kSlotCount) return;
    // The reset must come before the pointer is replaced, while the old handler can still be
    // reached through the slot. It also runs when the same handler is set again.
    mHandlers[index]->ResetChannel(index);
    mHandlers[index] = handler ? handler : &mNullHandler;
}

// Ends whatever was in progress: a pending System Exclusive message is delivered by any status
// byte that gets here, F7 included, and a lone first data byte is discarded.
void LMidiParser::OnStatus(uint8_t status)
{
    if (mStatusAction == StatusAction::DeliverSysEx) DeliverSysEx();
    mStatusAction = StatusAction::None;
    mDataAction = DataAction::None;
    mHeld = false;
    mChannel = status & 0x0F;
    switch (status & 0xF0) {
    case 0x80: mDataAction = DataAction::NoteOff; break;
    case 0x90: mDataAction = DataAction::NoteOn; break;
    case 0xA0: mDataAction = DataAction::PAF; break;
    case 0xB0: mDataAction = DataAction::CCHG; break;
    case 0xC0: mDataAction = DataAction::PCHG; break;
    case 0xD0: mDataAction = DataAction::CAF; break;
    case 0xE0: mDataAction = DataAction::Bender; break;
    // Other system messages leave the data action at None, so their data bytes are ignored.
    default:
        if (status == 0xF0 && mSysExLimit > 0) {
            // The message keeps the time of its F0, even if its end arrives in a later packet.
            mSysExTimeStamp = mTimeStamp;
            mSysEx.clear();
            mDataAction = DataAction::SysEx;
            mStatusAction = StatusAction::DeliverSysEx;
        }
        break;
    }
}

// The data action survives a completed message, which gives running status: 90 3C 40 3E 40 yields
// two note ons from one status byte.
void LMidiParser::OnData(uint8_t data)
{
    switch (mDataAction) {
    case DataAction::None: return;
    case DataAction::SysEx:
        if (mSysEx.size() < mSysExLimit) {
            mSysEx.push_back(data);
        } else {
            // Too long: the rest of the message is dropped up to the next status byte.
            mDataAction = DataAction::None;
            mStatusAction = StatusAction::None;
            mHeld = false;
        }
        return;
    case DataAction::PCHG: {
        // No bank is passed, so both bank fields stay at 0xFF.
        LMidiPacketPCHG p(mChannel, data);
        p.mTimeStamp = mTimeStamp;
        mHandlers[mChannel]->HandlePCHG(p);
        return;
    }
    case DataAction::CAF: {
        LMidiPacketCAF p(mChannel, data);
        p.mTimeStamp = mTimeStamp;
        mHandlers[mChannel]->HandleCAF(p);
        return;
    }
    default:
        if (!mHeld) {
            mHeld = true;
            mHeldByte = data;
            return;
        }
        mHeld = false;
        DeliverTwoByte(mHeldByte, data);
        return;
    }
}

void LMidiParser::DeliverTwoByte(uint8_t first, uint8_t second)
{
    LMidiHandler* h = mHandlers[mChannel];
    DataAction action = mDataAction;
    int velocity = second;
    // Only the local action changes. mDataAction stays NoteOn, so later running-status notes are
    // still read as note ons.
    if (action == DataAction::NoteOn && second == 0) {
        action = DataAction::NoteOff;
        velocity = -1;  // velocity missing
    }
    switch (action) {
    case DataAction::NoteOff: {
        LMidiNoteCount* c = h->GetNoteCounter(mChannel);
        // The counter is asked first; without one, or when it refuses, the event is dropped.
        if (!c || !c->NoteOff(first)) return;
        LMidiPacketNoteOff p(mChannel, first, velocity);
        p.mTimeStamp = mTimeStamp;
        h->HandleNoteOff(p);
        return;
    }
    case DataAction::NoteOn: {
        LMidiNoteCount* c = h->GetNoteCounter(mChannel);
        if (!c || !c->NoteOn(first)) return;
        LMidiPacketNoteOn p(mChannel, first, second);
        p.mTimeStamp = mTimeStamp;
        h->HandleNoteOn(p);
        return;
    }
    case DataAction::PAF: {
        LMidiPacketPAF p(mChannel, first, second);
        p.mTimeStamp = mTimeStamp;
        h->HandlePAF(p);
        return;
    }
    case DataAction::CCHG: {
        LMidiPacketCCHG p(mChannel, first, second);
        p.mTimeStamp = mTimeStamp;
        h->HandleCCHG(p);
        return;
    }
    case DataAction::Bender: {
        // The low seven bits come first, and 8192 is the centre: bytes 0, 64 give 0 and 127, 127
        // give 8191.
        LMidiPacketBender p(mChannel, first + 128 * second - 8192);
        p.mTimeStamp = mTimeStamp;
        h->HandleBender(p);
        return;
    }
    default: return;
    }
}

void LMidiParser::DeliverSysEx()
{
    LMidiPacketSysEx p(mSysEx.data(), mSysEx.size());
    p.mTimeStamp = mSysExTimeStamp;
    mHandlers[kSystemSlot]->HandleSysEx(p);
}
