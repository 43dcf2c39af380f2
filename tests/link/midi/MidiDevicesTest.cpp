/*
 * Runs the MIDI client, device lists and ports over an in-process backend, and the ALSA helpers on
 * values made up by hand. Plugging or unplugging a virtual device makes the backend notify the
 * client, which then updates the input and output lists; ports are opened on devices looked up
 * there. Bytes then travel from an output port to the device's receiver, or from the device's Emit
 * to an input port's handler. The backend has to be set before the client is made and stay set
 * until the client is gone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "link/midi/LMidiBackendLocal.h"
#include "link/midi/LMidiClient.h"
#include "link/midi/LMidiPort.h"
#include "support/RecordingHandler.h"
#include "host/os/os_midi_alsa.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The program's MIDI client and device lists over the in-process backend.
class LocalMidi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the client, which gets its ref from the backend set at that time.
        os::SetMidiBackend(&backend);
        client = std::make_unique<Client>(this);
    }
    void TearDown() override
    {
        // The client goes while its backend is still set; only then is the pointer to this
        // fixture's backend taken back.
        client.reset();
        os::SetMidiBackend(nullptr);
    }

    // Counts each setup change, then brings both lists up to date unless the test has turned that
    // off. The lists do not follow the backend by themselves.
    struct Client : LMidiClient {
        explicit Client(LocalMidi* t) : t(t) {}
        LocalMidi* t;
        int changes = 0;
        void OnSetupChanged() override
        {
            ++changes;
            if (!t->autoUpdate) return;
            t->ins.Update();
            t->outs.Update();
        }
    };

    // Turned off by a test that lets several changes pass before the lists look again.
    bool autoUpdate = true;
    // Declared before the lists and the client, so it is destroyed after them.
    LMidiBackendLocal backend;
    LMidiInDevices ins;
    LMidiOutDevices outs;
    std::unique_ptr<Client> client;
};

TEST_F(LocalMidi, ClientIsNamedAfterTheProgram)
{
    EXPECT_NE(client->GetClientRef(), 0u);
    // A client made without a name takes the program's display name.
    EXPECT_EQ(backend.GetClientName(client->GetClientRef()), YUBO_DISPLAY_NAME);
    EXPECT_EQ(LMidiClient::GetCurrent(), client.get());
    LMidiClient named("Other");
    EXPECT_EQ(named.GetName(), "Other");
}

TEST_F(LocalMidi, VirtualDeviceAppearsAndKeepsItsIdentityAcrossReplug)
{
    // Creating a device does not announce it: the lists stay empty until Plug.
    LMidiVirtualDevice* dev = backend.CreateVirtualDevice("Dalvo DL32", 0x1234);
    EXPECT_EQ(ins.GetCount(), 0u);
    backend.Plug(dev);
    EXPECT_EQ(client->changes, 1);
    ASSERT_EQ(ins.GetCount(), 1u);
    ASSERT_EQ(outs.GetCount(), 1u);
    LMidiDevice* in = ins.GetAt(0);
    EXPECT_EQ(in->GetUniqueId(), 0x1234u);
    EXPECT_EQ(in->GetName(), "Dalvo DL32");
    // The input and output sides of one device share an entity, which leads from one to the other.
    EXPECT_EQ(outs.FindByEntity(in->GetEntity()), outs.GetAt(0));

    struct Follower : LMidiDeviceListener {
        int changed = 0;
        void OnDeviceChanged() override { ++changed; }
    } follower;
    // The follower now holds a reference of its own. Unplugging makes the list drop its reference,
    // so without this one the later reads through `in` would reach a deleted object.
    ASSERT_TRUE(follower.Attach(in));
    // Copied now, because the device object gives 0 for its endpoint once unplugged.
    const os::MidiRef firstEndpoint = in->GetEndpoint();

    backend.Unplug(dev);
    EXPECT_EQ(ins.GetCount(), 0u);
    // Invalidated, but still alive while the follower holds it.
    EXPECT_EQ(in->GetEndpoint(), 0u);
    EXPECT_EQ(in->GetUniqueId(), 0u);

    backend.Plug(dev);
    ASSERT_EQ(ins.GetCount(), 1u);
    // A vanished device is a new object; the id is the same.
    EXPECT_EQ(ins.GetAt(0)->GetUniqueId(), 0x1234u);
    // Each plugging brings a new endpoint, so only the unique id can be used to find a device
    // again.
    EXPECT_NE(ins.GetAt(0)->GetEndpoint(), firstEndpoint);
    follower.Detach();
}

TEST_F(LocalMidi, SetupListenersOfTheClientAreToldAfterTheClientWhileTheyAreIn)
{
    struct Noting : LMidiNotifyListener {
        explicit Noting(Client* c) : client(c) {}
        // Equal only if the client has already counted this change: at the first plug told becomes
        // 1, and a client told later would still stand at 0.
        void OnSetupChanged() override { clientFirst = client->changes == ++told; }
        Client* client;
        int told = 0;
        bool clientFirst = false;
    } a(client.get()), b(client.get());
    client->AddListener(&a);
    client->AddListener(&b);
    LMidiVirtualDevice* dev = backend.CreateVirtualDevice("Dalvo", 3);
    backend.Plug(dev);
    EXPECT_EQ(a.told, 1);
    EXPECT_EQ(b.told, 1);
    EXPECT_TRUE(a.clientFirst) << "the client itself comes first";
    client->RemoveListener(&a);
    backend.Unplug(dev);
    EXPECT_EQ(a.told, 1) << "a removed listener hears nothing";
    EXPECT_EQ(b.told, 2);
    client->RemoveListener(&b);
}

TEST_F(LocalMidi, RescanKeepsTheDeviceObjectAndTellsItsListeners)
{
    LMidiVirtualDevice* a = backend.CreateVirtualDevice("A", 1);
    LMidiVirtualDevice* b = backend.CreateVirtualDevice("B", 2);
    backend.Plug(a);
    // Found before B is plugged in, to compare the object itself after the rescan.
    LMidiDevice* devA = ins.FindByUniqueId(1);
    ASSERT_NE(devA, nullptr);
    struct Follower : LMidiDeviceListener {
        int changed = 0;
        void OnDeviceChanged() override { ++changed; }
    } follower;
    follower.Attach(devA);
    backend.Plug(b);
    // A was present at both scans, so its object stays. Its listener is still told once, although
    // only B was added.
    EXPECT_EQ(ins.FindByUniqueId(1), devA);
    EXPECT_EQ(follower.changed, 1);
    EXPECT_EQ(devA->GetRetainCount(), 2);  // the list and the follower
}

TEST_F(LocalMidi, BytesFlowBothWaysThroughPorts)
{
    LMidiVirtualDevice* dev = backend.CreateVirtualDevice("Dalvo", 77);
    backend.Plug(dev);

    // Program -> device: the device side parses what arrives.
    LMidiParser consoleSide(512);
    test::RecordingHandler consoleHandler;
    consoleSide.SetHandler(&consoleHandler, -1);
    dev->SetReceiver([&](const uint8_t* b, size_t n) { consoleSide.ParseBytes(0, b, n); });

    LMidiPortOutput out("Out");
    // The output side is looked up by the destination's own id; 77 is the id of the input side.
    ASSERT_TRUE(out.Open(outs.FindByUniqueId(dev->GetDestinationUniqueId())));
    out.HandleCCHG(LMidiPacketCCHG(0, 7, 100));
    // The payload carries no F0 or F7, and the far end must report the same length that was handed
    // in.
    Bytes payload(100, 0x05);
    out.HandleSysEx(LMidiPacketSysEx(payload.data(), payload.size()));
    out.HandleSysEx(LMidiPacketSysExWaitTx(payload.data(), 3));
    // The log writes controller data in hex, so 100 appears as 64, but SysEx lengths in decimal.
    EXPECT_EQ(consoleHandler.log, (std::vector<std::string>{"cc 0 07 64", "sysex 100", "sysex 3"}));

    // Device -> program.
    LMidiPortInput in("In");
    test::RecordingHandler appHandler;
    in.SetHandler(&appHandler, -1);
    ASSERT_TRUE(in.Open(ins.FindByUniqueId(77)));
    EXPECT_TRUE(dev->Emit(Bytes{0x90, 0x3C, 0x64}));
    EXPECT_EQ(appHandler.log, (std::vector<std::string>{"on 0 3C 64"}));

    // Closed ports drop silently.
    out.Close();
    out.HandleCCHG(LMidiPacketCCHG(0, 1, 1));
    // Still the three entries from before Close.
    EXPECT_EQ(consoleHandler.log.size(), 3u);
    in.Close();
    dev->Emit(Bytes{0x90, 0x3D, 0x64});
    EXPECT_EQ(appHandler.log.size(), 1u);
}

TEST_F(LocalMidi, InputPortFollowsTheDeviceAcrossReplug)
{
    LMidiVirtualDevice* dev = backend.CreateVirtualDevice("Dalvo", 5);
    backend.Plug(dev);
    LMidiPortInput in("In");
    test::RecordingHandler h;
    in.SetHandler(&h, -1);
    LMidiDevice* d = ins.FindByUniqueId(5);
    ASSERT_TRUE(in.Open(d));
    const os::MidiRef before = in.GetSource();
    // Unplugged and plugged in again before the next rescan: the same device
    // object takes the new endpoint and the port reconnects.
    autoUpdate = false;
    backend.Unplug(dev);
    backend.Plug(dev);
    // The first plug, the unplug and the second plug: the client counts them even while the lists
    // stand still.
    EXPECT_EQ(client->changes, 3);
    // This scan finds id 5 present as before, only with another endpoint, so the object is kept.
    // Had a scan run between the unplug and the plug, the device would have been dropped and made
    // anew.
    ins.Update();
    EXPECT_EQ(ins.FindByUniqueId(5), d);
    EXPECT_NE(in.GetSource(), before);
    EXPECT_EQ(in.GetSource(), d->GetEndpoint());
    dev->Emit(Bytes{0xC0, 0x01});
    EXPECT_EQ(h.log, (std::vector<std::string>{"pc 0 01 FF"}));
}

TEST_F(LocalMidi, AnInputPortDeletedWhileADeviceEmitsIsNeverCalledAfterwards)
{
    LMidiVirtualDevice* dev = backend.CreateVirtualDevice("Dalvo", 9);
    backend.Plug(dev);
    LMidiDevice* device = ins.FindByUniqueId(9);
    ASSERT_NE(device, nullptr);
    struct Counter : LMidiHandler {
        // Atomic because the emitting thread raises it while the test thread reads it in the loop
        // condition.
        std::atomic<int> sysex{0};
        int HandleSysEx(const LMidiPacketSysEx&) override { return ++sysex; }
    } counter;  // outlives every port
    Bytes frame(300, 0x11);
    frame.front() = 0xF0;
    frame.back() = 0xF7;
    std::atomic<bool> stop{false};
    std::thread emitter([&] {
        while (!stop) dev->Emit(frame);
    });
    // Ports come and go on this thread while the device sends on the other.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    int ports = 0;
    // At least 200 ports are opened and deleted. If fewer than ten messages have arrived by then,
    // the loop goes on for up to half a second from its start, since a busy machine may not have
    // given the emitter a turn yet.
    while (ports < 200 || (counter.sysex < 10 && std::chrono::steady_clock::now() < until)) {
        auto in = std::make_unique<LMidiPortInput>("In");
        in->SetHandler(&counter, -1);
        ASSERT_TRUE(in->Open(device));
        // Gives the emitter a chance to send while the port is open.
        std::this_thread::yield();
        // Deletes the port while it is still open, perhaps in the middle of a delivery; the
        // destructor has to end the connection itself.
        in.reset();
        ++ports;
    }
    stop = true;
    // The count is final only after the emitter has ended.
    emitter.join();
    EXPECT_GT(counter.sysex, 0) << "the ports did receive";
}

TEST_F(LocalMidi, AWaitedSysExGoesFromAnOutputPortOfTheProgram)
{
    LMidiVirtualDevice* dev = backend.CreateVirtualDevice("Dalvo", 12);
    backend.Plug(dev);
    int received = 0;
    dev->SetReceiver([&](const uint8_t*, size_t) { ++received; });
    const Bytes frame{0xF0, 0x43, 0xF7};
    LMidiDevice* device = outs.FindByUniqueId(dev->GetDestinationUniqueId());
    ASSERT_NE(device, nullptr);
    const os::MidiRef destination = device->GetEndpoint();
    // The first argument has to be the ref of an open output port; neither 0 nor the destination's
    // own ref will do.
    EXPECT_FALSE(backend.SendSysExAndWait(0, destination, frame.data(), frame.size(), 100)) << "no port";
    EXPECT_FALSE(backend.SendSysExAndWait(destination, destination, frame.data(), frame.size(), 100))
        << "not an output port";
    LMidiPortOutput out("Out");
    ASSERT_TRUE(out.Open(device));
    EXPECT_TRUE(backend.SendSysExAndWait(out.GetPortRef(), destination, frame.data(), frame.size(), 100));
    // One message in all, so the two refused sends did not reach the device.
    EXPECT_EQ(received, 1);
}

TEST(MidiDeviceName, ComposedFromModelEntityAndEndpoint)
{
    // The model leads the name, and the device name stands in when the model is empty. Empty parts
    // and parts that repeat the one before are left out: M, D, M, P gives "M P".
    struct Case {
        const char *model, *device, *entity, *endpoint, *expected;
    } cases[] = {
        {"M", "D", "M", "P", "M P"},
        {"M", "D", "E", "P", "M E P"},
        {"", "", "E", "E", "E"},
        {"", "D", "E", "P", "D E P"},
        {"", "D", "D", "D", "D"},
        {"M", "", "", "", "M"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LMidiDevice::ComposeName(c.model, c.device, c.entity, c.endpoint), c.expected) << c.expected;
}

// --- ALSA helpers that need no kernel -------------------------------------------

TEST(AlsaMidi, UniqueIdFollowsTheCardAndPortNotTheClient)
{
    // The long name holds both the USB socket (the -2 after the bus address) and the speed; the
    // variants below change one of them at a time.
    os::AlsaPortIdentity id;
    id.hasCard = true;
    id.cardId = "Dalvo";
    id.cardName = "Dalvo DL32";
    id.cardLongName = "Dalvo DL32 at usb-0000:00:14.0-2, full speed";
    id.clientName = "Dalvo DL32";
    id.portName = "Dalvo DL32 MIDI 1";
    id.portNumber = 0;
    const os::MidiEndpointProps src = os::AlsaEndpointProps(id, true);
    const os::MidiEndpointProps dst = os::AlsaEndpointProps(id, false);
    EXPECT_NE(src.uniqueId, 0u);
    // The two directions of one port need separate ids, yet share the entity that pairs them.
    EXPECT_NE(src.uniqueId, dst.uniqueId);
    EXPECT_EQ(src.entity, dst.entity);
    EXPECT_EQ(src.deviceName, "Dalvo DL32");
    // The port name without the device name in front. ComposeName joins the two again, so "Dalvo
    // DL32" appears once in the full name.
    EXPECT_EQ(src.entityName, "MIDI 1");
    EXPECT_EQ(LMidiDevice::ComposeName(src.model, src.deviceName, src.entityName, src.endpointName),
              "Dalvo DL32 MIDI 1");

    os::AlsaPortIdentity replugged = id;  // the kernel may give another client number: not an input
    // Only the speed differs, as it may after a replug, and the id has to stay the same.
    replugged.cardLongName = "Dalvo DL32 at usb-0000:00:14.0-2, high speed";
    EXPECT_EQ(os::AlsaEndpointProps(replugged, true).uniqueId, src.uniqueId);

    // Port number and socket do count, so two ports of a card, or two equal devices on different
    // sockets, get different ids.
    os::AlsaPortIdentity otherPort = id;
    otherPort.portNumber = 1;
    EXPECT_NE(os::AlsaEndpointProps(otherPort, true).uniqueId, src.uniqueId);
    os::AlsaPortIdentity otherSocket = id;
    otherSocket.cardLongName = "Dalvo DL32 at usb-0000:00:14.0-3, full speed";
    EXPECT_NE(os::AlsaEndpointProps(otherSocket, true).uniqueId, src.uniqueId);

    os::AlsaPortIdentity soft;  // a program's client without card
    soft.clientName = "Synth";
    soft.portName = "Synth";
    // Without a card the client name serves as the device name. The port has the same name here,
    // and the entity keeps it whole instead of being cut down to nothing.
    EXPECT_EQ(os::AlsaEndpointProps(soft, true).deviceName, "Synth");
    EXPECT_EQ(os::AlsaEndpointProps(soft, true).entityName, "Synth");
}

TEST(AlsaMidi, InputPortsTakeEventsOnlyFromTheSourcesConnectedToThem)
{
    os::AlsaInputRoutes routes;
    routes.Connect(3, 20, 0);  // input port 3 <- client 20 port 0
    routes.Connect(4, 24, 1);
    struct Event {
        int port, client, clientPort;
        bool delivered;
        const char* what;
    };
    // A route is our port, the sending client and its port together. Each refused row has values
    // that occur in some route or lie close to one, but not as a connected triple.
    const Event events[] = {
        {3, 20, 0, true, "the connected source"},
        {3, 21, 0, false, "another client addressing the port directly"},
        {3, 20, 1, false, "another port of the connected client"},
        {3, 24, 1, false, "the source of another input port"},
        {4, 24, 1, true, "that port's own source"},
        {5, 20, 0, false, "a port of ours nothing was connected to"},
    };
    for (const Event& e : events)
        EXPECT_EQ(routes.Accept(e.port, e.client, e.clientPort), e.delivered) << e.what;
    // The four refused rows of the six.
    EXPECT_EQ(routes.Dropped(), 4u);

    bool first = false;
    // The flag is written at both refusals: true for the first event from 30:0, then false, so a
    // stranger that keeps sending is reported once.
    EXPECT_FALSE(routes.Accept(3, 30, 0, &first));
    EXPECT_TRUE(first) << "a new sender is reported";
    EXPECT_FALSE(routes.Accept(3, 30, 0, &first));
    EXPECT_FALSE(first) << "once";

    routes.Disconnect(3, 20, 0);
    EXPECT_FALSE(routes.Accept(3, 20, 0));
    // Connected again so that ForgetSource has a route to remove; otherwise the next check would
    // pass without it.
    routes.Connect(3, 20, 0);
    // With -1 for the port, the route from port 0 goes too.
    routes.ForgetSource(20, -1);  // the client went; its number may come back as another one
    EXPECT_FALSE(routes.Accept(3, 20, 0));
    routes.RemovePort(4);
    EXPECT_FALSE(routes.Accept(4, 24, 1));
}

TEST(AlsaMidi, SysExIsCutIntoEventsOfAtMost256Bytes)
{
    using Chunks = std::vector<std::pair<size_t, size_t>>;
    // Pairs of offset and length: 600 bytes make two full events and a rest of 88.
    EXPECT_EQ(os::AlsaSysExChunks(600), (Chunks{{0, 256}, {256, 256}, {512, 88}}));
    // An exact fit makes one event, with no empty one after it.
    EXPECT_EQ(os::AlsaSysExChunks(256), (Chunks{{0, 256}}));
    EXPECT_TRUE(os::AlsaSysExChunks(0).empty());
}

TEST(AlsaMidi, PacerHoldsOutputToTheWireRateAfterABurst)
{
    // Times are in nanoseconds and handed in by the test, so nothing here waits on a real clock.
    // Reserve books the bytes and returns how long to hold them back.
    os::MidiPacer pacer(1000, 500);  // 1 ms a byte, 500 bytes of burst
    EXPECT_EQ(pacer.Reserve(0, 256), 0u);
    EXPECT_EQ(pacer.Reserve(0, 244), 0u);  // exactly the burst
    EXPECT_EQ(pacer.Reserve(0, 100), 100'000'000u);  // waits until 100 bytes have left
    // All 600 booked bytes are still to go, at 1 ms each. By 700 ms they have left, and a new 256
    // fit into the burst at once.
    EXPECT_EQ(pacer.DrainTime(0), 600'000'000u);
    EXPECT_EQ(pacer.DrainTime(700'000'000u), 0u);
    EXPECT_EQ(pacer.Reserve(700'000'000u, 256), 0u);
}

TEST(AlsaMidi, EventConversionRoundTrips)
{
    // 3E 00 has no status byte of its own and continues the 90 before it; F8 is a message of a
    // single byte.
    Bytes in{0x90, 0x3C, 0x64, 0x3E, 0x00, 0xB1, 0x07, 0x7F, 0xC2, 0x05, 0xE3, 0x00, 0x40, 0xF8};
    std::vector<size_t> lengths;
    const Bytes out = os::AlsaEventRoundTrip(in.data(), in.size(), &lengths);
    // Running status is written out again in full.
    EXPECT_EQ(test::Hex(out), "90 3C 64 90 3E 00 B1 07 7F C2 05 E3 00 40 F8");
    // One length per event. They add up to 15, one more than the 14 bytes put in, because of the
    // repeated 90.
    EXPECT_EQ(lengths, (std::vector<size_t>{3, 3, 3, 2, 3, 1}));

    Bytes sx{0xF0};
    // Data bytes inside a SysEx must stay below 0x80, hence the mask. With F0 and F7 the message
    // is 600 bytes long.
    for (int i = 0; i < 598; ++i) sx.push_back(static_cast<uint8_t>(i & 0x7F));
    sx.push_back(0xF7);
    lengths.clear();
    EXPECT_EQ(os::AlsaEventRoundTrip(sx.data(), sx.size(), &lengths), sx);
    EXPECT_EQ(lengths, (std::vector<size_t>{256, 256, 88}));
}

TEST(AlsaMidi, WithoutSoundCardThereAreNoDevicesAndNothingFails)
{
    // The device node of the ALSA sequencer. Where it exists, real ports may turn up and the zero
    // counts below need not hold.
    if (std::filesystem::exists("/dev/snd/seq")) GTEST_SKIP() << "this machine has a sequencer";
    os::SetMidiBackend(nullptr);
    LMidiClient client;
    EXPECT_EQ(client.GetClientRef(), 0u);
    LMidiInDevices ins;
    LMidiOutDevices outs;
    ins.Update();
    outs.Update();
    EXPECT_EQ(ins.GetCount(), 0u);
    EXPECT_EQ(outs.GetCount(), 0u);
    LMidiPortOutput out;
    // Opening without a device is refused, and the port must still take a message afterwards.
    EXPECT_FALSE(out.Open(nullptr));
    out.HandleCCHG(LMidiPacketCCHG(0, 1, 2));  // dropped by the null sender
}

}  // namespace
