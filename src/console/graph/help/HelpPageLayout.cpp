/*
 * Turns the tokens of a help page into drawing calls on a port while a pen tracks where the next
 * word goes. Render pulls the tokens: tags go back to the parser, which drives the overrides here,
 * and text goes to DrawText. The pen's x counts from the parser's left margin, its y from the page
 * top, and mLineHeight grows to the tallest item of the current line until NewLine spends it. Pen
 * and line height advance even where drawing is skipped, so measuring on the null port and drawing
 * on a real one give the same layout.
 */
#include "console/graph/help/HelpPageLayout.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"

namespace {

struct SFontSize {
    const CHMITextFont* font;
    int height;
    int extra;
};

// Sizes 2, 3 and 4: lines of 11, 15 and 18 pixels.
const SFontSize kFontSizes[] = {
    {&gLCDTextFont5x9pl, 9, 2},
    {&gLCDTextFont14pl, 14, 1},
    {&gLCDTextFont20pl, 18, 0},
};

// Sizes outside the table take the nearest entry: 2 gives index 0, and 7 is clamped to 4 and gives
// index 2.
const SFontSize& FontSizeOf(int size)
{
    return kFontSizes[std::clamp(size, CHelpPageLayout::kMinFontSize, CHelpPageLayout::kMaxFontSize) -
                      CHelpPageLayout::kMinFontSize];
}

// The band starts at the line top, the text textOffset below it, and lineHeight counts from the
// text. Level 1 thus takes 8 + 25 = 33 pixels for a band of 31, which leaves 2 free below it.
struct SHeadingStyle {
    int bandHeight;
    int bandColor;
    bool filled;
    int fore;
    int back;
    const CHMITextFont* font;
    int textOffset;
    int lineHeight;
};

// Levels 1 to 3.
const SHeadingStyle kHeadingStyles[] = {
    {31, CHelpPageLayout::kHeading1Color, true, CHelpPageLayout::kPaperColor, CHelpPageLayout::kHeading1Color,
     &gLCDTextFont20pl, 8, 25},
    {22, CHelpPageLayout::kGridColor, true, CHelpPageLayout::kInkColor, CHelpPageLayout::kGridColor, &gLCDTextFont14pl,
     6, 17},
    {18, CHelpPageLayout::kGridColor, false, CHelpPageLayout::kInkColor, CHelpPageLayout::kPaperColor,
     &gLCDTextFont14pl, 4, 15},
};

// Columns without a given width.
constexpr int kDefaultColumnWidth = 100;
// The list marker: a bullet starts 8 pixels left of the text, a number ends 6 left of it.
constexpr int kBulletOffset = 8;
constexpr int kNumberGap = 6;
// A rule starts 2 pixels below the line top and takes 4 pixels more than its height.
constexpr int kRuleTop = 2;
constexpr int kRuleSpace = 4;

int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

// A pen coordinate plus a distance, kept within 0..INT_MAX.
int PenAdd(int pen, long long delta)
{
    // The 64-bit delta widens the sum, so it cannot overflow before the clamp.
    return static_cast<int>(std::clamp(pen + delta, 0LL, static_cast<long long>(INT_MAX)));
}

// True when the rectangle fits the ports' 16-bit coordinates (nothing that
// would wrap is ever drawn).
bool Drawable(long long x, long long y, long long w, long long h)
{
    // The far edges count too: x 32700 with width 100 ends at 32800, above 32767, so the whole
    // shape is left out, not clipped.
    return x >= INT16_MIN && y >= INT16_MIN && x + w <= INT16_MAX && y + h <= INT16_MAX;
}

uint8_t PaletteIndexOf(int rgb)
{
    // The upper four bits of each channel form a 12-bit table index: 0x3366CC gives 3, 6 and 12,
    // entry 0x36C.
    const int r = (rgb >> 20) & 15, g = (rgb >> 12) & 15, b = (rgb >> 4) & 15;
    return kLCDNearestColor[r << 8 | g << 4 | b];
}

}  // namespace

// The font has to match the default mSize and mExtra, the second row of kFontSizes.
CLCDFontInfo::CLCDFontInfo() : mFontObj(&gLCDTextFont14pl) {}

// mParser is built before mFont and the pen fields, so its constructor may keep the reference but
// must not call back through it.
CHelpPageLayout::CHelpPageLayout(std::unique_ptr<CDataStream> page) : mParser(*this, kTokenSize, std::move(page)) {}

int CHelpPageLayout::FontHeight(int size)
{
    return FontSizeOf(size).height;
}

// Each call is a complete pass from a rewound stream, so a page can be measured first and drawn
// after mPort has been switched.
void CHelpPageLayout::Render(int width)
{
    mFont = CLCDFontInfo();
    mLineHeight = mPenX = mPenY = 0;
    // Brings the port in line with the fresh font state, as mPort may be another port than in the
    // last pass.
    SetFontInfo(mFont);
    mParser.Reset(width);
    while (const char* token = mParser.NextToken()) {
        if (mParser.IsTag()) {
            mParser.HandleTag();
        } else {
            // A pending heading change must come before the word is measured, because a heading
            // swaps the port's font and moves the pen.
            mParser.SyncHeading();
            DrawText(token);
        }
    }
    // Tags still open are closed before the last line is ended; BreakLine then adds that line to
    // mPenY, the page height.
    mParser.CloseAll();
    BreakLine();
}

void CHelpPageLayout::MovePenY(int dy)
{
    mPenY = PenAdd(mPenY, dy);
}

void CHelpPageLayout::GetPen(int& x, int& y)
{
    x = mPenX;
    y = mPenY;
}

void CHelpPageLayout::SetHeading(int level)
{
    // Level 0 ends a heading. The styles change the port alone and never mFont, so mFont still
    // holds the text font to return to.
    if (level == 0) {
        SetFontInfo(mFont);
        NewLine();
        return;
    }
    if (level < 1 || level > 3) return;
    const SHeadingStyle& style = kHeadingStyles[level - 1];
    BreakLine();
    const int left = mParser.mLeft, right = mParser.mRight, top = mPenY;
    // A band that does not fit is skipped, but font, pen and line height below are set all the
    // same.
    if (Drawable(left, top, static_cast<long long>(right) - left, style.bandHeight)) {
        const CHMIRect band(left, top, right, top + style.bandHeight);
        mPort->SetForeColor(style.bandColor);
        if (style.filled) {
            mPort->PaintRect(band);
        } else {
            mPort->FrameRect(band);
        }
    }
    mPort->SetFont(style.font);
    mPort->SetForeColor(style.fore);
    mPort->SetBackColor(style.back);
    mPenX = kHeadingTextX;
    mPenY = PenAdd(top, style.textOffset);
    // Marks the line as used, so BreakLine advances even when the heading has no text.
    mLineHeight = style.lineHeight;
}

std::unique_ptr<CHTMLFontInfo> CHelpPageLayout::CreateFontInfo()
{
    return std::make_unique<CLCDFontInfo>(mFont);
}

void CHelpPageLayout::SetFontInfo(const CHTMLFontInfo& info)
{
    // A snapshot of another type leaves mFont as it is; the port is set from mFont either way.
    if (const auto* font = dynamic_cast<const CLCDFontInfo*>(&info)) mFont = *font;
    mPort->SetFont(mFont.mFontObj);
    mPort->SetForeColor(mFont.mFore);
    mPort->SetBackColor(mFont.mBack);
}

void CHelpPageLayout::SetFontSize(int size)
{
    const int n = std::clamp(size, kMinFontSize, kMaxFontSize);
    const SFontSize& entry = FontSizeOf(n);
    mFont.mSize = n;
    mFont.mFontObj = entry.font;
    mFont.mExtra = entry.extra;
    mPort->SetFont(entry.font);
}

void CHelpPageLayout::SetColor(int rgb)
{
    // -1 is what ParseHTMLColor gives for text without a '#'; the current colour then stays.
    if (rgb < 0) return;
    mFont.mFore = PaletteIndexOf(rgb);
    mPort->SetForeColor(mFont.mFore);
}

void CHelpPageLayout::BreakLine()
{
    // A line with nothing on it is not ended again, so breaks in a row add no blank lines. NewLine
    // has no such test and moves down every time.
    if (mLineHeight < 1 && mPenX < 1) return;
    NewLine();
}

void CHelpPageLayout::NewLine()
{
    mPenX = 0;
    // An empty line takes the height of the current font, 14 + 1 = 15 pixels at size 3.
    MovePenY(mLineHeight > 0 ? mLineHeight : FontHeight(mFont.mSize) + mFont.mExtra);
    mLineHeight = 0;
}

void CHelpPageLayout::DrawText(const char* text)
{
    const CHMITextFont* font = mPort->GetFont();
    // The width comes from the port's font, which inside a heading is not the one in mFont; the
    // height below comes from mFont.
    const int w = font ? font->GetStringWidth(text) : 0;
    const int h = FontHeight(mFont.mSize) + mFont.mExtra;
    // A word must end left of the right margin: with margins 0 and 200 and the pen at 150, a width
    // of 49 stays and 50 wraps. NewLine changes the pen, so x is worked out afterwards.
    if (static_cast<long long>(mParser.mLeft) + mPenX + w >= mParser.mRight) NewLine();
    const long long x = static_cast<long long>(mParser.mLeft) + mPenX;
    if (Drawable(x, mPenY, w, h) &&
        mPort->IsRectVisible(CHMIRect(static_cast<int>(x), mPenY, static_cast<int>(x) + w, mPenY + h))) {
        mPort->MoveTo(static_cast<int>(x), mPenY);
        mPort->DrawString(text);
    }
    mPenX = PenAdd(mPenX, w);
    // The maximum keeps a taller line height set earlier, such as the 25 of a level 1 heading.
    mLineHeight = std::max(mLineHeight, h);
}

// Draws to the left of the text position and leaves mPenX and mLineHeight alone, so the item's
// text starts where it would without a marker. Numbers other than -1 and those from 1 up draw
// nothing.
void CHelpPageLayout::DrawListMarker(int n)
{
    mParser.SyncHeading();
    const long long x = static_cast<long long>(mParser.mLeft) + mPenX;
    const CHMITextFont* font = mPort->GetFont();
    if (!font || !Drawable(x - kIndent, mPenY, kIndent, FontHeight(mFont.mSize))) return;
    const int textX = static_cast<int>(x);
    if (n == -1) {
        mPort->MoveTo(textX - kBulletOffset, mPenY);
        mPort->DrawString("-");
    } else if (n >= 1) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", n);
        // The width leaves out the dot, which goes into the gap: text at 50 and a number 12 wide
        // start the number at 32 and end it at 44.
        mPort->MoveTo(textX - kNumberGap - font->GetStringWidth(number), mPenY);
        mPort->DrawString(number);
        mPort->DrawString(".");
    }
}

void CHelpPageLayout::DrawRule(const SHTMLRule& rule)
{
    BreakLine();
    const int left = mParser.mLeft, right = mParser.mRight;
    const int size = std::max(rule.size, 1);
    const long long top = static_cast<long long>(mPenY) + kRuleTop;
    if (static_cast<long long>(right) - 1 >= left && Drawable(left, top, static_cast<long long>(right) - left, size)) {
        const CHMIRect r(left, static_cast<int>(top), right - 1, static_cast<int>(top) + size);
        if (mPort->IsRectVisible(r)) {
            CHMIGraphPortColorSaver colors(*mPort);
            // With noshade or a colour the rule is a flat bar, index 0 when no colour is given;
            // otherwise it gets ink lines at top and left and shade lines at bottom and right.
            if (rule.noshade || rule.color >= 0) {
                mPort->SetBackColor(rule.color >= 0 ? PaletteIndexOf(rule.color) : 0);
                mPort->FillRect(r);
            } else {
                mPort->SetForeColor(kInkColor);
                mPort->DrawHLine(r.left, r.top, r.right - 1);
                if (size > 1) {
                    mPort->DrawVLine(r.left, r.top + 1, r.bottom - 2);
                    mPort->SetForeColor(kRuleShadeColor);
                    mPort->DrawHLine(r.left + 1, r.bottom - 1, r.right - 1);
                    mPort->DrawVLine(r.right - 1, r.top + 1, r.bottom - 1);
                }
            }
        }
    }
    // A rule of size 3 moves the pen 7 pixels: 2 above, 3 for the rule, 2 below. The positive
    // height is what makes BreakLine advance.
    mLineHeight = size + kRuleSpace;
    BreakLine();
}

void CHelpPageLayout::BeginTable(CHTMLTagTable& /*table*/)
{
    // A heading that ended before the table ends here, not in its first cell.
    mParser.SyncHeading();
    BreakLine();
}

void CHelpPageLayout::EndTable(CHTMLTagTable& table)
{
    BreakLine();
    // The next line starts below the last row's tallest cell, not below the
    // last cell's content.
    mPenY = std::max(mPenY, PenAdd(table.mRowTop, table.mRowMax));
    mPenX = 0;
    MovePenY(1);
}

// Widths 50, none and 80 put column 3 at 50 + 100 + 80 = 230. Columns past the eighth are added by
// one multiplication, so a large col costs no loop.
int CHelpPageLayout::ColumnX(const CHTMLTagTable& table, int col)
{
    long long x = 0;
    const int given = std::min(col, CHTMLTagTable::kMaxColumns);
    for (int i = 0; i < given; ++i) {
        const int w = table.ColWidth(i);
        x += w > 0 ? w : kDefaultColumnWidth;
    }
    if (col > given) x += static_cast<long long>(col - given) * kDefaultColumnWidth;
    return ClampToInt(x);
}

void CHelpPageLayout::BeginCell(CHTMLTagTable& table)
{
    mPenX = table.mStartX;
    mPenY = table.mRowTop;
    const int w = table.ColWidth(table.mCol);
    // mLeft must still be the table's own left margin here, since SetMargins replaces it with the
    // cell's. With margin 0, border 2 and default widths, column 1 gets left 100 + 2 + 1 = 103 and
    // right 103 + 100 - 6 = 197.
    const long long left = static_cast<long long>(ColumnX(table, table.mCol)) + table.mBorder + mParser.mLeft + 1;
    const long long right = left + (w > 0 ? w : kDefaultColumnWidth) - 2LL * (table.mBorder + 1);
    mParser.SetMargins(ClampToInt(left), ClampToInt(right));
    MovePenY(table.mBorder + 1);
}

void CHelpPageLayout::EndCell(CHTMLTagTable& table)
{
    BreakLine();
    // Matches the space BeginCell left above the text, so mPenY ends at the cell's lower edge.
    MovePenY(table.mBorder + 1);
}

// Draws the grid once the row's height is known. The margins must be the table's again, not those
// of the last cell, because the lines start at mLeft.
void CHelpPageLayout::EndRow(CHTMLTagTable& table)
{
    const int border = table.mBorder;
    if (border <= 0 || table.mColCount <= 0 || table.mRowMax <= 0) return;
    const int left = mParser.mLeft, top = table.mRowTop, height = table.mRowMax;
    const long long end = static_cast<long long>(left) + ColumnX(table, table.mColCount);
    if (!Drawable(left, top, end - left + border, height)) return;
    CHMIGraphPortColorSaver colors(*mPort);
    mPort->SetForeColor(kGridColor);
    // One separator more than columns; those past the right edge of the page are not drawn.
    for (int i = 0; i <= table.mColCount; ++i) {
        const long long x = static_cast<long long>(left) + ColumnX(table, i);
        if (x > static_cast<long long>(mParser.mWidth) + left) break;
        mPort->PaintRect(CHMIRect(static_cast<int>(x), top, static_cast<int>(x) + border, top + height));
    }
    const int right = static_cast<int>(end);
    // Only a row at the table's start draws a top edge; later rows rely on the bottom edge of the
    // row above.
    if (top == table.mStartY) {
        for (int k = 0; k < border; ++k) mPort->DrawHLine(left, top + k, right);
    }
    // The bottom edge grows upwards inside the row: top 10, height 30 and border 2 give lines at
    // 39 and 38.
    for (int k = 0; k < border; ++k) mPort->DrawHLine(left, top + height - 1 - k, right);
}
