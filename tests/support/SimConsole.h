// A simulated console on the in-process MIDI backend: a virtual device whose
// name contains "Dalvo", with a memory of its own and a thread of its own, so
// its answers reach the program from another thread, as MIDI input does.
// It answers the universal identity request and requests of its memory (the
// console's name at 70 00 00 30, seven characters) and keeps every data set
// it receives.  Faults: silence, a non-zero revision, another family's
// identity reply, no name answer; unplugging goes through the backend's
// set-up change.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/midi/LMidiBackendLocal.h"

namespace test {

class SimConsole {
public:
    using Frame = std::vector<uint8_t>;  // a whole System Exclusive message, F0 .. F7

    static constexpr uint32_t kNameAddress = 0x70000030;

    // `name`: the console's own seven-character name.
    SimConsole(LMidiBackendLocal& backend, const std::string& midiName, uint32_t uniqueId,
               const std::string& name = "FOH-001", uint8_t deviceId = 0x10)
        : mBackend(backend), mDevice(backend.CreateVirtualDevice(midiName, uniqueId))
    {
        this->deviceId = deviceId;
        for (size_t i = 0; i < 7; ++i)
            mMemory[kNameAddress + static_cast<uint32_t>(i)] = i < name.size() ? static_cast<uint8_t>(name[i]) : ' ';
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
            mDevice->Emit(bytes);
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
    static Frame IdentityRequest() { return {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}; }
    Frame IdentityReply() const
    {
        const uint32_t r = revision.load();
        return {0xF0, 0x7E, deviceId.load(), 0x06, 0x02, 0x41, static_cast<uint8_t>(otherFamily ? 0x25 : 0x24),
                0x02, 0x00, 0x03, static_cast<uint8_t>(r >> 24), static_cast<uint8_t>(r >> 16),
                static_cast<uint8_t>(r >> 8), static_cast<uint8_t>(r), 0xF7};
    }

private:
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
            mDevice->Emit(IdentityReply());
            return;
        }
        if (f.size() < 12 || f[1] != 0x41 || f[3] != 0 || f[4] != 0 || f[5] != 0x24) return;
        const uint32_t address = (uint32_t(f[7]) << 24) | (uint32_t(f[8]) << 16) | (uint32_t(f[9]) << 8) | f[10];
        if (f[6] == 0x12) {  // a data set: into the memory
            std::lock_guard<std::mutex> lock(mLock);
            for (size_t i = 11; i + 2 < f.size(); ++i) mMemory[address + static_cast<uint32_t>(i - 11)] = f[i];
        } else if (f[6] == 0x11 && f.size() == 17 && answerName) {  // a request of size bytes
            const uint32_t size = (uint32_t(f[11]) << 21) | (uint32_t(f[12]) << 14) | (uint32_t(f[13]) << 7) | f[14];
            std::vector<uint8_t> data;
            {
                std::lock_guard<std::mutex> lock(mLock);
                for (uint32_t i = 0; i < size && i < 256; ++i) data.push_back(mMemory[address + i]);
            }
            mDevice->Emit(DataSet(deviceId.load(), address, data));
        }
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
    std::map<uint32_t, uint8_t> mMemory;
    std::thread mThread;
};

}  // namespace test
