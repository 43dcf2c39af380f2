// The process's MIDI client, set-up change listeners, and the lists of MIDI
// sources and destinations.  Device objects are shared and reference counted,
// and survive rescans as long as the system reports an endpoint with the same
// unique identifier, so ports keep pointing at the same object across an
// unplug and replug.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/core/LObjAnchor.h"
#include "host/os/os_midi.h"

class LMidiClient;

// A set-up listener of a client; it leaves the client's list when destroyed.
class LMidiNotifyListener : public LObjLinker<LMidiNotifyListener> {
public:
    virtual void OnSetupChanged() {}
};

class LMidiClient : public LMidiNotifyListener {
public:
    static constexpr int kNotifySetupChanged = 1;

    // name null or empty: the program's display name, else "Client".
    explicit LMidiClient(const char* name = nullptr);
    ~LMidiClient() override;

    // The backend's notification; only kNotifySetupChanged is handled.
    virtual void OnNotify(int messageId);

    void AddListener(LMidiNotifyListener* listener);
    void RemoveListener(LMidiNotifyListener* listener);

    const std::string& GetName() const { return mName; }
    os::MidiRef GetClientRef() const { return mClientRef; }

    // The process-wide current client (the last one constructed).
    static LMidiClient* GetCurrent();

private:
    std::string mName;
    os::MidiRef mClientRef = 0;
    LObjAnchor<LMidiNotifyListener> mListeners;
};

// An operating-system object reference with a retain count (starts at 1).
class LMidiObject {
public:
    explicit LMidiObject(os::MidiRef ref) : mRef(ref) {}
    virtual ~LMidiObject() = default;
    LMidiObject(const LMidiObject&) = delete;
    LMidiObject& operator=(const LMidiObject&) = delete;

    void Retain() { ++mRetainCount; }
    // Deletes the object when the count falls to 0.
    void Release();
    int GetRetainCount() const { return mRetainCount; }

    virtual void Invalidate() { mRef = 0; }
    virtual void Refresh() {}

protected:
    int mRetainCount = 1;
    os::MidiRef mRef;
};

class LMidiEndpoint : public LMidiObject {
public:
    using LMidiObject::LMidiObject;

    void Invalidate() override;
    void Refresh() override;

    uint32_t GetUniqueId() const { return mUniqueId; }
    os::MidiRef GetEntity() const { return mEntity; }
    os::MidiRef GetDevice() const { return mDevice; }

protected:
    uint32_t mUniqueId = 0;
    os::MidiRef mEntity = 0;
    os::MidiRef mDevice = 0;
};

class LMidiDevice;

// Follows one device: holds it (retained) while attached.
class LMidiDeviceListener : public LObjLinker<LMidiDeviceListener> {
public:
    ~LMidiDeviceListener() override;

    virtual void OnDeviceChanged() {}
    virtual void OnDeviceDeleted() {}

    // Detaches first; false for no device.
    bool Attach(LMidiDevice* device);
    // Whether a device was held.
    bool Detach();
    LMidiDevice* GetDevice() const { return mDevice; }

private:
    friend class LMidiDevice;
    LMidiDevice* mDevice = nullptr;
};

class LMidiDevice : public LMidiEndpoint {
public:
    explicit LMidiDevice(os::MidiRef endpoint);
    ~LMidiDevice() override;

    void Invalidate() override;
    void Refresh() override;

    virtual os::MidiRef GetEndpoint() const { return mRef; }
    // The display name, built on first request and kept.
    const std::string& GetName();

    // The old device object takes over a new endpoint reference (rescan).
    void TakeOver(os::MidiRef endpoint);
    void NotifyChanged();

    // Composes the display name from the four name properties.
    static std::string ComposeName(const std::string& model, const std::string& deviceName,
                                   const std::string& entityName, const std::string& endpointName);

protected:
    virtual void BuildName();
    virtual std::string GetModel();
    virtual std::string GetDeviceName();
    virtual std::string GetEntityName();
    virtual std::string GetEndpointName();

private:
    friend class LMidiDeviceListener;
    std::string mName;
    LObjAnchor<LMidiDeviceListener> mListeners;
};

// Retains the devices it holds and releases them when removed.
class LArrayMidiDevice {
public:
    LArrayMidiDevice() = default;
    ~LArrayMidiDevice() { RemoveAll(); }
    LArrayMidiDevice(const LArrayMidiDevice&) = delete;
    LArrayMidiDevice& operator=(const LArrayMidiDevice&) = delete;

    void Add(LMidiDevice* device);  // retains
    void RemoveAt(size_t index);    // releases
    void RemoveAll();
    // Moves every device to `to` without touching retain counts.
    void MoveAllTo(LArrayMidiDevice& to);
    size_t GetCount() const { return mItems.size(); }
    LMidiDevice* GetAt(size_t index) const { return index < mItems.size() ? mItems[index] : nullptr; }

private:
    std::vector<LMidiDevice*> mItems;
};

class LMidiDevices {
public:
    LMidiDevices() = default;
    virtual ~LMidiDevices() = default;
    LMidiDevices(const LMidiDevices&) = delete;
    LMidiDevices& operator=(const LMidiDevices&) = delete;

    // Rescans; devices that survive keep their identity.
    void Update();
    LMidiDevice* FindByUniqueId(uint32_t uniqueId) const;
    LMidiDevice* FindByEntity(os::MidiRef entity) const;

    size_t GetCount() const { return mCurrent.GetCount(); }
    LMidiDevice* GetAt(size_t index) const { return mCurrent.GetAt(index); }

    void SetFilterMask(unsigned mask) { mFilterMask = mask; }

protected:
    virtual void Rescan();
    virtual bool Accepts(const LMidiDevice& device) const;
    virtual int GetEndpointCount() = 0;
    virtual LMidiDevice* CreateDevice(int index) = 0;

    LArrayMidiDevice mCurrent;
    LArrayMidiDevice mPrevious;
    unsigned mFilterMask = 0;
};

class LMidiInDevices : public LMidiDevices {
protected:
    int GetEndpointCount() override;
    LMidiDevice* CreateDevice(int index) override;
};

class LMidiOutDevices : public LMidiDevices {
protected:
    int GetEndpointCount() override;
    LMidiDevice* CreateDevice(int index) override;
};

// The program's MIDI input and output device lists; built by the start-up
// sequence, null before and after.
extern std::unique_ptr<LMidiInDevices> gMidiInDevices;
extern std::unique_ptr<LMidiOutDevices> gMidiOutDevices;
