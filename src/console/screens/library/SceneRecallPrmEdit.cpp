/*
 * Moves recall settings between the selected scene's status bytes and one shared edit record, and
 * builds the popup that edits it. When the popup is built and when the selection moves, the
 * setuper pane reads the status, decodes it with ReloadRecallEdit and sets the record through its
 * listeners. The buttons then change only that record. OK reads the status again, folds the record
 * in with ApplyRecallEdit and runs a library command if something changed. CANCEL writes nothing
 * to the scene, and the next load from a used scene overwrites what was left in the record.
 */
#include "console/screens/library/SceneRecallPrmEdit.h"

#include <cstdio>
#include <cstring>

#include "console/data/library/LibCommands.h"
#include "console/data/library/LibData.h"
#include "console/data/library/SceneManager.h"
#include "console/graph/HMIDrawScript.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/screens/library/ScenePopupParts.h"
#include "console/screens/library/ScenePopups.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/ui/UICtrlLock.h"

namespace {

// Together the groups name each of the bits 0 to 14 exactly once. ApplyRecallEdit depends on that:
// it clears all fifteen and sets again only those listed here, so a bit missing from the table
// would be lost on every OK.
constexpr SSceneRecallGroup kGroups[kSceneRecallGroupCount] = {
    {"INPUT", "PATCH", 1, {0}},       {"OUTPUT", "PATCH", 1, {9}},     {"PREAMP", nullptr, 1, {1}},
    {"CH1-32", nullptr, 1, {2}},      {"BUS", nullptr, 3, {6, 5, 14}}, {"EFFECTS", nullptr, 3, {10, 11, 12}},
    {"DCA/MUTE", "GROUP", 2, {7, 8}}, {"Recorder", nullptr, 1, {13}},  {"Talkback", "OSC", 2, {3, 4}},
};

constexpr int kGroupPitch = 76;
constexpr int kNumberBackColor = 32;

// Bit 9, for example, is mask 0x02 of byte 5 (4 + 9 / 8). There is no range check here, so callers
// must stay within 0 to 14.
void SetFilterBit(uint8_t* status, int bit, bool on)
{
    uint8_t& byte = status[kSceneFilterByte + bit / 8];
    const auto mask = static_cast<uint8_t>(1 << (bit % 8));
    byte = static_cast<uint8_t>(on ? byte | mask : byte & ~mask);
}

// False when there is no scene manager, no library data or no entry info; the buffer must not be
// used then.
bool SelectedStatus(uint8_t* status)
{
    CLibData* data = gSceneManager ? gSceneManager->GetLibData() : nullptr;
    return data && data->GetEntryInfo(gSceneManager->GetSelectedNumber(), status);
}

// "RECALL PARAMETERS" and the groups' captions over their buttons.
void DrawGroupCaptions(CHMIGraphPort& port, CDataStream&)
{
    SetLCDTextStyle(port);
    port.MoveTo(269, 11);
    port.DrawString("RECALL");
    port.MoveTo(326, 11);
    port.DrawString("PARAMETERS");
    for (int k = 0; k < kSceneRecallGroupCount; ++k) {
        // The buttons in the popup script stand at 32 + 76 * k in the same frame, so both must use
        // the same pitch. Group 8 has its caption at x 649 over the button at 640.
        const int x = 41 + kGroupPitch * k;
        port.MoveTo(x, kGroups[k].caption2 ? 36 : 44);
        port.DrawStringCentered(kGroups[k].caption1);
        if (!kGroups[k].caption2) continue;
        port.MoveTo(x, 52);
        port.DrawStringCentered(kGroups[k].caption2);
    }
}

}  // namespace

const SSceneRecallGroup& SceneRecallGroup(int k)
{
    return kGroups[k >= 0 && k < kSceneRecallGroupCount ? k : 0];
}

bool SceneFilterBit(const uint8_t* status, int bit)
{
    return bit >= 0 && bit < kSceneFilterBits && (status[kSceneFilterByte + bit / 8] & (1 << (bit % 8))) != 0;
}

SSceneRecallEdit& SceneRecallEdit()
{
    static SSceneRecallEdit record;
    return record;
}

void ReloadRecallEdit(SSceneRecallEdit& record, const uint8_t* status)
{
    if (!status) {
        record.mFilterOn = 0;
        for (int8_t& g : record.mGroup) g = 0;
        return;
    }
    record.mFilterOn = (status[0] & kSceneStatusFilterOn) ? 1 : 0;
    // The sense flips here: a set bit excludes, a record value of 1 recalls. Only the first bit is
    // looked at, so a status with bit 5 set but bit 6 clear still shows BUS as recalled, and OK
    // then clears bit 5.
    for (int k = 0; k < kSceneRecallGroupCount; ++k)
        record.mGroup[k] = SceneFilterBit(status, kGroups[k].bits[0]) ? 0 : 1;
    record.mMemoryOn = (status[0] & kSceneStatusMemoryLink) ? 1 : 0;
    record.mMemoryNumber = status[1];
}

// The caller must pass a complete status, because what lies outside bytes 0 and 1 and the filter
// bits goes through untouched.
bool ApplyRecallEdit(uint8_t* status, const SSceneRecallEdit& record)
{
    uint8_t before[kSceneStatusSize];
    std::memcpy(before, status, sizeof before);
    // The top bit belongs to the scene store (kept by every status change).
    status[0] = static_cast<uint8_t>((status[0] & kSceneStatusLcr) | (record.mFilterOn ? kSceneStatusFilterOn : 0) |
                                     (record.mMemoryOn ? kSceneStatusMemoryLink : 0));
    status[1] = static_cast<uint8_t>(record.mMemoryNumber & 0xFF);
    // Clearing everything first lets the loop below handle just the excluded groups. With only
    // EFFECTS off, bits 10, 11 and 12 are set, so byte 4 becomes 0 and byte 5 gets 0x1C in its
    // lower seven bits.
    for (int bit = 0; bit < kSceneFilterBits; ++bit) SetFilterBit(status, bit, false);
    for (int k = 0; k < kSceneRecallGroupCount; ++k)
        if (!record.mGroup[k])
            for (int i = 0; i < kGroups[k].bitCount; ++i) SetFilterBit(status, kGroups[k].bits[i], true);
    bool changed = status[0] != before[0] || status[1] != before[1];
    for (int bit = 0; bit < kSceneFilterBits && !changed; ++bit)
        changed = SceneFilterBit(status, bit) != SceneFilterBit(before, bit);
    return changed;
}

// --- panes ---------------------------------------------------------------------------------------------

CLCDPaneSceneRecallPrmSetuper::CLCDPaneSceneRecallPrmSetuper(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent)
{
    mRecord = HMIReadRef<SSceneRecallEdit>(stream);
    if (!mRecord) return;
    // Binding has to come before Reload, which writes to the record only through these listeners.
    mFilterOn.BindVar(&mRecord->mFilterOn);
    for (int k = 0; k < kSceneRecallGroupCount; ++k) mGroup[k].BindVar(&mRecord->mGroup[k]);
    mMemoryOn.BindVar(&mRecord->mMemoryOn);
    mMemoryNumber.BindVar(&mRecord->mMemoryNumber);
    Reload();
}

void CLCDPaneSceneRecallPrmSetuper::Reload()
{
    if (!mRecord) return;
    uint8_t status[kSceneStatusSize];
    // Working from a copy keeps the current memory link and number for an empty scene, since
    // ReloadRecallEdit leaves those two alone and they are set again below.
    SSceneRecallEdit fresh = *mRecord;
    ReloadRecallEdit(fresh, SelectedStatus(status) ? status : nullptr);
    mFilterOn.SetValue(fresh.mFilterOn);
    for (int k = 0; k < kSceneRecallGroupCount; ++k) mGroup[k].SetValue(fresh.mGroup[k]);
    mMemoryOn.SetValue(fresh.mMemoryOn);
    mMemoryNumber.SetValue(fresh.mMemoryNumber);
}

CLCDPaneCurSceneNumber::CLCDPaneCurSceneNumber(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    mBackColor = HMIReadU8(stream);
}

void CLCDPaneCurSceneNumber::DrawSelf(CHMIGraphPort& port)
{
    char text[8];
    // The mask limits the number to 0 to 1023, at most four digits, so the text always fits the
    // buffer.
    std::snprintf(text, sizeof text, "%03d", GetSelectedSceneNumber() & 0x3FF);
    SetLCDTextStyle(port);
    port.SetBackColor(GetBackColor());
    port.MoveTo(0, 0);
    port.DrawString(text);
}

CLCDPaneCurSceneName::CLCDPaneCurSceneName(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    SetSize(145, 12);
}

void CLCDPaneCurSceneName::DrawSelf(CHMIGraphPort& port)
{
    char name[kSceneNameLength + 1] = {};
    CLibData* data = gSceneManager ? gSceneManager->GetLibData() : nullptr;
    const int n = GetSelectedSceneNumber();
    if (!data || !data->IsUsed(n) || !data->GetName(n, name, true)) std::snprintf(name, sizeof name, "NO DATA");
    SetLCDTextStyle(port);
    port.SetBackColor(GetBackColor());
    port.MoveTo(0, 0);
    port.DrawString(name);
}

CUICtrlScnRecallFltSw::CUICtrlScnRecallFltSw(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlVarCharRange(stream, holder)
{
    SetLock(&GetSceneStoreLock());
}

// --- the popup -----------------------------------------------------------------------------------------

bool SceneRecallOkAction(int32_t user, CHMIFKeyCmdr* key)
{
    CHMIFKeyWinCloser closer(key);
    const auto* record = RefRegistry::Resolve<SSceneRecallEdit>(static_cast<RefIndex>(user));
    uint8_t status[kSceneStatusSize];
    if (!record || !SelectedStatus(status)) return false;
    // An unchanged record runs no command. gSceneManager cannot be null here, because
    // SelectedStatus has just succeeded.
    if (ApplyRecallEdit(status, *record))
        RunLibCommand(new CCmdSceneSetStatus(gSceneManager, gSceneManager->GetSelectedNumber(), status));
    return true;
}

const CHMIScript& SceneRecallPrmEditPopup()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupTargetScene>(HMIPt(-1, -1), HMISz(-1, 242), "RECALL PARAMETER EDIT", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                // The script is built once and keeps pointers into this record, which works
                // because the record is a function static that never moves.
                SSceneRecallEdit& record = SceneRecallEdit();
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([&](CHMIScriptBuilder& f) {
                    f.Add<CLCDPaneSceneRecallPrmSetuper>(HMIPt(0, 0), &record);
                    f.Add<CLCDPaneFrameBlueS>(HMIPt(8, 29), HMISz(212, 26), nullptr).Children([](CHMIScriptBuilder& s) {
                        s.Add<CLCDPaneCurSceneNumber>(HMIPt(10, 6), kNumberBackColor);
                        s.Add<CLCDPaneCurSceneName>(HMIPt(43, 6));
                    });
                    f.Add<CLCDPaneFrameBlueS>(HMIPt(7, 84), HMISz(688, 96), HMINativeDrawScript<&DrawGroupCaptions>())
                        .Children([&](CHMIScriptBuilder& g) {
                            for (int k = 0; k < kSceneRecallGroupCount; ++k)
                                g.Add<CLCDCrsSelBtnBlue>(HMIPt(32 + kGroupPitch * k, 73),
                                                         HMICtrl<CUICtrlVarCharRange>(&record.mGroup[k], 0, 1), nullptr)
                                    .Add<CtrlLock>(&GetSceneStoreLock());
                        });
                    AddPimboMemoryBox(f, HMIPt(517, 10), "RECALL from", &record.mMemoryOn, &record.mMemoryNumber, true);
                });
                b.Add<CLCDFKeyCmdrCtrl>(0, HMICtrl<CUICtrlScnRecallFltSw>(&record.mFilterOn, 0, 1), "RECALL\rFILTER");
                b.Add<CLCDFKeyCmdr>(6, "CANCEL", &FKeyCloseWindow, 0);
                // The user value is 32 bits wide, so the key carries the record's registry index,
                // which SceneRecallOkAction resolves back to the pointer.
                b.Add<CLCDFKeyCmdr>(7, "OK", &SceneRecallOkAction, static_cast<int32_t>(RefRegistry::Register(&record)))
                    .Add<FKeyActive>();
            })
            .Build();
    return script;
}

bool OpenSceneRecallPrmEditPopup(CHMIPane* owner)
{
    return OpenWindowScriptWithArg(&SceneRecallPrmEditPopup(), owner) != nullptr;
}
