// The titled frame around an LCD list: a blue sunken frame with two inner
// lines, a title bar (colour 32, 28 high) with the title at (12, 12), and a
// black body in which the children lie.
#pragma once

#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIScript.h"

class CLCDPaneScrollFrame : public CHMIPaneRect {
public:
    // Pane fields, size, then the title's text reference.
    CLCDPaneScrollFrame(CDataStream& stream, CHMIPane* parent);

    void DrawSelf(CHMIGraphPort& port) override;
    // The children's area: (5, title bar + inset + 3, right - 5, bottom - 7).
    CHMIRect GetLocalRect() const override;

    virtual void DrawTitleBar(CHMIGraphPort& port);
    // The title at the pen.
    virtual void DrawFrameTitle(CHMIGraphPort& port);
    virtual void DrawFrameBody(CHMIGraphPort& port);

    int GetTitleBarHeight() const { return mTitleBarHeight; }
    void SetTitleBarHeight(int height) { mTitleBarHeight = height; }
    int GetInset() const { return mInset; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const char* title)
    {
        w.Point(position).Point(size).Ref(title);
    }

protected:
    struct NoTitle {};
    // Pane fields and size only.
    CLCDPaneScrollFrame(CDataStream& stream, CHMIPane* parent, NoTitle) : CHMIPaneRect(stream, parent) {}

    int32_t mTitleBarHeight = 28;
    int32_t mInset = 6;
};

// The same with a draw script (column titles, say) in place of the title text.
class CLCDPaneScrollFrameTS : public CLCDPaneScrollFrame {
public:
    // Pane fields, size, then the title's draw-script reference.
    CLCDPaneScrollFrameTS(CDataStream& stream, CHMIPane* parent);

    void DrawFrameTitle(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const uint8_t* title)
    {
        w.Point(position).Point(size).Ref(title);
    }

private:
    const uint8_t* mTitleScript = nullptr;
};
