/*
 * Maintains the unit record of each snake port and carries its effects to the scene and the status
 * listeners. Reset writes a model through CVeskModelInfo, and ComputeCounts derives the channel
 * counts from the table or the slots. A list from outside either waits in SetPending or is written
 * at once by SetWords; Apply then makes it count, writing the input kinds to the scene store
 * before it notifies the listeners.
 */
#include "console/params/system/VeskInfoPrms.h"

#include <cstring>

#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmNotifiers.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/target/TargetCh.h"

namespace {

constexpr int kInputsOffset = 1, kOutputsOffset = 2, kSlotsOffset = 3;

// A table entry's code is what SetModel writes; named entries also write
// their name.
struct VeskModelRow {
    const char* name;
    uint8_t code;
    bool named;
    uint8_t inputs;
    uint8_t outputs;
};

// The row position is the model index. In rows 0 to 5 the code must equal the position, because
// SetModel stores the index as the code and GetModelName looks up the row by code.
constexpr VeskModelRow kModels[kVeskModelCount] = {
    {"Gandor", 0, false, 0, 0},  // counts from the slots
    {"Jastro", 1, false, 0, 0},
    {"Fenlo", 2, false, 16, 8},
    {"Marvik", 3, false, 8, 16},
    {"Ostra", 4, false, 40, 40},
    {"Pimbo", 5, false, 0, 0},
    {"Nestro", 0, true, 8, 8},
    {"Hulvin", 0, true, 40, 40},
    {"Cendra", 4, true, 40, 40},
    {"Belvo", 4, true, 40, 40},
    {"Olvar", 0, true, 40, 40},
    {"Lumbo", 0, true, 40, 40},
    {"Dravo", 4, true, 40, 40},
    {"Velmar", 4, true, 40, 40},
    {"SPLIT", 0, false, 0, 0},
};

}  // namespace

bool IsVeskInputModule(int kind) { return kind == kVeskSlotAnalogIn || kind == kVeskSlotDigitalIn; }

bool IsVeskOutputModule(int kind) { return kind == kVeskSlotAnalogOut || kind == kVeskSlotDigitalOut; }

const char* GetVeskModelTableName(int index)
{
    return index >= 0 && index < kVeskModelCount ? kModels[index].name : nullptr;
}

// ---- the record ------------------------------------------------------------------------------------

CVeskInfoPrms::CVeskInfoPrms() { Reset(-1); }

int CVeskInfoPrms::GetSlot(int slot) const
{
    return slot >= 0 && slot < kVeskSlotCount ? mBytes[kSlotsOffset + slot] : -1;
}

void CVeskInfoPrms::SetSlot(int slot, int kind)
{
    if (slot >= 0 && slot < kVeskSlotCount) mBytes[kSlotsOffset + slot] = static_cast<uint8_t>(kind);
}

void CVeskInfoPrms::ComputeCounts()
{
    const int index = CVeskModelInfo(this).GetModelIndex();
    if (index != kVeskModelGandor) {
        const bool known = index >= 0 && index < kVeskModelCount;
        mBytes[kInputsOffset] = known ? kModels[index].inputs : 0;
        mBytes[kOutputsOffset] = known ? kModels[index].outputs : 0;
        return;
    }
    for (int slot = kVeskStageBoxSlots; slot < kVeskSlotCount; ++slot) SetSlot(slot, kVeskSlotEmpty);
    if (!IsVeskInputModule(GetSlot(0)) && !IsVeskOutputModule(GetSlot(0))) SetSlot(0, kVeskSlotAnalogIn);
    int inputs = 0, outputs = 0;
    for (int slot = 0; slot < kVeskSlotCount; ++slot) {
        if (IsVeskInputModule(GetSlot(slot))) inputs += 4;
        if (IsVeskOutputModule(GetSlot(slot))) outputs += 4;
    }
    mBytes[kInputsOffset] = static_cast<uint8_t>(inputs);
    mBytes[kOutputsOffset] = static_cast<uint8_t>(outputs);
}

void CVeskInfoPrms::Reset(int index)
{
    CVeskModelInfo(this).SetModel(index);
    ComputeCounts();
    for (int slot = 0; slot < kVeskSlotCount; ++slot)
        SetSlot(slot, slot < 8 ? kVeskSlotAnalogIn : slot < kVeskStageBoxSlots ? kVeskSlotAnalogOut : kVeskSlotEmpty);
    // The counts must follow the slots for Gandor: eight input modules give 32 and two output
    // modules 8.
    ComputeCounts();
}

// ---- a port's record -------------------------------------------------------------------------------

CVeskInfo& GetVeskInfo(int port)
{
    static CVeskInfo ports[kVeskPortCount] = {CVeskInfo(0), CVeskInfo(1)};
    return ports[port == 1 ? 1 : 0];
}

void CVeskInfo::ResetPort(int index)
{
    Reset(index < 0 ? kVeskModelFenlo : index);
    ApplyInputKinds();
}

bool CVeskInfo::SetPending(int port, const uint8_t* bytes)
{
    // Checked here because GetVeskInfo turns an unknown port into 0, whose pending copy would then
    // be overwritten.
    if ((port != 0 && port != 1) || !bytes) return false;
    CVeskInfo& info = GetVeskInfo(port);
    std::memcpy(info.mPendingBytes, bytes, kVeskInfoSize);
    info.mPending = 1;
    return true;
}

void CVeskInfo::ApplyPending()
{
    if (!mPending) return;
    // Cleared before the listeners run, so an Apply made from one of them does not apply the copy
    // again.
    mPending = 0;
    std::memcpy(mBytes, mPendingBytes, kVeskInfoSize);
    ApplyInputKinds();
    NotifyStatus();
}

void CVeskInfo::SetWords(const uint8_t* bytes)
{
    // Only the bytes change: kinds and listeners wait for Apply, and a pending copy still there
    // would replace these bytes then.
    if (bytes) std::memcpy(mBytes, bytes, kVeskInfoSize);
}

void CVeskInfo::ApplyInputKinds()
{
    CSceneRW* store = GetSceneStore(-1);
    if (!store) return;
    const int code = GetModelCode();
    int kinds[kVeskInputsPerPort] = {};
    // Tests the code, not the model index, so a named model with code 0, such as Nestro, also
    // takes its kinds from the slots.
    if (code == 0) {
        for (int slot = 0; slot < kVeskStageBoxSlots; ++slot) {
            const int kind = GetSlot(slot);
            const int value = kind == kVeskSlotAnalogIn ? 1 : kind == kVeskSlotDigitalIn ? 2 : 0;
            // Ten slots of four fill all 40 kinds: a digital input module in slot 2 sets inputs 8
            // to 11 to 2.
            for (int i = 0; i < 4; ++i) kinds[4 * slot + i] = value;
        }
    } else {
        const int value = code == kVeskModelFenlo || code == kVeskModelMarvik ? 1 : 0;
        // The count is a raw byte that can exceed 40, hence the second bound. Fenlo with 16 sets
        // inputs 0 to 15 and leaves 16 to 39 at 0.
        for (int i = 0; i < GetInputCount() && i < kVeskInputsPerPort; ++i) kinds[i] = value;
    }
    // Writes all 40, zeros included, so kinds from an earlier unit do not linger; port 1 covers 40
    // to 79.
    for (int i = 0; i < kVeskInputsPerPort; ++i)
        store->SetChecked(ScenePrmId::Make(kPrmBlockInBrd, mPort * kVeskInputsPerPort + i, 0, kInBrdPrmKind),
                          kinds[i], kPrmWriteEdit);
}

void CVeskInfo::Apply()
{
    if (mPending) {
        ApplyPending();
        return;
    }
    ApplyInputKinds();
    NotifyStatus();
}

void CVeskInfo::NotifyStatus()
{
    if (gPrmNotifierScene) gPrmNotifierScene->NotifyAll();
    CObjAnchor<CUIVeskStatusListener>& list = GetVeskStatusListeners();
    for (CUIVeskStatusListener* l = list.GetFirst(); l; l = list.GetNext()) l->OnVeskStatusChanged();
    // A second pass, so every listener has heard of the status before the first one hears of the
    // port.
    for (CUIVeskStatusListener* l = list.GetFirst(); l; l = list.GetNext()) l->OnVeskUnitChanged(mPort);
}

// ---- the model -------------------------------------------------------------------------------------

int CVeskModelInfo::GetSplitState() const
{
    if (!mSplit) return 0;
    CPrmSysPrmRW* store = GetSysPrmStore(-1);
    if (!store) return 0;
    const int port = mSplit->GetPort();
    switch (store->Get(SysPrmId(kSysPrmVeskUIMode))) {
    case 1:
    case 4: return port == 0 ? 2 : 0;
    case 2:
    case 5: return port == 1 ? 2 : 0;
    case 6: return port == 0 ? 1 : 0;
    case 7: return port == 1 ? 1 : 0;
    default: return 0;
    }
}

const char* CVeskModelInfo::GetModelName()
{
    const char* name = "Unknown";
    char carried[kVeskNameLength + 1] = {};
    const int code = Code();
    // No device wins over a carried name, and a carried name over the split, whereas GetModelIndex
    // tests the split first. A split port carrying Nestro is thus named Nestro but has index 14.
    if (code == kVeskNoDevice) {
        name = "NO DEVICE";
    } else if (NameFlag() == 1) {
        std::memcpy(carried, Name(), kVeskNameLength);
        name = carried;
    } else if (code <= 5) {
        name = GetSplitState() == 2 ? "SPLIT" : kModels[code].name;
    }
    std::strncpy(mBuffer, name, kVeskNameLength);
    // strncpy adds no terminator to a 16-character name. The result lives in this object and
    // changes with the next call.
    mBuffer[kVeskNameLength] = 0;
    return mBuffer;
}

int CVeskModelInfo::GetModelIndex() const
{
    if (GetSplitState() == 2) return kVeskModelSplit;
    if (NameFlag() != 1) return Code();
    char carried[kVeskNameLength + 1] = {};
    std::memcpy(carried, Name(), kVeskNameLength);
    for (int index = kVeskModelCount - 1; index >= 0; --index)
        if (std::strcmp(carried, kModels[index].name) == 0) return index;
    return kVeskModelUnknown;
}

void CVeskModelInfo::SetModel(int index)
{
    std::memset(Name(), 0, kVeskNameLength);
    NameFlag() = 0;
    if (index < 0 || index >= kVeskModelCount - 1) {  // SPLIT has no code of its own
        Code() = kVeskNoDevice;
        return;
    }
    const VeskModelRow& model = kModels[index];
    if (!model.named) {
        Code() = static_cast<uint8_t>(index);
        return;
    }
    // Nestro and Gandor share code 0; the flag and name written here tell them apart.
    Code() = model.code;
    NameFlag() = 1;
    std::strncpy(reinterpret_cast<char*>(Name()), model.name, kVeskNameLength);
}
