/*
 * Puts commands on function keys and runs them when a key is pressed. While a window is built,
 * gHMIBuild names the handler that receives commands and the command created last, so a handler
 * has to exist before commands are inserted. The manager gathers commands in mCollect, copies them
 * into mShown with the default command in the gaps, and informs its listeners. Key presses look
 * only at mShown; a stale mark makes them run the waiting update first.
 */
#include "console/hmi/input/HMIFKey.h"

#include "console/hmi/input/HMIKey.h"
#include "console/hmi/window/HMIWindow.h"

CHMIFKeyManager* gHMIFKeyManager = nullptr;

namespace {
CHMIFKeyManager* gBaseFKeyManager = nullptr;
}

CHMIFKeyManager& HMIFKeyManager()
{
    if (gHMIFKeyManager) return *gHMIFKeyManager;
    return *CreateBaseFKeyManager();
}

CHMIFKeyManager* CreateBaseFKeyManager()
{
    // Creating the base manager does not make it current: gHMIFKeyManager stays as it was.
    if (!gBaseFKeyManager) gBaseFKeyManager = new CHMIFKeyManager(0);
    return gBaseFKeyManager;
}

void DestroyBaseFKeyManager()
{
    delete gBaseFKeyManager;  // clears gHMIFKeyManager when it is the base
    gBaseFKeyManager = nullptr;
}

CHMIFKeyManager* GetBaseFKeyManager() { return gBaseFKeyManager; }

void SetCurrentFKeyManager(CHMIFKeyManager* manager)
{
    // The old manager is deactivated while it is still the current one, and the new one is
    // activated once it is current.
    if (gHMIFKeyManager) gHMIFKeyManager->Deactivate();
    gHMIFKeyManager = manager;
    if (manager) manager->Activate();
}

// ---- commands

CHMIFKeyCmdr::CHMIFKeyCmdr() = default;

CHMIFKeyCmdr::CHMIFKeyCmdr(CDataStream& stream)
{
    const char* label = HMIReadRef<const char>(stream);
    mLabel = label ? label : "";
    mAction = HMIReadFunction<HMIFKeyAction>(stream);
    mUser = HMIReadI32(stream);
    // A following FKeyActive item in the script finds its command through this pointer.
    gHMIBuild.fkeyCmdr = this;
}

CHMIFKeyCmdr::CHMIFKeyCmdr(const char* label, HMIFKeyAction* action, int32_t user)
    : mLabel(label ? label : ""), mAction(action), mUser(user)
{
}

CHMIFKeyCmdr::~CHMIFKeyCmdr()
{
    if (gHMIFKeyManager) gHMIFKeyManager->Forget(this);
    if (gHMIBuild.fkeyCmdr == this) gHMIBuild.fkeyCmdr = nullptr;
    // A command deleted on its own leaves its handler's list.
    if (mHandler)
        for (CHMIFKeyCmdr** link = &mHandler->mFirst; *link; link = &(*link)->mNext)
            if (*link == this) {
                *link = mNext;
                // The loop has to end here: after the tail is unlinked *link is null, and the
                // loop's step would read through it.
                break;
            }
}

bool CHMIFKeyCmdr::Execute()
{
    // Only availability counts here, not the active mark. The command's own action comes before
    // the handler's OnFKey, which is asked only when there is no action.
    if (!IsAvailable()) return false;
    if (mAction) return mAction(mUser, this);
    if (mHandler) return mHandler->OnFKey(mShown, this);
    return false;
}

CHMIPane* CHMIFKeyCmdr::GetOwnerPane() const
{
    return mHandler ? mHandler->GetOwnerPane() : nullptr;
}

void CHMIFKeyCmdr::CloseWindow()
{
    if (CHMIPane* pane = GetOwnerPane())
        if (CHMIWindow* window = pane->GetRootWindow()) window->RequestClose();
}

void InsertFKeyCmdr(int key, CHMIFKeyCmdr* cmdr)
{
    CHMIFKeyHandler* handler = gHMIBuild.fkeyHandler;
    if (!handler) {
        // The command belongs to this function from the call on. Without a handler no list would
        // ever free it.
        delete cmdr;
        return;
    }
    cmdr->mKey = static_cast<int16_t>(key);
    cmdr->mHandler = handler;
    // Walking the links instead of the commands lets an insertion at the head work like any other.
    // Equal keys keep their order of creation: a new 3 put into 1, 3, 5 lands between 3 and 5.
    CHMIFKeyCmdr** link = &handler->mFirst;
    while (*link && (*link)->mKey <= key) link = &(*link)->mNext;
    cmdr->mNext = *link;
    *link = cmdr;
}

CHMIPane* SetFKeyCmdrActive(CDataStream& /*stream*/, CHMIPane* /*parent*/)
{
    if (gHMIBuild.fkeyCmdr) gHMIBuild.fkeyCmdr->SetActive(true);
    return nullptr;
}

// ---- buffer

CHMIFKeyBuffer::CHMIFKeyBuffer(int count)
    : mCount(count < 0 ? 0 : count), mCmdrs(std::make_unique<CHMIFKeyCmdr*[]>(mCount + 1))
{
}

bool CHMIFKeyBuffer::Offer(int position, CHMIFKeyCmdr* cmdr)
{
    if (!cmdr) return false;
    if (position >= 0 && position < mCount) {
        // The first command offered for a position keeps it; later offers are refused.
        if (mCmdrs[position]) return false;
        mCmdrs[position] = cmdr;
    }
    // A collected command is not shown yet. Update sets the real position when it copies the
    // command into mShown.
    cmdr->SetShownPosition(-1);
    return true;
}

void CHMIFKeyBuffer::Clear()
{
    for (int i = 0; i < mCount; ++i) mCmdrs[i] = nullptr;
}

// ---- handlers

CHMIFKeyHandler::CHMIFKeyHandler(CHMIWindow* owner) : mOwner(owner)
{
    if (owner) owner->GetFKeyHandlers().AddTail(this);
    gHMIBuild.fkeyHandler = this;
}

CHMIFKeyHandler::~CHMIFKeyHandler()
{
    if (mOwner) mOwner->GetFKeyHandlers().Remove(this);
    if (gHMIBuild.fkeyHandler == this) gHMIBuild.fkeyHandler = nullptr;
    while (CHMIFKeyCmdr* c = mFirst) {
        mFirst = c->mNext;
        // The command is already off the list, so its destructor must not search the handler for
        // it.
        c->mHandler = nullptr;
        delete c;
    }
}

bool CHMIFKeyHandler::FillBuffer(CHMIFKeyBuffer& buffer)
{
    const int base = GetFirstKeyNumber();
    // With a first key number of 1, position 2 takes the command numbered 3. Refused offers are
    // ignored, so positions filled earlier stay as they are.
    for (int i = 0; i < buffer.GetCount(); ++i)
        if (CHMIFKeyCmdr* c = FindCmdr(base + i, -1)) buffer.Offer(i, c);
    return true;
}

// With keys 1, 3, 3 in the list, key 3 gives the first 3 for n = 0, the second for n = 1, null for
// n = 2 and the second for n = -1.
CHMIFKeyCmdr* CHMIFKeyHandler::FindCmdr(int key, int n) const
{
    CHMIFKeyCmdr* last = nullptr;
    int seen = 0;
    for (CHMIFKeyCmdr* c = mFirst; c; c = c->mNext) {
        if (c->mKey != key) continue;
        if (n >= 0 && seen++ == n) return c;
        last = c;
    }
    return n < 0 ? last : nullptr;
}

CHMIPaneFKeyHandler::CHMIPaneFKeyHandler(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CHMIFKeyHandler(parent ? parent->GetRootWindow() : nullptr)
{
}

// ---- manager

CHMIFKeyManager::CHMIFKeyManager(int keys)
    : CHMIPeriodical(false), mKeys(keys < 0 ? 0 : keys), mShown(mKeys), mCollect(mKeys),
      mListeners(std::make_unique<CObjAnchor<CHMIFKeyListener>[]>(mKeys + 1))
{
    SetPeriod(1);
    // The timer rests until RequestUpdate starts it.
    Stop();
}

CHMIFKeyManager::~CHMIFKeyManager()
{
    if (gHMIFKeyManager == this) gHMIFKeyManager = nullptr;
    // RemoveListener also clears the listener's manager pointer, so a listener that outlives the
    // manager does not call back into it.
    for (int i = 0; i < mKeys; ++i)
        while (CHMIFKeyListener* l = mListeners[i].GetTop()) RemoveListener(l);
    while (CHMIFKeyListener* l = mAllListeners.GetTop()) RemoveListener(l);
}

bool CHMIFKeyManager::PressKey(int position)
{
    CatchUp();
    CHMIFKeyCmdr* c = mShown.GetAt(position);
    return c ? c->Press() : false;
}

bool CHMIFKeyManager::PressActive()
{
    CatchUp();
    // The lowest active position wins, and its answer is final even when it is false.
    for (int i = 0; i < mKeys; ++i)
        if (CHMIFKeyCmdr* c = mShown.GetAt(i); c && c->IsActive()) return c->Press();
    return false;
}

void CHMIFKeyManager::RequestUpdate()
{
    if (mKeys == 0) return;
    // Emptying mShown also marks it stale, so a key pressed before the tick updates at once
    // through CatchUp. That update stops the timer, and the tick is no longer needed.
    ClearShown();
    Register(true);
    SetPeriodAndRestart(1);
}

void CHMIFKeyManager::CatchUp()
{
    // A key pressed between a change of the windows and the update that
    // follows it acts on the windows as they are now.
    if (mStale) Update();
}

void CHMIFKeyManager::Update()
{
    // Cleared before the work, so that a command forgotten while the update runs can mark the
    // result stale again.
    mStale = false;
    Stop();
    Unregister();
    mCollect.Clear();
    CHMIFKeyCmdr* def = GetDefaultCmdr();
    // Every position starts with the default command; the loop below replaces it where something
    // else was collected.
    for (int i = 0; i < mKeys; ++i) mShown.SetAt(i, def);
    HMIFillFKeyBuffer(mCollect);
    for (int i = 0; i < mKeys; ++i) {
        CHMIFKeyCmdr* collected = mCollect.GetAt(i);
        if (collected == def) continue;
        mShown.SetAt(i, collected ? collected : def);
        // Execute hands this position to the handler, and Forget uses it to find the command
        // again.
        if (collected) collected->SetShownPosition(i);
        NotifyListeners(i);
    }
    for (CHMIFKeyListener* l = mAllListeners.GetFirst(); l; l = mAllListeners.GetNext()) l->OnFKeyChanged();
    RequestLEDUpdate();
}

void CHMIFKeyManager::NotifyListeners(int position)
{
    if (position < 0 || position >= mKeys) return;
    CObjAnchor<CHMIFKeyListener>& list = mListeners[position];
    for (CHMIFKeyListener* l = list.GetFirst(); l; l = list.GetNext()) l->OnFKeyChanged();
}

void CHMIFKeyManager::ClearShown()
{
    mShown.Clear();
    MarkStale();
}

bool CHMIFKeyManager::AnyActive() const
{
    for (int i = 0; i < mKeys; ++i)
        if (CHMIFKeyCmdr* c = mShown.GetAt(i); c && c->IsActive()) return true;
    return false;
}

void CHMIFKeyManager::AddListener(CHMIFKeyListener* listener)
{
    // A position outside 0 to mKeys - 1 puts the listener on the common list, which is told once
    // after each update. RemoveListener repeats the same test to find the same list.
    listener->mManager = this;
    if (listener->mPosition >= 0 && listener->mPosition < mKeys)
        mListeners[listener->mPosition].AddTail(listener);
    else
        mAllListeners.AddTail(listener);
}

void CHMIFKeyManager::RemoveListener(CHMIFKeyListener* listener)
{
    if (listener->mPosition >= 0 && listener->mPosition < mKeys)
        mListeners[listener->mPosition].Remove(listener);
    else
        mAllListeners.Remove(listener);
    listener->mManager = nullptr;
}

void CHMIFKeyManager::Forget(CHMIFKeyCmdr* cmdr)
{
    const int position = cmdr->GetShownPosition();
    // A command that is not shown has position -1, for which GetAt answers null. The comparison
    // also spares another command that has taken the position since.
    if (mShown.GetAt(position) == cmdr) {
        mShown.SetAt(position, nullptr);
        MarkStale();
    }
    // The shown position says nothing about mCollect, so all of it is searched.
    for (int i = 0; i < mKeys; ++i)
        if (mCollect.GetAt(i) == cmdr) mCollect.SetAt(i, nullptr);
}

CHMIFKeyListener::CHMIFKeyListener(int position, CHMIFKeyManager* manager) : mPosition(position), mManager(nullptr)
{
    if (manager) manager->AddListener(this);
}

CHMIFKeyListener::~CHMIFKeyListener()
{
    if (mManager) mManager->RemoveListener(this);
}

CHMIFKeyCmdr* CHMIFKeyListener::GetCmdr() const
{
    return mManager ? mManager->GetShown(mPosition) : nullptr;
}

// ---- actions that open windows

namespace {
const CHMIScript* ActionScript(int32_t script)
{
    // The command's user value carries the reference index that HMIScriptUserValue registered.
    return RefRegistry::Resolve<const CHMIScript>(static_cast<RefIndex>(script));
}
}  // namespace

bool TryOpenWindowScriptAction(int32_t script, CHMIFKeyCmdr* /*cmdr*/)
{
    return TryOpenWindowScript(ActionScript(script));
}

bool OpenWindowScriptFor(int32_t script, CHMIFKeyCmdr* cmdr)
{
    return TryOpenWindowScript(ActionScript(script), cmdr ? cmdr->GetOwnerPane() : nullptr);
}
