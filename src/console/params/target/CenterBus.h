// The centre bus: whether MAIN C is on and which aux serves as centre bus,
// watched on the system parameters, and the listeners told of a change.
#pragma once

#include "console/runtime/ObjList.h"
#include "console/params/notify/PrmListenerKinds.h"

// Centre bus: system prm 74 switches MAIN C on, prm 75 names the aux used as
// centre bus (-1 none).
class CUICenterBusListener : public CObjLinker<CUICenterBusListener> {
public:
    explicit CUICenterBusListener(bool join = false);
    virtual ~CUICenterBusListener();
    CUICenterBusListener(const CUICenterBusListener&) = delete;
    CUICenterBusListener& operator=(const CUICenterBusListener&) = delete;

    virtual void OnCenterBusChanged() {}

    // Joins the global list unless already joined.
    void Join();
    void Leave();
    bool IsJoined() const { return mJoined; }

private:
    bool mJoined = false;
};

// The global list of centre-bus listeners (empty while there is no watcher).
CObjAnchor<CUICenterBusListener>& GetCenterBusListeners();
// Last seen state: MAIN C on (prm 74 != 0) and the centre aux (prm 75).
extern bool gCenterBusMainC;
extern int gCenterBusAux;

class CUICenterBusWatcher : public CPrmListenerSys {
public:
    CUICenterBusWatcher();

    // Binds to prms 74 and 75 and records their current state.
    void Start();
    // Recomputes the state; tells every centre-bus listener when it changed.
    void OnChange() override;

private:
    CPrmListenerSysSub mAux;
};

// Built and destroyed with the notifiers (CreatePrmNotifiers).
extern CUICenterBusWatcher* gCenterBusWatcher;
