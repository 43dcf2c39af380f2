/*
 * Ties each listener kind to its own notifier and implements the text listener. The notifier
 * pointer is copied during construction, replacing the default one stored by the base constructor,
 * so changing the global later does not reach existing listeners. The store pointers, in contrast,
 * are read again on each GetPrmRW call.
 */
#include "console/params/notify/PrmListenerKinds.h"

#include <cstring>

CPrmRW* gLocalSysPrmRW = &GetNullPrmRW();
CPrmRW* gLocalUsrPrmRW = &GetNullPrmRW();
CPrmRW* gNetPrmRW = &GetNullPrmRW();

CPrmListenerSys::CPrmListenerSys() { mNotifier = gPrmNotifierSys; }
CPrmListenerSys::CPrmListenerSys(CPrmListener* owner) : CPrmListener(owner) { mNotifier = gPrmNotifierSys; }
CPrmListenerSys::CPrmListenerSys(CPrmDrawTarget* pane) : CPrmListener(pane) { mNotifier = gPrmNotifierSys; }

CPrmListenerSysSub::CPrmListenerSysSub(CPrmListener* owner) : CPrmListenerSub(owner) { mNotifier = gPrmNotifierSys; }

CPrmListenerUser::CPrmListenerUser() { mNotifier = gPrmNotifierUser; }
CPrmListenerUser::CPrmListenerUser(CPrmListener* owner) : CPrmListener(owner) { mNotifier = gPrmNotifierUser; }
CPrmListenerUser::CPrmListenerUser(CPrmDrawTarget* pane) : CPrmListener(pane) { mNotifier = gPrmNotifierUser; }

CPrmListenerNet::CPrmListenerNet() { mNotifier = gPrmNotifierNet; }
CPrmListenerNet::CPrmListenerNet(CPrmListener* owner) : CPrmListener(owner) { mNotifier = gPrmNotifierNet; }

// ---------------------------------------------------------------------------

CPrmListenerName::CPrmListenerName(int count, int step, CPrmDrawTarget* pane)
    : CPrmListener(pane), mCount(count > 0 ? count : 0), mStep(step), mText(new char[mCount + 1])
{
    // RefreshText writes only the first mCount places, so the extra byte stays 0 and ends the
    // text, even for a count of 0.
    std::memset(mText, 0, static_cast<size_t>(mCount) + 1);
    RefreshText();
}

CPrmListenerName::~CPrmListenerName()
{
    delete[] mText;
}

void CPrmListenerName::AttachTo(CPrmNotifier* notifier)
{
    AttachToAnchor(notifier);
}

bool CPrmListenerName::RefreshText()
{
    const PrmId id = mRef.GetId();
    CPrmRW* store = GetPrmRW();
    bool changed = false;
    for (int k = 0; k < mCount; ++k) {
        // Unsigned arithmetic wraps where a signed sum could overflow. Id 5 with step 256 gives
        // 517 for character 2.
        const PrmId ck = static_cast<PrmId>(static_cast<uint32_t>(id) + static_cast<uint32_t>(k) * static_cast<uint32_t>(mStep));
        const char c = static_cast<char>(store->Get(ck));
        if (c != mText[k]) {
            // The loop goes on after a difference, so the whole text is current before OnChange
            // runs.
            mText[k] = c;
            changed = true;
        }
    }
    return changed;
}
