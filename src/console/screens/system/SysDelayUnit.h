// The DELAY UNIT box of the SYSTEM screen: radio buttons for milliseconds,
// feet, metres, frames and samples, where "Frame" stands for the four frame
// units (24, 25, 29.97 and 30 frames per second) and a small box beside it
// chooses the frame rate.  The system's delay unit is a system parameter;
// every delay on the console is shown in it.  Main thread only.
#pragma once

#include "console/hmi/script/HMIScript.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"

// A unit of frames (24, 25, 29.97 or 30 per second).
inline constexpr bool IsFrameDelayUnit(int unit) { return unit >= kDelayUnitFrame24 && unit <= kDelayUnitFrame30; }

// The rate box's control: the delay unit, stepped within the frame units only.
class CSysCtrlDelayUnitFps : public CUICtrlPrmSys {
public:
    using CUICtrlPrmSys::CUICtrlPrmSys;
    CHMIRange GetRange() override { return CHMIRange{mMin, mMax}; }

private:
    int32_t mMin = kDelayUnitFrame24;
    int32_t mMax = kDelayUnitFrame30;
};

// The frame-rate box: "24fps" .. "30fps" while a frame unit is set, else
// empty and skipped by the cursor; a click only focuses it.  It is its own
// formatter.  Fields: those of the square cursor box (the formatter field is
// written as none and replaced).
class CSysCrsVBoxDelayUnitFps : public CLCDCrsValueBoxSqr, public CUIValueFormatter {
public:
    CSysCrsVBoxDelayUnitFps(CDataStream& stream, CHMIPane* parent);

    // The box's own steps, then the listener bound to the delay unit and
    // applied once.
    void ReadRest(CDataStream& stream) override;
    // Enabled as a cursor exactly while a frame unit is set.
    void OnUnitChanged();
    // Focuses the box; no drag starts.
    bool OnMouseDown(int button, CHMIPoint point) override;

    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, CHMIPoint size)
    {
        CLCDPaneValueBoxSqr::WriteScript(w, position, control, size, nullptr);
    }

private:
    class CUnitWatch : public CPrmListenerSys {
    public:
        explicit CUnitWatch(CSysCrsVBoxDelayUnitFps* box) : mBox(box) {}
        void OnChange() override { mBox->OnUnitChanged(); }

    private:
        CSysCrsVBoxDelayUnitFps* mBox;
    };
    CUnitWatch mUnit;
};

// "Frame": lit for every frame unit; a press keeps a frame unit that is set
// and otherwise chooses 24 frames per second.
class CSysCrsRadioDelayUnitFps : public CLCDCrsRadioBlue {
public:
    using CLCDCrsRadioBlue::CLCDCrsRadioBlue;
    int GetImageIndex() override;
    bool Push() override;
};

// The DELAY UNIT box's buttons and rate box, at their places in the box,
// each control locked by `lock`.
void AddDelayUnitControls(CHMIScriptBuilder& b, const CHMICtrlLock* lock);
