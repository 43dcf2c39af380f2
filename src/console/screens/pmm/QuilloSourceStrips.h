// The source strips of the personal-mixer source level and pan screen: 40
// sources of the selected unit in 40-pixel strips, 16 shown at a time, each
// with its aux switch, pan, level, group and meter; the list cursor that
// scrolls them and keeps the current band; and the names of the console
// signals feeding the shown sources.
#pragma once

#include <cstdint>
#include <memory>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/script/HMIScript.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/CenterBus.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/screens/pmm/QuilloFKeys.h"

// The bands of a strip: top, height, the control's inset in its column, and
// the source parameter it edits (-1: none).
struct SQuilloSourceRow {
    uint8_t top;
    uint8_t height;
    uint8_t xInset;
    uint8_t yInset;
    int16_t prm;
};
enum QuilloSourceBand : int {
    kQuilloBandAux,
    kQuilloBandPan,
    kQuilloBandLevel,
    kQuilloBandGroup,
    kQuilloBandHeader,
    kQuilloBandMeter,
    kQuilloBandCount
};
extern const SQuilloSourceRow QuilloSourceRowTable[kQuilloBandCount];

// Where the source-order strips were left: the first shown source, the
// current source and a third byte kept for the screen; and the cursor row.
struct SQuilloSourceListState {
    uint8_t list[3] = {0, 0, 0};
    uint8_t row = kQuilloBandLevel;
};
extern SQuilloSourceListState QuilloSourceListState;

constexpr int kQuilloStripWidth = 40;
constexpr int kQuilloStripColumns = 16;

// The level-meter slot of a source on a snake port.
int QuilloSourceMeterSlot(int port, int source);
// The output patchbay entry that feeds a source on a snake port.
int QuilloSourceOutput(int port, int source);
// The text naming console signal `signal` (an output patch source): a fixed
// name, a label with its number, or the channel's name; empty for none.
// `colour` gets the channel's colour mark, -1 when the text is no channel's.
void GetQuilloSignalName(int signal, char* out, int size, int* colour);

// --- cells ------------------------------------------------------------------------------------------

// A cell of a strip: passes an accepted click on to the strip list, so the
// list's cursor moves to it.
void PassClickToStripList(CHMIPane* cell, int button, CHMIPoint point);

// The aux switch's face: "ON" lit, or "OFF".
void DrawQuilloAuxButton(CHMIGraphPort& port, const CHMIRect& r, bool on);

// The aux switch: 22 x 13, lit while on.
class CLCDPaneQuilloChStripVImgBtn : public CLCDPaneVImgBtn2S {
public:
    CLCDPaneQuilloChStripVImgBtn(CDataStream& stream, CHMIPane* parent);
    void DrawImage(CHMIGraphPort& port) override;
    bool OnMouseDown(int button, CHMIPoint point) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
    }
};

// What the pan and level cells share: their sub-display drawer ("SRC" with
// the source number), shown when the value changes through the cell.
class CQuilloStripSubDisp {
public:
    CQuilloStripSubDisp(CHMICtrlHolder* holder, const char* suffix, CUIValueFormatter* formatter);
    void ShowValue() const;
    // Tests put a drawer of their own in.
    void SetDrawer(std::unique_ptr<CLCDSubDispDrawQuilloPrm> drawer);
    const CLCDSubDispDrawQuilloPrm& GetDrawer() const { return *mDrawer; }

private:
    CHMICtrlHolder* mHolder;
    std::unique_ptr<CLCDSubDispDrawQuilloPrm> mDrawer;
};

// The pan dial, default centre.
class CLCDPaneQuilloChStripDialSS : public CLCDPaneDialSS, public CQuilloStripSubDisp {
public:
    CLCDPaneQuilloChStripDialSS(CDataStream& stream, CHMIPane* parent);
    void OnTrackBegin() override;
    bool OnTrackMove(CHMIPoint point) override;
};

// The level fader, default 0 dB.
class CLCDPaneQuilloChStripFaderVS : public CLCDPaneFaderVS, public CQuilloStripSubDisp {
public:
    CLCDPaneQuilloChStripFaderVS(CDataStream& stream, CHMIPane* parent);
    void OnTrackBegin() override;
    bool OnTrackMove(CHMIPoint point) override;
};

// The group a source is assigned to: "--" for none, else the group's name
// (at most five characters).  The name follows the assignment.
class CLCDPaneQuilloChStripGrpAsgnBase : public CHMIPaneCtrlHolder {
public:
    CLCDPaneQuilloChStripGrpAsgnBase(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void SetControl(CHMIControl* control) override;
    void OnValueChanged(int position) override;
    // The text the pane shows.
    void GetText(char* out, int size);
    // The name follows the control after it was bound again; the caller draws.
    void FollowControl() { BindName(); }

private:
    void BindName();
    CPrmListenerQuilloGrpName mName{this};
};
class CLCDPaneQuilloChStripGrpAsgn : public CLCDPaneQuilloChStripGrpAsgnBase {
public:
    CLCDPaneQuilloChStripGrpAsgn(CDataStream& stream, CHMIPane* parent);
};

// The meter's scale marks, facing the meter from both sides (a draw script
// run at a strip's origin).
const uint8_t* QuilloStripMeterScaleScript();

// A source's meter: slot 343 + s on port 0, 383 + s on port 1.
class CLCDPaneQuilloLvMeterVSF : public CLCDPaneLvMeterVSF {
public:
    using CLCDPaneLvMeterVSF::CLCDPaneLvMeterVSF;
    void SetSource(int port, int source);
};

// --- the list -----------------------------------------------------------------------------------------

// Fields: position, size, the place of the cursor row and of the three list
// bytes (null: not remembered).  The row is kept in its place while the list
// lives (its variable listener), and taken from there when another writer
// changes it.
class CLCDCrsQuilloChStripList : public CLCDPaneScrollListH,
                                 public CHMICursor,
                                 public CPrmListenerVarChar,
                                 public CTargetQuilloListener {
public:
    static constexpr int kSources = 40;

    CLCDCrsQuilloChStripList(CDataStream& stream, CHMIPane* parent);
    ~CLCDCrsQuilloChStripList() override;

    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
    // The meter's scale of strip n (the port's origin at the strip).
    void DrawItemFrame(CHMIGraphPort& port, int n);
    // The strips lie on the frame's background: only the headers are drawn.
    void DrawItemBackground(CHMIGraphPort&, int, const CHMIRect&) override {}
    void OnScrollChanged() override;
    bool OnMouseDown(int button, CHMIPoint point) override;
    // The cells take their own clicks first (they pass them on).
    bool HitTest(CHMIPoint point) const override;
    bool OnKeyEvent(int code) override;
    // Keys reach the list as the window's cursor, never as a plain list.
    bool OnKeyDown(int) override { return false; }
    using CLCDPaneScrollListH::OnEnter;
    // ENTER on the cursor (the list's own per-row enter stays unused).
    bool OnEnter() override;
    bool OnValueStep(int step, int flag) override;
    void OnUnitChanged() override;
    void OnStateChanged() override;
    // The row's place changed.
    void OnChange() override;

    // Re-binds the cells when the first shown source moved.
    void RebindCells();
    int GetRow() const { return mRow; }
    // Refuses rows outside 0..2 and the row it has.
    bool SetRow(int row);
    int GetBoundFirst() const { return mBoundFirst; }
    // The cell of a shown column (0..15) and band (aux .. meter); null outside.
    CHMIPane* GetCell(int column, int band) const;
    // The band a point of the list picks (-1: none).
    static int RowAt(int y);

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, uint8_t* row,
                            uint8_t* state)
    {
        CLCDPaneScrollListH::WriteScript(w, position, size);
        w.Ref(row).Ref(state);
    }

private:
    CHMIPane* CurrentCell() const;
    void FollowSelectedSource();
    void Enable() { SetEnabled(mList.GetCount() > 0); }

    uint8_t* mRowStore = nullptr;
    uint8_t* mStateStore = nullptr;
    uint8_t mThird = 0;
    int mRow = kQuilloBandLevel;
    int mBoundFirst = -1;
    CHMIRect mLastFrame;  // empty: none drawn
    CHMIScript mCells;
    CHMIPane* mColumns[kQuilloStripColumns][5] = {};
};

// --- names ----------------------------------------------------------------------------------------------

// 16 name cells of 37 x 11, one every 40 pixels.
class CLCDPaneQuilloChNames : public CHMIPane, public CPrmListener, public CTargetQuilloListener {
public:
    static constexpr int kCells = kQuilloStripColumns;

    CLCDPaneQuilloChNames(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnChange() override { CHMIPane::Invalidate(); }
    void OnSubChange(CPrmListener*) override { CHMIPane::Invalidate(); }

    virtual bool HasSignal(int) { return false; }
    // Cell i's text and colour mark (-1: none).
    virtual void GetName(int, char* out, int, int* colour)
    {
        out[0] = 0;
        *colour = -1;
    }

protected:
    CPrmListenerName* NameListener(int i) { return mNames[i].get(); }

private:
    std::unique_ptr<CPrmListenerName> mNames[kCells];
};

// The names of the signals feeding the list's shown sources.
class CLCDPaneQuilloChScrollNames : public CLCDPaneQuilloChNames, public CHMIScrollListener, public CUICenterBusListener {
public:
    CLCDPaneQuilloChScrollNames(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void OnScrollChanged() override;
    void OnUnitChanged() override { Bind(true); }
    void OnCenterBusChanged() override { CHMIPane::Invalidate(); }

    bool HasSignal(int i) override;
    void GetName(int i, char* out, int size, int* colour) override;
    int GetSignal(int i) const;

private:
    void Bind(bool force);

    int mFirst = -1;
    std::unique_ptr<CPrmListener> mOutputs[kCells];
};
