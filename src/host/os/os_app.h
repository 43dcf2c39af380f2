// The desktop application around the program: GTK start-up, the main loop
// and the system's quit requests.  Nothing outside src/host/os sees GTK
// itself.
#pragma once

#include <cstddef>
#include <functional>

namespace os {

// Initialises the toolkit, without its OpenGL support (unless the
// environment asks for it).  False when there is no display to open.
bool AppInit(int* argc, char*** argv);

// Gives the heap its next `bytes` (rounded up to about a megabyte) of pages
// in a few calls rather than a page fault for each page as it is first
// written, which costs less.  For memory the program is about to take
// anyway: the allocations that follow take the same places as without.
void GiveHeapPages(size_t bytes);

// Runs the main loop until AppQuit.
void AppRun();
void AppQuit();

// The usable area of the main screen (without panels and docks); 0 x 0 when
// there is no display.
void ScreenVisibleSize(int* width, int* height);

// SIGTERM, SIGINT and SIGHUP no longer end the process: each becomes a call
// of `onQuit` (with the signal's number) on the main loop.  Until
// StopWatchingQuitSignals.
void WatchQuitSignals(std::function<void(int signal)> onQuit);
void StopWatchingQuitSignals();

}  // namespace os
