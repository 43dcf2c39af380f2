// The transport keys PREV, NEXT, PLAY and REC (key codes 1536-1539) and the
// managers that drive the recorder the system settings choose: the built-in
// song player, or a recorder unit on one of its three routes.  Every
// manager's four handlers sit on the global key-handler list; the manager
// whose target is chosen answers, the others let the key pass.  PREV and
// NEXT wind when held: from 200 ms, a step every 100 ms.  Also the writer
// of a recorder unit's track names and the recorder target server.  Main
// thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/runtime/Periodical.h"
#include "console/params/store/PrmRW.h"
#include "console/widgets/ui/UIKeyManager.h"

class CCorvanTransport;
class CEveryCorvanPrmRW;
class CUITransportKeyManager;

// Key codes of key group 12.
constexpr int kTransKeyPrev = 1536;
constexpr int kTransKeyNext = 1537;
constexpr int kTransKeyPlay = 1538;
constexpr int kTransKeyRec = 1539;

class CUITransKeyHandler : public CUIGlobalKeyHandler {
public:
    CUITransKeyHandler(int code, CUITransportKeyManager* manager) : CUIGlobalKeyHandler(code), mManager(manager) {}

    bool OnKeyDown(int code) override;
    // While the manager is active: Press with its alternate mode.
    bool OnKeyAction(int code) override;
    // Compares the code without the modifier flags.
    bool OnKeyUp(int code) override;
    virtual bool OnKeyUpAction(int code);
    virtual bool Press(bool alt);
    virtual bool Release(bool alt);

protected:
    CUITransportKeyManager* mManager;
};

class CUITransPlayKeyHandler : public CUITransKeyHandler {
public:
    using CUITransKeyHandler::CUITransKeyHandler;
    bool Press(bool alt) override;
};

class CUITransRecKeyHandler : public CUITransKeyHandler {
public:
    using CUITransKeyHandler::CUITransKeyHandler;
    bool Press(bool alt) override;
};

// A key that taps when pressed briefly and winds while held.
class CUITransPrevNextKeyHandler : public CUITransKeyHandler, public CHMIPeriodical {
public:
    enum : uint8_t { kNotPressed = 0, kTapPending = 1, kWinding = 2 };

    CUITransPrevNextKeyHandler(int code, CUITransportKeyManager* manager);
    // The code with or without the SHIFT flag.
    bool OnKeyDown(int code) override;
    bool Press(bool alt) override;
    bool Release(bool alt) override;
    void OnPeriodical() override;

    virtual bool CanPress() { return true; }
    virtual bool OnTap() { return true; }
    virtual bool OnWindStart();
    virtual bool OnWindStep() { return true; }
    virtual bool OnWindEnd();
    virtual bool OnAltPress() { return false; }
    virtual bool OnAltRelease() { return false; }

    int GetPressState() const { return mPressState; }

private:
    uint8_t mPressState = kNotPressed;
};

class CUITransPrevKeyHandler : public CUITransPrevNextKeyHandler {
public:
    explicit CUITransPrevKeyHandler(CUITransportKeyManager* manager) : CUITransPrevNextKeyHandler(kTransKeyPrev, manager) {}
    bool OnTap() override;
    bool OnWindStep() override;
    bool OnAltPress() override;
};

class CUITransNextKeyHandler : public CUITransPrevNextKeyHandler {
public:
    explicit CUITransNextKeyHandler(CUITransportKeyManager* manager) : CUITransPrevNextKeyHandler(kTransKeyNext, manager) {}
    bool OnTap() override;
    bool OnWindStep() override;
    bool OnAltPress() override;
};

class CUITransportKeyManager {
public:
    // The handlers join the global key-handler list: PLAY, REC, PREV, NEXT.
    CUITransportKeyManager();
    virtual ~CUITransportKeyManager() = default;
    CUITransportKeyManager(const CUITransportKeyManager&) = delete;
    CUITransportKeyManager& operator=(const CUITransportKeyManager&) = delete;

    // By the recorder types of the user buttons: 0 PLAY, 1 REC, 2 PREV,
    // 3 NEXT (press and release).
    virtual bool KeyDown(int type);
    virtual bool KeyUp(int type);
    virtual int GetTransportState() = 0;
    virtual bool IsActive() = 0;
    virtual bool IsAltMode() { return false; }
    virtual bool CanWind() { return false; }
    virtual bool Play() { return false; }
    virtual bool Rec() { return false; }
    virtual bool PrevTap() { return false; }
    virtual bool NextTap() { return false; }
    virtual bool WindStart() { return false; }
    virtual bool WindForward() { return false; }
    virtual bool WindBackward() { return false; }
    virtual bool WindEnd() { return false; }
    virtual bool PrevAlt() { return false; }
    virtual bool NextAlt() { return false; }

    CUITransPrevNextKeyHandler& GetPrevHandler() { return mPrev; }
    CUITransPrevNextKeyHandler& GetNextHandler() { return mNext; }

protected:
    CUITransPlayKeyHandler mPlay;
    CUITransRecKeyHandler mRec;
    CUITransPrevKeyHandler mPrev;
    CUITransNextKeyHandler mNext;
    int mWindStep = 1;  // frames
};

// The built-in song player: takes the keys while no recorder unit is chosen
// and does nothing with them.
class CMemRecTransportKeyManager : public CUITransportKeyManager {
public:
    int GetTransportState() override { return 0; }
    bool IsActive() override;
    bool Play() override { return true; }
    bool Rec() override { return true; }
    bool PrevTap() override { return true; }
    bool NextTap() override { return true; }
    bool WindStart() override { return true; }
    bool WindForward() override { return true; }
    bool WindBackward() override { return true; }
    bool WindEnd() override { return true; }
};

// A recorder transport's keys: each operation posts a command record.
class CMidiTransportKeyManager : public CUITransportKeyManager {
public:
    explicit CMidiTransportKeyManager(CCorvanTransport* transport) : mTransport(transport) {}
    int GetTransportState() override;
    bool IsActive() override;
    bool CanWind() override;
    bool Play() override { return Execute(3); }
    bool Rec() override { return Execute(0); }
    bool PrevTap() override { return Execute(4, -1); }
    bool NextTap() override { return Execute(4, 1); }
    bool WindStart() override { return Execute(5); }
    bool WindForward() override { return Execute(7, mWindStep); }
    bool WindBackward() override { return Execute(7, -mWindStep); }
    bool WindEnd() override { return Execute(8); }

protected:
    bool Execute(int code, int value = 0);
    CCorvanTransport* mTransport;
};

class CCorvanTransportKeyManager : public CMidiTransportKeyManager {
public:
    using CMidiTransportKeyManager::CMidiTransportKeyManager;
    // Only while the unit is present; types 4-9 send codes 9-13.
    bool KeyDown(int type) override;
    bool KeyUp(int type) override;
    bool IsActive() override;
    // SHIFT held, inverted while the system setting inverts it.
    bool IsAltMode() override;
    // From stop, and when the system setting asks, the track names go to
    // the unit first.
    bool Rec() override;
    bool PrevAlt() override { return Execute(11, -1); }
    bool NextAlt() override { return Execute(11, 1); }

private:
    bool IsUnitPresent();
};

// "MAIN M" 6, "MON L" 21, "MON R" 22, "TB/OSC" 55; null for others.
const char* GetFixedOutputName(int port);
// Writes a text into the parameters first, first + step, ...; each
// character clamped into its parameter's range and written only when it
// differs, without notices; when anything changed the store's range notice
// runs once.  Always true.
bool WriteTextParams(CEveryCorvanPrmRW* store, PrmId first, int step, const char* text, int length);
// Names the 48 tracks of a recorder unit after their sources.
void WriteTrackNames(int unit);

// The recorder unit chosen for the screens (nothing here selects one).
class CTargetCorvanListener : public CObjLinker<CTargetCorvanListener> {
public:
    virtual ~CTargetCorvanListener() = default;
    virtual void OnCorvanSelected(int) {}
};
class CTargetCorvanServer {
public:
    virtual ~CTargetCorvanServer() = default;
    // False outside 0..3; else stores it and tells every listener, even
    // when it did not change.
    virtual bool Select(int unit);
    int GetUnit() const { return mUnit; }
    CObjAnchor<CTargetCorvanListener>& GetListeners() { return mListeners; }

private:
    uint8_t mUnit = 0;
    CObjAnchor<CTargetCorvanListener> mListeners;
};
CTargetCorvanServer& GetTargetCorvanServer();

// Start-up: the song player's manager and the three recorder units'
// managers (after the transports); shut-down in reverse.
void CreateTransportKeyManagers();
void DestroyTransportKeyManagers();
CUITransportKeyManager* GetTransportKeyManager(int which);  // 0 song player, 1-3 kinds 0, 2, 3
