/*
 * Opens the windows of a system update and ties them to the command that runs it. The prompt and
 * the result windows go through a message request with a window script and a sub script for the
 * contents, while the progress window goes through OpenCmdProgressWindow. The command pointer is
 * only borrowed: CANCEL uses it to ask for a stop, and nothing here deletes it.
 */
#include "console/screens/system/UpdatePopups.h"

#include <cstdio>

#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"

namespace {

constexpr const char* kFailed = "Update failed.";

// Finds the prompt from the key itself, through its pane's root window, and answers false if that
// is not the update prompt. The prompt closes even when it has no command to stop.
bool CancelUpdate(int32_t, CHMIFKeyCmdr* command)
{
    CHMIPane* pane = command ? command->GetOwnerPane() : nullptr;
    auto* prompt = pane ? dynamic_cast<CLCDWinPopupUpdateTrevi*>(pane->GetRootWindow()) : nullptr;
    if (!prompt) return false;
    if (CCmdHandler* update = prompt->GetCommand()) update->RequestStop();
    prompt->RequestClose();
    return true;
}

// Each window class gets a static script of its own, built on first use.
template <class Window>
const CHMIScript& WindowScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder().Add<Window>(HMIPt(-1, -1), HMISz(-1, 184), nullptr, nullptr).Build();
    return script;
}

const CHMIScript& FrameOnly()
{
    static const CHMIScript script = CHMIScriptBuilder().Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Build();
    return script;
}

const CHMIScript& PromptKeys()
{
    static const CHMIScript script = CHMIScriptBuilder()
                                         .Include(FrameOnly())
                                         .Add<CLCDFKeyCmdr>(6, "CANCEL", &CancelUpdate, 0)
                                         .Build();
    return script;
}

const CHMIScript& UpdateProgressScript()
{
    static const CHMIScript script = CHMIScriptBuilder()
                                         .Add<CLCDProgressWindowUpdate>(HMIPt(-1, -1), HMISz(-1, 183), nullptr, nullptr)
                                         .Include(ProgressWindowBody())
                                         .Build();
    return script;
}

// Open only tells whether it worked, so the window is looked up afterwards by its id. An id of -1
// in the request stands for kWinIdMessage, as with the result windows below, which set none.
CHMIWindow* OpenRequest(const CUIMsgWinRequest& request)
{
    if (!request.Open()) return nullptr;
    CLCDWindowGroup* group = GetLCDWindowGroup();
    return group ? group->FindWindow(request.mWinId == -1 ? kWinIdMessage : request.mWinId) : nullptr;
}

}  // namespace

CLCDWinPopupUpdateTrevi::CLCDWinPopupUpdateTrevi(CDataStream& stream, CHMIPane* parent)
    : CLCDWindowPopupMsg(stream, parent)
{
    SetWindowId(kWinIdUpdateTrevi);
}

bool CLCDWinPopupUpdateLock::OnKey(int) { return true; }

// Answering true for the other keys marks them as handled, so they go no further.
bool CLCDProgressWindowUpdate::OnKey(int key)
{
    switch (key) {
    case 2:
    case 3:
    case 12:
    case 13: return CLCDProgressWindow::OnKey(key);
    default: return true;
    }
}

CLCDWinPopupUpdateTrevi* OpenUpdatePrompt(CCmdHandler* command)
{
    CUIMsgWinRequest request;
    request.mWinId = kWinIdUpdateTrevi;
    request.mTitle = "SYSTEM UPDATE";
    request.mText = "Please insert the USB memory to USB WLAN ADAPTOR connector.";
    request.mScript = &WindowScript<CLCDWinPopupUpdateTrevi>();
    request.mSubScript = &PromptKeys();
    auto* prompt = dynamic_cast<CLCDWinPopupUpdateTrevi*>(OpenRequest(request));
    // The script cannot carry the command, so it is attached once the window exists. Until then
    // GetCommand answers null, and CANCEL would merely close the prompt.
    if (prompt) prompt->mCommand = command;
    return prompt;
}

CLCDProgressWindow* OpenUpdateProgress(CCmdHandler* command)
{
    return OpenCmdProgressWindow(&UpdateProgressScript(), "SYSTEM UPDATE", command, nullptr);
}

// The code on the display is not the result itself: result 3 reads "Error code: 8". Results 0, 6
// and the default return from inside the switch, so only 1, 2, 3 and 5 reach the closable window
// at the end. Result 4 has no case and ends in the locked failure, as do negative values.
CHMIWindow* ShowUpdateResult(int result)
{
    int code = 0;
    switch (result) {
    case 0: {
        CUIMsgWinRequest done;
        done.mTitle = "SYSTEM UPDATE";
        done.mText = "Update completed.";
        done.mText2 = "Please Reboot.";
        done.mScript = &WindowScript<CLCDWinPopupUpdateLock>();
        done.mSubScript = &FrameOnly();
        return OpenRequest(done);
    }
    case 1:
    case 2: code = 7; break;
    case 3: code = 8; break;
    case 5: code = 9; break;
    case 6: return nullptr;
    default: {
        CUIMsgWinRequest locked;
        locked.mTitle = "ERROR";
        locked.mText = kFailed;
        locked.mScript = &WindowScript<CLCDWinPopupUpdateLock>();
        locked.mSubScript = &FrameOnly();
        return OpenRequest(locked);
    }
    }
    char text2[32];
    std::snprintf(text2, sizeof text2, "Error code: %d", code);
    CUIMsgWinReqError failed(kFailed, text2);
    return OpenRequest(failed);
}
