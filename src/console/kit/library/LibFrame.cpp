/*
 * Builds the parts that library popups share and opens such popups. Each script is built on the
 * first call of its function and kept in a static, so its address stays good for the references
 * that other scripts hold. The key bars nest: a larger one includes the smaller and adds its own
 * keys, and the library keys act on the list in the key's window. A popup is reached through a
 * word that LibPopupWord or the script item StoreScriptWord fills and OpenLibraryPopup reads.
 */
#include "console/kit/library/LibFrame.h"

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/kit/library/LibList.h"
#include "console/kit/library/LibNameEdit.h"

namespace {

void DrawColumnTitles(CHMIGraphPort& port, CDataStream&)
{
    SetLCDTextStyle(port);
    port.SetForeColor(kLibColumnTitleColor);
    port.SetBackTransparent();
    // These x positions belong with the row texts in LibList.cpp. LibListGroup puts the list 5 to
    // the right of the frame, so row numbers at 9 and names at 61 come out under 14 and 66.
    const struct {
        int x;
        const char* text;
    } titles[] = {{14, "NO."}, {66, "NAME"}, {231, "STATUS"}};
    for (const auto& t : titles) {
        port.MoveTo(t.x, 12);
        port.DrawString(t.text);
    }
}

void DrawLibraryForThisCh(CHMIGraphPort& port, CDataStream&)
{
    SetLCDTextStyle(port);
    port.SetForeColor(kLibColumnTitleColor);
    port.SetBackTransparent();
    port.MoveTo(0, 0);
    port.DrawString("Library for this CH");
}

int32_t ScriptRef(const CHMIScript& script)
{
    return HMIScriptUserValue(script);
}

}  // namespace

// ---- the target box

CLCDPanePrmBoxLibTargCh::CLCDPanePrmBoxLibTargCh(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBox(stream, parent), CTargetChListener(gSelTargetCh), mChName(this)
{
    // Without a selection the name keeps its initial state; OnTargetChChanged makes the same test
    // and fills it once a channel is selected.
    if (gSelTargetCh) mChName.SetTargetCh(gSelTargetCh->GetKind(), gSelTargetCh->GetIndex());
    SetSize(kWidth, kHeight);
}

void CLCDPanePrmBoxLibTargCh::DrawContent(CHMIGraphPort& port)
{
    port.MoveTo(14, 13);
    mChName.DrawLongName(port);
    mChName.DrawChName(port, CHMIRect(59, 9, 120, 27), GetBackColor());
}

void CLCDPanePrmBoxLibTargCh::OnTargetChChanged()
{
    if (gSelTargetCh) mChName.SetTargetCh(gSelTargetCh->GetKind(), gSelTargetCh->GetIndex());
    CHMIPane::Invalidate();
}

// ---- shared scripts

const uint8_t* LibListColumnTitles()
{
    return HMINativeDrawScript<&DrawColumnTitles>();
}

const CHMIScript& LibBaseKeys()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDFKeyLibList>(3, "RECALL", &LibRecallKeyAction, 0, 0).Add<FKeyActive>();
        b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
        return b.Build();
    }();
    return script;
}

const CHMIScript& LibUserKeys()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Include(LibBaseKeys());
        b.Add<CLCDFKeyLibList>(5, "CLEAR", &LibClearKeyAction, 0, 0);
        // The last argument is the key's mode: 0 and 1 draw a plain key, while 2 on LOCK lets
        // CLCDFKeyLibList::GetState light it for a locked entry.
        b.Add<CLCDFKeyLibList>(4, "STORE", &LibStorePopupKeyAction, ScriptRef(LibStorePopup()), 1);
        b.Add<CLCDFKeyLibList>(6, "LOCK", &LibLockKeyAction, 0, 2);
        b.Add<CLCDFKeyCmdr>(2, "NAME\rEDIT", &LibNameEditKeyAction, ScriptRef(LibNameEditPopup()));
        return b.Build();
    }();
    return script;
}

const CHMIScript& LibUserBar()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Include(LibUserKeys());
        b.Add<CLCDFKeyLibList>(1, "PREVIEW", &LibPreviewKeyAction, 0, 3);
        return b.Build();
    }();
    return script;
}

const CHMIScript& LibTargetChGroup()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CHMIPane>(HMIPt(19, 30)).Children([](CHMIScriptBuilder& g) {
            g.Add<CLCDPanePrmBoxLibTargCh>(HMIPt(0, 0));
            g.Add<CHMIPaneScript>(HMIPt(2, -20), HMINativeDrawScript<&DrawLibraryForThisCh>());
        });
        return b.Build();
    }();
    return script;
}

// ---- popup words

void StoreScriptWord(CDataStream& stream, CHMIPane*)
{
    // Both references are read before the null test, in the order AddStoreScriptWord wrote them,
    // so the stream stands behind the item even when there is no word to fill.
    auto** word = HMIReadRef<const CHMIScript*>(stream);
    const CHMIScript* value = HMIReadRef<const CHMIScript>(stream);
    if (word) *word = value;
}

void AddStoreScriptWord(CHMIScriptBuilder& b, const CHMIScript** word, const CHMIScript* value)
{
    b.Add<CallFunction>(&StoreScriptWord, [word, value](CHMIScriptWriter& w) { w.Ref(word).Ref(value); });
}

const CHMIScript* const* LibPopupWord(const CHMIScript** word, const CHMIScript& script)
{
    if (!*word) *word = &script;
    // The word's address is returned, not the script, so a caller that keeps it sees whatever
    // StoreScriptWord puts there later.
    return word;
}

bool OpenLibraryPopup(const CHMIScript* const* word, CHMIPane* pane)
{
    if (!word || !*word) return false;
    return OpenWindowScriptWithArg(*word, pane ? pane->GetRootWindow() : nullptr) != nullptr;
}
