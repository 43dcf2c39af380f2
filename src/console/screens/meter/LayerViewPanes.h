// The LAYER VIEW strips' meters and the screen's name row and
// metering-point lines.  Every pane follows its strip's channel: the level
// meter and the gain-reduction meters change their meters, the name boxes
// their number, label, name and colour.
#pragma once

#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/panel/UIPanelLayer.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/lcd/LCDTextField.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"

// ---- meters

// The strip channel's level meter (none for DCA and MUTE).
class CMeterLVPaneMeterVSF : public CLCDPaneLvMeterVSF, public CTargetChListener {
public:
    // Script: position, meter index (replaced).
    CMeterLVPaneMeterVSF(CDataStream& stream, CHMIPane* parent);
    // The strip's channel changed: its meter, drawn anew.  (UpdateMeter of
    // the meter pane is the level's redraw.)
    virtual void UpdateChannelMeter();
    void OnTargetChChanged() override { UpdateChannelMeter(); }
};

// The gain-reduction meters: gate ("G") and compressor ("C") of an input
// channel, the output dynamics of a bus ("C" for the compressor, "L" for the
// limiter, by parameter 62).
class CMeterLVPaneMeterGCL : public CHMIPaneRect, public CTargetChListener, public CPrmListener {
public:
    enum : int { kGate = 0x20, kComp = 0x40, kOutDyn = 0x200 };

    CMeterLVPaneMeterGCL(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void BuildChildren() override;
    void OnTargetChChanged() override { Rebuild(); }
    void OnChange() override { CHMIPane::Draw(); }

    int GetShown() const { return mShown; }
    // The meter of each child, in order.
    int GetMeterOf(int child) const;

private:
    void AddMeter(int index, int x);

    int mShown = 0;
};

// The metering point of the input channels (system 0x17000008) or of the
// buses (0x17000009) as text.  Script: position, fill colour.
class CMeterLVPaneMPInfo : public CHMIPane, public CPrmListenerSys {
public:
    CMeterLVPaneMPInfo(CDataStream& stream, CHMIPane* parent, PrmId id);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnChange() override { CHMIPane::Draw(); }
    // The text for a value; null when none.
    virtual const char* GetPointText(int value) const = 0;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int color)
    {
        CHMIPane::WriteScript(w, position);
        w.U8(static_cast<uint8_t>(color));
    }

private:
    uint8_t mColor;
    CLCDTextField mField;  // the text's cells reach below the pane
};
class CMeterLVPaneMPInfoCh : public CMeterLVPaneMPInfo {
public:
    CMeterLVPaneMPInfoCh(CDataStream& stream, CHMIPane* parent);
    const char* GetPointText(int value) const override;
};
class CMeterLVPaneMPInfoAux : public CMeterLVPaneMPInfo {
public:
    CMeterLVPaneMPInfoAux(CDataStream& stream, CHMIPane* parent);
    const char* GetPointText(int value) const override;
};

// ---- the name row

// The background of a row of name boxes; redrawn (with its boxes) on a
// layer change.  Script: position, size.
class CMeterLVPaneNameBox : public CHMIPaneRect, public CUIPanelLayerListener {
public:
    CMeterLVPaneNameBox(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override;
    void OnLayerChanged() override { CHMIPane::Draw(); }
};

// The 16-strip layout's background, with the layer's caption.  Script:
// position, size, box index (0: strips 0-7, 1: strips 8-15).
class CMeterLVPaneNameBoxBelvo : public CMeterLVPaneNameBox {
public:
    CMeterLVPaneNameBoxBelvo(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override;
    // The caption over the whole box, or over its left and right halves
    // (the right null for one caption).
    void GetCaptions(const char** left, const char** right) const;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int box)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.U8(static_cast<uint8_t>(box));
    }

private:
    uint8_t mBoxIndex;
};

// A strip's number in the channel's colour, or on a user layer its label
// (even strips in the lower row, odd ones 16 pixels higher).  Script:
// position, strip index.
class CMeterLVPaneChName : public CHMIPane, public CTargetChListener {
public:
    CMeterLVPaneChName(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    virtual void OnChannelChanged();
    void OnTargetChChanged() override { OnChannelChanged(); }

    int GetStripIndex() const { return mStripIndex; }
    // The rectangle the label of a user layer fills.
    CHMIRect GetLabelRect() const;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int strip)
    {
        CHMIPane::WriteScript(w, position);
        w.I8(static_cast<int8_t>(strip));
    }

protected:
    // The channel's colour; the name box's without a channel.
    int ChannelColor() const;

    int8_t mStripIndex;
    CPrmListener mColorListener;
};

// The first box of a group, with the group's kind word above it.  Script:
// position, strip index, group width.
class CMeterLVPaneChNameWG : public CMeterLVPaneChName {
public:
    CMeterLVPaneChNameWG(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    // "CH", "AUX", ... ("MATRIX" for a matrix); null without a channel.
    const char* GetKindWord() const;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int strip, int groupWidth)
    {
        CMeterLVPaneChName::WriteScript(w, position, strip);
        w.I16(static_cast<int16_t>(groupWidth));
    }

private:
    int16_t mGroupWidth;
};

// The 16-strip layout's box: number (or on a user layer the label) over the
// channel's six-character name.
class CMeterLVPaneChNameBelvo : public CMeterLVPaneChName, public CUIPanelLayerListener {
public:
    CMeterLVPaneChNameBelvo(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnChannelChanged() override;
    void OnLayerChanged() override { CHMIPane::Draw(); }

    // The two lines as drawn.
    void GetLines(char* first, char* second) const;

private:
    CPrmListenerChName mNameListener;
};
