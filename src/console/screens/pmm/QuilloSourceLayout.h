// The personal-mixer sources in the console's strip layout: strip i of the
// window edits the source of the selected unit that is fed from the channel
// on panel strip i of the current fader layer; strips of channels feeding no
// source show their number only.
#pragma once

#include <cstdint>
#include <memory>

#include "console/runtime/Periodical.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/params/system/ModelInfo.h"
#include "console/screens/pmm/QuilloSourceStrips.h"
#include "console/panel/UIPanelLayer.h"

// The 40 outputs feeding the selected unit's sources, and the panel layer.
// A layer change and a change of the selected unit re-bind them (to the
// selected unit's port) unless the user handles the notices itself.
class CUIQuilloLayerListener : public CUIPanelLayerListener, public CTargetQuilloListener {
public:
    // The outputs' changes go to `owner`.
    explicit CUIQuilloLayerListener(CPrmListener* owner);

    void OnLayerChanged() override { OnLayerNotice(); }
    void OnUnitChanged() override { Rebind(true); }
    virtual void OnLayerNotice() { Rebind(true); }
    // Unless forced, nothing when the layer is the one of the last binding.
    bool Rebind(bool force);
    // The source (0..39) fed from panel strip i's channel; -1 for none.
    // The lowest source wins.
    int FindSource(int strip) const;

    static int CurrentLayer();

private:
    int mLayer = -1;
    std::unique_ptr<CPrmListener> mOutputs[kQuilloSourceCount];
};

// The channel of panel strip i, or null.
const CTargetCh* QuilloPanelStrip(int strip);

// One strip: its cells while its channel feeds a source, its number always.
// Fields: those of the block, then the strip index (one byte).
class CLCDPaneQuilloChStripPrmBlk : public CLCDPanePrmBlk, public CPrmListener, public CUIQuilloLayerListener {
public:
    CLCDPaneQuilloChStripPrmBlk(CDataStream& stream, CHMIPane* parent);
    int GetBlockState() const override { return FindSource(mStrip) + 1; }
    const CHMIScript* GetChildScript() const override;
    void EraseForRebuild() override;
    void OnChange() override { UpdateBlock(); }
    void OnSubChange(CPrmListener*) override { UpdateBlock(); }
    void OnLayerNotice() override { UpdateBlock(); }
    // A unit on the other port is fed by other outputs.
    void OnUnitChanged() override;
    int GetStrip() const { return mStrip; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int strip)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, nullptr, nullptr);
        w.U8(static_cast<uint8_t>(strip));
    }

private:
    int mStrip = 0;
};

// One strip block for each channel strip of the console model.
class CLCDPaneQuilloChLayerPrmBlk : public CLCDPanePrmBlk, public CModelInfoListener {
public:
    using CLCDPanePrmBlk::CLCDPanePrmBlk;
    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    void DrawSelf(CHMIGraphPort&) override {}
};

// The cursor frame of a strip block's cell: its whole band, from the column
// separator left of the strip to the one right of it and from the separator
// above the band to the one closing it, so that it erases in black.
// `cell` lies in a strip block; answers the number of outlines.
int QuilloStripBandFrame(const CHMIPane& cell, int band, CHMIRect& rect);

// The cursor cells of a strip block: focusing one selects its source.
class CLCDCrsQuilloChStripVImgBtn2S : public CLCDCrsVImgBtn2S {
public:
    CLCDCrsQuilloChStripVImgBtn2S(CDataStream& stream, CHMIPane* parent);
    void DrawImage(CHMIGraphPort& port) override;
    int GetFrameRect(CHMIRect& rect) const override { return QuilloStripBandFrame(*this, kQuilloBandAux, rect); }
    int GetEraseColor() const override { return 0; }
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
    }
};
class CLCDCrsQuilloChStripDialSSN : public CLCDCrsDialSSN, public CQuilloStripSubDisp {
public:
    CLCDCrsQuilloChStripDialSSN(CDataStream& stream, CHMIPane* parent);
    int GetFrameRect(CHMIRect& rect) const override { return QuilloStripBandFrame(*this, kQuilloBandPan, rect); }
    int GetEraseColor() const override { return 0; }
    void OnStateChanged() override;
    bool OnValueStep(int step, int flag) override;
};
class CLCDCrsQuilloChStripFaderVS : public CLCDCrsFaderVS, public CQuilloStripSubDisp, public CHMIPeriodical {
public:
    CLCDCrsQuilloChStripFaderVS(CDataStream& stream, CHMIPane* parent);
    int GetFrameRect(CHMIRect& rect) const override { return QuilloStripBandFrame(*this, kQuilloBandLevel, rect); }
    int GetEraseColor() const override { return 0; }
    void OnStateChanged() override;
    bool OnValueStep(int step, int flag) override;
    bool OnTrackMove(CHMIPoint point) override;
    void OnPeriodical() override;

private:
    bool mMarked = false;
};
class CLCDPaneQuilloChLayerGrpAsgn : public CLCDPaneQuilloChStripGrpAsgnBase {
public:
    CLCDPaneQuilloChLayerGrpAsgn(CDataStream& stream, CHMIPane* parent);
};

// The channel names of the panel strips, on the channel's colour while it
// feeds a source.
class CLCDPaneQuilloChLayerNames : public CLCDPaneQuilloChNames, public CUIQuilloLayerListener, public CUICenterBusListener {
public:
    CLCDPaneQuilloChLayerNames(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void OnLayerNotice() override { Bind(false); }
    void OnUnitChanged() override { Bind(true); }
    void OnCenterBusChanged() override { CHMIPane::Invalidate(); }
    bool HasSignal(int i) override { return FindSource(i) >= 0; }
    void GetName(int i, char* out, int size, int* colour) override;

private:
    void Bind(bool force);
};

// "CH1-16", "CH17-32", "AUX/MTX/DCA", "USER" for the current layer.
class CLCDPaneQuilloChLayerLabel : public CHMIPaneRect, public CUIPanelLayerListener {
public:
    CLCDPaneQuilloChLayerLabel(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnLayerChanged() override { CHMIPane::Invalidate(); }
    // The text for a layer (the last one drawn for a layer above 4).
    const char* GetText(int layer);

private:
    const char* mText = "CH1-16";
};

// A strip's number ("C" for the centre main), empty on a user layer; its
// background tells whether the strip feeds a source, so a change of the
// outputs (they report to its listener part), of the layer or of the centre
// bus redraws it.
class CLCDPaneQuilloChLayerNumber : public CHMIPane,
                                    public CPrmListenerVarChar,
                                    public CUIQuilloLayerListener,
                                    public CUICenterBusListener {
public:
    CLCDPaneQuilloChLayerNumber(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnLayerNotice() override { CHMIPane::Invalidate(); }
    void OnSubChange(CPrmListener*) override { CHMIPane::Invalidate(); }
    void OnCenterBusChanged() override { CHMIPane::Invalidate(); }
    // The number's text of panel strip i on the current layer.
    static void GetText(int strip, char* out, int size);

private:
    int Strip() const;
};

// Keeps the window's cursor when the strips under it go.
class CLCDPaneQuilloChStripCrsChecker : public CHMIPane, public CPrmListener, public CUIQuilloLayerListener {
public:
    CLCDPaneQuilloChStripCrsChecker(CDataStream& stream, CHMIPane* parent);
    void OnLayerNotice() override { Restore(); }
    void OnUnitChanged() override
    {
        Rebind(true);
        Restore();
    }

private:
    void Restore();
};
