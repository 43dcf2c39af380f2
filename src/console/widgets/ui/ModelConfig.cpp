/*
 * Translates between layers, strips, layer keys, lamps and channels for console models with 24, 12
 * or 16 strips. SelectModelConfig picks one of the constant configuration objects and ModelConfig
 * hands it out. The configurations keep no layer of their own: key handling reads the current and
 * last layers through gModelLayerState, and user layers read their strip assignments from
 * gLocalUsrPrmRW. Without these, layers read as 0 and user strips have no target.
 */
#include "console/widgets/ui/ModelConfig.h"

#include <cstdio>
#include <iterator>

#include "console/hmi/input/HMIKey.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/PrmRW.h"
#include "console/params/system/ModelInfo.h"

constinit Hook<CModelLayerState*> gModelLayerState;

namespace {
CObjAnchor<CModelLayerWatcher>& LayerWatchers()
{
    // Built on first use, so a watcher that is itself a static object can join whatever the order
    // of static initialisation.
    static CObjAnchor<CModelLayerWatcher> watchers;
    return watchers;
}
}  // namespace

CModelLayerWatcher::CModelLayerWatcher() { LayerWatchers().AddTail(this); }
CModelLayerWatcher::~CModelLayerWatcher() { LayerWatchers().Remove(this); }

void NotifyModelLayerWatchers()
{
    auto& watchers = LayerWatchers();
    // GetNext takes no position, so the place in the walk belongs to the list; OnModelLayerChanged
    // must not start another walk of it.
    for (CModelLayerWatcher* w = watchers.GetFirst(); w; w = watchers.GetNext()) w->OnModelLayerChanged();
}

// Constant initialisation makes these objects usable from other static constructors.
constinit const CModelConfigKalder gModelConfigKalder;
constinit const CModelConfigOstel gModelConfigOstel;
constinit const CModelConfigOstelYubo gModelConfigOstelYubo;
constinit const CModelConfigWrenna gModelConfigWrenna;
constinit const CModelConfigQuorin gModelConfigQuorin;
const CModelConfig* gModelConfig = nullptr;

namespace {

constexpr int kLayerKey0 = 1408;
constexpr int kModifierBits = 0x3000;

// Modifier bits are dropped first, so 1409 with or without 0x1000 gives index 1. Codes below 1408
// come out negative, which the callers reject.
int LayerKeyIndex(int code) { return (code & ~kModifierBits) - kLayerKey0; }

int CurrentLayer() { return gModelLayerState ? gModelLayerState->GetCurrentLayer() : 0; }
int LastNormalLayer() { return gModelLayerState ? gModelLayerState->GetLastNormalLayer() : 0; }
int LastUserIndex() { return gModelLayerState ? gModelLayerState->GetLastUserIndex() : 0; }

// A target only when the index names a channel of the kind.
CTargetCh Channel(int kind, int index)
{
    // The strip tables rely on this check: they add layer offsets without testing them, and strips
    // past the last channel become empty.
    if (index < 0 || index >= CTargetCh::ChCountOf(kind)) return CTargetCh();
    return CTargetCh(kind, index);
}

// Banks of c strips over the 31 bands for the 24- and 12-strip models.
int BankCount(int c) { return (31 + c - 1) / c; }

// The start band of a bank, -1 for a negative one. With 12 strips the banks start at 0, 10 and 20
// and overlap by two; with 24 they start at 0 and 7, the second ending on the last band. The bank
// must be below BankCount(c), as no upper limit is tested.
int BankStart(int c, int bank)
{
    if (bank < 0) return -1;
    const int count = BankCount(c);
    if (count == 3) return bank * 10;
    if (bank == count - 1) return 31 - c;
    if (bank == 0) return 0;
    return bank * (31 / (c - 1)) - c / 2;
}

}  // namespace

int CurrentLayerColour() { return gModelConfig ? gModelConfig->GetLayerColour(CurrentLayer()) : 48; }

// Decodes the slot number stored for a user strip: 45, for example, is matrix index 2. Slots 32
// and 33 and values outside the ranges give no target.
CTargetCh ChannelFromSlot(int slot)
{
    if (slot >= 0 && slot <= 31) return CTargetCh(kTargetChCh, slot);
    if (slot == 34) return CTargetCh(kTargetChMainC, 0);
    if (slot >= 35 && slot <= 42) return CTargetCh(kTargetChAux, slot - 35);
    if (slot >= 43 && slot <= 46) return CTargetCh(kTargetChMtx, slot - 43);
    if (slot >= 47 && slot <= 54) return CTargetCh(kTargetChDca, slot - 47);
    return CTargetCh();
}

// ---- common

void CModelConfig::SetLayerLED(int i, int state) const
{
    // RefreshTypedLayerLeds passes indices up to 6 whatever the model, so the range check is what
    // drops those beyond a shorter table.
    if (i < 0 || i >= LayerLedTableSize()) return;
    const int led = LayerLedTable()[i];
    if (led >= 0 && gHMILEDManager) gHMILEDManager->SetLED(led, state);
}

CTargetCh CModelConfig::UserStripTarget(int element)
{
    // The element counts through all user layers in one run, layer after layer.
    if (element < 0 || element >= kUserStripSlots || !gLocalUsrPrmRW) return CTargetCh();
    return ChannelFromSlot(gLocalUsrPrmRW->Get(UserPrmId(kUserPrmStripSlots, element)));
}

bool CModelConfig::AuxLayerShowsMatrices()
{
    return gLocalUsrPrmRW && gLocalUsrPrmRW->Get(UserPrmId(kUserPrmAuxLayerMtx)) == 1;
}

void CModelConfig::CopyTitle(const char* title, char* text, size_t size)
{
    // Long titles are cut to fit and still terminated. The GetGroupTitle methods call this only
    // for a layer they know, so otherwise the caller's text stays as it was.
    if (text && size > 0) std::snprintf(text, size, "%s", title);
}

const CModelConfig& CModelConfig::SelectModelConfig(int which)
{
    if (which == 0) {
        // Without a model server the index counts as 4, which leads to the same default as an
        // unknown model.
        const int code = gModelInfoServer ? gModelInfoServer->GetModelIndex() : 4;
        which = code == 1 ? 2 : code == 2 ? 3 : 4;
    }
    switch (which) {
    case 2: gModelConfig = &gModelConfigOstelYubo; break;
    case 3: gModelConfig = &gModelConfigWrenna; break;
    default: gModelConfig = &gModelConfigQuorin; break;
    }
    return *gModelConfig;
}

const CModelConfig& ModelConfig() { return gModelConfig ? *gModelConfig : gModelConfigQuorin; }

// ---- 24 strips

int CModelConfigKalder::GetLayerForKey(int code) const
{
    const int key = LayerKeyIndex(code);
    if (key < 0 || key > 3) return -1;
    // Keys 0 to 2 stay within the type of layer now shown, so key 1 gives layer 1 or user layer 4.
    // Key 3 switches type and returns to the layer last used there, or to the first one if that is
    // not valid.
    if (IsUserLayer(CurrentLayer())) {
        if (key < 3) return 3 + key;
        return IsLayerValid(LastNormalLayer()) ? LastNormalLayer() : 0;
    }
    if (key < 3) return key;
    return IsUserLayer(LastUserIndex() + 3) ? LastUserIndex() + 3 : 3;
}

// User layers start at 3, so layer 5 has index 2; an invalid layer counts as 0.
int CModelConfigKalder::GetLayerIndexInType(int layer) const
{
    if (!IsLayerValid(layer)) return 0;
    return IsUserLayer(layer) ? layer - 3 : layer;
}

int CModelConfigKalder::GetLayerColour(int layer) const { return layer >= 0 && layer <= 2 ? 48 + layer : 51; }

namespace {
// Layer LED i + 1 shows the layer's index in its type (blinking for a user
// layer); LED 0 blinks while a user layer is shown.
void RefreshTypedLayerLeds(const CModelConfig& config, int layer)
{
    const bool user = config.IsUserLayer(layer);
    const int k = config.GetLayerIndexInType(layer);
    // Every lamp is written each time, which puts out the one of the previous layer. On the
    // 24-strip model, layer 4 has index 1, so table entries 2 and 0 blink.
    for (int i = 0; i <= 5; ++i)
        config.SetLayerLED(i + 1, i == k ? (user ? CModelConfig::kLedBlink : CModelConfig::kLedOn) : CModelConfig::kLedOff);
    config.SetLayerLED(0, user ? CModelConfig::kLedBlink : CModelConfig::kLedOff);
}
}  // namespace

void CModelConfigKalder::RefreshLayerLeds(int layer) const { RefreshTypedLayerLeds(*this, layer); }

int CModelConfigKalder::GetGeqBankCount() const { return BankCount(GetChannelStripCount()); }

int CModelConfigKalder::GetGeqBankStart(int bank) const { return BankStart(GetChannelStripCount(), bank); }

void CModelConfigKalder::GetGroupTitle(int layer, int group, char* text, size_t size) const
{
    if (layer == 0 || layer == 1)
        CopyTitle("CH", text, size);
    else if (layer == 2)
        CopyTitle(group == MtxDcaGroup() ? (AuxLayerShowsMatrices() ? "MATRIX" : "DCA") : "AUX", text, size);
    else if (IsUserLayer(layer))
        CopyTitle("USER", text, size);
}

CTargetCh CModelConfigKalder::GetStripTarget(int layer, int strip) const
{
    if (strip < 0 || strip >= GetChannelStripCount()) return CTargetCh();
    switch (layer) {
    case 0: return Channel(kTargetChCh, strip);
    case 1: return Channel(kTargetChCh, strip + 24);
    case 2:
        if (strip < 16) return Channel(kTargetChAux, strip);
        // The same setting chooses the title in GetGroupTitle, so both must keep the same test.
        return Channel(AuxLayerShowsMatrices() ? kTargetChMtx : kTargetChDca, strip - 16);
    case 3:
    case 4:
    // Layer 4, strip 5 is element 29.
    case 5: return UserStripTarget(strip + 24 * (layer - 3));
    default: return CTargetCh();
    }
}

namespace {
// Entry 0 is the user-layer lamp and entry i + 1 the lamp of layer index i; -1 means there is no
// lamp.
constexpr int kKalderLeds[] = {26, 23, 24, 25};
constexpr int kOstelLeds[] = {26, 23, 24, 25, 27, 28, 29};
constexpr int kWrennaLeds[] = {-1, 23, 24, 25, 26, 27};
}  // namespace

int CModelConfigKalder::LayerLedTableSize() const { return int(std::size(kKalderLeds)); }
const int* CModelConfigKalder::LayerLedTable() const { return kKalderLeds; }

// ---- 12 strips

int CModelConfigOstel::GetLayerForKey(int code) const
{
    const int key = LayerKeyIndex(code);
    if (key < 0 || key > 6) return -1;
    const bool user = IsUserLayer(CurrentLayer());
    // Key 3 switches between normal and user layers, as on the 24-strip model, but user layers
    // start at 6 here.
    if (key == 3) {
        if (user) return IsLayerValid(LastNormalLayer()) ? LastNormalLayer() : 0;
        return IsUserLayer(LastUserIndex() + 6) ? LastUserIndex() + 6 : 6;
    }
    // Key 5 becomes n = 4, which is layer 4, or 10 while a user layer is shown.
    const int n = key < 3 ? key : key - 1;  // 1412-1414 follow the USER key
    return user ? 6 + n : n;
}

int CModelConfigOstel::GetLayerIndexInType(int layer) const
{
    if (!IsLayerValid(layer)) return 0;
    return IsUserLayer(layer) ? layer - 6 : layer;
}

int CModelConfigOstel::GetLayerColour(int layer) const
{
    // Layers share a colour in pairs: 0 and 1 get 48, 2 and 3 get 49, 4 and 5 get 50.
    if (layer >= 0 && layer <= 5) return 48 + layer / 2;
    return 51;
}

void CModelConfigOstel::RefreshLayerLeds(int layer) const { RefreshTypedLayerLeds(*this, layer); }

int CModelConfigOstel::GetGeqBankCount() const { return BankCount(GetChannelStripCount()); }

int CModelConfigOstel::GetGeqBankStart(int bank) const { return BankStart(GetChannelStripCount(), bank); }

void CModelConfigOstel::GetGroupTitle(int layer, int, char* text, size_t size) const
{
    if (layer >= 0 && layer <= 3)
        CopyTitle("CH", text, size);
    else if (layer == 4 || layer == 5)
        CopyTitle("AUX", text, size);
    else if (IsUserLayer(layer))
        CopyTitle("USER", text, size);
}

CTargetCh CModelConfigOstel::GetStripTarget(int layer, int strip) const
{
    if (strip < 0 || strip >= GetChannelStripCount()) return CTargetCh();
    if (layer >= 0 && layer <= 3) return Channel(kTargetChCh, strip + 12 * layer);
    if (layer == 4) return Channel(kTargetChAux, strip);
    if (layer == 5) {
        // The AUX row carries on from layer 4, which ends at index 11; the strips after these four
        // start again at index 0 of their kind.
        if (strip < 4) return Channel(kTargetChAux, strip + 12);
        return Channel(AuxLayerShowsMatrices() ? kTargetChMtx : kTargetChDca, strip - 4);
    }
    if (IsUserLayer(layer)) return UserStripTarget(strip + 12 * (layer - 6));
    return CTargetCh();
}

int CModelConfigOstel::LayerLedTableSize() const { return int(std::size(kOstelLeds)); }
const int* CModelConfigOstel::LayerLedTable() const { return kOstelLeds; }

// ---- 16 strips

int CModelConfigWrenna::GetLayerForKey(int code) const
{
    const int key = LayerKeyIndex(code);
    // Each key names one layer directly, whatever layer is shown.
    return key >= 0 && key <= 4 ? key : -1;
}

int CModelConfigWrenna::GetLayerColour(int layer) const
{
    switch (layer) {
    case 0: return 48;
    case 1:
    case 4: return 49;
    case 2: return 50;
    default: return 51;
    }
}

void CModelConfigWrenna::RefreshLayerLeds(int layer) const
{
    const int k = GetLayerIndexInType(layer);
    // Lamps here are only on or off, and entry 0 is not written since this model has no user-layer
    // lamp.
    SetLayerLED(1, k == 0 ? kLedOn : kLedOff);
    for (int i = 1; i <= 5; ++i) SetLayerLED(i + 1, k == i ? kLedOn : kLedOff);
}

int CModelConfigWrenna::GetGeqBankStart(int bank) const
{
    // With 16 strips the last bank covers bands 15 to 30 and so ends exactly on the last one. A
    // bank out of range gives 0, unlike the -1 of BankStart.
    constexpr int kStarts[] = {0, 8, 15};
    return bank >= 0 && bank < 3 ? kStarts[bank] : 0;
}

void CModelConfigWrenna::GetGroupTitle(int layer, int group, char* text, size_t size) const
{
    if (layer == 0 || layer == 1) {
        CopyTitle("CH", text, size);
    } else if (layer == 2) {
        constexpr const char* kTitles[] = {"AUX", "MTX", "DCA"};
        if (group >= 0 && group < 3) CopyTitle(kTitles[group], text, size);
    } else if (IsUserLayer(layer)) {
        CopyTitle("USER", text, size);
    }
}

CTargetCh CModelConfigWrenna::GetStripTarget(int layer, int strip) const
{
    if (strip < 0 || strip >= GetChannelStripCount()) return CTargetCh();
    switch (layer) {
    case 0: return Channel(kTargetChCh, strip);
    case 1: return Channel(kTargetChCh, strip + 16);
    case 2:
        // AUX, matrices and DCAs share this layer in fixed places, so the matrix setting is not
        // consulted.
        if (strip < 8) return Channel(kTargetChAux, strip);
        if (strip < 12) return Channel(kTargetChMtx, strip - 8);
        return Channel(kTargetChDca, strip - 12);
    case 3:
    // Layer 4, strip 2 is element 18.
    case 4: return UserStripTarget(strip + 16 * (layer - 3));
    default: return CTargetCh();
    }
}

int CModelConfigWrenna::LayerLedTableSize() const { return int(std::size(kWrennaLeds)); }
const int* CModelConfigWrenna::LayerLedTable() const { return kWrennaLeds; }
