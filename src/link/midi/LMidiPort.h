// MIDI ports on devices of the device lists: an input port parses what its
// source sends and hands packets to its handlers; an output port is a handler
// that encodes packets and sends them to its destination (or drops them while
// closed).
#pragma once

#include <string>

#include "link/midi/LMidiClient.h"
#include "link/midi/LMidiHandler.h"
#include "link/midi/LMidiParser.h"
#include "link/midi/LMidiSender.h"

class LMidiPort : public LMidiDeviceListener {
public:
    // name null or empty: "Port".
    explicit LMidiPort(const char* name = nullptr);
    ~LMidiPort() override;

    virtual bool Open(LMidiDevice* device);
    virtual bool Close();

    // The system port, created on the current client at first use (0 without client).
    os::MidiRef GetPortRef();
    const std::string& GetName() const { return mName; }

protected:
    virtual void CreatePort(LMidiClient& /*client*/) {}
    virtual LMidiClient* GetClient() { return LMidiClient::GetCurrent(); }

    std::string mName;
    os::MidiRef mPortRef = 0;
};

class LMidiPortInput : public LMidiPort, public LMidiParser {
public:
    static constexpr size_t kSysExLimit = 512;

    explicit LMidiPortInput(const char* name = nullptr);
    ~LMidiPortInput() override;

    bool Open(LMidiDevice* device) override;
    bool Close() override;
    void OnDeviceChanged() override;

    os::MidiRef GetSource() const { return mSource; }

protected:
    void CreatePort(LMidiClient& client) override;

private:
    os::MidiRef mSource = 0;
};

class LMidiPortOutput : public LMidiPort, public LMidiHandlerToSender, public LMidiSenderToDevice {
public:
    explicit LMidiPortOutput(const char* name = nullptr);

    bool Open(LMidiDevice* device) override;
    bool Close() override;
    void OnDeviceChanged() override;

    LMidiSender& GetSender() override { return *mSender; }

protected:
    void CreatePort(LMidiClient& client) override;

private:
    LMidiSender* mSender;
};
