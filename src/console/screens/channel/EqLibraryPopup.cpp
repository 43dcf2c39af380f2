/*
 * Keeps the pane script of the EQ LIBRARY popup: a titled window with a blue frame and CLOSE on
 * key 7. It is built on the first call, and later calls return a reference to the same object.
 */
#include "console/screens/channel/EqLibraryPopup.h"

#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"

const CHMIScript& EqLibraryPopupScript()
{
    static const CHMIScript script = CHMIScriptBuilder()
                                         .Add<CLCDWindowPopup2>(HMIPt(-1, -1), HMISz(-1, 300), "EQ LIBRARY", nullptr)
                                         .Children([](CHMIScriptBuilder& b) {
                                             b.Add<CLCDPaneFrameBlueS>(HMIPt(10, 10), HMISz(-11, -11), nullptr);
                                             b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
                                         })
                                         .Build();
    return script;
}
