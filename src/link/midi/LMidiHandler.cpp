/*
 * Counts sounding notes and provides two packet consumers: one turns packets into MIDI bytes for a
 * sender, the other prints them. A handler gives out note counters through GetNoteCounter; where
 * it has none of its own for a channel, one of two process-wide objects stands in, so callers here
 * do not get null. Flushing a channel's counter hands its owner the note offs still owed, which is
 * how ResetAll and the deletion of a counter end held notes. The sending methods return 1, the
 * printing ones 0.
 */
#include "link/midi/LMidiHandler.h"

#include <cstdio>

#include "link/midi/LMidiSender.h"

LMidiNoteCountOK& MidiNoteCountOK()
{
    static LMidiNoteCountOK counter;
    return counter;
}

LMidiNoteCountNG& MidiNoteCountNG()
{
    static LMidiNoteCountNG counter;
    return counter;
}

// --- LMidiNoteCounter -------------------------------------------------------

LMidiNoteCounter::LMidiNoteCounter(LMidiHandler* owner, int channel) : mOwner(owner), mChannel(channel) {}

bool LMidiNoteCounter::NoteOn(int key)
{
    // The count stops at 65535 instead of going past it. NoteOff likewise refuses at 0, so after
    // two NoteOn calls for key 60 a third NoteOff returns false.
    if (key < 0 || key > 127 || mCounts[key] == 0xFFFF) return false;
    ++mCounts[key];
    return true;
}

bool LMidiNoteCounter::NoteOff(int key)
{
    if (key < 0 || key > 127 || mCounts[key] == 0) return false;
    --mCounts[key];
    return true;
}

void LMidiNoteCounter::Flush()
{
    for (int key = 0; key < 128; ++key) {
        while (mCounts[key] > 0) {
            // Counted down before the call, so a handler that flushes this counter meanwhile does
            // not release the same note again. A key counted twice gives two note offs.
            --mCounts[key];
            if (mOwner) mOwner->HandleNoteOff(LMidiPacketNoteOff(mChannel, key, 0));
        }
    }
}

// --- LMidiHandler -----------------------------------------------------------

void LMidiHandler::ResetChannel(int channel)
{
    if (LMidiNoteCount* c = GetNoteCounter(channel)) c->Flush();
}

void LMidiHandler::ResetAll()
{
    for (int ch = 0; ch < 16; ++ch) ResetChannel(ch);
}

LMidiNoteCount* LMidiHandler::GetNoteCounter(int)
{
    return &MidiNoteCountOK();
}

// --- LMidiHandlerNC ---------------------------------------------------------

LMidiHandlerNC::~LMidiHandlerNC()
{
    for (auto*& c : mCounters) {
        if (!c) continue;
        c->Flush();
        delete c;
        c = nullptr;
    }
}

LMidiNoteCount* LMidiHandlerNC::GetNoteCounter(int channel)
{
    if (channel >= 0 && channel < 16 && mCounters[channel]) return mCounters[channel];
    return &MidiNoteCountNG();
}

LMidiHandlerNC16::LMidiHandlerNC16()
{
    for (int ch = 0; ch < 16; ++ch) mCounters[ch] = new LMidiNoteCounter(this, ch);
}

void LMidiHandlerNC16::DeleteCounter(int channel)
{
    if (channel < 0) {
        for (int ch = 0; ch < 16; ++ch) DeleteCounter(ch);
        return;
    }
    if (channel > 15 || !mCounters[channel]) return;
    LMidiNoteCounter* c = mCounters[channel];
    // The slot is emptied first, so while Flush sends its note offs GetNoteCounter already answers
    // with the shared NG counter for this channel.
    mCounters[channel] = nullptr;
    c->Flush();
    delete c;
}

void LMidiHandlerNC16::CreateCounter(int channel)
{
    if (channel < 0) {
        for (int ch = 0; ch < 16; ++ch) CreateCounter(ch);
        return;
    }
    if (channel > 15) return;
    // Releases the notes held by the old counter before a new one takes the slot.
    DeleteCounter(channel);
    mCounters[channel] = new LMidiNoteCounter(this, channel);
}

// --- LMidiHandlerToSender ---------------------------------------------------

namespace {

int Send3(LMidiSender& s, uint64_t ts, uint8_t a, uint8_t b, uint8_t c)
{
    const uint8_t bytes[3] = {a, b, c};
    s.SendShort(ts, bytes, 3);
    return 1;
}

}  // namespace

int LMidiHandlerToSender::HandleNoteOff(const LMidiPacketNoteOff& p)
{
    // In MIDI a note on with velocity 0 means note off; that form is used when the packet has no
    // release velocity, which the 0x80 form would have to carry.
    if (p.mVelocity == kMidiVelocityMissing) return Send3(GetSender(), p.mTimeStamp, 0x90 | p.mChannel, p.mKey, 0);
    return Send3(GetSender(), p.mTimeStamp, 0x80 | p.mChannel, p.mKey, p.mVelocity);
}

int LMidiHandlerToSender::HandleNoteOn(const LMidiPacketNoteOn& p)
{
    // The channel fills the low four bits of the status byte, so it must be 0 to 15: channel 3
    // gives 0x93.
    return Send3(GetSender(), p.mTimeStamp, 0x90 | p.mChannel, p.mKey, p.mVelocity);
}

int LMidiHandlerToSender::HandlePAF(const LMidiPacketPAF& p)
{
    return Send3(GetSender(), p.mTimeStamp, 0xA0 | p.mChannel, p.mKey, p.mValue);
}

int LMidiHandlerToSender::HandleCCHG(const LMidiPacketCCHG& p)
{
    return Send3(GetSender(), p.mTimeStamp, 0xB0 | p.mChannel, p.mNumber, p.mValue);
}

int LMidiHandlerToSender::HandlePCHG(const LMidiPacketPCHG& p)
{
    // Eight bytes hold the longest case, two bank selects of three bytes and a two-byte program
    // change: channel 0, MSB 1, LSB 2 and program 5 give B0 00 01 B0 20 02 C0 05.
    uint8_t bytes[8];
    size_t n = 0;
    if (p.mBankMSB != kMidiNoBank) {
        bytes[n++] = 0xB0 | p.mChannel;
        bytes[n++] = 0x00;
        bytes[n++] = p.mBankMSB;
    }
    if (p.mBankLSB != kMidiNoBank) {
        bytes[n++] = 0xB0 | p.mChannel;
        bytes[n++] = 0x20;
        bytes[n++] = p.mBankLSB;
    }
    // The program change goes last, because a receiver applies a bank select at the next program
    // change.
    bytes[n++] = 0xC0 | p.mChannel;
    bytes[n++] = p.mProgram;
    GetSender().SendShort(p.mTimeStamp, bytes, n);
    return 1;
}

int LMidiHandlerToSender::HandleCAF(const LMidiPacketCAF& p)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(0xD0 | p.mChannel), p.mValue};
    GetSender().SendShort(p.mTimeStamp, bytes, 2);
    return 1;
}

int LMidiHandlerToSender::HandleBender(const LMidiPacketBender& p)
{
    // Shifts -8192..8191 to 0..16383, sent as two 7-bit halves, low half first: 0 becomes 8192,
    // bytes 00 40, and 1000 becomes 9192, bytes 68 47.
    const int v = p.mValue + 8192;
    return Send3(GetSender(), p.mTimeStamp, 0xE0 | p.mChannel, v & 0x7F, (v >> 7) & 0x7F);
}

int LMidiHandlerToSender::HandleSysEx(const LMidiPacketSysEx& p)
{
    GetSender().SendPacket(p);
    return 1;
}

// --- LMidiHandlerPrint ------------------------------------------------------

namespace {
unsigned long Low32(uint64_t ts)
{
    return static_cast<unsigned long>(ts & 0xFFFFFFFFu);
}
}  // namespace

int LMidiHandlerPrint::HandleNoteOff(const LMidiPacketNoteOff& p)
{
    std::printf("Handle Note Off\t(%08lX) : Ch=%2d,Note=%02X,Velocity=%02X\n", Low32(p.mTimeStamp), p.mChannel, p.mKey,
                p.mVelocity);
    return 0;
}

int LMidiHandlerPrint::HandleNoteOn(const LMidiPacketNoteOn& p)
{
    std::printf("Handle Note On\t(%08lX) : Ch=%2d,Note=%02X,Velocity=%02X\n", Low32(p.mTimeStamp), p.mChannel, p.mKey,
                p.mVelocity);
    return 0;
}

int LMidiHandlerPrint::HandlePAF(const LMidiPacketPAF& p)
{
    std::printf("Handle PAF\t\t(%08lX) : Ch=%2d,Note=%02X,Value=%02X\n", Low32(p.mTimeStamp), p.mChannel, p.mKey,
                p.mValue);
    return 0;
}

int LMidiHandlerPrint::HandleCCHG(const LMidiPacketCCHG& p)
{
    std::printf("Handle CCHG\t\t(%08lX) : Ch=%2d,Number=%02X,Value=%02X\n", Low32(p.mTimeStamp), p.mChannel,
                p.mNumber, p.mValue);
    return 0;
}

int LMidiHandlerPrint::HandlePCHG(const LMidiPacketPCHG& p)
{
    // The signed cast prints a bank byte of 0xFF as -1, while 0 to 127 print unchanged.
    std::printf("Handle PCHG\t\t(%08lX) : Ch=%2d,Number=%02X,BankH=%d,BankL=%d\n", Low32(p.mTimeStamp), p.mChannel,
                p.mProgram, static_cast<int8_t>(p.mBankMSB), static_cast<int8_t>(p.mBankLSB));
    return 0;
}

int LMidiHandlerPrint::HandleCAF(const LMidiPacketCAF& p)
{
    std::printf("Handle CAF\t\t(%08lX) : Ch=%2d,Value=%02X\n", Low32(p.mTimeStamp), p.mChannel, p.mValue);
    return 0;
}

int LMidiHandlerPrint::HandleBender(const LMidiPacketBender& p)
{
    std::printf("Handle Bender\t\t(%08lX) : Ch=%2d,Value=%5d\n", Low32(p.mTimeStamp), p.mChannel, p.mValue);
    return 0;
}

int LMidiHandlerPrint::HandleSysEx(const LMidiPacketSysEx& p)
{
    const size_t n = p.GetLength();
    std::printf("Handle SysEx\t(%08lX) : Length=%d [ F0 ", Low32(p.mTimeStamp), static_cast<int>(n));
    const size_t shown = n < 12 ? n : 12;
    for (size_t i = 0; i < shown; ++i) std::printf("%02X ", p.GetData()[i]);
    // F0 and F7 are printed as literals, not taken from the data. Up to 12 bytes appear in full,
    // closed by F7; of 20 bytes the first 12 appear, followed by dots.
    std::printf("%s]\n", n > 12 ? "... " : "F7 ");
    return 0;
}
