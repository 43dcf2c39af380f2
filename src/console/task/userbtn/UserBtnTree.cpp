/*
 * Defines the function tree from which a user button is assigned and makes the handler for the
 * stored choice. Nodes supply the item texts and, through CreateObject or CreateItemObject, a new
 * handler that belongs to the caller. Stored values are child positions or item numbers; MapIndex
 * turns a display position into such a value and UnmapIndex goes back, so the shown order can
 * differ from the stored one. BuildUserBtnTree hangs the nodes under the root in stored order.
 */
#include "console/task/userbtn/UserBtnTree.h"

#include <cstdio>

#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "host/core/RefRegistry.h"
#include "console/screens/system/LcdBacklightOff.h"
#include "console/task/userbtn/UserBtnHandlers.h"

namespace {
// A node's data is a 32-bit value, so the text travels as a registry reference that UserDTreeText
// resolves again.
uint32_t TextRef(const char* text) { return RefRegistry::Register(text); }

// The handler when the flag asks for one, else nothing.
template <class H, class... Args>
void* Make(int flag, Args... args)
{
    // A nonzero flag builds nothing and gives null. The step through CUIUserBtnHandler* matters
    // because some handlers have several bases and FindHandler casts the void* straight back to
    // that type.
    return flag ? nullptr : static_cast<void*>(static_cast<CUIUserBtnHandler*>(new H(args...)));
}

constexpr PrmId TreeScene(int block, int index, int element, int prm) { return ScenePrmId::Make(block, index, element, prm); }
}  // namespace

const char* UserDTreeText(const CDataTree* node)
{
    return node ? RefRegistry::Resolve<const char>(node->GetData()) : nullptr;
}

CUserDTreeNode::CUserDTreeNode(const char* text, CDataTree* parent) : CDataTree(TextRef(text), parent) {}

// ---- scenes

void* CUserDTreeScene::CreateItemObject(int /*n*/, int flag) { return Make<CUIUserBtnHndlScene>(flag, int{mCode}); }

void* CUserDTreeSceneUndo::CreateItemObject(int /*n*/, int flag) { return Make<CUIUserBtnHndlSceneUndo>(flag); }

const char* CUserDTreeFmtStr::GetItemText(int n)
{
    // The text lives in the node's own buffer and lasts until the next call. The format must take
    // exactly one int, as %03d does, which prints 7 as 007.
    std::snprintf(mText, sizeof mText, mFormat, GetItemNumber(n));
    return mText;
}

// The item number is itself the scene code; being 0 or above, it cannot meet the negative codes of
// the other scene keys.
void* CUserDTreeSceneDir::CreateItemObject(int n, int flag) { return Make<CUIUserBtnHndlScene>(flag, n); }

void* CUserDTreeMuteGrp::CreateItemObject(int n, int flag)
{
    // One access parameter locks all the groups, unlike the GEQ bypass, whose lock is chosen by
    // the GEQ number.
    return Make<CUIUserBtnHndlPrmSw>(flag, TreeScene(kPrmBlockMuteGrp, n & 0xFF, 0, 3), UserPrmId(kUserPrmMuteGrpAccess));
}

void* CUserDTreeEffEditFX::CreateItemObject(int n, int flag) { return Make<CUIUserBtnHndlEditFX>(flag, n); }

void* CUserDTreeEffBypsGEQ::CreateItemObject(int n, int flag)
{
    return Make<CUIUserBtnHndlPrmSw>(flag, TreeScene(kPrmBlockGeq, n, 0, 4), UserPrmId(8, n));
}

void* CUserDTreeQuilloSetup::CreateItemObject(int n, int flag) { return Make<CUIUserBtnHndlQuilloSetup>(flag, n); }

void* CUserDTreeOscOn::CreateObject(int flag) { return Make<CUIUserBtnHndlPrmSw>(flag, TreeScene(kPrmBlockOsc, 0, 0, 0), kNoPrmId); }

// ---- item texts

const char* UserBtnBusItemText(char (&buffer)[16], int n, const char* const* fixed, int fixedCount)
{
    // Stays empty for an n outside the three ranges. Items 0 to 7 are AUX 1 to 8, 8 to 11 are MTX
    // 1 to 4, and the fixed texts start at 12: 9 gives MTX 2, 13 gives fixed[1].
    buffer[0] = 0;
    if (n >= 0 && n <= 7)
        std::snprintf(buffer, sizeof buffer, "%s %d", "AUX", n + 1);
    else if (n >= 8 && n <= 11)
        std::snprintf(buffer, sizeof buffer, "%s %d", "MTX", n - 7);
    else if (n >= 12 && n - 12 < fixedCount)
        std::snprintf(buffer, sizeof buffer, "%s", fixed[n - 12]);
    return buffer;
}

const char* CUserDTreeMonSrc::GetItemText(int n)
{
    static const char* const kFixed[] = {"MAIN LR", "MAIN C", "MAIN MONO", "MAIN LCR", "REC L/R"};
    return UserBtnBusItemText(mText, n, kFixed, 5);
}

// The handler is built without its item and learns it from level 3 in Init.
void* CUserDTreeMonSrc::CreateObject(int flag) { return Make<CUIUserBtnHndlMonSrc>(flag); }

void* CUserDTreeMonSrc::CreateItemObject(int n, int flag) { return CDataTree::CreateItemObject(n, flag); }

const char* CUserDTreeTbDst::GetItemText(int n)
{
    static const char* const kFixed[] = {"MAIN L", "MAIN R", "MAIN C"};
    return UserBtnBusItemText(mText, n, kFixed, 3);
}

void* CUserDTreeTbDst::CreateItemObject(int n, int flag) { return Make<CUIUserBtnHndlTbDst>(flag, n); }

void* CUserDTreeQuilloMgr::CreateItemObject(int /*n*/, int flag) { return Make<CUIUserBtnHndlQuilloMgr>(flag); }

void* CUserDTreeMonDimmer::CreateItemObject(int /*n*/, int flag)
{
    return Make<CUIUserBtnHndlPrmSw>(flag, TreeScene(kPrmBlockMon, 0, 0, 13), kNoPrmId);
}

// ---- effects

namespace {
// The stored value at each display position: the list reads BYPASS FX, BYPASS GEQ, EDIT FX, EDIT
// GEQ, TAP TEMPO. It must be kept in step with the order of the EFFECT children in
// BuildUserBtnTree.
constexpr int kEffectOrder[5] = {0, 3, 1, 4, 2};
}

int CUserDTreeEffect::MapIndex(int n) { return n >= 0 && n <= 4 ? kEffectOrder[n] : n; }

// Searches the order for the value, so 4 comes back as position 3; a value not in it is returned
// unchanged.
int CUserDTreeEffect::UnmapIndex(int n)
{
    for (int d = 0; d < 5; ++d)
        if (kEffectOrder[d] == n) return d;
    return n;
}

const char* CUserDTreeEffBypsFX::GetItemText(int n)
{
    // Two items per FX, left before right: 5 gives FX3 R.
    std::snprintf(mText, sizeof mText, "FX%d %c", n / 2 + 1, n % 2 == 0 ? 'L' : 'R');
    return mText;
}

void* CUserDTreeEffBypsFX::CreateItemObject(int n, int flag) { return Make<CUIUserBtnHndlEffBypsFX>(flag, n); }

const char* CUserDTreeEffEditGEQ::GetItemText(int n)
{
    // Numbering starts again at 1 for the FX items from 4 on: 3 gives GEQ4, 5 gives FX2 GEQ.
    const int number = (n > 3 ? n - 3 : n + 1) & 0xFF;
    if (n > 3)
        std::snprintf(mText, sizeof mText, "%s%d %s", "FX", number, "GEQ");
    else
        std::snprintf(mText, sizeof mText, "%s%d", "GEQ", number);
    return mText;
}

void* CUserDTreeEffEditGEQ::CreateItemObject(int n, int flag)
{
    if (n >= 0 && n <= 3) return Make<CUIUserBtnHndlEditGEQ>(flag, n);
    if (n >= 4 && n <= 7) return Make<CUIUserBtnHndlEditFXGEQ>(flag, n - 4);
    return nullptr;
}

void* CUserDTreeTapTempo::CreateItemObject(int /*n*/, int flag) { return Make<CUIUserBtnHndlTapTempo>(flag); }

// ---- meters

void* CUserDTreeMeterClr::CreateItemObject(int /*n*/, int flag) { return Make<CUIUserBtnHndlMeterClr>(flag); }

void* CUserDTreeMeterPos::CreateObject(int flag)
{
    if (mBank == 0) return Make<CUIUserBtnHndlMeterPosIn>(flag);
    if (mBank == 1) return Make<CUIUserBtnHndlMeterPosOut>(flag);
    return nullptr;
}

// ---- channels

CUserDTreeStrings::CUserDTreeStrings(const char* text, CDataTree* parent, const char* const* items, int count)
    : CUserDTreeNode(text, parent)
{
    for (int i = 0; i < count; ++i) new CDataTree(TextRef(items[i]), this);
}

namespace {
const char* const kChSelectItems[] = {"PREVIOUS", "NEXT"};
// The position here is the stored value on which CreateItemObject switches, so a new item belongs
// at the end; MapIndex decides where it is shown.
const char* const kChEditItems[] = {"+48V SW", "PHASE SW", "GATE SW", "COMP SW", "SET UNITY", "PAD SW"};
}  // namespace

CUserDTreeChSelect::CUserDTreeChSelect(const char* text, CDataTree* parent)
    : CUserDTreeStrings(text, parent, kChSelectItems, 2)
{
}

// PREVIOUS and NEXT share one class built without arguments; the choice reaches it as level 2
// through Init.
void* CUserDTreeChSelect::CreateItemObject(int /*n*/, int flag) { return Make<CUIUserBtnHndlChSelect>(flag); }

CUserDTreeChEdit::CUserDTreeChEdit(const char* text, CDataTree* parent) : CUserDTreeStrings(text, parent, kChEditItems, 6) {}

void* CUserDTreeChEdit::CreateItemObject(int n, int flag)
{
    switch (n) {
    case 0: return Make<CUIUserBtnHndlChP48V>(flag);
    case 1: return Make<CUIUserBtnHndlChPhase>(flag);
    case 2: return Make<CUIUserBtnHndlChGateSw>(flag);
    case 3: return Make<CUIUserBtnHndlChCompSw>(flag);
    case 4: return Make<CUIUserBtnHndlChUnity>(flag);
    case 5: return Make<CUIUserBtnHndlChPadSw>(flag);
    default: return nullptr;
    }
}

// Shows PAD SW, value 5, right after +48V SW and moves the rest down by one: positions 0 to 5 give
// 0, 5, 1, 2, 3, 4.
int CUserDTreeChEdit::MapIndex(int n)
{
    if (n == 1) return 5;
    return n > 1 ? n - 1 : n;
}

// The inverse for values 0 to 5: 5 goes to position 1, 2 to position 3.
int CUserDTreeChEdit::UnmapIndex(int n)
{
    if (n == 5) return 1;
    return n > 0 ? n + 1 : n;
}

void* CUserDTreeMute::CreateItemObject(int /*n*/, int flag) { return Make<CUIUserBtnHndlMute>(flag, mKind, mIndex); }

const char* CUserDTreeCorvanCtrl::GetItemText(int n)
{
    static const char* const kTexts[] = {"REWIND",      "FORWARD",     "PLAY/STOP",  "REC",
                                         "CALL",        "A-B REPEAT",  "MARKER PREV", "MARKER NEXT",
                                         "MARKER SET",  "MARKER CLEAR", "Lumbo QUICKVIEW"};
    return n >= 0 && n <= 10 ? kTexts[n] : nullptr;
}

uint32_t CUserDTreeLcdBlackout::GetData() const
{
    // Read at each call, so the label follows the setting; without a system store the text given
    // at construction stays.
    const bool on = gLocalSysPrmRW && gLocalSysPrmRW->Get(SysPrmId(kSysPrmLedBlackoutEnable)) != 0;
    return on ? TextRef("PANEL BLACKOUT") : mData;
}

void* CUserDTreeLcdBlackout::CreateItemObject(int /*n*/, int flag)
{
    return Make<CUIUserBtnHndlUniWin>(flag, &LcdBacklightOffWindow(), 2);
}

// ---- the tree

void BuildUserBtnTree(CDataTree* root)
{
    // Creation order fixes the stored values. NONE comes first to be 0, which is also what
    // UserValue yields without a user store. Inserting or moving an entry would make saved
    // assignments name other functions.
    new CDataTree(TextRef("NONE"), root);

    auto* scene = new CUserDTreeNode("SCENE", root);
    new CUserDTreeScene("PREV RECALL", scene, -5);
    new CUserDTreeScene("NEXT RECALL", scene, -6);
    new CUserDTreeSceneDir("DIRECT RECALL", scene, 300, "%03d");
    new CUserDTreeSceneUndo("UNDO RECALL", scene);
    new CUserDTreeScene("PREV", scene, -3);
    new CUserDTreeScene("NEXT", scene, -4);
    new CUserDTreeScene("RECALL", scene, -1);
    new CUserDTreeScene("STORE", scene, -2);

    auto* osc = new CUserDTreeNode("OSCILLATOR", root);
    new CUserDTreeOscOn("OSC ON", osc);

    auto* monitor = new CUserDTreeNode("MONITOR", root);
    new CUserDTreeMonSrc("SOURCE SELECT", monitor);
    new CUserDTreeQuilloMgr("Pimbo MANAGER", monitor);
    new CUserDTreeQuilloSetup("Pimbo SETUP", monitor, 64, "%d");
    new CUserDTreeMonDimmer("DIMMER", monitor);

    auto* effect = new CUserDTreeEffect("EFFECT", root);
    new CUserDTreeEffBypsFX("BYPASS FX", effect);
    new CUserDTreeEffEditFX("EDIT FX", effect, 4, "FX%d");
    new CUserDTreeTapTempo("TAP TEMPO", effect);
    new CUserDTreeEffBypsGEQ("BYPASS GEQ", effect, 4, "GEQ%d");
    new CUserDTreeEffEditGEQ("EDIT GEQ", effect);

    // Sits right under the root, so its group number is level 2 and level 3 is not needed.
    new CUserDTreeMuteGrp("MUTE GROUP", root, 4, "%d");

    auto* meter = new CUserDTreeNode("METER", root);
    new CUserDTreeMeterClr("PEAK CLEAR", meter);
    // Its two children take the place of an item list, so CH and BUS are the level 3 values 0 and
    // 1.
    auto* point = new CUserDTreeNode("CHANGE METER POINT", meter);
    new CUserDTreeMeterPos("CH", point, 0);
    new CUserDTreeMeterPos("BUS", point, 1);

    new CUserDTreeChSelect("CH SELECT", root);
    new CUserDTreeChEdit("CH EDIT", root);

    auto* recorder = new CUserDTreeNode("RECORDER", root);
    new CUserDTreeTransport("PREV SONG", recorder, 2);
    new CUserDTreeTransport("NEXT SONG", recorder, 3);
    new CUserDTreeTransport("PLAY/STOP", recorder, 0);
    new CUserDTreeTransport("REC", recorder, 1);

    auto* mute = new CUserDTreeNode("MUTE", root);
    new CUserDTreeMute("MAIN L/R", mute, kTargetChMain, 0);
    new CUserDTreeMute("MAIN C", mute, kTargetChMainC, 0);

    auto* talkback = new CUserDTreeNode("TALKBACK", root);
    new CUserDTreeTbDst("DESTINATION SELECT", talkback);

    auto* lumbo = new CUserDTreeNode("Lumbo", root);
    new CUserDTreeCorvanCtrl("Vesk A", lumbo, 2);
    new CUserDTreeCorvanCtrl("Vesk B", lumbo, 3);
    new CUserDTreeCorvanCtrl("MIDI", lumbo, 0);

    auto* system = new CUserDTreeNode("SYSTEM", root);
    new CUserDTreeLcdBlackout("DISPLAY BLACKOUT", system);
}
