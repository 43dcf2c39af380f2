// Window templates (resources/ui): a GtkBuilder file of any content loaded as
// the program loads its dialogs and main window, its window taken over and
// its controls looked up by tag.  Needs a display (tools/fuzz.sh and the test
// run start Xvfb); without one there is nothing to load and every input passes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/os/os_app.h"
#include "host/ui/window/LWindow.h"
#include "host/os/os_view.h"
#include "support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool toolkit = os::AppInit(nullptr, nullptr);
    static fuzz::Files files;
    if (!toolkit) return 0;
    const std::string path = files.Write("template.ui", data, size);
    if (path.empty()) return 0;
    void* builder = nullptr;
    void* window = os::LoadWindowTemplate(path, &builder);
    if (!window) {
        if (builder) std::abort();  // nothing is kept of a refused file
        return 0;
    }
    MyCocoaWindow holder(nullptr);
    if (!holder.Adopt(window, builder)) std::abort();  // the loader hands out windows only
    // The tags the host dialogs bind: OK, Cancel, controls and radio cells.
    for (int tag : {1, 2, 1009, 1014, 1040, 1047})
        holder.FindViewWithTag(tag);
    holder.FindViewWithTag("tag1009.1");
    holder.FindViewWithTag("window");
    return 0;
}
