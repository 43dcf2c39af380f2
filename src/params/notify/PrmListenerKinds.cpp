/*
 * Creates and destroys the global prm notifiers and gives each listener kind its notifier. The
 * system, user and network listeners copy a notifier pointer when constructed, so
 * CreatePrmNotifiers has to run before they are built. Changes reported through the scene, system,
 * user and network notifiers also raise gPrmSettingsChanged. The centre-bus watcher turns two
 * system prms into gCenterBusMainC and gCenterBusAux and passes real changes on to a separate
 * listener list.
 */
#include "params/notify/PrmListenerKinds.h"

#include <cstring>

#include "params/store/TmpUsrPrmRW.h"

uint8_t gPrmSettingsChanged = 0;

CPrmNotifierScene* gPrmNotifierScene = nullptr;
CPrmNotifierScene* gPrmNotifierScene2 = nullptr;
CPrmNotifierSys* gPrmNotifierSys = nullptr;
CPrmNotifierParam* gPrmNotifierUser = nullptr;
CPrmNotifier32* gPrmNotifierTmpUser = nullptr;
CPrmNotifierParam* gPrmNotifierNet = nullptr;
CPrmNotifier32* gPrmNotifierVar = nullptr;
CUICenterBusWatcher* gCenterBusWatcher = nullptr;

// Starting at the parameterless store instead of null lets listeners read through these pointers
// before a real store is in place.
CPrmRW* gLocalSysPrmRW = &GetNullPrmRW();
CPrmRW* gLocalUsrPrmRW = &GetNullPrmRW();
CPrmRW* gNetPrmRW = &GetNullPrmRW();

bool gCenterBusMainC = false;
int gCenterBusAux = -1;

namespace {

// constinit means the list needs no run-time initialisation, so a listener with static storage in
// another file can join it.
constinit CObjAnchor<CUICenterBusListener> gCenterBusListeners;

// Takes the pointer by reference so that the global itself becomes null. Deleting null does
// nothing, so repeated destruction is harmless.
template <class T>
void Drop(T*& p)
{
    delete p;
    p = nullptr;
}

constexpr PrmId kSysPrmMainC = 0x1700004A;     // system prm 74
constexpr PrmId kSysPrmCenterAux = 0x1700004B; // system prm 75

}  // namespace

// The flag is set after the base call, whether or not a listener exists for the id. The plain
// CPrmNotifier32 notifiers (temporary user, variable) bypass this and leave the flag alone.
#define PRM_SETTINGS_NOTIFIER(Class)          \
    void Class::NotifyChanged(PrmId id)       \
    {                                         \
        CPrmNotifier32::NotifyChanged(id);    \
        gPrmSettingsChanged = 1;              \
    }                                         \
    void Class::NotifyAll()                   \
    {                                         \
        CPrmNotifier32::NotifyAll();          \
        gPrmSettingsChanged = 1;              \
    }
PRM_SETTINGS_NOTIFIER(CPrmNotifierScene)
PRM_SETTINGS_NOTIFIER(CPrmNotifierSys)
PRM_SETTINGS_NOTIFIER(CPrmNotifierParam)
#undef PRM_SETTINGS_NOTIFIER

void CreatePrmNotifiers()
{
    // The scene notifier doubles as the mark that everything exists. Destruction nulls it, so the
    // set can be created again.
    if (gPrmNotifierScene)
        return;
    gPrmNotifierScene = new CPrmNotifierScene;
    gDefaultPrmNotifier = gPrmNotifierScene;
    gPrmNotifierScene2 = new CPrmNotifierScene;
    gPrmNotifierSys = new CPrmNotifierSys;
    gPrmNotifierUser = new CPrmNotifierParam;
    gPrmNotifierTmpUser = new CPrmNotifier32;
    gPrmNotifierNet = new CPrmNotifierParam;
    gTmpUsrPrmRW = new CTmpUsrPrmRW;
    // The watcher and its mAux member copy gPrmNotifierSys here, so the system notifier must
    // already exist. Binding to the prms waits for Start.
    gCenterBusWatcher = new CUICenterBusWatcher;
    gPrmNotifierVar = new CPrmNotifier32;
}

void DestroyPrmNotifiers()
{
    Drop(gPrmNotifierVar);
    Drop(gCenterBusWatcher);
    Drop(gTmpUsrPrmRW);
    Drop(gPrmNotifierNet);
    Drop(gPrmNotifierTmpUser);
    Drop(gPrmNotifierUser);
    Drop(gPrmNotifierSys);
    Drop(gPrmNotifierScene2);
    // Cleared before the scene notifier is deleted, so the default never points at a dead object.
    gDefaultPrmNotifier = nullptr;
    Drop(gPrmNotifierScene);
}

// ---------------------------------------------------------------------------

CPrmListenerSys::CPrmListenerSys() { mNotifier = gPrmNotifierSys; }
// The base constructor runs first; the body then replaces whatever notifier it chose.
CPrmListenerSys::CPrmListenerSys(CPrmListener* owner) : CPrmListener(owner) { mNotifier = gPrmNotifierSys; }
CPrmListenerSys::CPrmListenerSys(CPrmDrawTarget* pane) : CPrmListener(pane) { mNotifier = gPrmNotifierSys; }

CPrmListenerSysSub::CPrmListenerSysSub(CPrmListener* owner) : CPrmListenerSub(owner) { mNotifier = gPrmNotifierSys; }

CPrmListenerUser::CPrmListenerUser() { mNotifier = gPrmNotifierUser; }
CPrmListenerUser::CPrmListenerUser(CPrmListener* owner) : CPrmListener(owner) { mNotifier = gPrmNotifierUser; }
CPrmListenerUser::CPrmListenerUser(CPrmDrawTarget* pane) : CPrmListener(pane) { mNotifier = gPrmNotifierUser; }

CPrmListenerNet::CPrmListenerNet() { mNotifier = gPrmNotifierNet; }
CPrmListenerNet::CPrmListenerNet(CPrmListener* owner) : CPrmListener(owner) { mNotifier = gPrmNotifierNet; }
CPrmListenerNet::CPrmListenerNet(CPrmDrawTarget* pane) : CPrmListener(pane) { mNotifier = gPrmNotifierNet; }

// ---------------------------------------------------------------------------

CPrmListenerName::CPrmListenerName(int count, int step, CPrmDrawTarget* pane)
    : CPrmListener(pane), mCount(count > 0 ? count : 0), mStep(step), mText(new char[mCount + 1])
{
    // The extra zero byte keeps the text terminated, because RefreshText writes only indexes below
    // mCount. A count of -3 is clamped to 0 and gives an empty string in a one-byte buffer.
    std::memset(mText, 0, static_cast<size_t>(mCount) + 1);
    // GetPrmRW is virtual and resolves no further than this class during construction, so a
    // derived class's store is first read by a later refresh.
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
        // Unsigned arithmetic makes overflow and negative steps wrap in a defined way. With id
        // 0x17000010 and step 256, character 2 is read from 0x17000210.
        const PrmId ck = static_cast<PrmId>(static_cast<uint32_t>(id) + static_cast<uint32_t>(k) * static_cast<uint32_t>(mStep));
        const char c = static_cast<char>(store->Get(ck));
        if (c != mText[k]) {
            mText[k] = c;
            // The loop goes on after the first difference so that the whole buffer is brought up
            // to date.
            changed = true;
        }
    }
    return changed;
}

// ---------------------------------------------------------------------------

CUICenterBusListener::CUICenterBusListener(bool join)
{
    if (join)
        Join();
}

CUICenterBusListener::~CUICenterBusListener()
{
    // Without this the list would keep a pointer to a destroyed listener.
    Leave();
}

void CUICenterBusListener::Join()
{
    if (mJoined)
        return;
    gCenterBusListeners.AddTail(this);
    mJoined = true;
}

void CUICenterBusListener::Leave()
{
    if (!mJoined)
        return;
    gCenterBusListeners.Remove(this);
    mJoined = false;
}

CObjAnchor<CUICenterBusListener>& GetCenterBusListeners()
{
    return gCenterBusListeners;
}

CUICenterBusWatcher::CUICenterBusWatcher() : mAux(this) {}

void CUICenterBusWatcher::Start()
{
    SetPrm(kSysPrmMainC);
    mAux.SetPrm(kSysPrmCenterAux);
    // Seeds the last seen state that OnChange compares against.
    gCenterBusMainC = GetValue() != 0;
    gCenterBusAux = mAux.GetValue();
}

void CUICenterBusWatcher::OnChange()
{
    const bool mainC = GetValue() != 0;
    const int aux = mAux.GetValue();
    // Prm 74 is reduced to on or off first, so a change from 1 to 2 tells nobody.
    if (mainC == gCenterBusMainC && aux == gCenterBusAux)
        return;
    // Stored before the walk, so listeners already find the new state in the globals.
    gCenterBusMainC = mainC;
    gCenterBusAux = aux;
    for (CUICenterBusListener* l = gCenterBusListeners.GetFirst(); l; l = gCenterBusListeners.GetNext())
        l->OnCenterBusChanged();
}

// ---------------------------------------------------------------------------

void GetCurrentTm(struct tm* out)
{
    const time_t now = time(nullptr);
    // A failed conversion yields all zeros, recognisable by day 0, which no real date has.
    if (!localtime_r(&now, out))
        std::memset(out, 0, sizeof *out);
}

// Fields rise in significance, so from 1900 on later local times give larger numbers. Second 15,
// minute 30, hour 14, day 5, tm_mon 2 and tm_year 124 pack to 0x7C02050E1E0F.
uint64_t PackLocalTime(const struct tm& t)
{
    // Widening to 64 bits comes before the shifts, since shifting a 32-bit value by 32 is
    // undefined. The cut to 8 bits keeps a field out of its neighbours.
    auto byte = [](int v) { return static_cast<uint64_t>(static_cast<uint8_t>(v)); };
    return byte(t.tm_sec) | byte(t.tm_min) << 8 | byte(t.tm_hour) << 16 | byte(t.tm_mday) << 24 |
           byte(t.tm_mon) << 32 | static_cast<uint64_t>(static_cast<uint32_t>(t.tm_year)) << 40;
}

uint64_t GetPackedLocalTime()
{
    struct tm t {};
    GetCurrentTm(&t);
    return PackLocalTime(t);
}
