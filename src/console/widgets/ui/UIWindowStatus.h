// Windows opened from several places (their screens, F-keys, user buttons)
// tell listeners when they open, come to the front or close: the launcher of
// such a window is its status server, the window carries a status notifier,
// and listeners (the user-button LEDs) join a server.  Main thread only.
#pragma once

#include "console/runtime/ObjList.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"

class CUIWindowStatusListener;

class CUIWindowStatusServer {
public:
    CUIWindowStatusServer() = default;
    virtual ~CUIWindowStatusServer();
    CUIWindowStatusServer(const CUIWindowStatusServer&) = delete;
    CUIWindowStatusServer& operator=(const CUIWindowStatusServer&) = delete;

    // Every listener in list order; a listener may leave while it is told.
    void NotifyListeners();
    CObjAnchor<CUIWindowStatusListener>& GetListeners() { return mListeners; }

private:
    CObjAnchor<CUIWindowStatusListener> mListeners;
};

// A window open at most once whose opening (or coming to the front) tells
// the listeners; the window, when it carries a status notifier, tells them
// again when it closes.
class CLCDUniStatusWindow : public CHMIUniWindow, public CUIWindowStatusServer {
public:
    explicit CLCDUniStatusWindow(const CHMIScript* script) : CHMIUniWindow(script) {}
    bool Open(CHMIPane* owner, uint8_t flags) override;
    bool CanOpen(uint8_t /*flags*/) const override { return true; }
};

// Mix-in of a window class: the server that opened the window, told at the
// window's destruction.
class CUIWindowStatusNotifier {
public:
    CUIWindowStatusNotifier() = default;
    virtual ~CUIWindowStatusNotifier();
    CUIWindowStatusNotifier(const CUIWindowStatusNotifier&) = delete;
    CUIWindowStatusNotifier& operator=(const CUIWindowStatusNotifier&) = delete;

    void SetStatusServer(CUIWindowStatusServer* server) { mServer = server; }
    CUIWindowStatusServer* GetStatusServer() const { return mServer; }

private:
    CUIWindowStatusServer* mServer = nullptr;
};

class CUIWindowStatusListener : public CObjLinker<CUIWindowStatusListener> {
public:
    // Appends itself to the server's list (none for null).
    explicit CUIWindowStatusListener(CUIWindowStatusServer* server);
    virtual ~CUIWindowStatusListener();
    CUIWindowStatusListener(const CUIWindowStatusListener&) = delete;
    CUIWindowStatusListener& operator=(const CUIWindowStatusListener&) = delete;

    // The window opened, came to the front or closed: ask its state.
    virtual void OnWindowStatusChanged() {}
    CUIWindowStatusServer* GetStatusServer() const { return mServer; }

private:
    friend class CUIWindowStatusServer;
    CUIWindowStatusServer* mServer;
};

// The channel-key rule of the status popups, for keys their own handling
// left: with "Ch Display with Select" on, a SEL key of a strip with a
// channel other than DCA or MUTE closes the popup and selects the strip
// (taken); with "Ch Select with SOLO" on too and the panel's strips handling
// SOLO, a SOLO key of such a strip whose solo is off closes the popup and
// goes on.  Every other key goes on (false).
bool HandlePopupChannelKey(CHMIWindow* popup, int code);

// A popup opened through a status window: it carries the notifier and uses
// the channel-key rule for the keys it does not take itself.
class CLCDWinStatusPopup : public CLCDWindowPopup, public CUIWindowStatusNotifier {
public:
    using CLCDWindowPopup::CLCDWindowPopup;
    bool OnKey(int key) override;
};

// The script of a status popup of class W with a title, the given panes
// (none by default) and a CLOSE key.
template <class W>
CHMIScript PlainStatusPopupScript(const char* title, void (*panes)(CHMIScriptBuilder&) = nullptr)
{
    return CHMIScriptBuilder()
        .Add<W>(HMIPt(-1, -1), HMISz(-1, 300), title, nullptr)
        .Children([panes](CHMIScriptBuilder& b) {
            if (panes) panes(b);
            b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
        })
        .Build();
}
