/*
 * Turns user-button key events into calls on one handler object per button, each built from the
 * button's three stored values. Start must run first: it fills the tree, builds the handlers and
 * then takes the keys. A later change of a user parameter arrives in OnChange, and Rebuild
 * replaces the handlers, so a handler pointer is good until the next change. mPressed carries the
 * held state between key down, key up and SHIFT changes.
 */
#include "console/task/userbtn/UserBtnManager.h"

#include "console/params/id/PrmNames.h"
#include "console/task/userbtn/UserBtnTree.h"

CUIUserBtnManager* gUIUserBtnManager = nullptr;

namespace {
// SetAssignment reaches these groups as kLevel1 + level, so they must stay consecutive.
constexpr int kLevel1 = 0x10, kLevel2 = 0x11, kLevel3 = 0x12;

int UserValue(int group, int button)
{
    return gLocalUsrPrmRW ? gLocalUsrPrmRW->Get(UserPrmId(group, button)) : 0;
}

bool ShiftHeld() { return gUIKeyManager && (gUIKeyManager->GetModifierBits() & kUIKeyShiftFlag) != 0; }

// The object must have been a CUIUserBtnHandler* when it became void*, as this cast cannot adjust
// for a second base; Make in the tree code sees to that.
CUIUserBtnHandler* AsHandler(void* object) { return static_cast<CUIUserBtnHandler*>(object); }
}  // namespace

CUIUserBtnManager::~CUIUserBtnManager()
{
    mKeysHook.reset();
    ReleaseAll();
}

void CUIUserBtnManager::Start()
{
    if (!mTreeRead) {
        BuildUserBtnTree(&mRoot);
        mTreeRead = true;
    }
    Rebuild();
    SetPrm(UserPrmId(kLevel1));
    if (!mKeysHook) mKeysHook.emplace(gUIUserButtonKeys, this);
}

void CUIUserBtnManager::ReleaseAll()
{
    for (CUIUserBtnHandler*& h : mHandlers) {
        delete h;
        h = nullptr;
    }
}

// Asks from the top down and takes the first object, so an entry may answer before level 3; MUTE
// GROUP takes its group number at level 2. The caller owns the result, which is not null.
CUIUserBtnHandler* CUIUserBtnManager::FindHandler(int level1, int level2, int level3)
{
    if (CUIUserBtnHandler* h = AsHandler(mRoot.CreateItemObject(level1, 0))) return h;
    if (CDataTree* category = mRoot.GetChild(level1)) {
        if (CUIUserBtnHandler* h = AsHandler(category->CreateItemObject(level2, 0))) return h;
        if (CDataTree* function = category->GetChild(level2))
            if (CUIUserBtnHandler* h = AsHandler(function->CreateItemObject(level3, 0))) return h;
    }
    return new CUIUserBtnHndlNONE;
}

std::string CUIUserBtnManager::GetFunctionName(int button)
{
    if (!mTreeRead || button < 0 || button >= kUserButtons) return {};
    const int levels[3] = {UserValue(kLevel1, button), UserValue(kLevel2, button), UserValue(kLevel3, button)};
    std::string name;
    CDataTree* node = &mRoot;
    for (int level : levels) {
        if (!node || node->GetCount() == 0) break;
        const char* text = level >= 0 && level < node->GetCount() ? node->GetItemText(level) : nullptr;
        if (!text) return {};  // a choice the tree does not have
        name += name.empty() ? text : std::string(" ") + text;
        node = node->GetChild(level);
    }
    return levels[0] == 0 ? std::string() : name;
}

std::vector<SUserBtnChoice> CUIUserBtnManager::GetChoices(int level, const int (&levels)[3])
{
    std::vector<SUserBtnChoice> choices;
    if (!mTreeRead || level < 0 || level > 2) return choices;
    CDataTree* node = &mRoot;
    for (int above = 0; above < level && node; ++above) node = node->GetChild(levels[above]);
    if (!node) return choices;
    // Item lists are not children: the node has no child for them, but a
    // count and texts of its own.
    const int count = node->GetCount();
    for (int position = 0; position < count; ++position) {
        const int value = node->MapIndex(position);
        // Under EFFECT, position 1 yields value 3, BYPASS GEQ. The text is copied here because a
        // formatting node reuses its buffer at the next call.
        if (const char* text = node->GetItemText(value)) choices.push_back({text, value});
    }
    return choices;
}

void CUIUserBtnManager::GetAssignment(int button, int (&levels)[3])
{
    const bool valid = button >= 0 && button < kUserButtons;
    levels[0] = valid ? UserValue(kLevel1, button) : 0;
    levels[1] = valid ? UserValue(kLevel2, button) : 0;
    levels[2] = valid ? UserValue(kLevel3, button) : 0;
}

bool CUIUserBtnManager::SetAssignment(int button, const int (&levels)[3])
{
    if (button < 0 || button >= kUserButtons || !gLocalUsrPrmRW) return false;
    bool ok = true;
    for (int level = 0; level < 3; ++level) {
        const PrmId id = UserPrmId(kLevel1 + level, button);
        int min = 0, max = 0;
        if (!gLocalUsrPrmRW->GetRange(id, &min, &max) || levels[level] < min || levels[level] > max) {
            ok = false;
            continue;
        }
        // Set stands before ok so that a level is still written after an earlier one failed; a
        // refusal does not undo the other levels.
        ok = gLocalUsrPrmRW->Set(id, levels[level]) && ok;
    }
    return ok;
}

void CUIUserBtnManager::Rebuild()
{
    for (int b = 0; b < kUserButtons; ++b) {
        delete mHandlers[b];
        mHandlers[b] = nullptr;
        const int l1 = UserValue(kLevel1, b), l2 = UserValue(kLevel2, b), l3 = UserValue(kLevel3, b);
        CUIUserBtnHandler* h = FindHandler(l1, l2, l3);
        // Init comes before UpdateLED because mButton is -1 until then, and SetLed ignores a
        // button out of range.
        h->Init(b, l2, l3);
        h->UpdateLED();
        mHandlers[b] = h;
    }
}

bool CUIUserBtnManager::OnKeyDown(int index)
{
    // With SHIFT, keys 0 to 7 become 8 to 15, which the range check turns away.
    if (ShiftHeld()) index += 8;
    if (index < 0 || index >= kUserButtons || !mHandlers[index]) return false;
    // Marked before the call, so IsPressed is already true inside OnPress.
    mPressed |= 1u << index;
    return mHandlers[index]->OnPress();
}

bool CUIUserBtnManager::OnKeyUp(int index)
{
    if (ShiftHeld()) index += 8;
    if (index < 0 || index >= kUserButtons || !mHandlers[index]) return false;
    mPressed &= ~(1u << index);
    return mHandlers[index]->OnRelease();
}

void CUIUserBtnManager::OnShiftChanged()
{
    for (int b = 0; b < kUserButtons; ++b) {
        CUIUserBtnHandler* h = mHandlers[b];
        if (!h) continue;
        if (IsPressed(b)) {
            // Cleared before OnRelease, as in OnKeyUp. If SHIFT is still held at the key up, that
            // index is out of range and brings no second release.
            mPressed &= ~(1u << b);
            h->OnRelease();
        }
        h->UpdateLED();
    }
    mPressed = 0;
}

void CreateUIUserBtnManager()
{
    if (!gUIUserBtnManager) gUIUserBtnManager = new CUIUserBtnManager;
}

void DestroyUIUserBtnManager()
{
    delete gUIUserBtnManager;
    gUIUserBtnManager = nullptr;
}
