// A page builder that records what the help-page parser asks of it, with a
// simple pen (a character is 1 pixel wide, a line 15 pixels high) so that
// tables see rows of some height.  Feeds a page with the builder's page loop.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "console/graph/help/HTMLParser.h"

namespace test {

// A read stream over `size` bytes that stay the caller's; null for no bytes
// (a table stream of length 0 would have no end: the parser then reads the
// null stream).
inline std::unique_ptr<CDataStream> PageStream(const void* bytes, size_t size)
{
    if (size == 0) return nullptr;
    auto stream = std::make_unique<CDataStreamTable>(bytes, static_cast<int>(size));
    stream->OpenRead();
    return stream;
}

class HTMLRecordingBrowser : public CHTMLBrowser {
public:
    struct Font : CHTMLFontInfo {
        int size = 3;
    };

    explicit HTMLRecordingBrowser(const std::string& page, int tokenSize = 256)
    {
        mPageBytes.assign(page.begin(), page.end());
        parser = std::make_unique<CHTMLParser>(*this, tokenSize, PageStream(mPageBytes.data(), mPageBytes.size()));
    }

    // The page loop of the builder: every tag handled, every word drawn.
    void Render(int width = 618)
    {
        log.clear();
        penX = penY = 0;
        size = 3;
        mostOpen = 0;
        parser->Reset(width);
        while (const char* token = parser->NextToken()) {
            if (parser->IsTag()) {
                parser->HandleTag();
            } else {
                parser->SyncHeading();
                DrawText(token);
            }
            mostOpen = std::max(mostOpen, parser->OpenTagCount());
        }
        parser->CloseAll();
        BreakLine();
    }

    // The words drawn, in order.
    std::vector<std::string> Words() const
    {
        std::vector<std::string> words;
        for (const std::string& entry : log) {
            if (entry.rfind("text ", 0) == 0) words.push_back(entry.substr(5));
        }
        return words;
    }

    void GetPen(int& x, int& y) override
    {
        x = penX;
        y = penY;
    }
    void SetHeading(int level) override { Log("heading " + std::to_string(level)); }
    std::unique_ptr<CHTMLFontInfo> CreateFontInfo() override
    {
        auto font = std::make_unique<Font>();
        font->size = size;
        return font;
    }
    void SetFontInfo(const CHTMLFontInfo& info) override
    {
        size = static_cast<const Font&>(info).size;
        Log("font " + std::to_string(size));
    }
    int GetFontSize() override { return size; }
    void SetFontSize(int n) override
    {
        Log("size " + std::to_string(n));
        size = std::clamp(n, 2, 4);
    }
    void SetColor(int rgb) override { Log("color " + std::to_string(rgb)); }
    void BreakLine() override
    {
        if (penX > 0) NewLine();
    }
    void NewLine() override
    {
        Log("newline");
        penX = 0;
        penY = penY > INT_MAX - 15 ? INT_MAX : penY + 15;
    }
    void DrawText(const char* text) override
    {
        Log(std::string("text ") + text);
        penX += static_cast<int>(std::string(text).size());
    }
    int GetIndent() override { return 36; }
    void DrawListMarker(int n) override { Log("marker " + std::to_string(n)); }
    void DrawRule(const SHTMLRule& rule) override
    {
        Log("rule " + std::to_string(rule.size) + " " + std::to_string(rule.color) + " " +
            std::to_string(rule.noshade));
    }
    void BeginTable(CHTMLTagTable& table) override { Log("table border " + std::to_string(table.mBorder)); }
    void EndTable(CHTMLTagTable& /*table*/) override { Log("end table"); }
    void BeginRow(CHTMLTagTable& /*table*/) override { Log("row"); }
    void EndRow(CHTMLTagTable& /*table*/) override { Log("end row"); }
    void BeginCell(CHTMLTagTable& table) override
    {
        Log("cell " + std::to_string(table.mCol) + " width " + std::to_string(table.ColWidth(table.mCol)) +
            " margins " + std::to_string(parser->mLeft) + " " + std::to_string(parser->mRight));
    }
    void EndCell(CHTMLTagTable& /*table*/) override
    {
        BreakLine();
        Log("end cell margins " + std::to_string(parser->mLeft) + " " + std::to_string(parser->mRight));
    }

    std::unique_ptr<CHTMLParser> parser;
    std::vector<std::string> log;
    int penX = 0, penY = 0, size = 3;
    int mostOpen = 0;  // most tags open at once in the last pass

private:
    void Log(std::string entry)
    {
        // A page can ask for a lot; keep the record bounded.
        if (log.size() < 100000) log.push_back(std::move(entry));
    }

    std::vector<char> mPageBytes;
};

}  // namespace test
