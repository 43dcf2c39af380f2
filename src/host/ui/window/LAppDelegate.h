// The application delegate as the host layer sees it: where frame windows
// find the toolkit windows of their templates.  The application installs its
// own delegate at start-up; this base answers no window.
#pragma once

#include "host/core/Hook.h"

class MyCocoaWindow;

class MyAppDelegate {
public:
    virtual ~MyAppDelegate() = default;
    // A new toolkit window for a window id, or null.
    virtual MyCocoaWindow* GetWindowById(int id)
    {
        (void)id;
        return nullptr;
    }
    virtual MyCocoaWindow* GetPanelById(int id)
    {
        (void)id;
        return nullptr;
    }
};

// The installed delegate; null while there is none.
extern Hook<MyAppDelegate*> gAppDelegate;
