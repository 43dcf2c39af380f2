/*
 * Keeps the pane script of the CHANNEL LIBRARY popup and opens a window from it. The script is
 * built on the first call and then lives for the whole run, so the pointer given to the opener
 * stays valid.
 */
#include "console/screens/channel/ChannelLibraryPopup.h"

#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"

const CHMIScript& ChannelLibraryPopupScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWindowPopup2>(HMIPt(-1, -1), HMISz(-1, 300), "CHANNEL LIBRARY", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueS>(HMIPt(10, 10), HMISz(-11, -11), nullptr);
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

bool OpenChannelLibrary(CHMIPane* owner)
{
    // Without an owner the window gets a null parent.
    return OpenWindowScriptWithArg(&ChannelLibraryPopupScript(), owner ? owner->GetRootWindow() : nullptr) != nullptr;
}
