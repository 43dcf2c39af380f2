/*
 * Builds the two patchbay library popups and runs the recall of a stored patchbay. ExecRecall
 * reads the chosen entry into a buffer and compares the ports it routes with those of the external
 * inserts that are on. Without a clash the entry is recalled at once; otherwise a question opens,
 * and its two keys return through AnswerExtFxQuestion to the same list, which recalls the entry
 * whole or through a filter. The input and output lists differ only in their library, the
 * question's text, how they find clashes and which ports they mark.
 */
#include "console/screens/patchbay/PbLibraryPopups.h"

#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibManager.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/FxTarget.h"
#include "console/kit/library/LibFrame.h"

namespace {

// An output port without a source.
constexpr int kUnpatched = -1;

const CHMIScript* gInPbLibWord = nullptr;
const CHMIScript* gOutPbLibWord = nullptr;
// Kept outside the popups, so the list's position outlives a closed popup.
SHMIScrollPosition gInPbPosition;
SHMIScrollPosition gOutPbPosition;

// The DON'T DISABLE key of the question.
const CHMIScript& KeepExtFxKey()
{
    static const CHMIScript script =
        CHMIScriptBuilder().Add<CLCDFKeyCmdr>(5, "DON'T\rDISABLE", &KeepExtFxAction, 0).Build();
    return script;
}

// The question closes; the patchbay list of the popup under it recalls
// (`keep`: the inserts keep their ports); the result is shown over the popup,
// which closes when the recall worked.
void AnswerExtFxQuestion(CHMIFKeyCmdr* key, bool keep)
{
    // The popup has to be found before the question closes, since the way to it leads through the
    // key's own window.
    CHMIWindow* opener = HMIOpenerWindow(FKeyCmdrWindow(key));
    FKeyCloseWindow(0, key);
    auto* list = dynamic_cast<CLCDCrsPbLibList*>(FindLibList(opener));
    if (!list) return;
    // Both recalls resolve the list's current row afresh, so the row must still be the one the
    // question was about.
    const int result = keep ? list->RecallPatchbayKeepExtFx() : list->RecallPatchbay();
    if (ShowLibResult(result, opener)) opener->RequestClose();
}

// `self` is the address of the static script that this call is still initialising, so it may be
// stored here but not read through.
template <class List>
CHMIScript PbPopup(const char* title, SHMIScrollPosition* position, const CHMIScript** word, const CHMIScript* self)
{
    static const CHMIScript list = LibListGroup<List>(nullptr, position);
    CHMIScriptBuilder b;
    b.Add<CLCDWindowPopup2>(HMIPt(-1, -1), HMISz(-1, 295), title, nullptr);
    b.Children([&](CHMIScriptBuilder& w) {
        w.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([&](CHMIScriptBuilder& f) {
            f.Add<CHMIPane>(HMIPt(191, 30)).Children([&](CHMIScriptBuilder& p) { p.Include(list); });
        });
        AddStoreScriptWord(w, word, self);
        w.Include(LibUserKeys());
    });
    return b.Build();
}

}  // namespace

// ---- the patchbay list

void CLCDCrsPbLibList::ReadRest(CDataStream& stream)
{
    CLCDCrsLibList::ReadRest(stream);
    // Set after the parent's ReadRest, or the filter read from the script would replace it again.
    mRecallFilter = &mOwnFilter;
}

// Bit i stands for insert i: inserts 0 and 2 on give 1 + 4 = 5. Without a scene the result is 0,
// so no clash is found and no question is asked.
int CLCDCrsPbLibList::GetExtFxOnBits()
{
    int bits = 0;
    for (int i = 0; i < kExtInsUnitCount; ++i)
        if (gCurSceneRW && gCurSceneRW->Get(GetExtInsPrmId(i, kExtInsPrmOn)) != 0) bits |= 1 << i;
    return bits;
}

int CLCDCrsPbLibList::ExecRecall(const uint32_t* mask)
{
    int entry = -1;
    CLibManager* manager = ResolveRow(mList.GetCurrent(), &entry);
    if (!manager || !manager->GetLibData()) return kLibRefused;
    const size_t size = static_cast<size_t>(manager->GetLibData()->GetDataSize());
    // The buffer only grows and stays with the list, because RecallPatchbayKeepExtFx hands it on
    // after the question.
    if (mEntryBuffer.size() < size) mEntryBuffer.assign(size, 0);
    const int read = manager->ReadEntry(entry, mEntryBuffer.data());
    if (read != kLibDone) return read;
    if (GetExtFxConflicts(mEntryBuffer.data()) == 0) return RecallPatchbay();
    CUIMsgWinReqConfirm question;
    question.mText = GetExtFxText();
    question.mText2 = "Do you want to disable EXT FX?";
    question.mExtraScript = &KeepExtFxKey();
    question.mBtnLabel = "DISABLE";
    question.mOnOK = &DisableExtFxAction;
    question.mUserData = reinterpret_cast<intptr_t>(mask);
    question.Open(GetRootWindow());
    // Nothing has been recalled yet; the result of the real recall is shown by
    // AnswerExtFxQuestion.
    return kLibRefused;
}

int CLCDCrsPbLibList::RecallPatchbay()
{
    int entry = -1;
    CLibManager* manager = ResolveRow(mList.GetCurrent(), &entry);
    // No filter is passed, so the ports of inserts that are on are recalled like the rest.
    return manager ? manager->Recall(entry, 0, 0, nullptr, kLibFlagsLocal) : kLibRefused;
}

int CLCDCrsPbLibList::RecallPatchbayKeepExtFx()
{
    int entry = -1;
    CLibManager* manager = ResolveRow(mList.GetCurrent(), &entry);
    if (!manager) return kLibRefused;
    // The filter is marked right before the recall, so it is made anew for each answer.
    MarkExtFxPorts(mEntryBuffer.empty() ? nullptr : mEntryBuffer.data(), mRecallFilter);
    return manager->Recall(entry, GetTargetKind(), GetTargetIndex(), mRecallFilter, kLibFlagsLocal);
}

int CLCDCrsInPbLibList::GetExtFxConflicts(const uint8_t* entry)
{
    if (!entry) return 0;
    const SPrmDesc* desc = GetInPbPrmDesc(kPbPrmSource);
    int bits = 0;
    for (int c = 0; c < kInputChannelCount; ++c) {
        // An input entry holds one byte per channel, its source. A source that is a return sets
        // the bit of its insert: if the first return were port 88, source 91 would set bit 3,
        // value 8. With only inserts 0 and 2 on (5), 8 & 5 is 0 and no question follows.
        const int source = ReadPrmValue(desc, entry + c);
        if (IsExtInsReturnPort(source)) bits |= 1 << (source - GetExtInsReturnPort(0));
    }
    return bits & GetExtFxOnBits();
}

void CLCDCrsInPbLibList::MarkExtFxPorts(const uint8_t*, CLibRecallFilter* filter)
{
    if (!filter) return;
    // The same filter object serves every recall, so marks from the one before must go first.
    filter->ClearAll();
    MarkExtInsReturnPorts(filter, nullptr);
}

int CLCDCrsOutPbLibList::GetExtFxConflicts(const uint8_t* entry)
{
    if (!entry) return 0;
    const SPrmDesc* desc = GetOutPbPrmDesc(kPbPrmSource);
    int bits = 0;
    for (int i = 0; i < kExtInsUnitCount; ++i) {
        const int port = GetExtInsSendPort(i);
        // An output entry holds two bytes per port, so port 88 would lie at byte 176. Here the
        // insert's port is the destination, and it clashes as soon as it has any source; a send
        // port outside the table is skipped.
        if (port >= 0 && port < kOutPbCount && ReadPrmValue(desc, entry + 2 * port) != kUnpatched) bits |= 1 << i;
    }
    return bits & GetExtFxOnBits();
}

void CLCDCrsOutPbLibList::MarkExtFxPorts(const uint8_t*, CLibRecallFilter* filter)
{
    if (!filter) return;
    filter->ClearAll();
    MarkExtInsSendPorts(filter, nullptr);
}

// ---- the question's answers

int DisableExtFxAction(intptr_t, CHMIFKeyCmdr* key)
{
    AnswerExtFxQuestion(key, false);
    return 1;
}

// Returns true whatever the recall gave, as its result has already been shown to the user.
bool KeepExtFxAction(int32_t, CHMIFKeyCmdr* key)
{
    AnswerExtFxQuestion(key, true);
    return true;
}

// ---- the popups

const CHMIScript& InPbLibPopupScript()
{
    // The script passes its own address while it is being built; InPbLibPopupScript keeps it
    // static, so that address stays valid.
    static const CHMIScript script =
        PbPopup<CLCDCrsInPbLibList>("INPUT PATCHBAY LIBRARY", &gInPbPosition, &gInPbLibWord, &script);
    return script;
}

const CHMIScript& OutPbLibPopupScript()
{
    static const CHMIScript script =
        PbPopup<CLCDCrsOutPbLibList>("OUTPUT PATCHBAY LIBRARY", &gOutPbPosition, &gOutPbLibWord, &script);
    return script;
}

bool OpenInPbLibrary(int32_t, CHMIFKeyCmdr* key)
{
    // The word's address goes to the popup's script as well, so the popup and this opener share
    // one pointer.
    return OpenLibraryPopup(LibPopupWord(&gInPbLibWord, InPbLibPopupScript()), FKeyCmdrWindow(key));
}

bool OpenOutPbLibrary(int32_t, CHMIFKeyCmdr* key)
{
    return OpenLibraryPopup(LibPopupWord(&gOutPbLibWord, OutPbLibPopupScript()), FKeyCmdrWindow(key));
}
