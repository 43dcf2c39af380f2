// Small panes of the personal-mixer popups: a unit's system and panel
// software versions, the knob that shows a unit setting, and the miniature
// fader of one source level.
#pragma once

#include <cstdint>

#include "console/runtime/Periodical.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/data/pmm/TargetQuillo.h"

// "<label> D.DDD": one decimal number per 4-bit group of the version word.
class CLCDPaneQuilloVersion : public CHMIPane {
public:
    CLCDPaneQuilloVersion(CDataStream& stream, CHMIPane* parent, const char* label);

    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return 0; }
    virtual int GetUnitPort() const { return -1; }
    virtual int GetUnitNumber() const { return -1; }
    virtual uint16_t GetVersionWord(const uint8_t* image) const = 0;

    // The version as drawn after the label; empty without the unit's image.
    void FormatVersion(char* out, int size) const;
    static void FormatVersionWord(uint16_t word, char* out, int size);
    const char* GetLabel() const { return mLabel; }

private:
    const char* mLabel;
};

class CLCDPaneQuilloSysVersion : public CLCDPaneQuilloVersion {
public:
    CLCDPaneQuilloSysVersion(CDataStream& stream, CHMIPane* parent) : CLCDPaneQuilloVersion(stream, parent, "System:")
    {
    }
    uint16_t GetVersionWord(const uint8_t* image) const override;
};

class CLCDPaneQuilloPanelVersion : public CLCDPaneQuilloVersion {
public:
    CLCDPaneQuilloPanelVersion(CDataStream& stream, CHMIPane* parent) : CLCDPaneQuilloVersion(stream, parent, "Panel:")
    {
    }
    uint16_t GetVersionWord(const uint8_t* image) const override;
};

// On the selected unit, redrawn when the selection changes.
template <class Version>
class CLCDPaneQuilloSelVersionOf : public Version, public CTargetQuilloListener {
public:
    using Version::Version;
    int GetUnitPort() const override { return gTargetQuilloServer ? gTargetQuilloServer->GetPort() : -1; }
    int GetUnitNumber() const override { return gTargetQuilloServer ? gTargetQuilloServer->GetUnit() : -1; }
    void OnUnitChanged() override { CHMIPane::Draw(); }
};
using CLCDPaneQuilloSelSysVersion = CLCDPaneQuilloSelVersionOf<CLCDPaneQuilloSysVersion>;
using CLCDPaneQuilloSelPanelVersion = CLCDPaneQuilloSelVersionOf<CLCDPaneQuilloPanelVersion>;

// On the engineer's-monitor unit (port 1, system parameter 63), redrawn when
// the parameter changes.
template <class Version>
class CLCDPaneQuilloEngMonVersionOf : public Version, public CPrmListenerSys {
public:
    CLCDPaneQuilloEngMonVersionOf(CDataStream& stream, CHMIPane* parent) : Version(stream, parent)
    {
        InitPrm(SysPrmId(63));
    }
    int GetUnitPort() const override { return 1; }
    int GetUnitNumber() const override { return GetCachedValue(); }
    void OnChange() override { CHMIPane::Draw(); }
};
using CLCDPaneQuilloEngMonSysVersion = CLCDPaneQuilloEngMonVersionOf<CLCDPaneQuilloSysVersion>;
using CLCDPaneQuilloEngMonPanelVersion = CLCDPaneQuilloEngMonVersionOf<CLCDPaneQuilloPanelVersion>;

// A 19 x 19 knob at positions 3..21 that only shows its control's value.
class CLCDPaneQuilloVolKnob : public CLCDPaneDialSS {
public:
    CLCDPaneQuilloVolKnob(CDataStream& stream, CHMIPane* parent);
    bool HitTest(CHMIPoint) const override { return false; }
};

// A 13 x 39 fader of one source level.
class CLCDPaneQuilloChFaderV : public CLCDPaneFaderV {
public:
    CLCDPaneQuilloChFaderV(CDataStream& stream, CHMIPane* parent);
};

// The focused source fader selects its source; a tick later the sub-display
// shows its level.
class CLCDCrsFaderQuilloChV : public CLCDPaneQuilloChFaderV, public CLCDCursorFrame, public CHMIPeriodical {
public:
    CLCDCrsFaderQuilloChV(CDataStream& stream, CHMIPane* parent);
    using CHMIPane::Draw;
    using CHMIPane::GetId;

    // Focused: selects the source and asks for the sub-display.
    void OnStateChanged() override;
    int GetEraseColor() const override { return 0; }
    void OnPeriodical() override;
    bool IsRefreshPending() const { return mPendingRefresh; }

private:
    bool mPendingRefresh = false;
};
