// The desktop application around the program: GTK start-up, the main loop and
// top-level windows.  Nothing outside src/platform/os sees GTK itself.
#pragma once

#include <functional>
#include <string>

namespace os {

// Initialises the toolkit.  False when there is no display to open.
bool AppInit(int* argc, char*** argv);

// Runs the main loop until AppQuit.
void AppRun();
void AppQuit();

// The usable area of the main screen (without panels and docks); 0 x 0 when
// there is no display.
void ScreenVisibleSize(int* width, int* height);

// A plain top-level window of the given client size, shown at once.
// `onClose` answers whether the window may close; closing it quits the loop.
class TopLevelWindow {
public:
    TopLevelWindow(const std::string& title, int width, int height, std::function<bool()> onClose = {});
    ~TopLevelWindow();
    TopLevelWindow(const TopLevelWindow&) = delete;
    TopLevelWindow& operator=(const TopLevelWindow&) = delete;

    void Show();
    // Asks the window to close, as its close button does.
    void RequestClose();
    // Outer frame position and size in screen pixels.
    void GetFrame(int* x, int* y, int* width, int* height) const;
    void SetFrame(int x, int y, int width, int height);
    void* NativeHandle() const { return mWidget; }

private:
    static int OnDeleteEvent(void* widget, void* event, void* self);
    void* mWidget = nullptr;
    std::function<bool()> mOnClose;
};

}  // namespace os
