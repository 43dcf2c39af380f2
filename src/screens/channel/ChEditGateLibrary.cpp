#include "screens/channel/ChEditGateLibrary.h"

#include "hmi/script/HMIScript.h"
#include "hmi/window/LCDWindow.h"
#include "lcd/widgets/LCDFKeyCmdr.h"
#include "lcd/widgets/LCDPaneFrame.h"

const CHMIScript& GateLibraryPopupScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWindowPopup2>(HMIPt(-1, -1), HMISz(-1, 300), "GATE/EXP LIBRARY", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueS>(HMIPt(10, 10), HMISz(-11, -11), nullptr);
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}
