// The HTML subset of the help pages: a tokenizer over a data stream and the
// open-tag stack that hands margins, fonts, headings, lists, rules and tables
// to a page builder (CHTMLBrowser).  There is no document tree.
//
// Pages come from files, so nothing in them is trusted: every token is cut to
// the buffer, numbers in attributes saturate and are clamped, at most
// kMaxOpenTags tags are open, and an empty tag name is skipped.
#pragma once

#include <memory>

#include "console/runtime/DataStream.h"
#include "console/runtime/ObjList.h"

class CHTMLParser;
class CHTMLTagTable;

// An opaque snapshot of the page builder's font state.
class CHTMLFontInfo {
public:
    CHTMLFontInfo() = default;
    CHTMLFontInfo(const CHTMLFontInfo&) = default;
    CHTMLFontInfo& operator=(const CHTMLFontInfo&) = default;
    virtual ~CHTMLFontInfo() = default;
};

// A horizontal rule: height in pixels, colour 0xRRGGBB or -1 for none.
struct SHTMLRule {
    int size = 1;
    int reserved = 0;
    int color = -1;
    int noshade = 0;
};

// The page builder the parser drives.
class CHTMLBrowser {
public:
    CHTMLBrowser() = default;
    CHTMLBrowser(const CHTMLBrowser&) = delete;
    CHTMLBrowser& operator=(const CHTMLBrowser&) = delete;
    virtual ~CHTMLBrowser() = default;

    virtual void GetPen(int& x, int& y) = 0;
    virtual void SetHeading(int level) = 0;
    virtual std::unique_ptr<CHTMLFontInfo> CreateFontInfo() = 0;
    virtual void SetFontInfo(const CHTMLFontInfo& info) = 0;
    virtual int GetFontSize() = 0;
    virtual void SetFontSize(int size) = 0;
    virtual void SetColor(int rgb) = 0;
    virtual void BreakLine() = 0;
    virtual void NewLine() = 0;
    virtual void DrawText(const char* text) = 0;
    virtual int GetIndent() = 0;
    virtual void DrawListMarker(int n) = 0;
    virtual void DrawRule(const SHTMLRule& rule) = 0;
    virtual void BeginTable(CHTMLTagTable& table) = 0;
    virtual void EndTable(CHTMLTagTable& table) = 0;
    virtual void BeginRow(CHTMLTagTable& table) = 0;
    virtual void EndRow(CHTMLTagTable& table) = 0;
    virtual void BeginCell(CHTMLTagTable& table) = 0;
    virtual void EndCell(CHTMLTagTable& table) = 0;
};

// A stream without data.
class CDataStreamNull : public CDataStream {
public:
    int ReadRaw(void* buffer, int n) override;
};

// 0xRRGGBB of "#RRGGBB"; -1 without the '#'; a pair with a non-hex digit
// gives 0, and so do a pair cut short by the end and all pairs after it.
int ParseHTMLColor(const char* text);

// An open tag.  kind: -1 plain, then the kinds below.
class CHTMLTag : public CObjLinker<CHTMLTag> {
public:
    enum Kind { kPlain = -1, kHeading = 0, kBlockquote = 1, kList = 2, kFont = 3 };

    explicit CHTMLTag(const char* name) : mName(name) {}
    CHTMLTag(const CHTMLTag&) = delete;
    CHTMLTag& operator=(const CHTMLTag&) = delete;
    // Leaves the open-tag list of its owner.
    virtual ~CHTMLTag();

    // Takes the tag over (pushes it, or deletes it when it cannot open).
    virtual void OnOpen(CHTMLParser& parser, const char* name);
    virtual void OnClose(CHTMLParser& parser);
    // True when the end tag name was taken (the tag may be deleted then).
    virtual bool OnEndTag(CHTMLParser& parser, const char* name);

    CHTMLParser* mOwner = nullptr;
    int mKind = kPlain;
    const char* mName;
};

class CHTMLTagHeading : public CHTMLTag {
public:
    using CHTMLTag::CHTMLTag;
    void OnOpen(CHTMLParser& parser, const char* name) override;
    void OnClose(CHTMLParser& parser) override;
};

// A tag that indents the text until it closes: it keeps the margins it found.
class CHTMLTagIndented : public CHTMLTag {
public:
    using CHTMLTag::CHTMLTag;
    // Restores the margins and breaks the line.
    void OnClose(CHTMLParser& parser) override;

protected:
    // Pushes the tag and keeps the margins; false when it could not open
    // (the tag is deleted then).
    bool OpenIndented(CHTMLParser& parser);

private:
    int mSavedLeft = 0, mSavedRight = 0;
};

class CHTMLTagBlockquote : public CHTMLTagIndented {
public:
    using CHTMLTagIndented::CHTMLTagIndented;
    void OnOpen(CHTMLParser& parser, const char* name) override;
};

class CHTMLTagList : public CHTMLTagIndented, public CObjLinker<CHTMLTagList> {
public:
    using CHTMLTagIndented::CHTMLTagIndented;
    ~CHTMLTagList() override;
    void OnOpen(CHTMLParser& parser, const char* name) override;
    void DrawItemMarker(CHTMLParser& parser);
    // The number of the next item; -1 for a bullet.
    virtual int NextNumber() { return 0; }
};

class CHTMLTagListOL : public CHTMLTagList {
public:
    using CHTMLTagList::CHTMLTagList;
    int NextNumber() override;

private:
    int mCounter = 1;
};

class CHTMLTagListUL : public CHTMLTagList {
public:
    using CHTMLTagList::CHTMLTagList;
    int NextNumber() override { return -1; }
};

class CHTMLTagFont : public CHTMLTag {
public:
    using CHTMLTag::CHTMLTag;
    void OnOpen(CHTMLParser& parser, const char* name) override;
    void OnClose(CHTMLParser& parser) override;

private:
    std::unique_ptr<CHTMLFontInfo> mSavedFont;
};

class CHTMLTagTable : public CHTMLTag, public CObjLinker<CHTMLTagTable> {
public:
    static constexpr int kMaxColumns = 8;

    using CHTMLTag::CHTMLTag;
    ~CHTMLTagTable() override;
    void OnOpen(CHTMLParser& parser, const char* name) override;
    void OnClose(CHTMLParser& parser) override;
    bool OnEndTag(CHTMLParser& parser, const char* name) override;

    // Width given for column i, -1 when none (also beyond the eighth).
    int ColWidth(int i) const { return i >= 0 && i < kMaxColumns ? mColWidth[i] : -1; }

    void StartRow(CHTMLParser& parser);
    void StartCell(CHTMLParser& parser, bool header);
    void EndCellTag(CHTMLParser& parser);
    void FinishRow(CHTMLParser& parser);

    int mSavedLeft = 0, mSavedRight = 0;
    int mStartX = 0, mStartY = 0;
    int mRowTop = 0;
    int mColWidth[kMaxColumns] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int mColCount = 0;
    int mCol = 0;
    int mRows = 0;
    bool mRowOpen = false, mHeaderOpen = false, mCellOpen = false;
    int mBorder = 0;
    int mRowMax = 0;
    std::unique_ptr<CHTMLFontInfo> mCellFont;
};

class CHTMLParser {
public:
    static constexpr int kMaxOpenTags = 32;
    static constexpr int kDefaultTokenSize = 128;
    static constexpr int kMinTokenSize = 16;
    static constexpr int kMaxTokenSize = 4096;
    // Clamps of numbers read from attributes.
    static constexpr int kMaxRuleSize = 64;
    static constexpr int kMaxBorder = 8;
    static constexpr int kMaxCellWidth = 618;
    static constexpr int kMaxFontStep = 10;

    enum State {
        kTextStart,
        kText,
        kSkipSpace,
        kTagName,
        kAttrNameStart,
        kAttrName,
        kAttrEq,
        kAttrValueStart,
        kUnquotedValue,
        kQuotedValue,
    };

    // Reads the page from `page` (null: a CDataStreamNull, the empty page).
    // tokenSize: bytes of the token buffer (negative: kDefaultTokenSize; kept
    // within kMinTokenSize..kMaxTokenSize).
    CHTMLParser(CHTMLBrowser& browser, int tokenSize, std::unique_ptr<CDataStream> page = nullptr);
    CHTMLParser(const CHTMLParser&) = delete;
    CHTMLParser& operator=(const CHTMLParser&) = delete;
    virtual ~CHTMLParser();

    // Rewinds the stream and drops every open tag: a new pass for a page width.
    void Reset(int width);
    // The next token, null at the end of the page; IsTag tells whether it
    // names a tag.  Empty tag names are skipped.
    const char* NextToken();
    bool IsTag() const { return mInTag; }
    // Acts on the tag named by the current token.
    void HandleTag();
    void SyncHeading();
    void CloseAll();
    void SetMargins(int left, int right);

    // Helpers of the tags.
    const char* ReadToken(State state);
    // The attribute's value when name is attr (nullptr otherwise or when none).
    const char* GetStrAttr(const char* name, const char* attr);
    // The attribute's number (saturating) when name is attr.
    bool GetIntAttr(const char* name, const char* attr, int& out);
    // The next attribute name of the current tag, null when the tag ends.
    const char* NextAttrName();
    bool PushTag(CHTMLTag* tag);
    // Closes every open tag of kind opened after table (nullptr: all).
    void CloseKindAbove(int kind, const CHTMLTag* table);
    // Deletes (without closing) every open tag of kind opened after table.
    void DropKindAbove(int kind, const CHTMLTag* table);
    void RemoveOpenTag(CHTMLTag* tag);
    int OpenTagCount() const { return mOpenCount; }

    CHTMLBrowser& mBrowser;
    CObjAnchor<CHTMLTag> mOpenTags;
    CObjAnchor<CHTMLTagList> mOpenLists;
    CObjAnchor<CHTMLTagTable> mOpenTables;
    int mLeft = 0, mRight = 0, mWidth = 0;
    int mHeadingWanted = 0, mHeadingShown = 0;

private:
    bool Feed(int ch);
    void Store(int ch);
    void ReplaceEntity();
    void SkipTag();

    std::unique_ptr<CDataStream> mStream;
    std::unique_ptr<char[]> mToken;
    int mTokenSize;
    int mTokenLen = 0;
    int mAmpPos = -1;
    int mPending = 0;
    bool mInTag = false;
    bool mEscape = false;
    bool mAtEnd = false;
    State mState = kTextStart;
    int mOpenCount = 0;
};
