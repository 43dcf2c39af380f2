// The middle of a GEQ row of the rack: 31 small band faders while the unit
// runs as a graphic EQ, a small parametric curve while it runs as an 8-band
// parametric EQ, nothing for any other type; and the bracket that joins the
// two rows of a linked GEQ pair.
#pragma once

#include <array>
#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/params/notify/PrmListener.h"
#include "console/screens/fx/rack/GeqBandListeners.h"
#include "console/widgets/graphs/LCDPanePEQGraph.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"

// The block of one GEQ unit: state 1 (graphic view) for type 12 in mode 0,
// 2 (parametric view) for type 12 in mode 1, else 0.  Its own listener
// hears the type; two owned listeners the mode (prm 2, element 0) and the
// pair's link switch.  Fields: x, y, width, height, the graphic view's
// script, the parametric view's script, the unit (one byte).
class CLCDPanePrmBlkGeqPeq : public CLCDPanePrmBlk, public CPrmListener {
public:
    enum : int { kGeqViewNone = 0, kGeqViewGraphic = 1, kGeqViewParametric = 2 };

    CLCDPanePrmBlkGeqPeq(CDataStream& stream, CHMIPane* parent);

    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    const uint8_t* GetBlockDrawScript() const override { return nullptr; }
    // The type changed.
    void OnChange() override { UpdateBlock(); }
    // The mode changed; or the link did, and the three listeners are bound again first.
    void OnSubChange(CPrmListener* sub) override;

    int GetUnit() const { return mUnit; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const CHMIScript* graphic,
                            const CHMIScript* parametric, int unit)
    {
        // The parametric view's script takes the draw-script word, and so its type.
        CLCDPanePrmBlk::WriteScript(w, position, size, graphic, reinterpret_cast<const uint8_t*>(parametric));
        w.I8(static_cast<int8_t>(unit));
    }

    using CHMIPane::Draw;

private:
    void Bind();

    const CHMIScript* mParametric;
    int8_t mUnit;
    CPrmListener mMode{static_cast<CPrmListener*>(this)};
    CPrmListener mLink{static_cast<CPrmListener*>(this)};
};

// The graphic view: 31 band faders, 9 pixels apart, made by code.  Fields:
// x, y, the unit (one byte).
class CLCDPaneRackGeqFader : public CHMIPane {
public:
    static constexpr int kBands = 31, kBandPitch = 9;

    CLCDPaneRackGeqFader(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    // A small GEQ fader at (x, 0) of `parent` on band `band`'s gain, locked
    // by the user's right on the unit, resetting to 0.
    virtual void CreateBandFader(int band, int x, CHMIPane* parent);

    int GetUnit() const { return mUnit; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int unit)
    {
        w.Point(position).U8(static_cast<uint8_t>(unit));
    }

private:
    uint8_t mUnit;
};

// The parametric view: the small PEQ graph over the unit's eight bands.
// Its listener hears the pair's link switch.  Fields: x, y, the unit.
class CLCDPaneRackPeqGraph : public CLCDPanePEQGraphS, public CPrmListener {
public:
    CLCDPaneRackPeqGraph(CDataStream& stream, CHMIPane* parent);

    void GetBand(int band, SPEQBandRecord& record) override;
    // The link changed: every band set bound again, the curves refreshed.
    void OnChange() override;
    // A band parameter changed.
    void OnSubChange(CPrmListener* sub) override;

    int GetUnit() const { return mUnit; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int unit)
    {
        w.Point(position).U8(static_cast<uint8_t>(unit));
    }

    using CHMIPane::Draw;

private:
    void BindBands();

    uint8_t mUnit;
    std::array<CPrmListenersPeqGeq, kPeqBandCount> mBands;
};

// The bracket joining the rows of a GEQ pair: colour 34 while the pair's
// link switch (the control) is on, else 76.  Fields: x, y, control entry.
class CLCDPaneRackGeqLinkInfo : public CHMIPaneCtrlHolder {
public:
    static constexpr int kLinkedColour = 34, kUnlinkedColour = 76;

    CLCDPaneRackGeqLinkInfo(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, control);
    }
};
