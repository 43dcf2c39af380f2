// RECALL PARAMETER EDIT: a scene's own recall settings, kept in its 16-byte
// status record: whether its recall filter is on, which of nine parameter
// groups a recall of it restores, and whether recalling it also recalls a
// personal-mixer memory.  The popup edits a copy (the record) of the
// selected scene's settings; OK writes a changed status back with a library
// command.
#pragma once

#include <cstdint>

#include "console/data/library/TargetScene.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/screens/library/SceneNameEdit.h"
#include "console/kit/pmm/QuilloCopyMixPopup.h"

inline constexpr int kSceneRecallGroupCount = 9;

// The filter bits of a group (a set bit keeps that area out of a recall);
// the first one stands for the group where one bit is shown or read back.
struct SSceneRecallGroup {
    const char* caption1;
    const char* caption2;  // null: one line
    int bitCount;
    int bits[3];
};
const SSceneRecallGroup& SceneRecallGroup(int k);

// The filter bit set of a status record: bit i is bit i % 8 of byte 4 + i / 8.
inline constexpr int kSceneFilterBits = 15, kSceneFilterByte = 4;
bool SceneFilterBit(const uint8_t* status, int bit);

// The record the popup's controls are bound to.
struct SSceneRecallEdit {
    int8_t mFilterOn = 0;
    int8_t mGroup[kSceneRecallGroupCount] = {};  // 1: the group is recalled
    int8_t mMemoryOn = 0;
    int8_t mReserved = 0;
    int16_t mMemoryNumber = 0;
};
SSceneRecallEdit& SceneRecallEdit();

// The record as a status says; an empty scene (null) clears the filter and
// the groups and leaves the memory fields.
void ReloadRecallEdit(SSceneRecallEdit& record, const uint8_t* status);
// The record written into a status record (byte 0's top bit kept); true when
// byte 0, byte 1 or any filter bit changed.  Every excluded group sets all
// of its bits.
bool ApplyRecallEdit(uint8_t* status, const SSceneRecallEdit& record);

// Invisible: keeps the record equal to the selected scene's status, when
// built and whenever the selection moves, through variable listeners so
// that the bound controls redraw.  Fields: position, the record.
class CLCDPaneSceneRecallPrmSetuper : public CHMIPane, public CTargetSceneListener {
public:
    CLCDPaneSceneRecallPrmSetuper(CDataStream& stream, CHMIPane* parent);
    void OnSelectedNumberChanged() override { Reload(); }
    void Reload();

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, SSceneRecallEdit* record)
    {
        w.Point(position).Ref(record);
    }

private:
    SSceneRecallEdit* mRecord = nullptr;
    CPrmListenerVarChar mFilterOn;
    CPrmListenerVarChar mGroup[kSceneRecallGroupCount];
    CPrmListenerVarChar mMemoryOn;
    CPrmListenerVarShort mMemoryNumber;
};

// The selected scene's number ("%03d") on the script's back colour.
// Fields: position, the back colour byte.
class CLCDPaneCurSceneNumber : public CHMIPane, public CTargetSceneListener {
public:
    CLCDPaneCurSceneNumber(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return mBackColor; }
    void OnSelectedNumberChanged() override { CHMIPane::Invalidate(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int back)
    {
        w.Point(position).U8(static_cast<uint8_t>(back));
    }

private:
    uint8_t mBackColor = 0;
};

// The selected scene's name ("NO DATA" when empty), 145 x 12.
class CLCDPaneCurSceneName : public CHMIPane, public CTargetSceneListener {
public:
    CLCDPaneCurSceneName(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnSelectedNumberChanged() override { CHMIPane::Invalidate(); }
};

// The RECALL FILTER key's control: a byte variable under the scene store's
// user lock.  Fields: those of CUICtrlVarCharRange.
class CUICtrlScnRecallFltSw : public CUICtrlVarCharRange {
public:
    CUICtrlScnRecallFltSw(CDataStream& stream, CHMICtrlHolder* holder);
};

// OK: a changed record goes to the selected scene's status; the popup
// closes.  False for an empty scene.  User value: the record.
bool SceneRecallOkAction(int32_t user, CHMIFKeyCmdr* key);

const CHMIScript& SceneRecallPrmEditPopup();
