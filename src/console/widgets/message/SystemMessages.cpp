/*
 * Opens, replaces and closes message boxes by window id. Opening keeps one order: copy the texts,
 * close the window that holds the id, then build a request on the stack and open it, so a newer
 * message takes the place of an older one. The parameter rules reach the same close-then-open
 * sequence through a view object.
 */
#include "console/widgets/message/SystemMessages.h"

#include <string>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/rules/PrmChecker.h"

void PostMessageWindow(int kind, const char* text, const char* text2, int windowId)
{
    if (kind < kMsgWinCaution || kind > kMsgWinConfirm) return;
    // The copies live until the box has copied them in turn.
    std::string first = text ? text : "", second = text2 ? text2 : "";
    if (!text && !text2) first = "Error.";
    // With text2 alone this stays null rather than pointing at an empty string; with neither text
    // it carries the fallback.
    const char* t1 = (text || !text2) ? first.c_str() : nullptr;
    const char* t2 = text2 ? second.c_str() : nullptr;
    // The HMI task runs the posted packet at once.
    CloseWindowById(windowId);
    switch (kind) {
    case kMsgWinCaution: {
        CUIMsgWinReqCaution r(t1, t2);
        r.mWinId = windowId;
        r.Open(nullptr);
        break;
    }
    case kMsgWinCautionOK: {
        CUIMsgWinReqCautionOK r(t1, t2);
        r.mWinId = windowId;
        r.Open(nullptr);
        break;
    }
    case kMsgWinError: {
        CUIMsgWinReqError r(t1, t2);
        r.mWinId = windowId;
        r.Open(nullptr);
        break;
    }
    // The range check leaves only kMsgWinConfirm for this branch, so a new kind needs its own case
    // as well as a wider check.
    default: {
        CUIMsgWinReqConfirm r;
        r.mText = t2;
        r.mWinId = windowId;
        r.Open(nullptr);
        break;
    }
    }
}

void CloseMessageWindow(int windowId)
{
    if (windowId == -1) return;
    CloseWindowById(windowId);
}

namespace {

class CLCDPrmCautionView : public CPrmCautionView {
public:
    void ShowCaution(int winId, const char* line1, const char* line2) override
    {
        CloseWindowById(winId);
        CUIMsgWinReqCautionOK request(line1, line2);
        request.mWinId = winId;
        request.Open();
    }
};

CLCDPrmCautionView gLCDPrmCautionView;

}  // namespace

CPrmCautionView& LCDPrmCautionView() { return gLCDPrmCautionView; }
