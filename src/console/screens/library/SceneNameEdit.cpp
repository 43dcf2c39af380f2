/*
 * Runs the popups that rename a scene or name one for storing, from their scripts to their closing
 * keys. An edit loads a name into its buffer; the F-key action later finds that edit through its
 * key and hands number and buffer to a rename command or to the scene store. The rename keeps the
 * number taken at opening, while the store edit follows the selection. One options object is
 * shared by the script item that fills it, the memory box that edits it and the STORE key that
 * reads it.
 */
#include "console/screens/library/SceneNameEdit.h"

#include <cstdio>
#include <cstring>

#include "console/data/library/LibCommands.h"
#include "console/data/library/LibData.h"
#include "console/data/library/SceneMsgWin.h"
#include "console/graph/HMIDrawScript.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/screens/library/SceneList.h"
#include "console/screens/library/ScenePopups.h"
#include "console/screens/library/ScenePopupParts.h"
#include "console/kit/pmm/QuilloCopyMixPopup.h"
#include "console/kit/ScreenOpeners.h"
#include "console/widgets/lcd/LCDCrsNameEdit.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/values/LCDPaneValueBox.h"

namespace {

constexpr int kNameLength = kSceneNameLength;

// The scene's name, trailing blanks removed, into buffer (kNameLength + 1
// bytes); false for an empty scene.
bool StoredName(int number, char* buffer)
{
    // Emptied before any test, so a caller that ignores the result, as the OK key does, still gets
    // a valid empty name.
    buffer[0] = '\0';
    CLibData* data = gSceneManager ? gSceneManager->GetLibData() : nullptr;
    return data && data->IsUsed(number) && data->GetName(number, buffer, true);
}

// The name into the edit's buffer of `length` characters.
void PutName(const char* name, char* buffer, int length)
{
    // Copies at most length characters and then writes the terminator, so the buffer needs length
    // + 1 bytes. A shorter name is not padded with blanks.
    int i = 0;
    for (; i < length && name[i]; ++i) buffer[i] = name[i];
    buffer[i] = '\0';
}

CLCDCrsSceneNameEdit* SceneEditOf(CHMIFKeyCmdr* key)
{
    // The cast gives null when the edit found for the key is not a scene name edit, so callers
    // test the result.
    return dynamic_cast<CLCDCrsSceneNameEdit*>(CLCDCrsNameEdit::FindForFKeyCmdr(key));
}

// True when the two names differ as blank-padded 16-character fields.
bool NamesDiffer(const char* a, const char* b)
{
    // Once a name has ended, its flag stays set and the rest counts as blanks, so bytes behind the
    // terminator are never read. "AB" and "AB  " are therefore equal, while "AB" and "AC" differ
    // at index 1.
    for (int i = 0, ea = 0, eb = 0; i < kNameLength; ++i) {
        const char ca = ea || !a[i] ? (ea = 1, ' ') : a[i];
        const char cb = eb || !b[i] ? (eb = 1, ' ') : b[i];
        if (ca != cb) return true;
    }
    return false;
}

}  // namespace

// --- the popup about one scene ------------------------------------------------------------------

CLCDWinPopupTargetScene::CLCDWinPopupTargetScene(CDataStream& stream, CHMIPane* parent)
    : CLCDWindowPopupX(stream, parent), mNumber(GetSelectedSceneNumber())
{
}

void CLCDWinPopupTargetScene::OnSelectedNumberChanged()
{
    // Tests the newly selected scene, not the popup's own. Moving to another used scene leaves the
    // popup open, still about the number it took when it opened.
    if (!gSceneManager || !gSceneManager->IsEntryPresent(gSceneManager->GetSelectedNumber())) RequestClose();
}

void CLCDWinPopupTargetScene::OnSceneEntryChanged(int number)
{
    // A change to some other entry ends here as long as the popup's own scene is present. A
    // negative number means that all entries changed, and that closes the popup even if the scene
    // still exists.
    if (number >= 0 && gSceneManager && gSceneManager->IsEntryPresent(mNumber)) return;
    RequestClose();
}

// --- title and edits ------------------------------------------------------------------------------

void CLCDPaneSceneNameEditInfo::DrawSelf(CHMIGraphPort& port)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s %03d %s", "SCENE", GetSelectedSceneNumber(), "NAME");
    SetLCDTextStyle(port);
    port.SetBackColor(kSceneTitleBackColor);
    port.MoveTo(0, 0);
    port.DrawStringCentered(text);
}

// The list is looked up through the window that opened the popup, because the popup has no scene
// list of its own. The number is fixed here, so a later change of selection does not redirect the
// rename.
CLCDCrsSceneNameEdit::CLCDCrsSceneNameEdit(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsNameEditGen(stream, parent, kNameLength),
      mList(FindSceneList(HMIOpenerWindow(parent))),
      mNumber(GetSelectedSceneNumber())
{
}

void CLCDCrsSceneNameEdit::LoadName(char* buffer, int length)
{
    // Without a list, or for an empty scene, the buffer is left as the caller prepared it.
    if (!mList) return;
    char name[kNameLength + 1];
    if (StoredName(mNumber, name)) PutName(name, buffer, length);
}

void CLCDCrsSceneNameEdit::OnSceneEntryChanged(int number)
{
    // A negative number stands for all entries, so it reloads the name just as a change of this
    // scene does.
    if (number >= 0 && number != mNumber) return;
    ReloadName();
    CHMIPane::Invalidate();
}

void CLCDCrsSceneStoreNameEdit::LoadName(char* buffer, int length)
{
    // Unlike the rename edit, this one needs no list and also accepts an empty scene, for which a
    // default name is supplied. If no name can be had, the field is filled with blanks up to its
    // full length.
    char name[kNameLength + 1] = {};
    CLibData* data = gSceneManager ? gSceneManager->GetLibData() : nullptr;
    if (data && data->GetNameOrDefault(mNumber, name)) {
        PutName(name, buffer, length);
        return;
    }
    std::memset(buffer, ' ', static_cast<size_t>(length));
    buffer[length] = '\0';
}

// --- memory numbers ----------------------------------------------------------------------------------

void CUIValueFormatter000M::Format(int value, char* text, int size)
{
    // The number is padded to two digits up to 99: 0 gives "---", 5 gives "05" and 100 gives
    // "100".
    char out[16];
    if (value <= 0)
        std::snprintf(out, sizeof out, "---");
    else
        std::snprintf(out, sizeof out, value <= 99 ? "%02d" : "%03d", value);
    UIFormatCopy(text, size, out);
}

CUIValueFormatter000M& MemoryNumberFormatter()
{
    static CUIValueFormatter000M formatter;
    return formatter;
}

// The base constructor takes the variable from the stream first, then minimum and maximum follow,
// in the order WriteScript wrote them. Two separate statements keep that order, which function
// arguments would not guarantee.
CUICtrlVarShortRange::CUICtrlVarShortRange(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlVarShort(stream, holder)
{
    const int min = HMIReadI16(stream);
    const int max = HMIReadI16(stream);
    SetRange(min, max);
}

// --- store options -----------------------------------------------------------------------------------

SSceneLinkOptions& SceneStoreOptions()
{
    // Static because the popup's script and the reference registry keep this object's address
    // beyond any single opening.
    static SSceneLinkOptions options;
    return options;
}

CHMIPane* PrepareStoreOptions(CDataStream& stream, CHMIPane* /*parent*/)
{
    auto* options = HMIReadRef<SSceneLinkOptions>(stream);
    if (!options) return nullptr;
    // Cleared before the checks, so each early return leaves "no link, no memory" and not the
    // choice of an earlier opening.
    options->mLinkMemory = 0;
    options->mMemory = 0;
    uint8_t status[kSceneStatusSize];
    const int current = GetCurrentSceneNumber();
    CLibData* data = gSceneManager ? gSceneManager->GetLibData() : nullptr;
    if (current < 0 || !data || !data->GetEntryInfo(current, status)) return nullptr;
    // A number beyond the box's range drops the link as well: a status byte of 17 leaves both
    // fields at 0.
    if (status[1] > SSceneLinkOptions::kMaxMemory) return nullptr;
    options->mLinkMemory = (status[0] & kSceneStatusMemoryLink) ? 1 : 0;
    options->mMemory = status[1];
    // Null on success too, since this item only sets values and makes no pane.
    return nullptr;
}

// --- keys ----------------------------------------------------------------------------------------------

bool SceneNameOkAction(int32_t, CHMIFKeyCmdr* key)
{
    CLCDCrsSceneNameEdit* edit = SceneEditOf(key);
    if (edit && edit->GetList() && gSceneManager) {
        char stored[kNameLength + 1];
        StoredName(edit->GetNumber(), stored);
        // An unchanged name starts no command. For an empty scene the stored name is "", which
        // equals an edit holding only blanks.
        if (NamesDiffer(stored, edit->GetBuffer()))
            RunLibCommand(new CCmdLibSetName(gSceneManager, edit->GetNumber(), edit->GetBuffer()));
    }
    return FKeyCloseWindow(0, key);
}

bool SceneStorePopupStoreAction(int32_t user, CHMIFKeyCmdr* key)
{
    // The user value is a registry index and is resolved back to the options here. When
    // StoreSceneNamed returns true, the window it was given is not closed here; after a failure,
    // or without edit or options, it is.
    CLCDCrsSceneNameEdit* edit = SceneEditOf(key);
    const auto* options = RefRegistry::Resolve<SSceneLinkOptions>(static_cast<RefIndex>(user));
    if (edit && options &&
        gSceneCtrl.StoreSceneNamed(edit->GetNumber(), edit->GetBuffer(), *options, FKeyCmdrWindow(key)))
        return true;
    return FKeyCloseWindow(0, key);
}

bool SceneStoreMemoryListAction(int32_t, CHMIFKeyCmdr* key)
{
    // The opener is a hook that may be unset; the key then reports false and nothing opens.
    return gOpenQuilloMemoryList && gOpenQuilloMemoryList(FKeyCmdrWindow(key));
}

// --- popups --------------------------------------------------------------------------------------------

namespace {

// Title, edit frame and edit: the part NAME EDIT and SCENE STORE share.
template <class Edit>
void AddNameEdit(CHMIScriptBuilder& f)
{
    // Only the edit's type differs between the two popups, so title, frame and positions are kept
    // in one place.
    f.Add<CLCDPaneSceneNameEditInfo>(HMIPt(349, 41));
    f.Add<CLCDPaneNameEditFrame>(HMIPt(265, 61), HMISz(169, 28)).Children([](CHMIScriptBuilder& e) {
        e.Add<Edit>(HMIPt(13, 8));
    });
}

}  // namespace

const CHMIScript& SceneNameEditPopup()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupTargetScene>(HMIPt(-1, -1), HMISz(-1, 170), "NAME EDIT", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                    AddNameEdit<CLCDCrsSceneNameEdit>(f);
                });
                b.Include(NameEditFKeyBar());
                b.Add<CLCDFKeyCmdr>(7, "OK", &SceneNameOkAction, 0).Add<FKeyActive>();
            })
            .Build();
    return script;
}

const CHMIScript& SceneStorePopup()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 170), "SCENE STORE", nullptr)
            .Add<WindowKeyCallback>(&SceneStoreMsgKeys)
            .Children([](CHMIScriptBuilder& b) {
                SSceneLinkOptions& options = SceneStoreOptions();
                // Placed ahead of the memory box because items run while the window is built: the
                // options are then already set when the controls bound to them are made.
                b.Add<StoreOptionsItem>(&options);
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([&](CHMIScriptBuilder& f) {
                    AddNameEdit<CLCDCrsSceneStoreNameEdit>(f);
                    AddPimboMemoryBox(f, HMIPt(513, 25), "STORE to", &options.mLinkMemory, &options.mMemory, false);
                });
                b.Include(NameEditFKeyBar());
                b.Add<CLCDFKeyCmdr>(5, "MEMORY\rLIST", &SceneStoreMemoryListAction, 0);
                // A key's user value is a 32-bit integer, so the options travel as a registered
                // index and not as a pointer.
                b.Add<CLCDFKeyCmdr>(7, "STORE", &SceneStorePopupStoreAction,
                                    static_cast<int32_t>(RefRegistry::Register(&options)))
                    .Add<FKeyActive>();
            })
            .Build();
    return script;
}

CHMIUniWindow& SceneStoreWindow()
{
    static CHMIUniWindow window(&SceneStorePopup());
    return window;
}

bool OpenSceneStorePopup(CHMIPane* window)
{
    return SceneStoreWindow().Open(window, 0);
}

bool OpenSceneNameEditPopup(CHMIPane* owner)
{
    return OpenWindowScriptWithArg(&SceneNameEditPopup(), owner);
}
