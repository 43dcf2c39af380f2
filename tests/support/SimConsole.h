// A simulated console on the in-process MIDI backend: a virtual device whose
// name contains "Dalvo", with a memory of its own and a thread of its own, so
// its answers reach the program from another thread, as MIDI input does.
// It answers the universal identity request and requests of its memory (the
// console's name at 70 00 00 30, seven characters) with one data set at
// exactly the address asked for, and keeps every data set it receives.  For
// a synchronisation it echoes 22 00 00 00 and 22 00 00 03, keeps the library
// entries it receives (acknowledging each) and answers requests of entries,
// of the unit list and of personal mixers with series set up beforehand.
// Faults: silence, a non-zero revision, another family's identity reply, no
// name answer, a mode answer of its own, 22 00 00 04, acknowledgement
// results, swapped frames, a scene number inside a series, over-long
// messages; unplugging goes through the backend's set-up change.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/midi/LMidiBackendLocal.h"
#include "link/online/DalvoDevice.h"
#include "console/data/library/LibManager.h"
#include "link/sysex/LibDT1Msg.h"
#include "link/sysex/LibMsgParser.h"
#include "link/sysex/MidiDevInfo.h"

namespace test {

class SimConsole {
public:
    using Frame = std::vector<uint8_t>;  // a whole System Exclusive message, F0 .. F7

    // `name`: the console's own seven-character name.
    SimConsole(LMidiBackendLocal& backend, const std::string& midiName, uint32_t uniqueId,
               const std::string& name = "FOH-001", uint8_t deviceId = 0x10)
        : mBackend(backend), mDevice(backend.CreateVirtualDevice(midiName, uniqueId))
    {
        this->deviceId = deviceId;
        for (size_t i = 0; i < static_cast<size_t>(kConsoleNameLength); ++i)
            mMemory[Linear(kConsoleNameAddress) + static_cast<uint32_t>(i)] =
                i < name.size() ? static_cast<uint8_t>(name[i]) : ' ';
        // An empty unit list of the personal mixers on snake port 0.
        mUnitList.push_back(DataSet(0x10, kUnitListAddress, std::vector<uint8_t>(16, 0)));
        mDevice->SetReceiver([this](const uint8_t* bytes, size_t length) { Receive(bytes, length); });
        mThread = std::thread([this] { Run(); });
    }
    ~SimConsole()
    {
        mDevice->SetReceiver(nullptr);
        {
            std::lock_guard<std::mutex> lock(mLock);
            mQuit = true;
        }
        mWake.notify_all();
        mThread.join();
    }
    SimConsole(const SimConsole&) = delete;
    SimConsole& operator=(const SimConsole&) = delete;

    // A device with a source only (before plugging).
    void WithoutDestination() { mDevice->SetHasDestination(false); }
    void Plug() { mBackend.Plug(mDevice); }
    void Unplug() { mBackend.Unplug(mDevice); }
    LMidiVirtualDevice* Device() const { return mDevice; }
    uint32_t SourceId() const { return mDevice->GetUniqueId(); }

    // Faults.
    std::atomic<bool> silent{false};       // answers nothing
    std::atomic<bool> otherFamily{false};  // identity reply of another product
    std::atomic<bool> answerName{true};    // memory requests are answered
    std::atomic<uint32_t> revision{0};     // in the identity reply
    std::atomic<uint8_t> deviceId{0x10};    // in its replies and data sets

    // Synchronisation faults.
    std::atomic<int> modeAnswer{-1};       // the answer to 22 00 00 00 (-1: the mode echoed)
    std::atomic<bool> abandon{false};      // 22 00 00 04 after the mode's answer
    std::atomic<int> ackResult{1};         // the result of its library acknowledgements
    std::atomic<bool> shuffle{false};      // a series' first two frames swapped
    std::atomic<bool> sceneBetween{false}; // its scene number (22 00 00 08) between a series' first two frames
    std::atomic<bool> oversize{false};     // a 600-byte message before every answer
    std::atomic<int> unansweredKind{-1};   // requests of this library kind go unanswered

    // Sends library entry (kind, number) as it answers a request for it.
    void AnswerEntry(int kind, int number)
    {
        Enqueue([this, kind, number] {
            std::vector<Frame> frames = Entry(kind, number);
            EmitSeries(frames.empty() ? EmptyEntry(kind, number) : frames);
        });
    }

    // The console's memory at an address word (linear within).
    void Poke(uint32_t address, const std::vector<uint8_t>& bytes)
    {
        std::lock_guard<std::mutex> lock(mLock);
        for (size_t i = 0; i < bytes.size(); ++i) mMemory[Linear(address) + static_cast<uint32_t>(i)] = bytes[i];
    }
    std::vector<uint8_t> Peek(uint32_t address, size_t n) const
    {
        std::lock_guard<std::mutex> lock(mLock);
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < n; ++i) {
            auto it = mMemory.find(Linear(address) + static_cast<uint32_t>(i));
            bytes.push_back(it == mMemory.end() ? 0 : it->second);
        }
        return bytes;
    }
    // The frames of library entry (kind, number), as it answers a request
    // for it; an entry it received replaces them.
    void SetEntry(int kind, int number, std::vector<Frame> frames)
    {
        std::lock_guard<std::mutex> lock(mLock);
        mEntries[{kind, number}] = std::move(frames);
    }
    std::vector<Frame> Entry(int kind, int number) const
    {
        std::lock_guard<std::mutex> lock(mLock);
        auto it = mEntries.find({kind, number});
        return it == mEntries.end() ? std::vector<Frame>() : it->second;
    }
    size_t EntryCount() const
    {
        std::lock_guard<std::mutex> lock(mLock);
        return mEntries.size();
    }
    // The bytes it sent and received so far.
    size_t BytesSent() const { return mBytesSent; }
    size_t BytesReceived() const
    {
        size_t n = 0;
        for (const Frame& f : Received()) n += f.size();
        return n;
    }
    // How many library entries it received (duplicates counted).
    size_t EntriesReceived() const { return mEntriesReceived; }
    // The frames answering the unit-list request 30 05 00 00.
    void SetUnitList(std::vector<Frame> frames)
    {
        std::lock_guard<std::mutex> lock(mLock);
        mUnitList = std::move(frames);
    }
    // The frames personal mixer `unit` answers its data request with.
    void SetPimboData(int unit, std::vector<Frame> frames)
    {
        std::lock_guard<std::mutex> lock(mLock);
        mPimbo[unit] = std::move(frames);
    }
    // A data set from the console, now (its own thread).
    void Send(uint32_t address, const std::vector<uint8_t>& data) { Emit(DataSet(deviceId.load(), address, data)); }

    // Every frame received so far, in order.
    std::vector<Frame> Received() const
    {
        std::lock_guard<std::mutex> lock(mLock);
        return mReceived;
    }
    size_t CountReceived(const Frame& frame) const
    {
        size_t n = 0;
        for (const Frame& f : Received()) n += f == frame;
        return n;
    }
    // Waits (real time) until the predicate holds over the received frames.
    bool WaitForReceived(const std::function<bool(const std::vector<Frame>&)>& done, int ms = 3000) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            if (done(Received())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done(Received());
    }
    void ClearReceived()
    {
        std::lock_guard<std::mutex> lock(mLock);
        mReceived.clear();
    }

    // Sends from the console's thread (and waits until it went out).
    void Emit(const Frame& bytes)
    {
        std::atomic<bool> sent{false};
        Enqueue([this, bytes, &sent] {
            Out(bytes);
            sent = true;
        });
        while (!sent) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A data set F0 41 id 00 00 24 12 address data checksum F7.
    static Frame DataSet(uint8_t deviceId, uint32_t address, const std::vector<uint8_t>& data)
    {
        Frame f = {0xF0, 0x41, deviceId, 0x00, 0x00, 0x24, 0x12};
        const size_t body = f.size();
        for (int shift = 24; shift >= 0; shift -= 8) f.push_back(static_cast<uint8_t>((address >> shift) & 0x7F));
        f.insert(f.end(), data.begin(), data.end());
        f.push_back(Checksum(f, body));
        f.push_back(0xF7);
        return f;
    }
    static uint8_t Checksum(const Frame& f, size_t from)
    {
        unsigned sum = 0;
        for (size_t i = from; i < f.size(); ++i) sum += f[i];
        return static_cast<uint8_t>((128 - sum % 128) % 128);
    }
    static constexpr uint32_t kUnitListAddress = 0x30050000;
    // Linear address of an address word.
    static uint32_t Linear(uint32_t w)
    {
        return ((w & 0x7F000000u) >> 3) | ((w & 0x7F0000u) >> 2) | ((w & 0x7F00u) >> 1) | (w & 0x7Fu);
    }
    // The frame's address word and body (between address and checksum).
    static uint32_t AddressOf(const Frame& f)
    {
        return (uint32_t(f[7]) << 24) | (uint32_t(f[8]) << 16) | (uint32_t(f[9]) << 8) | f[10];
    }
    static std::vector<uint8_t> BodyOf(const Frame& f)
    {
        return f.size() < 13 ? std::vector<uint8_t>() : std::vector<uint8_t>(f.begin() + 11, f.end() - 2);
    }
    static Frame IdentityRequest() { return {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}; }
    Frame IdentityReply() const
    {
        const uint32_t r = revision.load();
        return {0xF0, 0x7E, deviceId.load(), 0x06, 0x02, 0x41, static_cast<uint8_t>(otherFamily ? 0x25 : 0x24),
                0x02, 0x00, 0x03, static_cast<uint8_t>(r >> 24), static_cast<uint8_t>(r >> 16),
                static_cast<uint8_t>(r >> 8), static_cast<uint8_t>(r), 0xF7};
    }

private:
    // Every byte it sends goes through here.
    void Out(const Frame& frame)
    {
        mBytesSent += frame.size();
        mDevice->Emit(frame);
    }
    void Enqueue(std::function<void()> work)
    {
        {
            std::lock_guard<std::mutex> lock(mLock);
            mWork.push_back(std::move(work));
        }
        mWake.notify_all();
    }
    // The program's sending thread: bytes are gathered into frames, which the
    // console's thread answers.
    void Receive(const uint8_t* bytes, size_t length)
    {
        std::vector<Frame> frames;
        {
            std::lock_guard<std::mutex> lock(mLock);
            for (size_t i = 0; i < length; ++i) {
                if (bytes[i] == 0xF0) mPartial.clear();
                mPartial.push_back(bytes[i]);
                if (bytes[i] == 0xF7 && mPartial.front() == 0xF0) {
                    frames.push_back(mPartial);
                    mReceived.push_back(mPartial);
                    mPartial.clear();
                }
            }
        }
        for (Frame& f : frames) Enqueue([this, f] { Answer(f); });
    }
    void Answer(const Frame& f)
    {
        if (silent) return;
        if (f.size() == 6 && f[1] == 0x7E && f[3] == 0x06 && f[4] == 0x01) {
            Out(IdentityReply());
            return;
        }
        if (f.size() >= 12 && f[1] == 0x41 && f[3] == 0 && f[4] == 0 && f[5] == 0x38 && f[6] == 0x11) {
            AnswerPimbo(f[2]);
            return;
        }
        if (f.size() < 12 || f[1] != 0x41 || f[3] != 0 || f[4] != 0 || f[5] != 0x24) return;
        const uint32_t address = AddressOf(f);
        if (f[6] == 0x12) {  // a data set: into the memory
            const std::vector<uint8_t> body = BodyOf(f);
            {
                std::lock_guard<std::mutex> lock(mLock);
                for (size_t i = 0; i < body.size(); ++i) mMemory[Linear(address) + static_cast<uint32_t>(i)] = body[i];
            }
            if ((address & 0xFF000000u) == 0x20000000u) ReceiveEntry(address, body);
            if (address == 0x22000000u && !body.empty()) {
                const int answer = modeAnswer.load();
                Out(DataSet(deviceId.load(), address, {uint8_t(answer >= 0 ? answer : body[0])}));
                if (abandon) Out(DataSet(deviceId.load(), 0x22000004u, {body[0]}));
            }
            if (address == 0x22000003u && !body.empty()) Out(DataSet(deviceId.load(), address, {body[0]}));
        } else if (f[6] == 0x11 && f.size() == 17 && answerName) {  // a request of size bytes
            const uint32_t size = (uint32_t(f[11]) << 21) | (uint32_t(f[12]) << 14) | (uint32_t(f[13]) << 7) | f[14];
            if (oversize) Out(DataSet(deviceId.load(), 0x10000000u, std::vector<uint8_t>(600, 0)));
            if ((address & 0xFF00FFFFu) == 0x20000000u) {
                const int kind = static_cast<int>((address >> 16) & 0x7F), number = static_cast<int>(size);
                if (kind == unansweredKind) return;
                std::vector<Frame> frames = Entry(kind, number);
                EmitSeries(frames.empty() ? EmptyEntry(kind, number) : frames);
                return;
            }
            if (address == kUnitListAddress) {
                std::vector<Frame> frames;
                {
                    std::lock_guard<std::mutex> lock(mLock);
                    frames = mUnitList;
                }
                EmitSeries(frames);
                return;
            }
            Out(DataSet(deviceId.load(), address, Peek(address, std::min<uint32_t>(size, 256))));
        }
    }
    // An entry it never got: the series of an empty one.
    std::vector<Frame> EmptyEntry(int kind, int number) const
    {
        struct Empty : CLibManager {
            int GetEntryCount() const override { return 0x4000; }
            bool IsEntryPresent(int) const override { return false; }
            bool IsEntryProtected(int) const override { return false; }
            uint32_t GetRawEntrySize(int) const override { return 0; }
            int ReadRawEntry(int, uint8_t*, uint32_t) const override { return 0; }
        };
        static Empty empty;
        CLibDT1MsgGen message(GetOstraMidiDevInfoVari(), new CLibSetupperGen(kind, number, &empty));
        std::vector<Frame> frames;
        while (message.Step() > 0) {
            frames.push_back(message.GetFrame());
            frames.back()[2] = deviceId.load();
        }
        return frames;
    }
    void EmitSeries(std::vector<Frame> frames)
    {
        if (shuffle && frames.size() >= 2) std::swap(frames[0], frames[1]);
        for (size_t i = 0; i < frames.size(); ++i) {
            if (i == 1 && sceneBetween) Out(DataSet(deviceId.load(), 0x22000008u, {0x00, 0x05}));
            Out(frames[i]);
        }
    }
    void AnswerPimbo(int unit)
    {
        std::vector<Frame> frames;
        {
            std::lock_guard<std::mutex> lock(mLock);
            auto it = mPimbo.find(unit);
            if (it != mPimbo.end()) frames = it->second;
        }
        EmitSeries(frames);
    }
    // A library series from the program: kept by kind and number once whole,
    // and acknowledged.
    void ReceiveEntry(uint32_t address, const std::vector<uint8_t>& body)
    {
        if ((address & 0xFF01FFFFu) == 0x20000000u) {
            mSeries.clear();
            mSeriesParser = std::make_unique<CLibMsgParser>();
        }
        if (!mSeriesParser) return;
        mSeries.push_back(DataSet(deviceId.load(), address, body));
        const int offset = static_cast<int>((((address >> 8) << 7) & 0x3FFF) | (address & 0x7F) |
                                            (((address >> 16) << 14) & 0x4000));
        const int result = mSeriesParser->Receive(static_cast<int>((address >> 16) & 0x7E), offset, body.data(),
                                                  body.size());
        if (result != kLibRxComplete) return;
        const int kind = mSeriesParser->GetKind(), number = mSeriesParser->GetNumber();
        SetEntry(kind, number, std::move(mSeries));
        mSeries.clear();
        mSeriesParser.reset();
        ++mEntriesReceived;
        Out(DataSet(deviceId.load(), 0x21000000u | uint32_t(kind) << 16,
                              {uint8_t((number >> 7) & 0x7F), uint8_t(number & 0x7F), uint8_t(ackResult.load())}));
    }
    void Run()
    {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock<std::mutex> lock(mLock);
                mWake.wait(lock, [this] { return mQuit || !mWork.empty(); });
                if (mQuit) return;
                work = std::move(mWork.front());
                mWork.pop_front();
            }
            work();
        }
    }

    LMidiBackendLocal& mBackend;
    LMidiVirtualDevice* mDevice;
    mutable std::mutex mLock;
    std::condition_variable mWake;
    std::deque<std::function<void()>> mWork;
    bool mQuit = false;
    Frame mPartial;
    std::vector<Frame> mReceived;
    std::map<uint32_t, uint8_t> mMemory;  // by linear address
    std::map<std::pair<int, int>, std::vector<Frame>> mEntries;
    std::vector<Frame> mUnitList;
    std::map<int, std::vector<Frame>> mPimbo;
    std::unique_ptr<CLibMsgParser> mSeriesParser;  // the console's thread only
    std::vector<Frame> mSeries;
    std::atomic<size_t> mEntriesReceived{0};
    std::atomic<size_t> mBytesSent{0};
    std::thread mThread;
};

}  // namespace test
