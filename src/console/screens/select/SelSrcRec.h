// RECORDER SOURCE SELECT: the bus that feeds recorder input 1 or 2 (an AUX,
// a matrix, a main channel or MAIN L+C, R+C, MONO).  One page, no lock, no
// NONE.  The Console menu opens them.
#pragma once

#include "console/screens/select/SelSrc.h"

// Recorder source values.
enum : int {
    kRecSrcMainL = 0,
    kRecSrcMainR = 1,
    kRecSrcMainC = 2,
    kRecSrcMainLC = 4,  // MAIN L+C, R+C, MONO
    kRecSrcMainMono = 6,
    kRecSrcAux = 7,     // AUX 1..8
    kRecSrcMtx = 15,    // MTX 1..4
    kRecSrcEnd = 19,
};
constexpr int kRecInputCount = 2;
// The recorder block's source parameter (element: the input).
constexpr int kMemRecPrmSource = 0;

// The source parameter of recorder input `input` (0 or 1).
PrmId RecSrcPrmId(int input);
// The source box's channel of a value: MAIN L+C, R+C, MONO are MAIN C
// indexes 1..3; false outside the table.
bool RecSrcValueToCh(int value, int& kind, int& index);

// Script fields after the window's: the source's PrmId.
class CLCDWinPopupSelSrcRec : public CLCDWinPopupSelSrc {
public:
    CLCDWinPopupSelSrcRec(CDataStream& stream, CHMIPane* parent);
    // Every main source lights the main strip.
    CTargetCh ValueToCh(int value) override;
    // AUX, MTX and MAIN C pick themselves; the main strip steps L, R, C.
    void AssignCh(const CTargetCh& pressed, bool same) override;
    static int NextSource(const CTargetCh& pressed, int current);

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const char* title,
                            const uint8_t* background, PrmId id)
    {
        CLCDWindowPopup2::WriteScript(w, position, size, title, background);
        w.I32(id);
    }
};

// Script fields after the rectangle: the source's PrmId.
class CLCDPaneSelSrcRec : public CLCDPaneSelSrc {
public:
    CLCDPaneSelSrcRec(CDataStream& stream, CHMIPane* parent);
    bool GetSourceCh(int& kind, int& index) override { return RecSrcValueToCh(GetSourceValue(), kind, index); }
    void BindSource() override {}

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, PrmId id)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.I32(id);
    }

protected:
    // The main combinations as one text.
    void DrawSource(CHMIGraphPort& port) override;
};

// The recorder box with its two inputs, fed on the popup's one.
class CLCDPaneSelSrcInfoRec : public CLCDPaneSelSrcInfoStereo {
public:
    CLCDPaneSelSrcInfoRec(CDataStream& stream, CHMIPane* parent);
    bool GetModeText(char* /*text*/) override { return false; }
    void DrawTarget(CHMIGraphPort& port, const CHMIRect& box) override;
    void BindInfo() override {}
    bool IsSecondSide() override { return GetPrmId() == RecSrcPrmId(1); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, PrmId id)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.I32(id);
    }
};

// The popup of input 0 or 1.
const CHMIScript& RecSrcSelectScript(int input);
// Opens it (Console menu); nothing while the console is locked or for
// another input.  True when it opened.
bool OpenRecSrcSelect(int input);
void ResetSelSrcRecPopups();
