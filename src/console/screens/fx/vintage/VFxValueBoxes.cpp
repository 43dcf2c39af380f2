/*
 * Draws a value in a glass window with a fixed number of character cells. The constructors of the
 * sizes differ only in box size, focus margin and cell count; ReadRest derives the value rectangle
 * from that margin. When drawing, the glass and legend come first, then the text, cut or padded at
 * its front so that it ends at the right. ShownText applies the same cut without drawing.
 */
#include "console/screens/fx/vintage/VFxValueBoxes.h"

#include "console/graph/HMITextUtil.h"
#include "console/screens/fx/vintage/VFxFont.h"
#include "console/screens/fx/vintage/VFxImages.h"

namespace {
constexpr int kVFxBoxHeight = 28;
constexpr int kVFxBoxWide = 81;
constexpr int kVFxBoxNarrow = 61;
}  // namespace

CVFxCrsValueBoxVFD::CVFxCrsValueBoxVFD(CDataStream& stream, CHMIPane* parent, CHMIPoint size, const CHMIRect& margin,
                                       int cells)
    : CLCDCrsValueBox(stream, parent),
      mLegend(RefRegistry::Resolve<const CHMIBitmap>(mTitleRef)),
      mCells(static_cast<int8_t>(cells))
{
    SetSize(size.x, size.y);
    SetMargin(margin);
}

void CVFxCrsValueBoxVFD::ReadRest(CDataStream& stream)
{
    CLCDCrsValueBox::ReadRest(stream);
    CHMIRect r;
    GetFrameRect(r);
    // Leaves 10 pixels for each cell. The wide box with three cells has its frame from 22 to 81 -
    // 23 = 58; the value then runs from 26 to 56, which is 30 pixels. A new size has to keep
    // margin and cell count in this proportion.
    r.Inset(2, 3);
    r.left = static_cast<int16_t>(r.left + 2);
    SetValueRect(r);
}

void CVFxCrsValueBoxVFD::DrawSelf(CHMIGraphPort& port)
{
    const int w = GetSize().x, h = GetSize().y;
    const CHMIBitmap* caps = GetVFxImage(kVFxImgVfdCap);
    // One picture holds both caps, the left in its upper half and the right in its lower half.
    const int capRows = caps ? caps->Height() / 2 : 0;
    port.MoveTo(0, 0);
    port.DrawImageRows(caps, 0, capRows);
    port.MoveTo(w - kCapWidth, 0);
    port.DrawImageRows(caps, capRows, capRows);
    port.SetForeColor(kGlassLineColor);
    port.SetBackColor(0);
    port.FillRect(CHMIRect(kCapWidth, 0, w - kCapWidth, h - 1));
    port.DrawHLine(kCapWidth, h - 1, w - kCapWidth - 1);
    if (mLegend) {
        // Centres the legend: in a box of 81, one 30 wide starts at 40 + 1 - 15 = 26. The -2 lifts
        // it over the top edge.
        port.MoveTo(w / 2 + 1 - mLegend->Width() / 2, -2);
        port.DrawImage(mLegend);
    }
    DrawValue(port);
}

namespace {

// Characters without a glyph in the VFD font take no cell.
int VFxCellsOf(const char* s)
{
    int cells = 0;
    for (; *s; ++s)
        if (CVFxTextFontVFD::GlyphIndex(static_cast<unsigned char>(*s)) >= 0) ++cells;
    return cells;
}

}  // namespace

const char* CVFxCrsValueBoxVFD::FitToCells(const char* text, int cells)
{
    int count = VFxCellsOf(text);
    while (count > cells) {
        // Characters are skipped here but cells are counted, hence the loop. For 2 cells "1.2345"
        // counts 5, loses three characters to give "345", and then one more to give "45". The
        // result points into the caller's text.
        text += count - cells;
        while (*text == '.') ++text;
        count = VFxCellsOf(text);
    }
    return text;
}

void CVFxCrsValueBoxVFD::DrawValueText(CHMIGraphPort& port, const char* text)
{
    const CHMIRect& r = GetValueRect();
    port.MoveTo(r.left, r.top);
    if (!GetValueFont() || !text) return;
    if (mRightAlign) {
        text = FitToCells(text, mCells);
        const int count = VFxCellsOf(text);
        // The blanks go first: "42" in four cells is preceded by two.
        if (count < mCells) port.DrawCharRepeat(' ', mCells - count);
    }
    port.DrawString(text);
}

std::string CVFxCrsValueBoxVFD::FormatText(int value)
{
    char text[16] = {};
    if (CUIValueFormatter* formatter = GetFormatter())
        formatter->Format(value, text, sizeof text);
    else
        FormatDecimalField(text, value, 15, -1);
    return text;
}

std::string CVFxCrsValueBoxVFD::ShownText(int value)
{
    const std::string text = FormatText(value);
    // The cut text points into the local string, but the return value copies it before that string
    // is gone.
    return mRightAlign ? FitToCells(text.c_str(), mCells) : text;
}

const CHMITextFont* CVFxCrsValueBoxVFD::GetValueFont()
{
    // While this is null, DrawValueText draws nothing.
    return gVFxTextFontVFD;
}

CVFxCrsValueBoxVFD2::CVFxCrsValueBoxVFD2(CDataStream& stream, CHMIPane* parent)
    : CVFxCrsValueBoxVFD(stream, parent, CHMIPoint(kVFxBoxNarrow, kVFxBoxHeight), CHMIRect(17, 5, -18, -2), 2)
{
}

CVFxCrsValueBoxVFD2x3::CVFxCrsValueBoxVFD2x3(CDataStream& stream, CHMIPane* parent)
    : CVFxCrsValueBoxVFD(stream, parent, CHMIPoint(kVFxBoxNarrow, kVFxBoxHeight), CHMIRect(12, 5, -13, -2), 3)
{
}

CVFxCrsValueBoxVFD2x4::CVFxCrsValueBoxVFD2x4(CDataStream& stream, CHMIPane* parent)
    : CVFxCrsValueBoxVFD(stream, parent, CHMIPoint(kVFxBoxNarrow, kVFxBoxHeight), CHMIRect(7, 5, -8, -2), 4)
{
}

CVFxCrsValueBoxVFD3::CVFxCrsValueBoxVFD3(CDataStream& stream, CHMIPane* parent)
    : CVFxCrsValueBoxVFD(stream, parent, CHMIPoint(kVFxBoxWide, kVFxBoxHeight), CHMIRect(22, 5, -23, -2), 3)
{
}

CVFxCrsValueBoxVFD4::CVFxCrsValueBoxVFD4(CDataStream& stream, CHMIPane* parent)
    : CVFxCrsValueBoxVFD(stream, parent, CHMIPoint(kVFxBoxWide, kVFxBoxHeight), CHMIRect(17, 5, -18, -2), 4)
{
}

int CVFxCrsValueBoxVFD4RV::GetDisplayValue()
{
    CHMIControl* control = GetControl();
    // Without a control the window shows 0.
    return control ? control->GetValue() : 0;
}

CVFxCrsValueBoxVFD5::CVFxCrsValueBoxVFD5(CDataStream& stream, CHMIPane* parent)
    : CVFxCrsValueBoxVFD(stream, parent, CHMIPoint(kVFxBoxWide, kVFxBoxHeight), CHMIRect(12, 5, -13, -2), 5)
{
}
