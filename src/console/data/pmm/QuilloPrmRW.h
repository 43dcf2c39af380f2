// The personal mixers' parameter memory: one 2042-byte image per unit (2 snake
// ports x 128 units), its descriptors and layout, the stores that read and
// write it by QuilloPrmId, the section operations of initialise and copy, and
// the listeners that screens bind to.
//
// Image: the memory section (bytes 0..2009: section word, the memory's name
// at 2..17, sources, reverb, groups, assignment, master, output, panel), then
// the unit section (2010..2041: format word, system version, panel version,
// the unit's name at 2016..2023 and its seven settings at 2024..2030).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/Hook.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/notify/PrmNotifier.h"
#include "console/params/store/PrmRW.h"
#include "console/data/pmm/QuilloPrmId.h"

constexpr int kQuilloImageSize = 2042;
constexpr int kQuilloMemorySize = 2010;
constexpr int kQuilloUnitSectionOffset = 2010;
constexpr int kQuilloUnitSectionSize = 32;
constexpr int kQuilloNameOffset = 2;  // the memory's name
constexpr int kQuilloNameSize = 16;
constexpr int kQuilloImageVersionOffset = 2012;
constexpr int kQuilloPanelVersionOffset = 2014;
constexpr int kQuilloUnitNameOffset = 2016;
constexpr int kQuilloUnitNameSize = 8;
constexpr int kQuilloSourceCount = 40;
constexpr int kQuilloGroupCount = 16;
constexpr int kQuilloGroupNameSize = 6;
constexpr int kQuilloPortCount = 2;
constexpr int kQuilloUnitsPerPort = 128;
// Units of this system version or older lack the engineer's monitor and
// "MIX only Assigned Sources".
constexpr int kQuilloLastOldVersion = 0x1002;

struct QuilloUnitImage {
    uint8_t mBytes[kQuilloImageSize];
};
static_assert(sizeof(QuilloUnitImage) == kQuilloImageSize);

// Every unit's image, (port, unit) at port * units + unit.  An image is set
// to a new unit's image when it is first asked for: until then its memory is
// never written (256 images take half a megabyte, and most units are never
// seen).
class CQuilloUnitImages {
public:
    CQuilloUnitImages(int ports, int units);
    int GetPorts() const { return mPorts; }
    int GetUnits() const { return mUnits; }
    // Null for a port or unit out of range.
    uint8_t* Get(int port, int unit);

private:
    int mPorts;
    int mUnits;
    std::unique_ptr<QuilloUnitImage[]> mImages;  // left unwritten until used
    std::vector<bool> mSet;
    QuilloUnitImage mNew;
};

// Value operations over a whole image (PrmValueOp: 0 defaults, 1 range check,
// 2 host order <-> big-endian, 3 host order <-> the units' little-endian
// transfer order).  True when every value passed.  Op 0 names the unit
// (at most 8 characters, blank padded; null: "NO NAME ").
bool ProcessQuilloUnitImage(uint8_t* image, int op, const char* name = nullptr);
// The memory section (2010 bytes) alone.
bool ProcessQuilloMemorySection(uint8_t* section, int op);
// The unit section (32 bytes) alone.
bool ProcessQuilloUnitSection(uint8_t* section, int op, const char* name = nullptr);
inline constexpr int kQuilloTransferOrder = 3;

// The descriptor of an id's block and parameter number (index, element, unit
// and port are not looked at); null for a block or number that has none.
const SPrmDesc* GetQuilloPrmDesc(PrmId id);
// The storage of id inside image (unit and port bits ignored); false when the
// id names nothing stored.
bool ResolveQuilloPrm(uint8_t* image, PrmId id, SPrmHandle* handle);

// A store over one image; temporary instances on the stack edit loose images.
class CQuilloPrmRW : public CPrmRecordRW {
public:
    explicit CQuilloPrmRW(uint8_t* image) : mImage(image) {}
    bool Resolve(PrmId id, SPrmHandle* handle) override;

private:
    uint8_t* mImage;
};

// The store over every unit's image: the id's port (bit 19) and unit (bits
// 20..26) choose the image.  Whole-image operations with a port or unit out
// of range do nothing and answer false (or null).
class CEveryQuilloPrmRW : public CPrmRecordRW {
public:
    explicit CEveryQuilloPrmRW(CQuilloUnitImages* images);

    bool Resolve(PrmId id, SPrmHandle* handle) override;
    void OnWritten(const SPrmHandle* handle, int value) override;

    uint8_t* GetUnitImage(int port, int unit) const;
    bool CopyUnitImage(int port, int unit, uint8_t* out) const;      // 2042 bytes
    bool CopyMemorySection(int port, int unit, uint8_t* out) const;  // 2010 bytes
    bool GetUnitHeader(int port, int unit, uint8_t* out) const;      // 32 bytes
    bool SetUnitImage(int port, int unit, const uint8_t* image);
    bool SetMemorySection(int port, int unit, const uint8_t* data);
    bool SetUnitSection(int port, int unit, const uint8_t* data);
    // The settings copy (CopyQuilloSettings) from image, or from another unit.
    bool CopySettingsFrom(int port, int unit, const uint8_t* image);
    bool CopyUnitSettings(int port, int unit, int fromPort, int fromUnit);

protected:
    virtual void OnUnitImageChanged(int port, int unit);
    virtual void OnMemorySectionChanged(int port, int unit);
    virtual void OnUnitSectionChanged(int port, int unit);
    virtual void TransmitPrm(PrmId, int) {}
    virtual void TransmitUnitImage(int, int) {}
    virtual void TransmitMemorySection(int, int) {}
    virtual void TransmitUnitSection(int, int) {}

private:
    CQuilloUnitImages* mImages;
};

// The store that data from the units goes through: it keeps the current
// image (a copy of the selected unit's) in step and tells QuilloNotifier,
// and sends nothing.
class CRemoteQuilloPrmRW : public CEveryQuilloPrmRW {
public:
    CRemoteQuilloPrmRW(CQuilloUnitImages* images, uint8_t* currentImage);

    void OnWritten(const SPrmHandle* handle, int value) override;
    // A negative port or unit resets the current image to a new image; the
    // selected unit's image is copied into it; any other unit leaves it.
    void RefreshCurrentImage(int port, int unit);
    uint8_t* GetCurrentImage() const { return mCurrent; }

protected:
    void OnUnitImageChanged(int port, int unit) override;
    void OnMemorySectionChanged(int port, int unit) override;
    void OnUnitSectionChanged(int port, int unit) override;

private:
    uint8_t* mCurrent;
};

// Where the personal-mixer stores send what a unit must hear.  The console
// link installs it at start-up; while none is installed nothing is sent.
class CQuilloTransmitter {
public:
    virtual ~CQuilloTransmitter() = default;
    // One parameter as one data-set message to the id's unit.
    virtual void SendQuilloParam(PrmId id, int32_t value) = 0;
    // A transfer of QuilloTransferKind kind to (port, unit); nothing when mode is 1.
    virtual void SendQuilloLibMessage(int port, int unit, int kind, int argument, int mode) = 0;
    // Unit command parameter (1 clear, 2 recall, 3 store memory, 4 indicator).
    virtual void SendQuilloUnitParam(int port, int unit, int parameter, int32_t value) = 0;
    // The port's list of units of kind `kind`, in its present order.
    virtual void SendVeskUnitList(int port, int kind) = 0;
    // The end of a transfer to (port, unit).
    virtual void SendQuilloEndOfTransfer(int /*port*/, int /*unit*/) {}
    // Asks (port, unit) for its data of QuilloTransferKind kind.
    virtual void RequestQuilloLibData(int /*port*/, int /*unit*/, int /*kind*/, int /*argument*/) {}
};
extern Hook<CQuilloTransmitter*> gQuilloTransmitter;

// The store that local edits go through: every change is sent to the unit.
class CCurQuilloPrmRW : public CRemoteQuilloPrmRW {
public:
    using CRemoteQuilloPrmRW::CRemoteQuilloPrmRW;
    int GetTransmitMode() const { return mTransmitMode; }

protected:
    void TransmitPrm(PrmId id, int value) override;
    void TransmitUnitImage(int port, int unit) override;
    void TransmitMemorySection(int port, int unit) override;
    void TransmitUnitSection(int port, int unit) override;

private:
    int mTransmitMode = -1;  // 1: the link sends nothing
};

// The global personal-mixer memory, null outside CreateQuilloMemory ..
// DestroyQuilloMemory.
extern CQuilloUnitImages* gQuilloUnitImages;
extern CRemoteQuilloPrmRW* gQuilloRemoteStore;
extern CCurQuilloPrmRW* gQuilloCurStore;
extern CPrmNotifier32* gQuilloNotifier;
// Start-up: every image and the current image (held by the project record)
// get the defaults of a new image; then the notifier and the two stores.
void CreateQuilloMemory(uint8_t* currentImage);
void DestroyQuilloMemory();
// -1 (this program's own edits): the current store; else the remote store.
CEveryQuilloPrmRW* GetQuilloStore(int origin);

// Section operations over one image; each answers true.
bool ResetQuilloSources(uint8_t* image);
bool ClearQuilloAssignments(uint8_t* image);
bool ResetQuilloGroupMix(uint8_t* image);
bool ResetQuilloPreferences(uint8_t* image);
bool CopyQuilloSourceRecords(uint8_t* dest, const uint8_t* src);
bool CopyQuilloAssignments(uint8_t* dest, const uint8_t* src);
bool CopyQuilloGroupMix(uint8_t* dest, const uint8_t* src);
bool CopyQuilloPreferences(uint8_t* dest, const uint8_t* src);

enum QuilloSectionMask : int {
    kQuilloSectionSources = 1,
    kQuilloSectionAssign = 2,
    kQuilloSectionGroupMix = 4,
    kQuilloSectionPreferences = 8,
    kQuilloSectionUnitName = 16,  // copy only
    kQuilloSectionAllUnits = 32,  // the initialise screen's choice; nothing here
};
// True when any of the six bits is set.
bool InitializeQuilloSections(uint8_t* image, int mask);
bool CopyQuilloSections(uint8_t* dest, const uint8_t* src, int mask);
// Every parameter of QuilloCopyTable from src into dest, clamped; "MIX only
// Assigned Sources" becomes 0 when src is a unit of version 0x1002 or older.
void CopyQuilloSettings(uint8_t* dest, const uint8_t* src);

struct SQuilloCopyRow {
    int count;
    uint32_t id;
    uint32_t step;
};
extern const SQuilloCopyRow QuilloCopyTable[];
extern const int kQuilloCopyTableRows;
// Ids of the preferences, ended by -1.
extern const int32_t QuilloPreferenceList[];

// Listeners on QuilloCurStore and QuilloNotifier; their ids carry the unit
// and port through an offset (unit << 20 | port << 19).
class CPrmListenerQuillo : public CPrmListener {
public:
    CPrmListenerQuillo();
    explicit CPrmListenerQuillo(CPrmListener* owner);
    explicit CPrmListenerQuillo(CPrmDrawTarget* pane);
    CPrmRW* GetPrmRW() override;
};

class CPrmListenerQuilloSub : public CPrmListenerSub {
public:
    explicit CPrmListenerQuilloSub(CPrmListener* owner);
    CPrmRW* GetPrmRW() override;
};

class CPrmListenerQuilloNameBase : public CPrmListenerName {
public:
    CPrmListenerQuilloNameBase(int length, CPrmDrawTarget* pane);
    CPrmRW* GetPrmRW() override;
};
// A unit's name (8 characters).
class CPrmListenerQuilloName : public CPrmListenerQuilloNameBase {
public:
    explicit CPrmListenerQuilloName(CPrmDrawTarget* pane = nullptr) : CPrmListenerQuilloNameBase(8, pane) {}
};
// A group's name (6 characters).
class CPrmListenerQuilloGrpName : public CPrmListenerQuilloNameBase {
public:
    explicit CPrmListenerQuilloGrpName(CPrmDrawTarget* pane = nullptr) : CPrmListenerQuilloNameBase(6, pane) {}
};
// The listener's text with trailing blanks cut (the first character stays);
// out holds at least the listener's count + 1 bytes.
void CopyQuilloNameText(const CPrmListenerName& listener, char* out);

// A parameter received from a unit: written through the remote store, never
// sent back.
void WriteQuilloPrmFromUnit(PrmId id, int value);
