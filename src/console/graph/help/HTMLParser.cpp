/*
 * Reads a help page byte by byte and turns it into layout and drawing calls on a CHTMLBrowser.
 * Feed is a state machine that splits the bytes into tokens for ReadToken; NextToken yields a
 * piece of text or a tag name, and mInTag tells which. HandleTag looks a name up in kTags and
 * either runs a handler at once or creates a CHTMLTag, which joins the stack mOpenTags. Tokens
 * share the buffer mToken, so each lasts only until the next read. Deleting a tag unlinks it from
 * the parser through its destructor.
 */
#include "console/graph/help/HTMLParser.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

bool IsSpace(int ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

int Lower(int ch)
{
    return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch;
}

int HexDigit(int ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// A leading sign and digits, saturating at the int range; no digits give 0.
int SaturatingInt(const char* text)
{
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // Capping at INT_MAX + 1 keeps long digit strings from overflowing and still lets
        // -2147483648 through; a positive result is cut to INT_MAX below.
        value = std::min(value * 10 + (*text - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(std::min(value, static_cast<long long>(INT_MAX)));
}

int SaturatingAdd(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp(sum, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

using TagFactory = CHTMLTag* (*)(const char* name);
using TagHandler = void (*)(CHTMLParser& parser);

template <class T>
CHTMLTag* Make(const char* name)
{
    return new T(name);
}

void HandleBreak(CHTMLParser& parser)
{
    parser.SyncHeading();
    parser.mBrowser.NewLine();
}

void HandleItem(CHTMLParser& parser)
{
    if (CHTMLTagList* list = parser.mOpenLists.GetTop()) list->DrawItemMarker(parser);
}

void HandleRule(CHTMLParser& parser)
{
    SHTMLRule rule;
    // name points into mToken. GetIntAttr and GetStrAttr read nothing unless the name matches, so
    // one name can be tried against several attributes; after a match the buffer holds the value
    // instead.
    while (const char* name = parser.NextAttrName()) {
        int size = 0;
        if (parser.GetIntAttr(name, "size", size)) {
            if (size > 0) rule.size = std::min(size, CHTMLParser::kMaxRuleSize);
        } else if (std::strcmp(name, "color") == 0) {
            if (const char* value = parser.GetStrAttr(name, "color")) {
                const int color = ParseHTMLColor(value);
                if (color >= 0) rule.color = color & 0xFFFFFF;
            }
        } else if (std::strcmp(name, "noshade") == 0) {
            rule.noshade = 1;
        }
    }
    parser.mBrowser.DrawRule(rule);
}

void HandleRow(CHTMLParser& parser)
{
    if (CHTMLTagTable* table = parser.mOpenTables.GetTop()) table->StartRow(parser);
}

void HandleHeaderCell(CHTMLParser& parser)
{
    CHTMLTagTable* table = parser.mOpenTables.GetTop();
    if (table && table->mRowOpen) table->StartCell(parser, true);
}

void HandleDataCell(CHTMLParser& parser)
{
    CHTMLTagTable* table = parser.mOpenTables.GetTop();
    if (table && table->mRowOpen) table->StartCell(parser, false);
}

struct STagEntry {
    const char* name;
    TagFactory factory;
    TagHandler handler;
};

// Names are in lower case because Feed lowers tag names before the lookup. Elements that stay open
// have a factory, those that act at once a handler.
constexpr STagEntry kTags[] = {
    {"br", nullptr, &HandleBreak},
    {"h1", &Make<CHTMLTagHeading>, nullptr},
    {"h2", &Make<CHTMLTagHeading>, nullptr},
    {"h3", &Make<CHTMLTagHeading>, nullptr},
    {"blockquote", &Make<CHTMLTagBlockquote>, nullptr},
    {"ul", &Make<CHTMLTagListUL>, nullptr},
    {"ol", &Make<CHTMLTagListOL>, nullptr},
    {"li", nullptr, &HandleItem},
    {"hr", nullptr, &HandleRule},
    {"table", &Make<CHTMLTagTable>, nullptr},
    {"tr", nullptr, &HandleRow},
    {"th", nullptr, &HandleHeaderCell},
    {"td", nullptr, &HandleDataCell},
    {"font", &Make<CHTMLTagFont>, nullptr},
};

}  // namespace

int CDataStreamNull::ReadRaw(void* /*buffer*/, int /*n*/)
{
    return 0;
}

// Reads up to three pairs of hex digits after '#'. Missing pairs and pairs with a bad digit count
// as 0: "#123" gives 0x120000 and "#1G3456" gives 0x003456. Only a null text or a missing '#'
// gives -1.
int ParseHTMLColor(const char* text)
{
    if (!text || text[0] != '#') return -1;
    int result = 0;
    const char* p = text + 1;
    bool cut = false;
    for (int pair = 0; pair < 3; ++pair) {
        int value = 0;
        if (!cut && (p[0] == 0 || p[1] == 0)) cut = true;
        if (!cut) {
            const int high = HexDigit(p[0]), low = HexDigit(p[1]);
            if (high >= 0 && low >= 0) value = high * 16 + low;
            p += 2;
        }
        result = (result << 8) | value;
    }
    return result;
}

// ---- tags

CHTMLTag::~CHTMLTag()
{
    if (mOwner) mOwner->RemoveOpenTag(this);
}

void CHTMLTag::OnOpen(CHTMLParser& /*parser*/, const char* /*name*/)
{
    delete this;
}

void CHTMLTag::OnClose(CHTMLParser& /*parser*/) {}

bool CHTMLTag::OnEndTag(CHTMLParser& parser, const char* name)
{
    if (std::strcmp(name, mName) != 0) return false;
    OnClose(parser);
    // True tells HandleTag to stop its walk, which it must, as the tag no longer exists.
    delete this;
    return true;
}

void CHTMLTagHeading::OnOpen(CHTMLParser& parser, const char* name)
{
    mKind = kHeading;
    const int level = SaturatingInt(name + 1);
    // Headings do not nest: an open one is dropped before this one is pushed, or the search would
    // find this tag too.
    parser.DropKindAbove(kHeading, nullptr);
    if (!parser.PushTag(this)) return;
    parser.mHeadingWanted = level;
    // Forgetting the shown level makes SyncHeading call the browser again when two headings of the
    // same level follow each other.
    if (level != 0) parser.mHeadingShown = 0;
}

void CHTMLTagHeading::OnClose(CHTMLParser& parser)
{
    parser.mHeadingWanted = 0;
}

bool CHTMLTagIndented::OpenIndented(CHTMLParser& parser)
{
    // PushTag deletes this object when it returns false, so no member may be touched after that.
    // The callers of OpenIndented return at once for the same reason.
    if (!parser.PushTag(this)) return false;
    mSavedLeft = parser.mLeft;
    mSavedRight = parser.mRight;
    return true;
}

void CHTMLTagIndented::OnClose(CHTMLParser& parser)
{
    parser.mLeft = mSavedLeft;
    parser.mRight = mSavedRight;
    parser.mBrowser.BreakLine();
}

void CHTMLTagBlockquote::OnOpen(CHTMLParser& parser, const char* /*name*/)
{
    if (!OpenIndented(parser)) return;
    const int indent = parser.mBrowser.GetIndent();
    parser.mRight = SaturatingAdd(parser.mRight, -indent);
    parser.mLeft = SaturatingAdd(parser.mLeft, indent);
    parser.mBrowser.BreakLine();
    mKind = kBlockquote;
}

CHTMLTagList::~CHTMLTagList()
{
    // A list is linked in mOpenLists as well as mOpenTags. This runs before the base destructor,
    // while mOwner still leads to the parser.
    if (mOwner) mOwner->mOpenLists.Remove(this);
}

void CHTMLTagList::OnOpen(CHTMLParser& parser, const char* /*name*/)
{
    if (!OpenIndented(parser)) return;
    parser.mOpenLists.AddHead(this);
    parser.mLeft = SaturatingAdd(parser.mLeft, parser.mBrowser.GetIndent());
    parser.mBrowser.BreakLine();
    mKind = kList;
}

void CHTMLTagList::DrawItemMarker(CHTMLParser& parser)
{
    const int n = NextNumber();
    parser.mBrowser.BreakLine();
    parser.mBrowser.DrawListMarker(n);
}

int CHTMLTagListOL::NextNumber()
{
    const int n = mCounter;
    if (mCounter < INT_MAX) ++mCounter;
    return n;
}

void CHTMLTagFont::OnOpen(CHTMLParser& parser, const char* /*name*/)
{
    mSavedFont = parser.mBrowser.CreateFontInfo();
    if (!parser.PushTag(this)) return;
    mKind = kFont;
    while (const char* name = parser.NextAttrName()) {
        if (std::strcmp(name, "size") == 0) {
            const char* value = parser.GetStrAttr(name, "size");
            if (!value) continue;
            const int n = std::clamp(SaturatingInt(value), -CHTMLParser::kMaxFontStep, CHTMLParser::kMaxFontStep);
            // A sign makes the size relative: with a current size of 3, "+2" asks for 5 and "2"
            // for 2, the number itself having been clamped first.
            if (value[0] == '+' || value[0] == '-')
                parser.mBrowser.SetFontSize(SaturatingAdd(parser.mBrowser.GetFontSize(), n));
            else
                parser.mBrowser.SetFontSize(n);
        } else if (const char* color = parser.GetStrAttr(name, "color")) {
            parser.mBrowser.SetColor(ParseHTMLColor(color));
        }
    }
}

void CHTMLTagFont::OnClose(CHTMLParser& parser)
{
    if (mSavedFont) parser.mBrowser.SetFontInfo(*mSavedFont);
    mSavedFont.reset();
}

CHTMLTagTable::~CHTMLTagTable()
{
    if (mOwner) mOwner->mOpenTables.Remove(this);
}

void CHTMLTagTable::OnOpen(CHTMLParser& parser, const char* /*name*/)
{
    mSavedLeft = parser.mLeft;
    mSavedRight = parser.mRight;
    while (const char* name = parser.NextAttrName()) {
        if (parser.GetIntAttr(name, "border", mBorder)) mBorder = std::clamp(mBorder, 0, CHTMLParser::kMaxBorder);
    }
    if (!parser.PushTag(this)) return;
    parser.mOpenTables.AddHead(this);
    parser.mBrowser.BeginTable(*this);
    parser.mBrowser.GetPen(mStartX, mStartY);
    mRowTop = mStartY;
}

void CHTMLTagTable::OnClose(CHTMLParser& parser)
{
    FinishRow(parser);
    parser.mBrowser.EndTable(*this);
}

bool CHTMLTagTable::OnEndTag(CHTMLParser& parser, const char* name)
{
    // End tags of lists, blockquotes and fonts never close a tag outside the table.
    for (const char* kept : {"blockquote", "ul", "ol", "font"}) {
        if (std::strcmp(name, kept) == 0) return true;
    }
    return CHTMLTag::OnEndTag(parser, name);
}

void CHTMLTagTable::StartRow(CHTMLParser& parser)
{
    // The last row must be closed first, since ending its open cell can still raise mRowMax, which
    // decides where this row begins. With a top of 100 and cells ending at 130 and 150, mRowMax is
    // 50 and the next top is 150.
    FinishRow(parser);
    mRowOpen = true;
    mCol = 0;
    mRowTop = SaturatingAdd(mRowTop, mRowMax);
    mRowMax = 0;
    parser.mBrowser.BeginRow(*this);
}

void CHTMLTagTable::StartCell(CHTMLParser& parser, bool header)
{
    // No handler matches the end tags of cells, so a cell lasts until the next cell, the next row
    // or the end of the table.
    if (mCellOpen || mHeaderOpen) EndCellTag(parser);
    (header ? mHeaderOpen : mCellOpen) = true;
    int width = -1;
    while (const char* name = parser.NextAttrName()) {
        // 0 or less gives no width (the column keeps the default); only the
        // upper bound is a clamp.
        if (parser.GetIntAttr(name, "width", width))
            width = width > 0 ? std::min(width, CHTMLParser::kMaxCellWidth) : -1;
    }
    // The first positive width given for a column wins; columns from kMaxColumns on are counted
    // but get no width here.
    if (mCol < kMaxColumns && mColWidth[mCol] < 0) mColWidth[mCol] = width;
    mColCount = std::max(mColCount, mCol + 1);
    mCellFont = parser.mBrowser.CreateFontInfo();
    parser.mBrowser.BeginCell(*this);
}

void CHTMLTagTable::EndCellTag(CHTMLParser& parser)
{
    // Lists and blockquotes left open in the cell are closed with their line breaks before
    // EndCell. Fonts are just dropped, because mCellFont brings back the font from before the
    // content. Passing this as the limit spares tags opened outside the table.
    parser.CloseKindAbove(kList, this);
    parser.CloseKindAbove(kBlockquote, this);
    parser.DropKindAbove(kFont, this);
    parser.mLeft = mSavedLeft;
    parser.mRight = mSavedRight;
    parser.mBrowser.EndCell(*this);
    int x = 0, y = 0;
    parser.mBrowser.GetPen(x, y);
    mRowMax = std::max(mRowMax, SaturatingAdd(y, -mRowTop));
    if (mCellFont) parser.mBrowser.SetFontInfo(*mCellFont);
    mCellFont.reset();
    mHeaderOpen = mCellOpen = false;
    // Stops one short of INT_MAX because StartCell computes mCol + 1.
    if (mCol < INT_MAX - 1) ++mCol;
}

void CHTMLTagTable::FinishRow(CHTMLParser& parser)
{
    if (mCellOpen) EndCellTag(parser);
    if (mHeaderOpen) EndCellTag(parser);
    if (!mRowOpen) return;
    mRowOpen = false;
    parser.mBrowser.EndRow(*this);
    if (mRows < INT_MAX) ++mRows;
}

// ---- parser

CHTMLParser::CHTMLParser(CHTMLBrowser& browser, int tokenSize, std::unique_ptr<CDataStream> page)
    : mBrowser(browser),
      mStream(std::move(page)),
      mTokenSize(tokenSize < 0 ? kDefaultTokenSize : std::clamp(tokenSize, kMinTokenSize, kMaxTokenSize))
{
    if (!mStream) mStream = std::make_unique<CDataStreamNull>();
    mToken = std::make_unique<char[]>(static_cast<size_t>(mTokenSize));
}

// Tags are deleted without OnClose, so nothing more is drawn; each delete unlinks the top tag,
// which ends the loop.
CHTMLParser::~CHTMLParser()
{
    while (CHTMLTag* tag = mOpenTags.GetTop()) delete tag;
}

// Rewinds the page for another layout pass at the given width. Tags left from an unfinished pass
// go without OnClose, and a negative width counts as 0.
void CHTMLParser::Reset(int width)
{
    mStream->Seek(0);
    while (CHTMLTag* tag = mOpenTags.GetTop()) delete tag;
    mLeft = 0;
    mRight = mWidth = std::max(width, 0);
    mPending = 0;
    mInTag = mEscape = mAtEnd = false;
    mTokenLen = 0;
    mAmpPos = -1;
    // Each pass starts without a heading, so two passes lay out alike.
    mHeadingWanted = mHeadingShown = 0;
}

void CHTMLParser::Store(int ch)
{
    if (mTokenLen < mTokenSize - 1) mToken[static_cast<size_t>(mTokenLen++)] = static_cast<char>(ch);
}

// Called on ';' with the '&' at mAmpPos. For "&copy;" the buffer holds "&copy"; it is cut back to
// the '&' and "(C)" is stored. An unknown entity stays as written. Since the result goes through
// Store and not Feed, "&lt;" cannot open a tag.
void CHTMLParser::ReplaceEntity()
{
    struct SEntity {
        const char* name;
        const char* text;
    };
    static constexpr SEntity kEntities[] = {
        {"amp", "&"}, {"quot", "\""}, {"gt", ">"}, {"lt", "<"}, {"copy", "(C)"},
    };
    const int start = mAmpPos + 1;
    const int length = mTokenLen - start;
    for (const SEntity& entity : kEntities) {
        if (static_cast<int>(std::strlen(entity.name)) == length &&
            std::memcmp(&mToken[static_cast<size_t>(start)], entity.name, static_cast<size_t>(length)) == 0) {
            mTokenLen = mAmpPos;
            for (const char* p = entity.text; *p; ++p) Store(*p);
            mAmpPos = -1;
            return;
        }
    }
    Store(';');
    mAmpPos = -1;
}

// One character for the current state; true when the token ends.
bool CHTMLParser::Feed(int ch)
{
    const bool space = IsSpace(ch);
    switch (mState) {
        case kTextStart:
            if (space) return false;
            if (ch == '<') {
                mInTag = true;
                mState = kTagName;
                return false;
            }
            if (ch == '&') mAmpPos = mTokenLen;
            Store(ch);
            mState = kText;
            return false;
        case kText:
            if (space) {
                // A run of white space becomes one trailing blank: "a   b" yields "a " and then
                // "b".
                Store(' ');
                mState = kSkipSpace;
                return false;
            }
            if (ch == '<') {
                mPending = ch;
                return true;
            }
            if (ch == '&') {
                mAmpPos = mTokenLen;
            } else if (ch == ';' && mAmpPos >= 0) {
                ReplaceEntity();
                return false;
            }
            Store(ch);
            return false;
        case kSkipSpace:
            if (space) return false;
            mPending = ch;
            return true;
        case kTagName:
            if (space) {
                mState = kSkipSpace;
                return false;
            }
            if (ch == '>') {
                // The '>' stays pending as the mark that the tag is over; NextAttrName and SkipTag
                // both test for it.
                mPending = ch;
                return true;
            }
            Store(Lower(ch));
            return false;
        case kAttrNameStart:
            if (space) return false;
            if (ch == '>') {
                mPending = ch;
                return true;
            }
            Store(Lower(ch));
            mState = kAttrName;
            return false;
        case kAttrName:
            if (space) return true;
            if (ch == '>' || ch == '=') {
                // An attribute whose value is not fetched leaves '=' pending, so width=50 comes
                // back as the names "width" and "=50", and the second matches nothing.
                mPending = ch;
                return true;
            }
            Store(Lower(ch));
            return false;
        case kAttrEq:
            if (ch == '>') {
                mPending = ch;
                return true;
            }
            if (ch == '=') mState = kAttrValueStart;
            return false;
        case kAttrValueStart:
            if (space) return false;
            if (ch == '>') {
                mPending = ch;
                return true;
            }
            if (ch == '"') {
                mState = kQuotedValue;
                return false;
            }
            Store(ch);
            mState = kUnquotedValue;
            return false;
        case kUnquotedValue:
            if (space) return true;
            if (ch == '>') {
                mPending = ch;
                return true;
            }
            Store(ch);
            return false;
        case kQuotedValue:
            // A backslash keeps the next character as data, so \" does not end the value; '>'
            // needs no escape within quotes.
            if (mEscape) {
                mEscape = false;
                Store(ch);
                return false;
            }
            if (ch == '"') return true;
            if (ch == '\\') {
                mEscape = true;
                return false;
            }
            Store(ch);
            return false;
    }
    return true;
}

// Runs until Feed ends the token, the buffer is full or the page ends; characters gathered by then
// are still returned. Null means an empty token, so size="" counts as having no value. The rest of
// an overlong word comes with the next token.
const char* CHTMLParser::ReadToken(State state)
{
    mState = state;
    mTokenLen = 0;
    mAmpPos = -1;
    bool ended = false;
    if (mPending) {
        const int ch = mPending;
        mPending = 0;
        ended = Feed(ch);
    }
    while (!ended && mTokenLen < mTokenSize - 1) {
        const int ch = mStream->ReadByte();
        if (ch < 0) {
            mAtEnd = true;
            break;
        }
        ended = Feed(ch);
    }
    mToken[static_cast<size_t>(mTokenLen)] = 0;
    return mTokenLen > 0 ? mToken.get() : nullptr;
}

// Null means the end of the page. After a tag name HandleTag has to run, as it also skips what is
// left of the tag.
const char* CHTMLParser::NextToken()
{
    for (;;) {
        mInTag = false;
        const char* token = ReadToken(kTextStart);
        if (token || !mInTag || mAtEnd) return token;
        // An empty tag name ("<>", "< x"): drop the '<' (and its '>') and read on.
        mInTag = false;
        if (mPending == '>') mPending = 0;
    }
}

const char* CHTMLParser::NextAttrName()
{
    if (!mInTag || mPending == '>') return nullptr;
    return ReadToken(kAttrNameStart);
}

const char* CHTMLParser::GetStrAttr(const char* name, const char* attr)
{
    if (!mInTag || std::strcmp(name, attr) != 0) return nullptr;
    mEscape = false;
    return ReadToken(kAttrEq);
}

bool CHTMLParser::GetIntAttr(const char* name, const char* attr, int& out)
{
    const char* value = GetStrAttr(name, attr);
    if (!value) return false;
    out = SaturatingInt(value);
    return true;
}

void CHTMLParser::SkipTag()
{
    mInTag = false;
    // A pending '>' already ends the tag; reading on would swallow the text up to the next '>'.
    if (mPending == '>') {
        mPending = 0;
        return;
    }
    mPending = 0;
    for (;;) {
        const int ch = mStream->ReadByte();
        if (ch < 0) {
            mAtEnd = true;
            return;
        }
        if (ch == '>') return;
    }
}

void CHTMLParser::HandleTag()
{
    const char* name = mToken.get();
    if (name[0] == '/') {
        // The walk goes from the innermost tag outwards and stops at the first that accepts the
        // name; tags above it stay open. next is read only after a false return, when the tag
        // still exists.
        for (CHTMLTag* tag = mOpenTags.GetTop(); tag; tag = tag->CObjLinker<CHTMLTag>::next) {
            if (tag->OnEndTag(*this, name + 1)) break;
        }
    } else {
        for (const STagEntry& entry : kTags) {
            if (std::strcmp(name, entry.name) != 0) continue;
            if (entry.factory) {
                // The tag gets entry.name and not the token, whose buffer is overwritten by the
                // first attribute.
                entry.factory(entry.name)->OnOpen(*this, entry.name);
            } else {
                entry.handler(*this);
            }
            break;
        }
    }
    if (mInTag) SkipTag();
}

void CHTMLParser::SyncHeading()
{
    // Heading changes are held back until this call, so an h1 opened and closed with nothing
    // between leaves both levels at 0 and the browser is not called.
    if (mHeadingWanted == mHeadingShown) return;
    mHeadingShown = mHeadingWanted;
    mBrowser.SetHeading(mHeadingWanted);
}

// Unlike Reset and the destructor this runs OnClose, innermost tag first, so margins and fonts are
// restored and open tables finished.
void CHTMLParser::CloseAll()
{
    while (CHTMLTag* tag = mOpenTags.GetTop()) {
        tag->OnClose(*this);
        delete tag;
    }
}

void CHTMLParser::SetMargins(int left, int right)
{
    mLeft = left;
    mRight = right;
}

bool CHTMLParser::PushTag(CHTMLTag* tag)
{
    // Ownership passes to the parser either way: the tag is linked as the innermost one, or
    // deleted when kMaxOpenTags are already open.
    if (mOpenCount >= kMaxOpenTags) {
        delete tag;
        return false;
    }
    mOpenTags.AddHead(tag);
    tag->mOwner = this;
    ++mOpenCount;
    return true;
}

void CHTMLParser::RemoveOpenTag(CHTMLTag* tag)
{
    // The count drops only for a tag that was really linked, which keeps it equal to the length of
    // mOpenTags.
    if (mOpenTags.Remove(tag)) --mOpenCount;
}

namespace {

CHTMLTag* FindKindAbove(CObjAnchor<CHTMLTag>& tags, int kind, const CHTMLTag* stop)
{
    for (CHTMLTag* tag = tags.GetTop(); tag && tag != stop; tag = tag->CObjLinker<CHTMLTag>::next) {
        if (tag->mKind == kind) return tag;
    }
    return nullptr;
}

}  // namespace

void CHTMLParser::CloseKindAbove(int kind, const CHTMLTag* table)
{
    while (CHTMLTag* tag = FindKindAbove(mOpenTags, kind, table)) {
        tag->OnClose(*this);
        delete tag;
    }
}

// This skips OnClose, so the caller has to set the state those tags changed: a new heading writes
// its own level, and EndCellTag restores mCellFont.
void CHTMLParser::DropKindAbove(int kind, const CHTMLTag* table)
{
    while (CHTMLTag* tag = FindKindAbove(mOpenTags, kind, table)) delete tag;
}
