// The channel display's left column and the first two blocks of its input
// centre: the preamp of an input channel (phase switch, and the gain area of
// the unit patched to it) or the attenuator of an output, the gate, the
// compressor of an input or the compressor/limiter of an output, and the
// attenuator and high-pass filter blocks of the input centre.  Each block
// rebuilds only its own children, only when its state changes.
#pragma once

#include <array>
#include <cstdint>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMITextUtil.h"
#include "console/widgets/message/CmdHandler.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/values/UIValueStepperTable.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/kit/channel/ChEditPanes.h"
#include "console/widgets/ui/UIDialValueConverter.h"
#include "console/widgets/ui/UIValueStepper.h"

// Section bits of the blocks.
enum : uint32_t {
    kChSectionPreamp = 0x4,
    kChSectionAtt = 0x8,
    kChSectionInserts = 0x80,
};

// The cursor id of the channel's fader, the neighbour of the pan and output parts.
inline constexpr int kChDispCrsFader = 2000;

// Input layout in state 1, output layout in state 2, none while the
// channel lacks the block's section.  Script: the selected-channel block's
// fields, then the output children and the output draw script.
class CChDispPanePrmBlkInOut : public CLCDPanePrmBlkSelChF {
public:
    CChDispPanePrmBlkInOut(CDataStream& stream, CHMIPane* parent);

    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    const uint8_t* GetBlockDrawScript() const override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const CHMIScript* input,
                            const uint8_t* inputDraw, uint32_t sectionMask, const CHMIScript* output,
                            const uint8_t* outputDraw)
    {
        CLCDPanePrmBlkSelChF::WriteScript(w, position, size, input, inputDraw, sectionMask);
        w.Ref(output).Ref(outputDraw);
    }

protected:
    uint32_t SelectedSections() const;

    const CHMIScript* mOutputScript;
    const uint8_t* mOutputDraw;
};

// The preamp of an input channel; for an output channel the attenuator.
class CChDispPanePrmBlkPREAMP : public CChDispPanePrmBlkInOut {
public:
    using CChDispPanePrmBlkInOut::CChDispPanePrmBlkInOut;
    int GetBlockState() const override;
};

// The gain area of the unit at the port patched to the selected channel:
// state 1, 2 or 3 for unit kind 1, 3 or 5, empty otherwise (no patch, no
// unit).  Follows re-patching and the port's unit while it is shown.
class CChDispPanePrmBlkIB : public CLCDPanePrmBlkSelCh {
public:
    using CLCDPanePrmBlkSelCh::CLCDPanePrmBlkSelCh;

    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    void EraseForRebuild() override;
    void OnTargetPatchChanged() override { UpdateBlock(); }

    // The state of a unit kind.
    static int StateOfUnit(int kind);
};

// The compressor of an input channel (state 1, the script's children) or
// the compressor/limiter of an output (state 2); one background for both.
class CChDispPanePrmBlkCompLmt : public CLCDPanePrmBlkSelChF {
public:
    using CLCDPanePrmBlkSelChF::CLCDPanePrmBlkSelChF;
    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    const uint8_t* GetBlockDrawScript() const override { return mState != 0 ? mDrawScript : nullptr; }
};

// The attenuator and gain dials: the one the panel's PREAMP encoder drives
// (by the system setting) shows the red knob, the other the neutral one.
class CChDispCrsDialGainATT : public CLCDCrsDialSR {
public:
    CChDispCrsDialGainATT(CDataStream& stream, CHMIPane* parent);
    const CHMIBitmap* GetKnobImage() override;
    virtual bool IsEncoderTarget() const = 0;

protected:
    static int EncoderSetting();

private:
    CPrmListenerSys mEncoderSetting;
};
class CChDispCrsDialATT : public CChDispCrsDialGainATT {
public:
    using CChDispCrsDialGainATT::CChDispCrsDialGainATT;
    bool IsEncoderTarget() const override { return EncoderSetting() != 0; }
};
class CChDispCrsDialGain : public CChDispCrsDialGainATT {
public:
    using CChDispCrsDialGainATT::CChDispCrsDialGainATT;
    bool IsEncoderTarget() const override { return EncoderSetting() == 0; }
};

// The sensitivity box: the gain, 20 lower while the port's pad (input-board
// parameter given after the box's fields) is on.
class CChDispPaneVBoxGainIB : public CLCDPaneValueBoxDSV {
public:
    CChDispPaneVBoxGainIB(CDataStream& stream, CHMIPane* parent);
    int GetDisplayValue() override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, const char* title,
                            const CUIValueFormatter* formatter, int padPrm)
    {
        CLCDPaneValueBox::WriteScript(w, position, control, title, formatter);
        w.U8(static_cast<uint8_t>(padPrm));
    }

private:
    CPrmListener mPad;
};

// The gain dial's sub-display: "<channel> PREAMP SENS" and the gain, 20
// lower while the pad is on.  Script fields: title, formatter, pad prm.
class CChDispSubDispDrawPreamp : public CLCDSubDispDrawSelCh {
public:
    void ReadStream(CDataStream& stream) override;
    void DrawValue(CHMIGraphPort& port, int value) override;

    int mPadPrm = -1;
};

// The output dynamics switch: captioned "COMP" while the channel's dynamics
// type (prm 62) is the compressor, else "LIM".  Script: the button's fields,
// then the second caption.
class CChDispCrsLmtBtn : public CLCDCrsColorBtnSwBF, public CTargetChListener {
public:
    CChDispCrsLmtBtn(CDataStream& stream, CHMIPane* parent);

    void OnTargetChChanged() override;
    // The caption of the dynamics type, drawn when it changed.
    void ShowCaption();
    const char* GetCaption() const { return GetText(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control,
                            const char* first, int color, const char* second)
    {
        CLCDCrsColorBtnBase::WriteScript(w, position, control, first, color);
        w.Ref(second);
    }

private:
    // Binds the type of the selected channel; true when the caption changed.
    bool FollowType();
    // The caption of the type; true when it changed.
    bool SetCaption();

    class TypeListener : public CPrmListener {
    public:
        explicit TypeListener(CChDispCrsLmtBtn* button) : mButton(button) {}
        void OnChange() override { mButton->ShowCaption(); }
        CChDispCrsLmtBtn* mButton;
    };
    const char* mFirst;
    const char* mSecond;
    TypeListener mType;
};

// The output dynamics meters: limiter (states 1 mono, 2 linked) or
// compressor (3 mono, 4 linked) by the dynamics type.  Script: the link
// switcher's fields, then the compressor's mono and linked children and
// draw scripts.
class CChDispPaneLmtMeterSwitcher : public CChEditPaneLinkSwitcher {
public:
    CChDispPaneLmtMeterSwitcher(CDataStream& stream, CHMIPane* parent);

    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    const uint8_t* GetBlockDrawScript() const override;
    void OnTargetChChanged() override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const CHMIScript* mono,
                            const uint8_t* monoDraw, const CHMIScript* linked, const uint8_t* linkedDraw,
                            const CHMIScript* compMono, const uint8_t* compMonoDraw, const CHMIScript* compLinked,
                            const uint8_t* compLinkedDraw)
    {
        CChEditPaneLinkSwitcher::WriteScript(w, position, size, mono, monoDraw, linked, linkedDraw);
        w.Ref(compMono).Ref(compMonoDraw).Ref(compLinked).Ref(compLinkedDraw);
    }

private:
    class TypeListener : public CPrmListener {
    public:
        explicit TypeListener(CChDispPaneLmtMeterSwitcher* owner) : mOwner(owner) {}
        void OnChange() override { mOwner->UpdateBlock(); }
        CChDispPaneLmtMeterSwitcher* mOwner;
    };
    const CHMIScript* mScripts[4];
    const uint8_t* mDraws[4];
    TypeListener mType;
};

// The 10 x 10 phase symbol of the phase switch.
const CHMIBitmap* ChDispPhaseImage();

// Block scripts placed by the screen and by the input centre.
const CHMIScript& ChDispPreampScript();      // phase, gain area, lamp
const CHMIScript& ChDispOutAttScript();      // the output attenuator
const CHMIScript& ChDispGateScript();
const CHMIScript& ChDispCompScript();        // the input compressor
const CHMIScript& ChDispOutDynScript();      // the output compressor/limiter
const CHMIScript& ChDispInAttScript();       // the input centre's attenuator
const CHMIScript& ChDispHpfScript();         // the input centre's high-pass filter
const uint8_t* ChDispPreampDraw();
const uint8_t* ChDispOutAttDraw();
const uint8_t* ChDispLampDraw();   // "OL" beside the lamp of a 127-wide block
const uint8_t* ChDispCentreLampDraw();  // the same in a 64-wide block

// Adds the script entries of one lamp: the clip lamp and its two hidden meters.
void AddChDispLamp(CHMIScriptBuilder& b, CHMIPoint at, int point);
// A lock on the selected channel with its input and output section bytes.
void AddChDispLock(CHMIScriptBuilder& b, int input, int output);

// The steppers, formatters and dial converter the channel display's scripts
// refer to, kept for the whole run (the scripts are built once).
struct ChDispTools {
    ChDispTools();
    CUIValueStepperGain gain{true};
    CUIValueStepperTableValue<short> hpf;  // 20 Hz .. 20 kHz over the frequency table
    CUIValueStepperLevelTbl fader;         // the 128 fader positions
    CUIDialValueCnvPan pan;
    CUIValueFormatterLevel level;
    CUIValueFormatterFreq freq;
    CUIValueFormatterGainIB gainIB;
    CUIValueFormatterGainStIn gainStIn;
    CUIValueFormatterPan panFormat;
};
ChDispTools& GetChDispTools();

// A one-bit image from rows of 16-bit words, the leftmost pixel in the top bit.
template <int W, int H>
struct ChDispRowImage {
    CHMIBitmapData<H * 4> data{};
    explicit ChDispRowImage(const uint16_t (&rows)[H]);
    const CHMIBitmap* get() const { return data.get(); }
};

template <int W, int H>
ChDispRowImage<W, H>::ChDispRowImage(const uint16_t (&rows)[H])
{
    data.head.mFormat = static_cast<uint16_t>(kHMIBitmap1 | W);
    data.head.mHeight = H;
    const int rowBytes = GetImageRowBytes(data.head.mFormat);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (rows[y] & (0x8000 >> x)) HMISetImageBit1(data.rows, rowBytes, x, y);
}
