// The base of the application object: a handler of the main thread that
// knows the program's main window.
#pragma once

#include "host/runtime/LThread.h"

class LFrameWnd;

class CWinApp : public LThreadMsgHandlerMain {
public:
    CWinApp() : mApp(this) {}

    LFrameWnd* GetMainFrameWnd() const { return mMainWnd; }

protected:
    LFrameWnd* mMainWnd = nullptr;
    CWinApp* mApp;
};
