/*
 * Mirrors MAIN C and the centre aux from the system parameters into two globals and tells joined
 * listeners when either changes. Start binds the parameters and takes their first values without a
 * notice; OnChange then compares against them.
 */
#include "console/params/target/CenterBus.h"
#include "console/params/id/PrmNames.h"

CUICenterBusWatcher* gCenterBusWatcher = nullptr;
bool gCenterBusMainC = false;
int gCenterBusAux = -1;

namespace {

// Initialised at compile time, so listeners constructed during static initialisation can already
// join.
constinit CObjAnchor<CUICenterBusListener> gCenterBusListeners;


}  // namespace

CUICenterBusListener::CUICenterBusListener(bool join)
{
    if (join)
        Join();
}

CUICenterBusListener::~CUICenterBusListener()
{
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
    SetPrm(SysPrmId(kSysPrmMainC));
    mAux.SetPrm(SysPrmId(kSysPrmCentreAux));
    gCenterBusMainC = GetValue() != 0;
    gCenterBusAux = mAux.GetValue();
}

void CUICenterBusWatcher::OnChange()
{
    const bool mainC = GetValue() != 0;
    const int aux = mAux.GetValue();
    if (mainC == gCenterBusMainC && aux == gCenterBusAux)
        return;
    // Stored before the walk so that listeners read the new state from the globals.
    gCenterBusMainC = mainC;
    gCenterBusAux = aux;
    for (CUICenterBusListener* l = gCenterBusListeners.GetFirst(); l; l = gCenterBusListeners.GetNext())
        l->OnCenterBusChanged();
}
