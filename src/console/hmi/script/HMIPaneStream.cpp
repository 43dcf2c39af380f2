/*
 * Turns pane scripts into trees of panes and, on request, into open windows. The entry points hand
 * a stream to BuildPanes, which reads one list, calls the item function each word refers to and
 * recurses for children lists and included scripts. Attribute items build nothing: they act on the
 * pane recorded in gHMIBuild, so in a script they must follow the object they modify. Builds that
 * start from a script save, clear and restore that shared context, so one build can run inside
 * another.
 */
#include "console/hmi/script/HMIPaneStream.h"

#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/window/HMIWindow.h"

SHMIBuildContext gHMIBuild;

namespace {
uint32_t ReadWord(CDataStream& stream)
{
    uint8_t b[4] = {};
    // A short read answers the end word, 0, so part of a word is never used. A whole word is
    // little-endian: bytes 01 02 00 00 give 513.
    if (stream.Read(b, 4) != 4) return kHMIScriptEnd;
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
}  // namespace

int16_t HMIReadI16(CDataStream& stream)
{
    uint8_t b[2] = {};
    stream.Read(b, 2);
    return static_cast<int16_t>(b[0] | b[1] << 8);
}

int32_t HMIReadI32(CDataStream& stream)
{
    return static_cast<int32_t>(ReadWord(stream));
}

uint8_t HMIReadU8(CDataStream& stream)
{
    uint8_t b = 0;
    stream.Read(&b, 1);
    return b;
}

CHMIPaneStream::CHMIPaneStream(const CHMIScript* script) : CHMIStream(script ? script->Data() : nullptr)
{
    if (script) mLimit = script->Size();
}

bool CHMIPaneStream::TestCondition(CDataStream& stream)
{
    const uint32_t w = ReadWord(stream);
    if (w == kHMIScriptCondition) {
        HMIScriptCondition* predicate = HMIReadFunction<HMIScriptCondition>(stream);
        return predicate ? predicate(stream) : false;
    }
    // Without the condition word, the word just read is the list's first item, and BuildPanes has
    // to meet it again.
    if (stream.IsOK()) stream.Skip(-4);
    return true;
}

CHMIPane* CHMIPaneStream::BuildPanes(CDataStream& stream, CHMIPane* parent, CHMIPane* last)
{
    CHMIPane* first = nullptr;
    CHMIPane* previous = nullptr;  // the object whose build-finished notice is pending
    auto* script = static_cast<CDataStreamScript*>(&stream);
    while (!script->ReadEndMark()) {
        const uint32_t w = ReadWord(stream);
        if (w == kHMIScriptChildren) {
            BuildPanes(stream, last, nullptr);
        } else if (w == kHMIScriptInclude) {
            const CHMIScript* included = HMIReadRef<const CHMIScript>(stream);
            CHMIPaneStream sub(included);
            CHMIPane* built = BuildPanes(sub, parent, last);
            if (built && !first) first = built;
        } else {
            HMIItemProc* item = RefRegistry::ResolveFunction<HMIItemProc>(w);
            if (!item) {
                // A word that names no item function: the rest of this list
                // can't be read, so the list ends here.
                stream.SetResult(kHMIScriptBadItem);
                break;
            }
            // An attribute item builds nothing; a failed one still ends the list below.
            if (CHMIPane* obj = item(stream, parent)) {
                obj->ReadRest(stream);
                // The notice waits until the next object of this list is built or the list ends,
                // because the children and attribute items of an object come after it in the
                // script.
                if (previous) previous->OnBuilt();
                if (!first) first = obj;
                last = obj;
                previous = obj;
                // In a list without a parent, the first object becomes the parent of those that
                // follow, so they join one tree.
                if (!parent) parent = obj;
            }
        }
        if (stream.IsError()) break;
    }
    if (previous) previous->OnBuilt();
    return first;
}

CHMIPaneStreamNew::CHMIPaneStreamNew(const CHMIScript* script) : CHMIPaneStream(script), mSaved(gHMIBuild)
{
    gHMIBuild = SHMIBuildContext();
}

CHMIPaneStreamNew::~CHMIPaneStreamNew()
{
    gHMIBuild = mSaved;
}

CHMIPane* BuildPaneScript(const CHMIScript* script, CHMIPane* windowOwner)
{
    if (!script) return nullptr;
    CHMIPaneStreamNew stream(script);
    // Set after the stream is made, because the stream's constructor clears the context.
    gHMIBuild.windowOwner = windowOwner;
    if (!CHMIPaneStream::TestCondition(stream)) return nullptr;
    return CHMIPaneStream::BuildPanes(stream, nullptr, nullptr);
}

namespace {
// The window at the root of a built tree; a tree without one is deleted.
CHMIWindow* WindowOrDelete(CHMIPane* pane)
{
    if (!pane) return nullptr;
    CHMIWindow* window = pane->GetRootWindow();
    // The root is deleted rather than the pane passed in, since a pane's destructor destroys its
    // children but not its ancestors.
    if (!window) delete pane->GetRoot();
    return window;
}
}  // namespace

CHMIWindow* BuildWindowScript(const CHMIScript* script, CHMIPane* windowOwner)
{
    return WindowOrDelete(BuildPaneScript(script, windowOwner));
}

CHMIWindow* BuildWindowFromStream(CDataStream& stream)
{
    return WindowOrDelete(CHMIPaneStream::BuildPanes(stream, nullptr, nullptr));
}

CHMIWindow* OpenWindowScript(const CHMIScript* script, CHMIPane* windowOwner)
{
    CHMIWindow* window = BuildWindowScript(script, windowOwner);
    if (window) window->Open();
    return window;
}

CHMIWindow* OpenWindowScriptWithArg(const CHMIScript* script, CHMIPane* argument)
{
    return OpenWindowScript(script, argument);
}

bool TryOpenWindowScript(const CHMIScript* script, CHMIPane* windowOwner)
{
    return OpenWindowScript(script, windowOwner) != nullptr;
}

CHMIPane* SetPaneIdItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    const int16_t id = HMIReadI16(stream);
    // The id is read even when no pane is current, so that the stream stands at the next item.
    if (gHMIBuild.pane) gHMIBuild.pane->SetId(id);
    return nullptr;
}

CHMIPane* SetPaneSizeItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    const int16_t width = HMIReadI16(stream);
    const int16_t height = HMIReadI16(stream);
    if (CHMIPane* pane = gHMIBuild.pane) {
        const CHMIPoint size = pane->GetSize();
        // A negative component keeps the pane's present one and does not have the parent-relative
        // meaning it has in SetSize: on a 100 by 20 pane, -1 and 30 give 100 by 30.
        pane->SetSize(width < 0 ? size.x : width, height < 0 ? size.y : height);
    }
    return nullptr;
}

CHMIPane* CallFunctionItem(CDataStream& stream, CHMIPane* parent)
{
    if (HMIScriptCall* fn = HMIReadFunction<HMIScriptCall>(stream))
        fn(stream, parent);
    else
        stream.SetResult(kHMIScriptBadItem);  // its fields can't be skipped
    return nullptr;
}
