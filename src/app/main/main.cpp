// Program entry.
#include <cstdio>

#include "platform/os/os_app.h"

int main(int argc, char** argv)
{
    if (!os::AppInit(&argc, &argv)) {
        std::fprintf(stderr, "%s: cannot open the display\n", YUBO_DISPLAY_NAME);
        return 1;
    }
    // stand-in: the main frame with the panel replica and the LCD replaces this
    // empty window once the application shell is built.
    os::TopLevelWindow window(YUBO_DISPLAY_NAME, 1024, 720);
    window.Show();
    os::AppRun();
    return 0;
}
