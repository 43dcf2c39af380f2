// The help pages' HTML subset: words and entities, tags and their attributes,
// the open-tag stack, and pages that are malformed or far too large.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/graph/help/HTMLParser.h"
#include "support/CaseName.h"
#include "support/HTMLRecordingBrowser.h"

namespace {

using Words = std::vector<std::string>;

// One page and the words it must give, in order. A blank after a word belongs to that word, so "a
// " and "a" are different results.
struct WordCase {
    const char* name;
    std::string page;
    Words words;
};

// Longer than the 255 characters one word can hold, so it has to arrive in two parts: 255 + 45 =
// 300. It stands above the table because the table copies it, and globals of one file are
// initialised in the order they are written.
const std::string kLong(300, 'x');

// In the span row the tag ends at the first '>', even one inside quotes, so what follows it in the
// tag comes out as words. In the row with a blank after '<', just the '<' is dropped and the rest
// is read as text.
const WordCase kWordCases[] = {
    {"spaces and line ends collapse to one trailing blank", "a  b\n\tc", {"a ", "b ", "c"}},
    {"leading spaces are dropped", "  \r\n a", {"a"}},
    {"a 300-character word arrives as 255 and 45", kLong, {std::string(255, 'x'), std::string(45, 'x')}},
    {"lt gt and copy are replaced", "&lt;&gt;&copy;", {"<>(C)"}},
    {"amp and quot are replaced", "&amp;&quot;", {"&\""}},
    {"nbsp and an ampersand without semicolon stay", "&nbsp; a&b", {"&nbsp; ", "a&b"}},
    {"a tag inside a word ends it", "ab<br>cd", {"ab", "cd"}},
    {"an unknown tag is skipped with its attributes", "a <span x=\">\" y> b", {"a ", "\" ", "y> ", "b"}},
    {"an empty tag is skipped", "a <> b", {"a ", "b"}},
    {"a tag name after a blank is read as words", "a < x b", {"a ", "x ", "b"}},
    {"a lone less-than keeps the rest", "a < b", {"a ", "b"}},
    {"a page ending inside a tag ends there", "a <font size=", {"a "}},
    {"an empty page has no words", "", {}},
};

class HTMLWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(HTMLWords, ArriveAsWritten)
{
    test::HTMLRecordingBrowser page(GetParam().page);
    page.Render();
    EXPECT_EQ(page.Words(), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(HTMLParser, HTMLWords, ::testing::ValuesIn(kWordCases), test::RowName());

// A blank after the tag name is accepted, so the first tag breaks the line. With the slash the tag
// is skipped like an unknown one: b and c become two words with no newline between them. The last
// newline ends the line still open at the end of the page.
TEST(HTMLParser, BreaksOnBrInAnyCaseButNotOnBrSlash)
{
    test::HTMLRecordingBrowser page("a<BR >b<br/>c");
    page.Render();
    EXPECT_EQ(page.log, (Words{"text a", "newline", "text b", "text c", "newline"}));
}

// Bad or missing digits add nothing, so FFZZ00 and FF8 both give 0xFF0000. A '#' without digits is
// 0, which is black, while text without '#' and a null pointer give -1, so "no colour" can be told
// from black.
TEST(HTMLParser, ParsesColours)
{
    EXPECT_EQ(ParseHTMLColor("#FF8000"), 0xFF8000);
    EXPECT_EQ(ParseHTMLColor("#ff8000"), 0xFF8000);
    EXPECT_EQ(ParseHTMLColor("#FFZZ00"), 0xFF0000);
    EXPECT_EQ(ParseHTMLColor("#FF8"), 0xFF0000);
    EXPECT_EQ(ParseHTMLColor("#"), 0);
    EXPECT_EQ(ParseHTMLColor("FF8000"), -1);
    EXPECT_EQ(ParseHTMLColor(nullptr), -1);
}

// The second heading takes the place of the first on the open-tag stack, with no "heading 0"
// logged between them. One closing tag is then enough to empty the stack.
TEST(HTMLParser, ASecondHeadingReplacesAnOpenOne)
{
    test::HTMLRecordingBrowser page("<h1>One<h2>Two three</h2>four");
    page.Render();
    EXPECT_EQ(page.log, (Words{"heading 1", "text One", "heading 2", "text Two ", "text three", "heading 0",
                               "text four", "newline"}));
    EXPECT_EQ(page.parser->OpenTagCount(), 0);
}

// Marker -1 stands for a bullet. A new item ends the line of the item before it, and an item
// outside a list, as with d, gets no marker at all.
TEST(HTMLParser, NumbersOrderedItemsAndBulletsUnordered)
{
    test::HTMLRecordingBrowser page("<ol><li>a<li>b</ol><ul><li>c</ul><li>d");
    page.Render();
    EXPECT_EQ(page.log, (Words{"marker 1", "text a", "newline", "marker 2", "text b", "newline", "marker -1",
                               "text c", "newline", "text d", "newline"}));
}

// The loop drives the parser by hand because Render closes the open tags at the end, and the
// margins would be back at their start before they could be read. The two tags move the left
// margin to 72 and the right one to 600 - 36 = 564.
TEST(HTMLParser, IndentsListsAndBlockquotesAndRestoresTheMargins)
{
    test::HTMLRecordingBrowser page("<blockquote><ul>");
    CHTMLParser& parser = *page.parser;
    parser.Reset(600);
    while (parser.NextToken()) parser.HandleTag();
    EXPECT_EQ(parser.mLeft, 72);
    EXPECT_EQ(parser.mRight, 564);
    parser.CloseAll();
    EXPECT_EQ(parser.mLeft, 0);
    EXPECT_EQ(parser.mRight, 600);
}

// The relative size counts from the normal size 3, so +1 gives 4, and 16711680 is 0xFF0000. Size 9
// passes through as written: the parser leaves the limit of the real fonts to the layout.
TEST(HTMLParser, SetsFontSizesAndColoursAndRestoresThemAtTheEnd)
{
    test::HTMLRecordingBrowser page("<font size=\"+1\" color=\"#FF0000\">a</font><font size=9>b</font>");
    page.Render();
    EXPECT_EQ(page.log, (Words{"size 4", "color 16711680", "text a", "font 3", "size 9", "text b", "font 3",
                               "newline"}));
}

// The entry holds size, colour and the noshade flag. A size of 0 is raised to 1, and a colour
// without '#' counts as none given, -1; 65280 is 0x00FF00.
TEST(HTMLParser, ReadsRuleAttributes)
{
    test::HTMLRecordingBrowser page("<hr><hr size=3 color=#00FF00 noshade><hr size=0 color=red>");
    page.Render();
    EXPECT_EQ(page.log, (Words{"rule 1 -1 0", "rule 3 65280 1", "rule 1 -1 0"}));
}

// A new cell or the end of the table first closes what is still open in the current cell, so the
// margins are back at 0 and 618 although the list had moved them. In the second table no list is
// open, so its stray end tag does nothing and z and w stay on one line.
TEST(HTMLParser, LaysOutTableCellsAndClosesAListWithItsCell)
{
    test::HTMLRecordingBrowser page(
        "<table border=1><tr><td width=50><ul><li>x<td>y</ul></table>"
        "<table><tr><td>z</ul>w</table>");
    page.Render();
    EXPECT_EQ(page.log,
              (Words{"table border 1", "row", "cell 0 width 50 margins 0 618", "marker -1", "text x", "newline",
                     "end cell margins 0 618", "font 3", "cell 1 width -1 margins 0 618", "text y", "newline",
                     "end cell margins 0 618", "font 3", "end row", "end table", "table border 0", "row",
                     "cell 0 width -1 margins 0 618", "text z", "text w", "newline", "end cell margins 0 618",
                     "font 3", "end row", "end table"}));
    EXPECT_EQ(page.parser->OpenTagCount(), 0);
}

// The 32 blockquotes fill the stack, so the font tag finds no room and neither its size nor its
// colour may take effect. The page is 5000 wide because so many nested margins would use up the
// usual 618.
TEST(HTMLParser, IgnoresThe33rdOpenTagWithItsAttributes)
{
    std::string text;
    for (int i = 0; i < 32; ++i) text += "<blockquote>";
    text += "<font size=2 color=#FFFFFF>a";
    test::HTMLRecordingBrowser page(text);
    page.Render(5000);
    EXPECT_EQ(page.mostOpen, CHTMLParser::kMaxOpenTags);
    EXPECT_EQ(page.Words(), Words{"a"});
    // A search with rfind from position 0 can match just at the start, so a result of 0 means that
    // the entry begins with that word.
    for (const std::string& entry : page.log) {
        EXPECT_NE(entry.rfind("size", 0), 0u) << entry;
        EXPECT_NE(entry.rfind("color", 0), 0u) << entry;
    }
    EXPECT_EQ(page.parser->OpenTagCount(), 0);
    EXPECT_EQ(page.parser->mLeft, 0);
}

struct ClampCase {
    const char* name;
    std::string page;
    std::string expected;  // the log entry the clamped value gives
};

// Numbers too long for an int have to end at the limit and not wrap round: 2147483648 is one past
// the int range and gives 64. Font steps are held to 10 either way from size 3, so 3 + 10 = 13 and
// 3 - 10 = -7.
const ClampCase kClampCases[] = {
    {"a huge border is 8", "<table border=99999999>", "table border 8"},
    {"a negative border is 0", "<table border=-3>", "table border 0"},
    {"a rule size past the int range is 64", "<hr size=2147483648>", "rule 64 -1 0"},
    {"a negative cell width is none given", "<table><tr><td width=-5>", "cell 0 width -1 margins 0 618"},
    {"a cell width of 0 is none given", "<table><tr><td width=0>", "cell 0 width -1 margins 0 618"},
    {"a huge cell width is 618", "<table><tr><td width=99999999999>", "cell 0 width 618 margins 0 618"},
    {"a huge relative font size steps by 10", "<font size=\"+99999999999\">", "size 13"},
    {"a huge negative font size steps by -10", "<font size=-99999999999>", "size -7"},
};

class HTMLClamps : public ::testing::TestWithParam<ClampCase> {};

TEST_P(HTMLClamps, KeepNumbersInRange)
{
    test::HTMLRecordingBrowser page(GetParam().page);
    page.Render();
    // Looks for one entry instead of comparing the whole log, since the tags these pages leave
    // open add entries of their own when the page ends.
    EXPECT_NE(std::find(page.log.begin(), page.log.end(), GetParam().expected), page.log.end())
        << ::testing::PrintToString(page.log);
}

INSTANTIATE_TEST_SUITE_P(HTMLParser, HTMLClamps, ::testing::ValuesIn(kClampCases), test::RowName());

// Size -1 lets the 20 letters and their blank through as one word. Sizes 0, 1 and 15 all give a
// first word of 15 letters, so smaller sizes behave like 15. The font tag must still be recognised
// there, or u would not be the last word.
TEST(HTMLParser, KeepsTinyTokenBuffersWorking)
{
    for (const int size : {-1, 0, 1, 15}) {
        test::HTMLRecordingBrowser page("abcdefghijklmnopqrst <font size=2>u", size);
        page.Render();
        const std::string whole = size < 0 ? "abcdefghijklmnopqrst " : "abcdefghijklmno";
        ASSERT_FALSE(page.Words().empty());
        EXPECT_EQ(page.Words().front(), whole) << size;
        EXPECT_EQ(page.Words().back(), "u") << size;
    }
}

// The page leaves heading, table, font and list open on purpose: nothing of them may carry over
// into the second pass. The layout depends on this, as it measures a page in one pass and draws it
// in the next.
TEST(HTMLParser, TwoPassesGiveTheSameCalls)
{
    test::HTMLRecordingBrowser page("<h1>Title<table><tr><td><font size=4>x<ol><li>y");
    page.Render();
    const Words first = page.log;
    page.Render();
    EXPECT_EQ(page.log, first);
}

TEST(HTMLParser, ReadsTheNullStreamWithoutAPage)
{
    test::HTMLRecordingBrowser page("");
    page.Render();
    EXPECT_TRUE(page.log.empty());
}

}  // namespace
