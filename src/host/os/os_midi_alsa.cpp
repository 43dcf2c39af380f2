// The ALSA sequencer as the program's MIDI system.
//
// One sequencer client (named by the MIDI client) with:
//  - a hidden port subscribed to System:Announce, whose client and port
//    events become set-up changes, coalesced and run on the main run loop;
//  - one input thread that polls the sequencer and hands each event's bytes
//    to the input port it was addressed to, when its source is one that was
//    connected to that port (others are dropped and counted);
//  - output straight to the destination, one lock around every call on the
//    sequencer handle, System Exclusive in events of at most 256 bytes, paced
//    so that a device's kernel buffer never overflows.
// Without a sequencer (no sound card, no /dev/snd) every list is empty and
// every operation fails quietly, so the program works offline.
#include "host/os/os_midi_alsa.h"

#include "host/os/os_runloop.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace os {

// --- helpers without the kernel ---------------------------------------------

namespace {

// Folds one field into the running hash `h`, so chained calls hash several fields. The closing
// separator keeps neighbouring fields apart: "ab" then "c" hashes differently from "a" then "bc".
// An empty field still changes the hash.
uint32_t Fnv1a(uint32_t h, const std::string& s)
{
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    h ^= 0xFF;  // field separator
    h *= 16777619u;
    return h;
}

// Identifiers and references use 0 for "none", so a hash that happens to come out as 0 is moved to
// 1.
uint32_t NonZero(uint32_t v)
{
    return v ? v : 1;
}

// "... at usb-0000:00:14.0-2, full speed" -> "usb-0000:00:14.0-2"
std::string UsbLocation(const std::string& longName)
{
    // The last " at " is taken, because a product name may contain one itself. A name without it
    // gives an empty location.
    const size_t at = longName.rfind(" at ");
    if (at == std::string::npos) return {};
    const size_t start = at + 4;
    const size_t end = longName.find(',', start);
    return longName.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

// The hash grows in steps: the hardware gives the device, adding the port number gives the entity,
// adding the direction gives the unique id. So both directions of a port share an entity but
// differ in id. Sequencer client numbers and card numbers are left out, since they can change on
// replugging. Changing the fields or their order changes the ids that come out.
MidiEndpointProps AlsaEndpointProps(const AlsaPortIdentity& id, bool isSource)
{
    uint32_t hw = 2166136261u;
    if (id.hasCard) {
        hw = Fnv1a(hw, id.cardId);
        hw = Fnv1a(hw, id.cardName);
        hw = Fnv1a(hw, UsbLocation(id.cardLongName));
    } else {
        // Without card information the client's name alone stands for the device.
        hw = Fnv1a(hw, id.clientName);
    }
    const uint32_t port = Fnv1a(hw, std::to_string(id.portNumber));

    MidiEndpointProps p;
    p.device = NonZero(hw);
    p.entity = NonZero(port);
    p.uniqueId = NonZero(Fnv1a(port, isSource ? "in" : "out"));
    p.deviceName = id.hasCard && !id.cardName.empty() ? id.cardName : id.clientName;
    // Port names usually repeat the client's name ("Dalvo X MIDI 1").
    std::string entity = id.portName;
    // The prefix goes only when a space and at least one more character follow it. With client
    // "Dalvo X", "Dalvo X MIDI 1" becomes "MIDI 1", while a port named just "Dalvo X" keeps its
    // name instead of ending up empty.
    if (!id.clientName.empty() && entity.size() > id.clientName.size() + 1 &&
        entity.compare(0, id.clientName.size(), id.clientName) == 0 && entity[id.clientName.size()] == ' ')
        entity.erase(0, id.clientName.size() + 1);
    p.entityName = entity;
    p.endpointName = entity;
    return p;
}

// Returns (offset, length) pairs that cover the frame in order without gaps. For 600 bytes and a
// limit of 256 they are (0, 256), (256, 256) and (512, 88).
std::vector<std::pair<size_t, size_t>> AlsaSysExChunks(size_t length, size_t maxChunk)
{
    std::vector<std::pair<size_t, size_t>> chunks;
    // A step of 0 would never advance the loop below.
    if (maxChunk == 0) return chunks;
    for (size_t pos = 0; pos < length; pos += maxChunk) chunks.emplace_back(pos, std::min(maxChunk, length - pos));
    return chunks;
}

namespace {
std::mutex sRateLock;
// Device name to bytes per second. DestinationFor looks here on every send through AlsaPacingFor,
// so a change takes effect with the next packet.
std::map<std::string, uint32_t> sRateOverrides;  // guarded by sRateLock

std::string Trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}
}  // namespace

// `rfind` with position 0 can match only at the start, so this is a prefix test on the location. A
// card whose long name has no " at " part counts as not USB.
bool AlsaIsUsbCard(const AlsaPortIdentity& id)
{
    return id.hasCard && UsbLocation(id.cardLongName).rfind("usb-", 0) == 0;
}

// An override replaces only the rate; the burst size stays that of the USB or wire default.
MidiPacing AlsaPacingFor(bool usb, const std::string& deviceName)
{
    MidiPacing pacing = usb ? kUsbMidiPacing : kMidiWirePacing;
    std::lock_guard<std::mutex> lock(sRateLock);
    auto it = sRateOverrides.find(deviceName);
    if (it != sRateOverrides.end()) pacing.bytesPerSecond = it->second;
    return pacing;
}

// Replaces the whole table, so a device missing from `rates` goes back to its default rate.
void SetMidiRateOverrides(const std::map<std::string, uint32_t>& rates)
{
    std::lock_guard<std::mutex> lock(sRateLock);
    sRateOverrides = rates;
}

// Reads "name=rate" entries separated by semicolons. "A=3125; B = 0;;C" gives A 3125, puts "B = 0"
// and "C" in `rejected`, and skips the empty entry. When a name occurs twice, the later rate wins.
std::map<std::string, uint32_t> ParseMidiRateOverrides(const std::string& text, std::vector<std::string>* rejected)
{
    std::map<std::string, uint32_t> rates;
    size_t start = 0;
    // The last entry has no semicolon, so `end` becomes the text's size and `start` one more than
    // that, which ends the loop. When the text ends in a semicolon, `start` equals the size and
    // one empty entry is skipped.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string entry = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (entry.empty()) continue;
        // Splitting at the last '=' allows a device name to contain one.
        const size_t eq = entry.rfind('=');
        const std::string name = eq == std::string::npos ? std::string() : Trimmed(entry.substr(0, eq));
        const std::string rate = eq == std::string::npos ? std::string() : Trimmed(entry.substr(eq + 1));
        // Digits only and at most seven of them, so that `stoul` can neither throw nor overflow.
        // Seven digits are just enough for the upper limit of 1000000.
        const bool digits = !rate.empty() && rate.size() <= 7 && rate.find_first_not_of("0123456789") == std::string::npos;
        const unsigned long value = digits ? std::stoul(rate) : 0;
        if (name.empty() || value == 0 || value > 1000000) {
            if (rejected) rejected->push_back(entry);
            continue;
        }
        rates[name] = static_cast<uint32_t>(value);
    }
    return rates;
}

// A rate of 0 becomes 1 to avoid dividing by zero. The burst is kept as the time its bytes take:
// 1024 bytes at 3125 bytes per second are 327.68 ms. It is computed from `mRate`, which must
// therefore be declared before `mBurstNs` in the class.
MidiPacer::MidiPacer(uint32_t bytesPerSecond, uint32_t burstBytes)
    : mRate(bytesPerSecond ? bytesPerSecond : 1), mBurstNs(uint64_t{burstBytes} * 1000000000u / mRate)
{
}

// The time the bytes booked so far still need at the configured rate. The comparison comes first
// because the unsigned difference would wrap once `mBusyUntilNs` has passed.
uint64_t MidiPacer::BacklogNs(uint64_t nowNs) const
{
    return mBusyUntilNs > nowNs ? mBusyUntilNs - nowNs : 0;
}

// Books the bytes at once and returns how long the caller has to sleep before sending them. With a
// burst worth 32 ms and packets worth 16 ms, all at the same instant, the first two wait 0; the
// third finds a backlog of 32 ms and waits 32 + 16 - 32 = 16 ms.
uint64_t MidiPacer::Reserve(uint64_t nowNs, size_t bytes)
{
    const uint64_t bytesNs = uint64_t{bytes} * 1000000000u / mRate;
    const uint64_t backlog = BacklogNs(nowNs);
    // A packet bigger than the burst could never fit under the limit, so the wait is capped at the
    // backlog: such a packet goes out once everything before it has drained, and at once when
    // idle.
    const uint64_t wait = backlog + bytesNs > mBurstNs ? std::min(backlog, backlog + bytesNs - mBurstNs) : 0;
    // Counting starts from now if the line was idle, so idle time earns no credit beyond the
    // burst.
    mBusyUntilNs = std::max(mBusyUntilNs, nowNs) + bytesNs;
    return wait;
}

uint64_t MidiPacer::DrainTime(uint64_t nowNs) const
{
    return BacklogNs(nowNs);
}

// Routes are a set, so connecting the same pair again changes nothing and one Disconnect removes
// it.
void AlsaInputRoutes::Connect(int port, int sourceClient, int sourcePort)
{
    std::lock_guard<std::mutex> lock(mLock);
    mRoutes.emplace(port, sourceClient, sourcePort);
}

void AlsaInputRoutes::Disconnect(int port, int sourceClient, int sourcePort)
{
    std::lock_guard<std::mutex> lock(mLock);
    mRoutes.erase({port, sourceClient, sourcePort});
}

// Removes the routes of a disposed port, so that a later port given the same number does not
// inherit its sources.
void AlsaInputRoutes::RemovePort(int port)
{
    std::lock_guard<std::mutex> lock(mLock);
    std::erase_if(mRoutes, [port](const auto& r) { return std::get<0>(r) == port; });
}

// A negative `sourcePort` means every port of that client, as when the whole client has gone.
void AlsaInputRoutes::ForgetSource(int sourceClient, int sourcePort)
{
    std::lock_guard<std::mutex> lock(mLock);
    std::erase_if(mRoutes, [&](const auto& r) {
        return std::get<1>(r) == sourceClient && (sourcePort < 0 || std::get<2>(r) == sourcePort);
    });
}

// True when this source is connected to this port. Otherwise the event is counted, and
// `firstFromSender` tells whether this sender is refused for the first time, whatever port it
// addressed, so that it is logged once. The flag is written only on refusal, so the caller must
// initialise it.
bool AlsaInputRoutes::Accept(int port, int sourceClient, int sourcePort, bool* firstFromSender)
{
    std::lock_guard<std::mutex> lock(mLock);
    if (mRoutes.count({port, sourceClient, sourcePort})) return true;
    ++mDropped;
    const bool first = mReported.emplace(sourceClient, sourcePort).second;
    if (firstFromSender) *firstFromSender = first;
    return false;
}

uint64_t AlsaInputRoutes::Dropped() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mDropped;
}

namespace {

struct EncoderDeleter {
    void operator()(snd_midi_event_t* e) const { snd_midi_event_free(e); }
};
using Encoder = std::unique_ptr<snd_midi_event_t, EncoderDeleter>;

// Makes a coder that serves for encoding or decoding; null on failure. While encoding, `bufSize`
// limits how much of a System Exclusive message is gathered before an event is produced.
Encoder NewCoder(size_t bufSize)
{
    snd_midi_event_t* e = nullptr;
    if (snd_midi_event_new(bufSize, &e) < 0) return nullptr;
    snd_midi_event_no_status(e, 1);  // decode every message with its status byte
    return Encoder(e);
}

// An upper bound for the decode buffer: a variable event carries its payload length, and any other
// one fits in 16 bytes.
size_t EventByteLength(const snd_seq_event_t& ev)
{
    return snd_seq_ev_is_variable(&ev) ? ev.data.ext.len + 4 : 16;
}

// Decodes one event into bytes; empty for events that are not MIDI.
std::vector<uint8_t> DecodeEvent(snd_midi_event_t* decoder, const snd_seq_event_t& ev)
{
    std::vector<uint8_t> out(std::max<size_t>(EventByteLength(ev), 16));
    const long n = snd_midi_event_decode(decoder, out.data(), static_cast<long>(out.size()), &ev);
    // The decoder returns a negative code for an event type that has no MIDI form.
    if (n <= 0) return {};
    out.resize(static_cast<size_t>(n));
    return out;
}

}  // namespace

// Feeds the bytes through the same kind of encoder and decoder that Send and InputLoop use,
// without a sequencer. `eventLengths` gets one entry for each event, so it shows where a long
// System Exclusive message was split. An unfinished message at the end yields nothing.
std::vector<uint8_t> AlsaEventRoundTrip(const uint8_t* bytes, size_t length, std::vector<size_t>* eventLengths)
{
    std::vector<uint8_t> out;
    Encoder enc = NewCoder(kAlsaSysExEventMax);
    Encoder dec = NewCoder(16);
    if (!enc || !dec || !bytes) return out;
    for (size_t i = 0; i < length; ++i) {
        snd_seq_event_t ev;
        snd_seq_ev_clear(&ev);
        if (snd_midi_event_encode_byte(enc.get(), bytes[i], &ev) != 1) continue;
        // Decoded before the next byte is encoded, because a System Exclusive event points into
        // the encoder's own buffer.
        const std::vector<uint8_t> b = DecodeEvent(dec.get(), ev);
        if (eventLengths) eventLengths->push_back(b.size());
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// --- the backend ------------------------------------------------------------

namespace {

uint64_t NowNs()
{
    return MidiHostTime();
}

void SleepNs(uint64_t ns)
{
    if (ns) std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
}

// Installed as the ALSA library's error handler, which is process-wide, so it also silences
// messages caused by other ALSA use in the program.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

// Locks are mostly taken one after another. The nestings are `mSendLock` around `mSeqLock` while
// sending, and `mSeqLock` around the route table's own lock in InputLoop; new code must keep that
// order. Readers run with `mDispatchLock` held, so a reader must not create or dispose of ports or
// the client. Output ports and destinations may be used from a reader, as no sequencer lock is
// held then.
class AlsaMidi final : public MidiBackend {
public:
    ~AlsaMidi() override { Shutdown(); }

    MidiRef CreateClient(const std::string& name, std::function<void()> onSetupChanged) override;
    void DisposeClient(MidiRef client) override;
    int GetNumberOfSources() override;
    int GetNumberOfDestinations() override;
    MidiRef GetSource(int index) override;
    MidiRef GetDestination(int index) override;
    bool GetEndpointProps(MidiRef endpoint, MidiEndpointProps& props) override;
    MidiRef CreateInputPort(MidiRef client, const std::string& name, MidiReadProc read) override;
    MidiRef CreateOutputPort(MidiRef client, const std::string& name) override;
    void DisposePort(MidiRef port) override;
    bool ConnectSource(MidiRef inputPort, MidiRef source) override;
    void DisconnectSource(MidiRef inputPort, MidiRef source) override;
    bool Send(MidiRef outputPort, MidiRef destination, uint64_t timestamp, const uint8_t* bytes,
              size_t length) override;
    bool SendSysExAndWait(MidiRef outputPort, MidiRef destination, const uint8_t* bytes, size_t length,
                          int timeoutMs) override;

private:
    static constexpr MidiRef kClientRef = 1;

    // Callers copy an entry out under `mListLock` and then work on the copy, because the next Scan
    // replaces the whole list.
    struct Endpoint {
        MidiRef ref = 0;
        int client = 0;
        int port = 0;
        bool source = false;
        bool usb = false;  // a port of a USB card
        MidiEndpointProps props;
    };
    // Kept for each destination because the encoder holds a partly received message between two
    // Send calls; sharing one would mix the streams of different devices. The pacer likewise
    // models one device's line.
    struct Destination {
        Encoder encoder;
        MidiPacer pacer;
        MidiPacing pacing;
        bool pacerSet = false;
    };

    void Shutdown();
    void Scan(bool sources);
    // Needs `mListLock` held, and the pointer is good only as long as the lock is.
    const Endpoint* FindEndpoint(MidiRef ref) const;
    bool FindDestination(MidiRef ref, Endpoint& out);
    MidiRef RefFor(int client, int port, bool source);
    void ForgetClient(int client, int port);
    bool OutputEvent(snd_seq_event_t& ev, int srcPort, const Endpoint& dst, Destination& d);
    Destination& DestinationFor(const Endpoint& dst);
    void InputLoop();
    void RunSetupChanged();

    snd_seq_t* mSeq = nullptr;
    int mAnnouncePort = -1;
    std::mutex mSeqLock;       // every call on mSeq
    std::mutex mSendLock;      // one sender at a time (encoders, pacing)
    std::mutex mDispatchLock;  // input-port table against deliveries
    std::mutex mListLock;      // endpoint lists and references
    std::thread mInputThread;
    // A pipe: Shutdown writes to the second end to wake InputLoop, which polls the first.
    int mWake[2] = {-1, -1};
    std::atomic<bool> mStop{false};
    std::function<void()> mOnSetupChanged;
    std::unique_ptr<RunLoopSource> mSetupSource;  // set-up changes, run on the main loop

    std::vector<Endpoint> mSources;
    std::vector<Endpoint> mDestinations;
    std::map<uint32_t, MidiRef> mRefs;  // (dir, client, port) -> reference of this appearance
    // Only counts up, and is not reset by Shutdown, so an old reference is not handed out again
    // for another endpoint.
    MidiRef mNextRef = 0x100;
    std::map<int, MidiReadProc> mInputPorts;  // port number -> reader
    AlsaInputRoutes mRoutes;                  // connected sources of the input ports
    // Used only with `mSendLock` held.
    std::map<MidiRef, std::unique_ptr<Destination>> mDestState;
};

MidiRef AlsaMidi::CreateClient(const std::string& name, std::function<void()> onSetupChanged)
{
    if (mSeq) return 0;  // one client per process
    snd_seq_t* seq = nullptr;
    // Without a sound card the open fails; that is the offline case, not an error to print.
    snd_lib_error_set_handler(&QuietAlsaErrors);
    // Non-blocking, because InputLoop reads until the queue is empty while holding `mSeqLock`, and
    // a blocking read there would stall all senders. It is also why OutputEvent must handle
    // -EAGAIN.
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0) return 0;
    snd_seq_set_client_name(seq, name.c_str());
    const int announce = snd_seq_create_simple_port(seq, "Announce", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT,
                                                    SND_SEQ_PORT_TYPE_APPLICATION);
    if (announce < 0 || pipe(mWake) != 0) {
        snd_seq_close(seq);
        return 0;
    }
    snd_seq_connect_from(seq, announce, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE);
    mSeq = seq;
    mAnnouncePort = announce;
    mOnSetupChanged = std::move(onSetupChanged);
    // Must exist before the input thread starts, since that thread signals it.
    mSetupSource = std::make_unique<RunLoopSource>(MainRunLoop(), [this] { RunSetupChanged(); });
    // Cleared here because an earlier Shutdown leaves it set, and the new input thread would end
    // at once.
    mStop = false;
    mInputThread = std::thread([this] { InputLoop(); });
    return kClientRef;
}

void AlsaMidi::DisposeClient(MidiRef client)
{
    if (client == kClientRef) Shutdown();
}

// The order matters: tell the thread to stop, wake it, join it, and only then close the handle and
// the pipe it uses. Calling it twice is harmless, as the second call finds no `mSeq`.
void AlsaMidi::Shutdown()
{
    if (!mSeq) return;
    mStop = true;
    // InputLoop polls without a timeout, so the flag alone would not be noticed until the next
    // event.
    if (mWake[1] >= 0) {
        const char c = 0;
        [[maybe_unused]] ssize_t n = write(mWake[1], &c, 1);
    }
    // Joined with no lock held, since the thread may need any of them to finish its round.
    if (mInputThread.joinable()) mInputThread.join();
    {
        // A sender sleeping between two attempts takes this lock next and finds `mSeq` null, so it
        // gives up instead of using a closed handle.
        std::lock_guard<std::mutex> lock(mSeqLock);
        snd_seq_close(mSeq);
        mSeq = nullptr;
    }
    for (int& fd : mWake) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    mSetupSource.reset();
    std::lock_guard<std::mutex> lock(mDispatchLock);
    mInputPorts.clear();
    mOnSetupChanged = nullptr;
}

// Gives the same reference for as long as the port stays, however often it is scanned. The caller
// holds `mListLock`. Source port 1 of client 20 has the key 0x10000 | 0x1400 | 0x01 = 0x11401.
MidiRef AlsaMidi::RefFor(int client, int port, bool source)
{
    const uint32_t key = (source ? 0x10000u : 0u) | static_cast<uint32_t>(client & 0xFF) << 8 |
                         static_cast<uint32_t>(port & 0xFF);
    auto it = mRefs.find(key);
    if (it != mRefs.end()) return it->second;
    const MidiRef ref = mNextRef++;
    mRefs[key] = ref;
    return ref;
}

// Drops the references of both directions; a negative `port` means the whole client. The endpoint
// lists keep their old entries until the next Scan, which then assigns new references.
void AlsaMidi::ForgetClient(int client, int port)
{
    std::lock_guard<std::mutex> lock(mListLock);
    for (auto it = mRefs.begin(); it != mRefs.end();) {
        const int c = static_cast<int>((it->first >> 8) & 0xFF);
        const int p = static_cast<int>(it->first & 0xFF);
        if (c == client && (port < 0 || p == port))
            it = mRefs.erase(it);
        else
            ++it;
    }
}

// Rebuilds one of the two lists from the sequencer. The result is gathered locally under
// `mSeqLock` and put in place under `mListLock` after the first lock is released, so readers of
// the lists do not wait for the card queries.
void AlsaMidi::Scan(bool sources)
{
    std::vector<Endpoint> found;
    if (mSeq) {
        std::lock_guard<std::mutex> seqLock(mSeqLock);
        const int self = snd_seq_client_id(mSeq);
        snd_seq_client_info_t* cinfo;
        snd_seq_port_info_t* pinfo;
        snd_seq_client_info_alloca(&cinfo);
        snd_seq_port_info_alloca(&pinfo);
        // The query returns the next client above the given number, so -1 starts at client 0; the
        // port query below works the same way.
        snd_seq_client_info_set_client(cinfo, -1);
        while (snd_seq_query_next_client(mSeq, cinfo) >= 0) {
            const int client = snd_seq_client_info_get_client(cinfo);
            if (client == self || client == SND_SEQ_CLIENT_SYSTEM) continue;
            AlsaPortIdentity id;
            id.clientName = snd_seq_client_info_get_name(cinfo);
            const int card = snd_seq_client_info_get_card(cinfo);
            if (card >= 0) {
                snd_ctl_t* ctl = nullptr;
                const std::string hw = "hw:" + std::to_string(card);
                // If the card cannot be opened or queried, `hasCard` stays false and the endpoint
                // is identified by its client name.
                if (snd_ctl_open(&ctl, hw.c_str(), 0) >= 0) {
                    snd_ctl_card_info_t* info;
                    snd_ctl_card_info_alloca(&info);
                    if (snd_ctl_card_info(ctl, info) >= 0) {
                        id.hasCard = true;
                        id.cardId = snd_ctl_card_info_get_id(info);
                        id.cardName = snd_ctl_card_info_get_name(info);
                        id.cardLongName = snd_ctl_card_info_get_longname(info);
                    }
                    snd_ctl_close(ctl);
                }
            }
            snd_seq_port_info_set_client(pinfo, client);
            snd_seq_port_info_set_port(pinfo, -1);
            while (snd_seq_query_next_port(mSeq, pinfo) >= 0) {
                const unsigned caps = snd_seq_port_info_get_capability(pinfo);
                // Skips ports that ask not to be connected by others, which is how this program
                // marks its own as well.
                if (caps & SND_SEQ_PORT_CAP_NO_EXPORT) continue;
                // Both rights are needed: one to read or write the port, the other to let a
                // subscription do so.
                const unsigned want = sources ? (SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ)
                                              : (SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
                if ((caps & want) != want) continue;
                if (!(snd_seq_port_info_get_type(pinfo) &
                      (SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION)))
                    continue;
                id.portName = snd_seq_port_info_get_name(pinfo);
                id.portNumber = snd_seq_port_info_get_port(pinfo);
                Endpoint e;
                e.client = client;
                e.port = id.portNumber;
                e.source = sources;
                e.props = AlsaEndpointProps(id, sources);
                e.usb = AlsaIsUsbCard(id);
                found.push_back(std::move(e));
            }
        }
    }
    std::lock_guard<std::mutex> lock(mListLock);
    for (Endpoint& e : found) e.ref = RefFor(e.client, e.port, e.source);
    (sources ? mSources : mDestinations) = std::move(found);
}

const AlsaMidi::Endpoint* AlsaMidi::FindEndpoint(MidiRef ref) const
{
    for (const auto* list : {&mSources, &mDestinations})
        for (const Endpoint& e : *list)
            if (e.ref == ref) return &e;
    return nullptr;
}

// Counting is what refreshes the list. GetSource reads the result of the latest count, so callers
// count first and then go through the indices.
int AlsaMidi::GetNumberOfSources()
{
    Scan(true);
    std::lock_guard<std::mutex> lock(mListLock);
    return static_cast<int>(mSources.size());
}

int AlsaMidi::GetNumberOfDestinations()
{
    Scan(false);
    std::lock_guard<std::mutex> lock(mListLock);
    return static_cast<int>(mDestinations.size());
}

MidiRef AlsaMidi::GetSource(int index)
{
    std::lock_guard<std::mutex> lock(mListLock);
    return index >= 0 && static_cast<size_t>(index) < mSources.size() ? mSources[static_cast<size_t>(index)].ref : 0;
}

MidiRef AlsaMidi::GetDestination(int index)
{
    std::lock_guard<std::mutex> lock(mListLock);
    return index >= 0 && static_cast<size_t>(index) < mDestinations.size()
               ? mDestinations[static_cast<size_t>(index)].ref
               : 0;
}

// Answers from the latest scans, so an unplugged endpoint is reported as gone only after its list
// has been counted again.
bool AlsaMidi::GetEndpointProps(MidiRef endpoint, MidiEndpointProps& props)
{
    std::lock_guard<std::mutex> lock(mListLock);
    const Endpoint* e = FindEndpoint(endpoint);
    if (!e) return false;
    props = e->props;
    return true;
}

// Returns the port number plus 1, since sequencer ports start at 0 and 0 means "none". The other
// methods subtract it again.
MidiRef AlsaMidi::CreateInputPort(MidiRef client, const std::string& name, MidiReadProc read)
{
    if (client != kClientRef || !mSeq) return 0;
    int port;
    {
        std::lock_guard<std::mutex> lock(mSeqLock);
        // Capabilities are seen from the other side: an input port is one that others write to,
        // and an output port, below, one that they read from.
        port = snd_seq_create_simple_port(mSeq, name.c_str(), SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT,
                                          SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    }
    if (port < 0) return 0;
    std::lock_guard<std::mutex> lock(mDispatchLock);
    mInputPorts[port] = std::move(read);
    return static_cast<MidiRef>(port) + 1;
}

MidiRef AlsaMidi::CreateOutputPort(MidiRef client, const std::string& name)
{
    if (client != kClientRef || !mSeq) return 0;
    std::lock_guard<std::mutex> lock(mSeqLock);
    const int port = snd_seq_create_simple_port(mSeq, name.c_str(), SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_NO_EXPORT,
                                                SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    return port < 0 ? 0 : static_cast<MidiRef>(port) + 1;
}

// Once the first block is done, no reader call for this port is running or will start, because
// InputLoop looks the reader up under the same lock. What the reader uses can be freed after this
// returns. For an output port both removals simply find nothing.
void AlsaMidi::DisposePort(MidiRef port)
{
    if (!port || !mSeq) return;
    {
        std::lock_guard<std::mutex> lock(mDispatchLock);  // waits for a running delivery
        mInputPorts.erase(static_cast<int>(port - 1));
    }
    mRoutes.RemovePort(static_cast<int>(port - 1));
    std::lock_guard<std::mutex> lock(mSeqLock);
    snd_seq_delete_simple_port(mSeq, static_cast<int>(port - 1));
}

bool AlsaMidi::ConnectSource(MidiRef inputPort, MidiRef source)
{
    if (!inputPort || !mSeq) return false;
    Endpoint e;
    {
        std::lock_guard<std::mutex> lock(mListLock);
        const Endpoint* found = FindEndpoint(source);
        if (!found || !found->source) return false;
        e = *found;
    }
    const int port = static_cast<int>(inputPort - 1);
    // The route goes first, so that nothing the subscription brings is dropped.
    mRoutes.Connect(port, e.client, e.port);
    int r;
    {
        std::lock_guard<std::mutex> lock(mSeqLock);
        r = snd_seq_connect_from(mSeq, port, e.client, e.port);
    }
    if (r >= 0 || r == -EBUSY) return true;  // -EBUSY: already connected
    // The subscription failed, so the route added above is taken back.
    mRoutes.Disconnect(port, e.client, e.port);
    return false;
}

void AlsaMidi::DisconnectSource(MidiRef inputPort, MidiRef source)
{
    if (!inputPort || !mSeq) return;
    Endpoint e;
    {
        std::lock_guard<std::mutex> lock(mListLock);
        const Endpoint* found = FindEndpoint(source);
        if (!found) return;
        e = *found;
    }
    // With the route gone first, events still arriving before the subscription ends are refused by
    // Accept.
    mRoutes.Disconnect(static_cast<int>(inputPort - 1), e.client, e.port);
    std::lock_guard<std::mutex> lock(mSeqLock);
    snd_seq_disconnect_from(mSeq, static_cast<int>(inputPort - 1), e.client, e.port);
}

bool AlsaMidi::FindDestination(MidiRef ref, Endpoint& out)
{
    if (!mSeq) return false;
    std::lock_guard<std::mutex> lock(mListLock);
    const Endpoint* found = FindEndpoint(ref);
    if (!found || found->source) return false;
    out = *found;
    return true;
}

// Creates the state on first use. The caller holds `mSendLock` and must keep it for as long as it
// uses the returned reference.
AlsaMidi::Destination& AlsaMidi::DestinationFor(const Endpoint& dst)
{
    auto& d = mDestState[dst.ref];
    if (!d) {
        d = std::make_unique<Destination>();
        d->encoder = NewCoder(kAlsaSysExEventMax);
    }
    // The pacing of the card, or of the device's override.
    const MidiPacing pacing = AlsaPacingFor(dst.usb, dst.props.deviceName);
    // The pacer is replaced only when the pacing really changed, because a new one starts without
    // the backlog of the bytes already sent.
    if (!(pacing == d->pacing) || !d->pacerSet) {
        d->pacing = pacing;
        d->pacer = MidiPacer(pacing.bytesPerSecond, pacing.burstBytes);
        d->pacerSet = true;
    }
    return *d;
}

// Waits for the pacer, then hands the event to the kernel. The sleeps happen outside `mSeqLock`,
// so input and scans go on meanwhile, but the caller's `mSendLock` holds back other senders.
bool AlsaMidi::OutputEvent(snd_seq_event_t& ev, int srcPort, const Endpoint& dst, Destination& d)
{
    // Events without a payload are booked as 3 bytes, the longest a channel message gets.
    const size_t bytes = snd_seq_ev_is_variable(&ev) ? ev.data.ext.len : 3;
    SleepNs(d.pacer.Reserve(NowNs(), bytes));
    snd_seq_ev_set_source(&ev, srcPort);
    snd_seq_ev_set_dest(&ev, dst.client, dst.port);
    // Direct delivery bypasses the sequencer's queues, so the event goes out now.
    snd_seq_ev_set_direct(&ev);
    // Up to 100 attempts 1 ms apart, so a full pool is given roughly 0.1 s before the send fails.
    for (int attempt = 0; attempt < 100; ++attempt) {
        int r;
        {
            std::lock_guard<std::mutex> lock(mSeqLock);
            if (!mSeq) return false;
            r = snd_seq_event_output_direct(mSeq, &ev);
        }
        if (r >= 0) return true;
        if (r != -EAGAIN) return false;
        SleepNs(1000000);  // the kernel's event pool is full
    }
    return false;
}

// The timestamp is not used; packets go out as they come. A packet may end in the middle of a
// message: the rest is kept in the destination's encoder, and the call still returns true.
bool AlsaMidi::Send(MidiRef outputPort, MidiRef destination, uint64_t, const uint8_t* bytes, size_t length)
{
    Endpoint dst;
    if (!outputPort || !bytes || !FindDestination(destination, dst)) return false;
    std::lock_guard<std::mutex> sendLock(mSendLock);
    Destination& d = DestinationFor(dst);
    if (!d.encoder) return false;
    bool ok = true;
    for (size_t i = 0; i < length; ++i) {
        snd_seq_event_t ev;
        snd_seq_ev_clear(&ev);
        // The encoder returns 1 when a byte completes an event. OutputEvent stands before `&& ok`
        // so that later events are still sent after one has failed.
        if (snd_midi_event_encode_byte(d.encoder.get(), bytes[i], &ev) == 1)
            ok = OutputEvent(ev, static_cast<int>(outputPort - 1), dst, d) && ok;
    }
    return ok;
}

// Cuts the frame itself instead of using the encoder, so the bytes pass unchanged. False can also
// mean that part or all of the frame has already been sent.
bool AlsaMidi::SendSysExAndWait(MidiRef outputPort, MidiRef destination, const uint8_t* bytes, size_t length,
                                int timeoutMs)
{
    Endpoint dst;
    if (!outputPort || !bytes || length < 2 || bytes[0] != 0xF0 || !FindDestination(destination, dst)) return false;
    std::lock_guard<std::mutex> sendLock(mSendLock);
    Destination& d = DestinationFor(dst);
    // Taken before the first chunk, so the pacing sleeps count towards the timeout.
    const uint64_t start = NowNs();
    for (const auto& [offset, n] : AlsaSysExChunks(length)) {
        snd_seq_event_t ev;
        snd_seq_ev_clear(&ev);
        // The event stores only a pointer into `bytes`, which must stay valid until OutputEvent
        // returns.
        snd_seq_ev_set_sysex(&ev, static_cast<unsigned>(n), const_cast<uint8_t*>(bytes + offset));
        if (!OutputEvent(ev, static_cast<int>(outputPort - 1), dst, d)) return false;
    }
    {
        std::lock_guard<std::mutex> lock(mSeqLock);
        if (mSeq) snd_seq_drain_output(mSeq);
    }
    // No completion from the kernel: wait until the paced bytes have left.
    const uint64_t limit = start + uint64_t(std::max(timeoutMs, 0)) * 1000000u;
    const uint64_t now = NowNs();
    const uint64_t drain = d.pacer.DrainTime(now);
    // Decided in advance from the pacer's estimate. With a 100 ms limit, 40 ms used and 90 ms
    // still to drain, it sleeps the remaining 60 ms and returns false.
    if (now + drain > limit) {
        SleepNs(limit > now ? limit - now : 0);
        return false;
    }
    SleepNs(drain);
    return true;
}

// The callback is copied and then called without the lock, so that it may create or dispose of
// ports, which take `mDispatchLock`.
void AlsaMidi::RunSetupChanged()
{
    std::function<void()> fn;
    {
        std::lock_guard<std::mutex> lock(mDispatchLock);
        fn = mOnSetupChanged;
    }
    if (fn) fn();
}

// Each round collects everything pending under `mSeqLock`, releases it, and only then calls the
// readers. A reader may therefore call Send, which needs that lock.
void AlsaMidi::InputLoop()
{
    Encoder decoder = NewCoder(16);
    std::vector<pollfd> fds;
    {
        std::lock_guard<std::mutex> lock(mSeqLock);
        const int n = snd_seq_poll_descriptors_count(mSeq, POLLIN);
        // One slot more than the sequencer needs, for the wake pipe.
        fds.resize(static_cast<size_t>(std::max(n, 0)) + 1);
        snd_seq_poll_descriptors(mSeq, fds.data(), static_cast<unsigned>(n), POLLIN);
    }
    fds.back() = {mWake[0], POLLIN, 0};
    struct Delivery {
        int port;
        uint64_t timestamp;
        std::vector<uint8_t> bytes;
    };
    while (!mStop) {
        // A signal that interrupts the poll is no reason to stop; the round just continues and may
        // find nothing to read.
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        if (mStop) break;
        std::vector<Delivery> deliveries;
        std::vector<std::pair<int, int>> gone;  // (client, port or -1 for the whole client)
        bool setupChanged = false;
        {
            std::lock_guard<std::mutex> lock(mSeqLock);
            for (;;) {
                snd_seq_event_t* ev = nullptr;
                const int r = snd_seq_event_input(mSeq, &ev);
                if (r == -ENOSPC) continue;  // input overrun: what was lost is lost
                // Normally -EAGAIN: the queue is empty.
                if (r < 0 || !ev) break;
                if (ev->source.client == SND_SEQ_CLIENT_SYSTEM && ev->source.port == SND_SEQ_PORT_SYSTEM_ANNOUNCE) {
                    switch (ev->type) {
                    case SND_SEQ_EVENT_CLIENT_EXIT:
                        gone.emplace_back(ev->data.addr.client, -1);
                        setupChanged = true;
                        break;
                    case SND_SEQ_EVENT_PORT_EXIT:
                        gone.emplace_back(ev->data.addr.client, ev->data.addr.port);
                        setupChanged = true;
                        break;
                    case SND_SEQ_EVENT_CLIENT_START:
                    case SND_SEQ_EVENT_CLIENT_CHANGE:
                    case SND_SEQ_EVENT_PORT_START:
                    case SND_SEQ_EVENT_PORT_CHANGE: setupChanged = true; break;
                    default: break;
                    }
                    continue;
                }
                bool first = false;
                if (!mRoutes.Accept(ev->dest.port, ev->source.client, ev->source.port, &first)) {
                    if (first)
                        std::fprintf(stderr,
                                     "%s: MIDI input: ignoring events from sequencer port %d:%d, which is not "
                                     "connected to input port %d (%llu ignored so far)\n",
                                     YUBO_DISPLAY_NAME, ev->source.client, ev->source.port, ev->dest.port,
                                     static_cast<unsigned long long>(mRoutes.Dropped()));
                    continue;
                }
                // Copied out at once, because the event belongs to the library and the next read
                // may overwrite it.
                std::vector<uint8_t> bytes = DecodeEvent(decoder.get(), *ev);
                // Stamped with the host clock at reading, not with the sequencer's own event time.
                if (!bytes.empty()) deliveries.push_back({ev->dest.port, NowNs(), std::move(bytes)});
            }
        }
        if (mWake[0] >= 0 && (fds.back().revents & POLLIN)) {
            char buf[16];
            [[maybe_unused]] ssize_t n = read(mWake[0], buf, sizeof buf);
        }
        // A client or port that went away gets new references when it comes back.
        for (const auto& [client, port] : gone) {
            // Done before the set-up change is signalled, so that a scan made in response already
            // sees the new state.
            ForgetClient(client, port);
            mRoutes.ForgetSource(client, port);
        }
        for (Delivery& d : deliveries) {
            // Taken anew for each delivery, and the port is looked up each time, so DisposePort
            // can step in between two packets and the rest for that port are dropped.
            std::lock_guard<std::mutex> lock(mDispatchLock);
            auto it = mInputPorts.find(d.port);
            if (it != mInputPorts.end() && it->second) it->second(d.timestamp, d.bytes.data(), d.bytes.size());
        }
        // One call on the main loop for any number of announcements before it runs.
        if (setupChanged && mSetupSource) mSetupSource->Signal();
    }
}

// Null stands for the ALSA backend. It is read without a lock, so a backend must be installed
// before other threads ask for one.
MidiBackend* sCurrentBackend = nullptr;

}  // namespace

// Built on the first call, which opens nothing yet; CreateClient does that. Its destructor stops
// the input thread at program exit.
MidiBackend& AlsaMidiBackend()
{
    static AlsaMidi backend;
    return backend;
}

MidiBackend& GetMidiBackend()
{
    return sCurrentBackend ? *sCurrentBackend : AlsaMidiBackend();
}

// Carries nothing over: clients, ports and references belong to the backend that gave them out.
// The installed object must outlive its use here.
void SetMidiBackend(MidiBackend* backend)
{
    sCurrentBackend = backend;
}

// The steady clock does not jump when the wall clock is set. Its zero point is arbitrary, so only
// differences between two values mean something.
uint64_t MidiHostTime()
{
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

}  // namespace os
