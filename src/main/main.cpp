// Program entry.
#include <cstdio>

#include "app/startup/Startup.h"
#include "host/os/os_app.h"

int main(int argc, char** argv)
{
    // The display has to open before RunApplication starts; otherwise the process ends with status
    // 1.
    if (!os::AppInit(&argc, &argv)) {
        std::fprintf(stderr, "%s: cannot open the display\n", YUBO_DISPLAY_NAME);
        return 1;
    }
    return RunApplication();
}
