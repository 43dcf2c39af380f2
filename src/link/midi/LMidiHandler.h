// Consumers of parsed MIDI packets, and the note counters that let a handler
// refuse unmatched note events and release hanging notes.
#pragma once

#include <cstdint>

#include "link/midi/LMidiPacket.h"

class LMidiHandler;
class LMidiSender;

class LMidiNoteCount {
public:
    virtual ~LMidiNoteCount() = default;
    virtual bool NoteOn(int key) = 0;
    virtual bool NoteOff(int key) = 0;
    virtual void Flush() {}
};

// Agrees to every note.
class LMidiNoteCountOK : public LMidiNoteCount {
public:
    bool NoteOn(int) override { return true; }
    bool NoteOff(int) override { return true; }
};

// Refuses every note.
class LMidiNoteCountNG : public LMidiNoteCount {
public:
    bool NoteOn(int) override { return false; }
    bool NoteOff(int) override { return false; }
};

LMidiNoteCountOK& MidiNoteCountOK();
LMidiNoteCountNG& MidiNoteCountNG();

// Counts held notes per key; Flush releases every held note through the
// owning handler.
class LMidiNoteCounter : public LMidiNoteCount {
public:
    LMidiNoteCounter(LMidiHandler* owner, int channel);
    bool NoteOn(int key) override;
    bool NoteOff(int key) override;
    void Flush() override;
    uint16_t GetCount(int key) const { return (key >= 0 && key < 128) ? mCounts[key] : 0; }

private:
    LMidiHandler* mOwner;
    int mChannel;
    uint16_t mCounts[128] = {};
};

// The do-nothing handler: ignores every message (result 0).
class LMidiHandler {
public:
    virtual ~LMidiHandler() = default;

    virtual void ResetChannel(int channel);
    virtual void ResetAll();
    virtual LMidiNoteCount* GetNoteCounter(int channel);

    // Each returns 1 when the message was handled.
    virtual int HandleNoteOff(const LMidiPacketNoteOff&) { return 0; }
    virtual int HandleNoteOn(const LMidiPacketNoteOn&) { return 0; }
    virtual int HandlePAF(const LMidiPacketPAF&) { return 0; }
    virtual int HandleCCHG(const LMidiPacketCCHG&) { return 0; }
    virtual int HandlePCHG(const LMidiPacketPCHG&) { return 0; }
    virtual int HandleCAF(const LMidiPacketCAF&) { return 0; }
    virtual int HandleBender(const LMidiPacketBender&) { return 0; }
    virtual int HandleSysEx(const LMidiPacketSysEx&) { return 0; }
    virtual void HandleRealtime(uint64_t /*timestamp*/, uint8_t /*byte*/) {}
};

// A handler with a note counter slot per channel; a channel without counter
// refuses every note.
class LMidiHandlerNC : public LMidiHandler {
public:
    LMidiHandlerNC() = default;
    ~LMidiHandlerNC() override;
    LMidiHandlerNC(const LMidiHandlerNC&) = delete;
    LMidiHandlerNC& operator=(const LMidiHandlerNC&) = delete;

    LMidiNoteCount* GetNoteCounter(int channel) override;

protected:
    LMidiNoteCounter* mCounters[16] = {};
};

class LMidiHandlerNC16 : public LMidiHandlerNC {
public:
    LMidiHandlerNC16();
    // channel < 0: all 16 channels, channel 0 first.
    void CreateCounter(int channel);
    void DeleteCounter(int channel);
};

// Encodes packets back into MIDI bytes and gives them to a sender.
class LMidiHandlerToSender : public LMidiHandler {
public:
    virtual LMidiSender& GetSender() = 0;

    int HandleNoteOff(const LMidiPacketNoteOff& p) override;
    int HandleNoteOn(const LMidiPacketNoteOn& p) override;
    int HandlePAF(const LMidiPacketPAF& p) override;
    int HandleCCHG(const LMidiPacketCCHG& p) override;
    int HandlePCHG(const LMidiPacketPCHG& p) override;
    int HandleCAF(const LMidiPacketCAF& p) override;
    int HandleBender(const LMidiPacketBender& p) override;
    int HandleSysEx(const LMidiPacketSysEx& p) override;
};

// Prints every message to standard output (diagnostics).
class LMidiHandlerPrint : public LMidiHandlerNC16 {
public:
    int HandleNoteOff(const LMidiPacketNoteOff& p) override;
    int HandleNoteOn(const LMidiPacketNoteOn& p) override;
    int HandlePAF(const LMidiPacketPAF& p) override;
    int HandleCCHG(const LMidiPacketCCHG& p) override;
    int HandlePCHG(const LMidiPacketPCHG& p) override;
    int HandleCAF(const LMidiPacketCAF& p) override;
    int HandleBender(const LMidiPacketBender& p) override;
    int HandleSysEx(const LMidiPacketSysEx& p) override;
};
