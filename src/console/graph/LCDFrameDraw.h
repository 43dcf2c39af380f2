// Frame painters: raised (B) and sunken (S) boxes drawn from small corner or
// side-band images of palette indexes plus edge lines.
#pragma once

#include <cstdint>

#include "console/graph/HMIGraphPort.h"

class CLCDFrameDraw {
public:
    explicit CLCDFrameDraw(const CHMIBitmap* image);
    virtual ~CLCDFrameDraw() = default;
    CLCDFrameDraw(const CLCDFrameDraw&) = delete;
    CLCDFrameDraw& operator=(const CLCDFrameDraw&) = delete;

    virtual void Draw(CHMIGraphPort&, const CHMIRect&) {}
    virtual void DrawParts(CHMIGraphPort&, const CHMIRect&, int) {}
    // Vertical separator from y to y2 (inclusive) with the vertical stretch image.
    virtual void DrawVStretch(CHMIGraphPort& port, int x, int y, int y2);
    // Horizontal separator from x to x2 with the horizontal caps.
    virtual void DrawHStretch(CHMIGraphPort& port, int x, int y, int x2);
    // The rectangle inset by the fill inset, in the inner colour (the port's back colour).
    virtual void FillInside(CHMIGraphPort& port, const CHMIRect& rect);

    void DrawFilled(CHMIGraphPort& port, const CHMIRect& rect)
    {
        FillInside(port, rect);
        Draw(port, rect);
    }

    const CHMIBitmap* mImage;
    const CHMIBitmap* mVImage = nullptr;
    const CHMIBitmap* mHImage = nullptr;
    uint16_t mCornerW;
    uint8_t mTopColor = 0;
    uint8_t mInnerColor = 0;
    uint8_t mBottomColor = 0;
    int16_t mFillInsetX = 1;
    int16_t mFillInsetY = 1;
    int mInnerLines = 0;

protected:
    // Horizontal and vertical lines limited to the frame rectangle.
    void HLine(CHMIGraphPort& port, const CHMIRect& r, int color, int x1, int y, int x2);
    void VLine(CHMIGraphPort& port, const CHMIRect& r, int color, int x, int y1, int y2);
};

// Three parts: a left and a right side band (stacked in the image), stretched
// to the height, and top and bottom edge lines.
class CLCDFrameDraw3p : public CLCDFrameDraw {
public:
    explicit CLCDFrameDraw3p(const CHMIBitmap* image);
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
    virtual void DrawSides(CHMIGraphPort& port, const CHMIRect& rect);
    virtual void DrawTopEdge(CHMIGraphPort& port, const CHMIRect& rect);
    virtual void DrawBottomEdge(CHMIGraphPort& port, const CHMIRect& rect);
    virtual int GetFirstRow() const { return 0; }

    int mSideH;
};

// Four corners (top-left, top-right, bottom-left, bottom-right stacked) and
// the four edge lines between them, which stop short of the corners.
class CLCDFrameDraw4p : public CLCDFrameDraw {
public:
    explicit CLCDFrameDraw4p(const CHMIBitmap* image);
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
    // Edges named by flags at full length (1 left, 2 top, 4 right, 8 bottom) and
    // the corners where two of them meet.
    void DrawParts(CHMIGraphPort& port, const CHMIRect& rect, int flags) override;
    virtual void DrawCorners(CHMIGraphPort& port, const CHMIRect& rect);
    virtual void DrawTopLeft(CHMIGraphPort& port, const CHMIRect& rect);
    virtual void DrawTopRight(CHMIGraphPort& port, const CHMIRect& rect);
    virtual void DrawBottomLeft(CHMIGraphPort& port, const CHMIRect& rect);
    virtual void DrawBottomRight(CHMIGraphPort& port, const CHMIRect& rect);
    virtual void DrawLeftEdge(CHMIGraphPort& port, const CHMIRect& rect);
    virtual void DrawRightEdge(CHMIGraphPort& port, const CHMIRect& rect);
    virtual void DrawTopEdge(CHMIGraphPort& port, const CHMIRect& rect);
    virtual void DrawBottomEdge(CHMIGraphPort& port, const CHMIRect& rect);

    int mCornerH;
    uint8_t mLeftColor = 0;
    uint8_t mRightColor = 0;

private:
    void Corner(CHMIGraphPort& port, int x, int y, int index);
};

// Three parts with three-line top and bottom edges.
class CLCDFrameDraw3p3d : public CLCDFrameDraw3p {
public:
    using CLCDFrameDraw3p::CLCDFrameDraw3p;
    void DrawTopEdge(CHMIGraphPort& port, const CHMIRect& rect) override;
    void DrawBottomEdge(CHMIGraphPort& port, const CHMIRect& rect) override;

    uint8_t mTop3Color = 0;
    uint8_t mBottom1Color = 0;
};

// Three parts with several colour variants (one pair of side bands each).
class CLCDIndexFrmDraw3p : public CLCDFrameDraw3p {
public:
    CLCDIndexFrmDraw3p(const CHMIBitmap* image, const uint8_t* colorTable, int variants);
    void SetIndex(int index);
    int GetFirstRow() const override { return mRowOffset; }

    int mRowOffset = 0;
    const uint8_t* mColorTable;
    int mIndex = 0;
};

// The painters of the LCD.
class CLCDFrameDrawBlueB : public CLCDFrameDraw4p {
public:
    CLCDFrameDrawBlueB();
};
class CLCDFrameDrawBlueS : public CLCDFrameDraw4p {
public:
    explicit CLCDFrameDrawBlueS(int innerLines);
};
class CLCDFrameDrawGrayB : public CLCDFrameDraw4p {
public:
    CLCDFrameDrawGrayB();
};
class CLCDFrameDrawGrayS : public CLCDFrameDraw4p {
public:
    CLCDFrameDrawGrayS();
};
class CLCDFrameDrawDBlueB : public CLCDFrameDraw4p {
public:
    CLCDFrameDrawDBlueB();
};
class CLCDFrameDrawDBlueS : public CLCDFrameDraw4p {
public:
    CLCDFrameDrawDBlueS();
};
class CLCDFrameDrawBlueQB : public CLCDFrameDraw3p {
public:
    CLCDFrameDrawBlueQB();
};
class CLCDFrameDrawDBlueQS : public CLCDFrameDraw3p {
public:
    CLCDFrameDrawDBlueQS();
};
class CLCDFrameDrawBlueQS : public CLCDFrameDraw3p {
public:
    CLCDFrameDrawBlueQS();
};
class CLCDFrameDrawLBlueQS : public CLCDFrameDraw3p {
public:
    CLCDFrameDrawLBlueQS();
};
class CLCDFrameDrawBlueSB : public CLCDFrameDraw3p3d {
public:
    CLCDFrameDrawBlueSB();
};

// The global painters, built by CreateLCDFramePainters (after the LCD device)
// and destroyed by DestroyLCDFramePainters; null outside that time.
extern CLCDFrameDrawBlueB* gLCDFrameDrawBlueB;
extern CLCDFrameDrawBlueS* gLCDFrameDrawBlueS[4];  // inner lines 1..4
extern CLCDFrameDrawGrayB* gLCDFrameDrawGrayB;
extern CLCDFrameDrawGrayS* gLCDFrameDrawGrayS;
extern CLCDFrameDrawDBlueB* gLCDFrameDrawDBlueB;
extern CLCDFrameDrawDBlueS* gLCDFrameDrawDBlueS;
extern CLCDFrameDrawBlueQB* gLCDFrameDrawBlueQB;
extern CLCDFrameDrawDBlueQS* gLCDFrameDrawDBlueQS;
extern CLCDFrameDrawBlueQS* gLCDFrameDrawBlueQS;
extern CLCDFrameDrawLBlueQS* gLCDFrameDrawLBlueQS;
extern CLCDFrameDrawBlueSB* gLCDFrameDrawBlueSB;

void CreateLCDFramePainters();
void DestroyLCDFramePainters();
