// The function tree of the user buttons: category, function and item, each
// node with its display text, item list and the button handler it creates
// for a stored choice.  Built once when the user-button manager starts.
// Handlers come back as void* from the tree's create operations; they are
// always CUIUserBtnHandler objects owned by the caller.  A non-zero flag
// creates nothing.
#pragma once

#include <cstdint>

#include "console/runtime/DataTree.h"
#include "console/params/target/TargetCh.h"

// A node with a display text.
class CUserDTreeNode : public CDataTree {
public:
    CUserDTreeNode(const char* text, CDataTree* parent);
};

// Its handler needs no item.
class CUserDTreeScene : public CUserDTreeNode {
public:
    CUserDTreeScene(const char* text, CDataTree* parent, int code) : CUserDTreeNode(text, parent), mCode(static_cast<int8_t>(code)) {}
    void* CreateItemObject(int n, int flag) override;
    int GetCode() const { return mCode; }

private:
    int8_t mCode;
};

class CUserDTreeSceneUndo : public CUserDTreeNode {
public:
    using CUserDTreeNode::CUserDTreeNode;
    void* CreateItemObject(int n, int flag) override;
};

// Numbered items printed with a format.
class CUserDTreeFmtStr : public CUserDTreeNode {
public:
    CUserDTreeFmtStr(const char* text, CDataTree* parent, int count, const char* format)
        : CUserDTreeNode(text, parent), mItemCount(static_cast<int16_t>(count)), mFormat(format)
    {
    }
    int GetCount() const override { return mItemCount; }
    const char* GetItemText(int n) override;
    // The number printed for item n: n + 1.
    virtual int GetItemNumber(int n) { return n + 1; }

protected:
    int16_t mItemCount;
    const char* mFormat;
    char mText[32] = {};
};

class CUserDTreeSceneDir : public CUserDTreeFmtStr {
public:
    using CUserDTreeFmtStr::CUserDTreeFmtStr;
    int GetItemNumber(int n) override { return n; }
    void* CreateItemObject(int n, int flag) override;
};
class CUserDTreeMuteGrp : public CUserDTreeFmtStr {
public:
    using CUserDTreeFmtStr::CUserDTreeFmtStr;
    void* CreateItemObject(int n, int flag) override;
};
class CUserDTreeEffEditFX : public CUserDTreeFmtStr {
public:
    using CUserDTreeFmtStr::CUserDTreeFmtStr;
    void* CreateItemObject(int n, int flag) override;
};
class CUserDTreeEffBypsGEQ : public CUserDTreeFmtStr {
public:
    using CUserDTreeFmtStr::CUserDTreeFmtStr;
    void* CreateItemObject(int n, int flag) override;
};
class CUserDTreeQuilloSetup : public CUserDTreeFmtStr {
public:
    using CUserDTreeFmtStr::CUserDTreeFmtStr;
    void* CreateItemObject(int n, int flag) override;
};

class CUserDTreeOscOn : public CUserDTreeNode {
public:
    using CUserDTreeNode::CUserDTreeNode;
    void* CreateObject(int flag) override;
};

// A fixed number of items with texts built by the node.
class CUserDTreeTexts : public CUserDTreeNode {
public:
    CUserDTreeTexts(const char* text, CDataTree* parent, int count) : CUserDTreeNode(text, parent), mItemCount(count) {}
    int GetCount() const override { return mItemCount; }

protected:
    int mItemCount;
    char mText[16] = {};
};

// "AUX 1" .. "MTX 4", then the fixed texts from item 12 on ("" past them).
const char* UserBtnBusItemText(char (&buffer)[16], int n, const char* const* fixed, int fixedCount);

class CUserDTreeMonSrc : public CUserDTreeTexts {
public:
    CUserDTreeMonSrc(const char* text, CDataTree* parent) : CUserDTreeTexts(text, parent, 17) {}
    const char* GetItemText(int n) override;
    void* CreateObject(int flag) override;
    void* CreateItemObject(int n, int flag) override;
};

class CUserDTreeQuilloMgr : public CUserDTreeNode {
public:
    using CUserDTreeNode::CUserDTreeNode;
    void* CreateItemObject(int n, int flag) override;
};

class CUserDTreeMonDimmer : public CUserDTreeNode {
public:
    using CUserDTreeNode::CUserDTreeNode;
    void* CreateItemObject(int n, int flag) override;
};

// EFFECT lists its functions in the order BYPASS FX, BYPASS GEQ, EDIT FX,
// EDIT GEQ, TAP TEMPO.
class CUserDTreeEffect : public CUserDTreeNode {
public:
    using CUserDTreeNode::CUserDTreeNode;
    int MapIndex(int n) override;
    int UnmapIndex(int n) override;
};

class CUserDTreeEffBypsFX : public CUserDTreeTexts {
public:
    CUserDTreeEffBypsFX(const char* text, CDataTree* parent) : CUserDTreeTexts(text, parent, 8) {}
    const char* GetItemText(int n) override;
    void* CreateItemObject(int n, int flag) override;
};

class CUserDTreeEffEditGEQ : public CUserDTreeTexts {
public:
    CUserDTreeEffEditGEQ(const char* text, CDataTree* parent) : CUserDTreeTexts(text, parent, 8) {}
    const char* GetItemText(int n) override;
    void* CreateItemObject(int n, int flag) override;
};

class CUserDTreeTapTempo : public CUserDTreeNode {
public:
    using CUserDTreeNode::CUserDTreeNode;
    void* CreateItemObject(int n, int flag) override;
};

class CUserDTreeMeterClr : public CUserDTreeNode {
public:
    using CUserDTreeNode::CUserDTreeNode;
    void* CreateItemObject(int n, int flag) override;
};

class CUserDTreeMeterPos : public CUserDTreeNode {
public:
    CUserDTreeMeterPos(const char* text, CDataTree* parent, int bank)
        : CUserDTreeNode(text, parent), mBank(static_cast<uint8_t>(bank))
    {
    }
    void* CreateObject(int flag) override;

private:
    uint8_t mBank;
};

// A node whose items are plain texts.
class CUserDTreeStrings : public CUserDTreeNode {
public:
    CUserDTreeStrings(const char* text, CDataTree* parent, const char* const* items, int count);
};

class CUserDTreeChSelect : public CUserDTreeStrings {
public:
    CUserDTreeChSelect(const char* text, CDataTree* parent);
    void* CreateItemObject(int n, int flag) override;
};

// CH EDIT lists +48V SW, PAD SW, PHASE SW, GATE SW, COMP SW, SET UNITY.
class CUserDTreeChEdit : public CUserDTreeStrings {
public:
    CUserDTreeChEdit(const char* text, CDataTree* parent);
    void* CreateItemObject(int n, int flag) override;
    int MapIndex(int n) override;
    int UnmapIndex(int n) override;
};

class CUserDTreeTransport : public CUserDTreeNode {
public:
    CUserDTreeTransport(const char* text, CDataTree* parent, int code)
        : CUserDTreeNode(text, parent), mCode(static_cast<uint8_t>(code))
    {
    }
    void* CreateItemObject(int, int) override { return nullptr; }
    int GetCode() const { return mCode; }

private:
    uint8_t mCode;
};

class CUserDTreeMute : public CUserDTreeNode {
public:
    CUserDTreeMute(const char* text, CDataTree* parent, int kind, int index)
        : CUserDTreeNode(text, parent), mKind(kind), mIndex(index)
    {
    }
    void* CreateItemObject(int n, int flag) override;

private:
    int mKind;
    int mIndex;
};

class CUserDTreeTbDst : public CUserDTreeTexts {
public:
    CUserDTreeTbDst(const char* text, CDataTree* parent) : CUserDTreeTexts(text, parent, 15) {}
    const char* GetItemText(int n) override;
    void* CreateItemObject(int n, int flag) override;
};

class CUserDTreeCorvanCtrl : public CUserDTreeTexts {
public:
    CUserDTreeCorvanCtrl(const char* text, CDataTree* parent, int kind)
        : CUserDTreeTexts(text, parent, 11), mKind(static_cast<uint8_t>(kind))
    {
    }
    const char* GetItemText(int n) override;
    void* CreateItemObject(int, int) override { return nullptr; }
    int GetKind() const { return mKind; }

private:
    uint8_t mKind;
};

// "PANEL BLACKOUT" while the panel-blackout setting is on.
class CUserDTreeLcdBlackout : public CUserDTreeNode {
public:
    using CUserDTreeNode::CUserDTreeNode;
    uint32_t GetData() const override;
    void* CreateItemObject(int n, int flag) override;
};

// Builds the whole tree under root (a plain node).
void BuildUserBtnTree(CDataTree* root);
// The text of a node's data word.
const char* UserDTreeText(const CDataTree* node);
