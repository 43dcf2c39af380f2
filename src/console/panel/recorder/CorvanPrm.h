// The recorder units' parameter memory: one image per unit (0 to 3; the
// transport kind is the unit number: 0 MIDI, 2 snake port A, 3 snake port
// B), the stores that read and write the images, the recorder notifier and
// its listeners, and the manager that records which units are present.
//
// An identifier is unit << 28 | block << 24 | group << 16 | element << 8 |
// item.  It resolves only for a unit below 4, a listed block, an item with a
// descriptor and storage, an element below the descriptor's count, and a
// group in range: tracks 0-47 in block 5, markers 0-99 in block 7, groups 0-3
// for block 2 items 14-17 and block 9 items 8-11, else 0.  The numbers
// overlap the scene's; the store used says which memory is meant.  Main
// thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "console/runtime/RtmTask.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/notify/PrmNotifier.h"
#include "console/params/store/PrmRW.h"

// Identifier of a recorder parameter.
struct CorvanPrmId {
    static constexpr PrmId Make(int unit, int block, int group, int element, int item)
    {
        return static_cast<PrmId>(static_cast<uint32_t>(unit & 15) << 28 | static_cast<uint32_t>(block & 15) << 24 |
                                  static_cast<uint32_t>(group & 255) << 16 | static_cast<uint32_t>(element & 255) << 8 |
                                  static_cast<uint32_t>(item & 255));
    }
    static constexpr int Unit(PrmId id) { return static_cast<int>(static_cast<uint32_t>(id) >> 28); }
};

enum CorvanBlock : int {
    kCorvanBlockSong = 1,
    kCorvanBlockSettings = 2,
    kCorvanBlockSong2 = 3,
    kCorvanBlockSongInfo = 4,  // item 2: the song start position
    kCorvanBlockTrack = 5,
    kCorvanBlockMarker = 7,
    kCorvanBlockSetup = 8,
    kCorvanBlockTransport = 9,
    kCorvanBlockStatus = 12,
};
enum : int {
    kCorvanUnits = 4,
    kCorvanTracks = 48,
    kCorvanMarkers = 100,
    kCorvanStatusPresent = 0,    // block 12
    kCorvanStatusPort = 2,       // block 12: the port group of the unit's sources
    kCorvanSettingsScale = 4,    // block 2: position scale
    kCorvanSettingsFrames = 7,   // block 2: frame type
    kCorvanSongStart = 2,        // block 4
    kCorvanTrackName = 0,        // block 5, 6 characters
    kCorvanTrackSource = 1,      // block 5
    kCorvanTransportMode = 2,    // block 9: cycled by transport code 10
    kCorvanTransportCommand = 22,  // block 9: command and status
};

// The descriptor of a block's item; null when the block or item has none.
const SPrmDesc* GetCorvanPrmDesc(int block, int item);

// One unit's memory.
class CorvanImage {
public:
    CorvanImage();
    static size_t Size();
    uint8_t* Data() { return mBytes.get(); }
    const uint8_t* Data() const { return mBytes.get(); }
    void CopyFrom(const CorvanImage& other);

private:
    std::unique_ptr<uint8_t[]> mBytes;
};

// Applies a value operation (PrmValueOp) to every stored element of the
// image; operation 0 zeroes the image first and then writes every default.
// False when any operation failed.
bool InitCorvanImage(CorvanImage& image, int operation);

// Resolves inside one unit's image (the unit bits are not looked at).
class CCorvanPrmRW : public CPrmRecordRW {
public:
    explicit CCorvanPrmRW(CorvanImage* image) : mImage(image) {}
    bool Resolve(PrmId id, SPrmHandle* handle) override;

private:
    CorvanImage* mImage;
};

// The four units' images, resolved by the identifier's unit.
class CEveryCorvanPrmRW : public CPrmRecordRW {
public:
    CEveryCorvanPrmRW(CorvanImage* images, int count) : mImages(images), mCount(count) {}
    bool Resolve(PrmId id, SPrmHandle* handle) override;
    void OnWritten(const SPrmHandle* handle, int value) override;
    virtual void OnAllWritten();
    virtual void OnRangeWritten(PrmId first, int step, int count);
    virtual void AfterWritten(const SPrmHandle*, int) {}
    virtual void AfterAllWritten() {}
    virtual void AfterRangeWritten(PrmId, int, int) {}

    // Null outside 0 .. count-1.
    CorvanImage* GetUnitImage(int unit);
    // Copies the image over the unit's, then OnAllWritten.
    void SetUnitImage(int unit, const CorvanImage& image);

private:
    CorvanImage* mImages;
    int mCount;
};

// Values attributed to a unit: every write is told to the recorder notifier.
class CRemoteCorvanPrmRW : public CEveryCorvanPrmRW {
public:
    using CEveryCorvanPrmRW::CEveryCorvanPrmRW;
    void OnWritten(const SPrmHandle* handle, int value) override;
    void OnAllWritten() override;
    void OnRangeWritten(PrmId first, int step, int count) override;
};

// The current store: the listeners' and the transports'.
class CCurCorvanPrmRW : public CRemoteCorvanPrmRW {
public:
    using CRemoteCorvanPrmRW::CRemoteCorvanPrmRW;
};

// The stores and the notifier (null, and the parameterless store, outside
// CreateCorvanPrm .. DestroyCorvanPrm).  gCorvanPrmRW is the current store
// as a plain store.
extern CPrmRW* gCorvanPrmRW;
extern CPrmNotifier* gCorvanPrmNotifier;
extern CCurCorvanPrmRW* gCurCorvanPrmRW;
extern CRemoteCorvanPrmRW* gRemoteCorvanPrmRW;

class CPrmListenerCorvan : public CPrmListener {
public:
    explicit CPrmListenerCorvan(CPrmListener* owner) : CPrmListener(owner) { mNotifier = gCorvanPrmNotifier; }
    explicit CPrmListenerCorvan(CPrmDrawTarget* pane = nullptr) : CPrmListener(pane) { mNotifier = gCorvanPrmNotifier; }
    CPrmRW* GetPrmRW() override { return gCorvanPrmRW; }
};

// Set through the current store for origin -1, else through the remote one.
bool SetCorvanPrmByOrigin(PrmId id, int value, int origin);

class CCorvanPrmInfoManager {
public:
    virtual ~CCorvanPrmInfoManager() = default;
    // Block 12 item 0 of the unit reads 1 in the current store.
    bool IsUnitPresent(int unit);
    // Nothing when the unit is already so; else the present flag is written
    // through the remote store, and a unit that leaves returns to its
    // defaults.  Units outside 0..3 are ignored.
    virtual void SetUnitPresent(int unit, bool present);

private:
    int DoResetUnit(ViaTaskParam* param);
};

extern CCorvanPrmInfoManager* gCorvanPrmInfoManager;

// Start-up: the four images with their defaults, both stores, the notifier
// and the info manager; shut-down in reverse.
void CreateCorvanPrm();
void DestroyCorvanPrm();
