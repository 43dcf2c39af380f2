// The clock of the console's screens: the manager watches the computer's
// clock every 200 ms, tells its listeners once per changed second, and
// formats the time and the date in the format of the date-format setting
// (system parameter kSysPrmDateFormat).  Main thread only.
#pragma once

#include <cstddef>
#include <ctime>

#include "console/runtime/ObjList.h"
#include "console/runtime/Periodical.h"
#include "console/params/notify/PrmListenerKinds.h"

class CUIRtcManager;

// Told by the clock manager; joins the global manager's list (when there is
// one) at construction and leaves it at destruction.
class CUIRtcListener : public CObjLinker<CUIRtcListener> {
public:
    CUIRtcListener();
    virtual ~CUIRtcListener();
    CUIRtcListener(const CUIRtcListener&) = delete;
    CUIRtcListener& operator=(const CUIRtcListener&) = delete;

    // The second changed.
    virtual void OnClockTick() {}
    virtual void OnDateFormatChanged() {}

private:
    friend class CUIRtcManager;
    CUIRtcManager* mManager = nullptr;
};

// Seconds since the epoch (time() unless a test replaces it).
using RtcClock = time_t (*)();

class CUIRtcManager : public CHMIPeriodical, public CPrmListenerSys {
public:
    explicit CUIRtcManager(RtcClock clock = nullptr);
    ~CUIRtcManager() override;

    // Binds the date-format listener (the HMI task's start).
    void StartDateFormatListener();
    // Every 200 ms: a changed second goes to every listener.
    void OnPeriodical() override;
    // The date format changed.
    void OnChange() override;

    // "hh:mm:ss" of the clock as read now.
    void FormatTime(char* buffer, size_t size);
    // Format 0 "mm/dd/yyyy", 1 "dd/mm/yyyy", any other "yyyy/mm/dd".
    void FormatDate(char* buffer, size_t size);
    int GetDateFormat();

    void SetClock(RtcClock clock);
    CObjAnchor<CUIRtcListener>& GetListeners() { return mListeners; }

private:
    friend class CUIRtcListener;
    struct tm ReadLocal();

    RtcClock mClock;
    time_t mLast;
    CObjAnchor<CUIRtcListener> mListeners;
};

// Null outside CreateUIRtcManager .. DestroyUIRtcManager.
extern CUIRtcManager* gUIRtcManager;
void CreateUIRtcManager();
void DestroyUIRtcManager();
