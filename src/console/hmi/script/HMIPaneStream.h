// The pane-script interpreter and the entry points that build pane trees and
// windows from scripts.
#pragma once

#include "console/graph/HMIDrawScript.h"
#include "console/hmi/script/HMIScript.h"

class CHMIPane;
class CHMIWindow;
class CHMIControl;
class CHMICursor;
class CHMIMouseCommander;
class CHMIFKeyCmdr;
class CHMIFKeyHandler;

// The objects constructed last, which constructors set and attribute items
// act on.
struct SHMIBuildContext {
    CHMIPane* pane = nullptr;
    CHMIWindow* window = nullptr;
    CHMIControl* control = nullptr;
    CHMICursor* cursor = nullptr;
    CHMIMouseCommander* mouseCommander = nullptr;
    CHMIFKeyCmdr* fkeyCmdr = nullptr;
    CHMIFKeyHandler* fkeyHandler = nullptr;
    // The owner that the build of a window script was given: the first window
    // constructed takes it and clears it.
    CHMIPane* windowOwner = nullptr;
};
extern SHMIBuildContext gHMIBuild;

// A script stream; the build context is not touched.  Reads stop at the end
// of the script's bytes.
class CHMIPaneStream : public CHMIStream {
public:
    explicit CHMIPaneStream(const CHMIScript* script);

    // 0xFFFFFFFD: reads a predicate reference and answers the predicate for
    // the stream; any other word is stepped back over and the answer is true.
    static bool TestCondition(CDataStream& stream);
    // Builds one list (up to its end word); answers the first object built at
    // this level, or null.
    static CHMIPane* BuildPanes(CDataStream& stream, CHMIPane* parent, CHMIPane* last);
};

// Predicate of a condition word.
using HMIScriptCondition = bool(CDataStream& stream);

// A script stream for a new window or free tree: saves the build context and
// clears it, and restores it when it goes.
class CHMIPaneStreamNew : public CHMIPaneStream {
public:
    explicit CHMIPaneStreamNew(const CHMIScript* script);
    ~CHMIPaneStreamNew() override;

private:
    SHMIBuildContext mSaved;
};

// Each builds in a fresh build context; a window built takes `windowOwner`
// (null: none) as its owner.
CHMIPane* BuildPaneScript(const CHMIScript* script, CHMIPane* windowOwner = nullptr);
CHMIWindow* BuildWindowScript(const CHMIScript* script, CHMIPane* windowOwner = nullptr);
// In the current build context.
CHMIWindow* BuildWindowFromStream(CDataStream& stream);
CHMIWindow* OpenWindowScript(const CHMIScript* script, CHMIPane* windowOwner = nullptr);
CHMIWindow* OpenWindowScriptWithArg(const CHMIScript* script, CHMIPane* argument);
bool TryOpenWindowScript(const CHMIScript* script, CHMIPane* windowOwner = nullptr);

// Attribute items of the pane tree.
CHMIPane* SetPaneIdItem(CDataStream& stream, CHMIPane* parent);
CHMIPane* SetPaneSizeItem(CDataStream& stream, CHMIPane* parent);
CHMIPane* CallFunctionItem(CDataStream& stream, CHMIPane* parent);

// A function that CallFunctionItem calls; it reads what it needs.
using HMIScriptCall = void(CDataStream& stream, CHMIPane* parent);

// Script forms of the items (CHMIScriptBuilder::Add<PaneId>(id) and so on).
struct PaneId {
    static constexpr HMIItemProc* kItem = &SetPaneIdItem;
    static void WriteScript(CHMIScriptWriter& w, int id) { w.I16(static_cast<int16_t>(id)); }
};
struct PaneSize {
    static constexpr HMIItemProc* kItem = &SetPaneSizeItem;
    static void WriteScript(CHMIScriptWriter& w, int width, int height)
    {
        w.I16(static_cast<int16_t>(width)).I16(static_cast<int16_t>(height));
    }
};
// The called function's own fields follow; `fields` writes them.
struct CallFunction {
    static constexpr HMIItemProc* kItem = &CallFunctionItem;
    template <class F>
    static void WriteScript(CHMIScriptWriter& w, HMIScriptCall* fn, F&& fields)
    {
        w.Function(fn);
        fields(w);
    }
    static void WriteScript(CHMIScriptWriter& w, HMIScriptCall* fn) { w.Function(fn); }
};
