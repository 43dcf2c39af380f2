// The page builder of the help pages: runs the HTML-subset parser over a page
// and lays the words out line by line inside the parser's margins, with three
// font sizes, palette colours, three heading styles, list markers, rules and
// simple bordered tables.  It draws into whatever port it is given: the null
// port to measure a page, an off-screen to draw it.
//
// Pen and page height saturate and never go negative; anything that would
// fall outside the ports' 16-bit coordinates is measured but not drawn.
#pragma once

#include <cstdint>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/help/HTMLParser.h"

class CHMITextFont;

// The font state of a help page: font, size (2..4), pixels added to the font
// height for a line, fore and back palette indexes.
class CLCDFontInfo : public CHTMLFontInfo {
public:
    // Size 3 (the 14-pixel font, 1 extra pixel), 0 on 15.
    CLCDFontInfo();

    const CHMITextFont* mFontObj;
    int mSize = 3;
    int mExtra = 1;
    uint8_t mFore = 0;
    uint8_t mBack = 15;
    uint32_t mReserved = 0;  // copied along, never read
};

class CHelpPageLayout : public CHTMLBrowser {
public:
    static constexpr int kTokenSize = 256;
    static constexpr int kIndent = 36;
    // Font sizes of the pages: 2 small, 3 body, 4 large.
    static constexpr int kMinFontSize = 2;
    static constexpr int kBodyFontSize = 3;
    static constexpr int kMaxFontSize = 4;
    // The text of a heading starts this far right of the margin.
    static constexpr int kHeadingTextX = 7;
    // Palette indexes of the page.
    static constexpr int kPaperColor = 15;
    static constexpr int kInkColor = 0;
    static constexpr int kGridColor = 8;
    static constexpr int kRuleShadeColor = 12;
    static constexpr int kHeading1Color = 3;

    // Lays out the page that `page` holds (null: the empty page).
    explicit CHelpPageLayout(std::unique_ptr<CDataStream> page = nullptr);

    // Lays the page out for a text width into mPort; afterwards mPenY is the
    // page height in pixels.
    void Render(int width);
    int GetPageHeight() const { return mPenY; }

    // The font height of a size (the table of the page fonts).
    static int FontHeight(int size);

    void GetPen(int& x, int& y) override;
    void SetHeading(int level) override;
    std::unique_ptr<CHTMLFontInfo> CreateFontInfo() override;
    void SetFontInfo(const CHTMLFontInfo& info) override;
    int GetFontSize() override { return mFont.mSize; }
    void SetFontSize(int size) override;
    void SetColor(int rgb) override;
    void BreakLine() override;
    void NewLine() override;
    void DrawText(const char* text) override;
    int GetIndent() override { return kIndent; }
    void DrawListMarker(int n) override;
    void DrawRule(const SHTMLRule& rule) override;
    void BeginTable(CHTMLTagTable& table) override;
    void EndTable(CHTMLTagTable& table) override;
    void BeginRow(CHTMLTagTable& /*table*/) override {}
    void EndRow(CHTMLTagTable& table) override;
    void BeginCell(CHTMLTagTable& table) override;
    void EndCell(CHTMLTagTable& table) override;

    CHMIGraphPortNull mNullPort;
    CHMIGraphPort* mPort = &mNullPort;
    CHTMLParser mParser;
    CLCDFontInfo mFont;
    int mPenX = 0, mPenY = 0;
    int mLineHeight = 0;

private:
    // Left edge of column col of the table, relative to the table's left margin.
    static int ColumnX(const CHTMLTagTable& table, int col);
    void MovePenY(int dy);
};
