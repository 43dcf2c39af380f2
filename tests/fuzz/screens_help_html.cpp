// Help pages: the HTML-subset parser under the page loop of its builder, with
// a recording builder.  Two passes over a page ask the same of the builder,
// at most 32 tags are ever open and none after the page, and the pen never
// goes above the page.  The page layout of the HELP window measures the page
// in the null port twice to the same height, never negative.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/graph/help/HTMLParser.h"
#include "console/screens/help/HelpWindow.h"
#include "support/HTMLRecordingBrowser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Pages above this size are refused before they are parsed.
    if (size > kMaxHelpPageBytes) return 0;
    test::HTMLRecordingBrowser page(std::string(reinterpret_cast<const char*>(data), size));
    page.Render();
    const auto first = page.log;
    const int height = page.penY;
    if (page.mostOpen > CHTMLParser::kMaxOpenTags) std::abort();
    if (page.parser->OpenTagCount() != 0 || page.parser->mOpenLists.GetTop() || page.parser->mOpenTables.GetTop())
        std::abort();
    if (height < 0) std::abort();
    page.Render();
    if (page.log != first || page.penY != height) std::abort();

    CHelpPageLayout layout(test::PageStream(data, size));
    layout.Render(kHelpTextWidth);
    const int laidOut = layout.GetPageHeight();
    if (laidOut < 0 || layout.mParser.OpenTagCount() != 0) std::abort();
    layout.Render(kHelpTextWidth);
    if (layout.GetPageHeight() != laidOut) std::abort();
    return 0;
}
