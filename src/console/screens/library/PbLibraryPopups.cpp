/*
 * Opens the two patchbay library popups from one window template. The bool argument picks the
 * title, and each instantiation builds its script once, on first use, and keeps it for later
 * openings.
 */
#include "console/screens/library/PbLibraryPopups.h"

#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"

namespace {

template <bool output>
const CHMIScript& PbLibraryScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWindowPopup2>(HMIPt(-1, -1), HMISz(-1, 295),
                                   output ? "OUTPUT PATCHBAY LIBRARY" : "INPUT PATCHBAY LIBRARY", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueS>(HMIPt(10, 10), HMISz(-11, -11), nullptr);
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

}  // namespace

// The result tells whether a window came up: a null from OpenWindowScript becomes false.
bool OpenInPbLibrary(int32_t /*user*/, CHMIFKeyCmdr* /*command*/)
{
    return OpenWindowScript(&PbLibraryScript<false>()) != nullptr;
}

bool OpenOutPbLibrary(int32_t /*user*/, CHMIFKeyCmdr* /*command*/)
{
    return OpenWindowScript(&PbLibraryScript<true>()) != nullptr;
}
