/*
 * Gives popups about one mixer unit a way to close themselves when that unit goes, and holds the
 * confirmation and arrow drawing that the screens share. The selection is read once, on opening; a
 * later notification looks the remembered unit up in its port's list. Both confirmation calls end
 * in one request box, whose button runs the caller's callback.
 */
#include "console/screens/pmm/QuilloPopups.h"

#include "console/params/id/PrmNames.h"

CLCDWinPopupSelQuillo::CLCDWinPopupSelQuillo(CDataStream& stream, CHMIPane* parent)
    : CLCDWindowPopupX(stream, parent), CUIVeskStatusListener(nullptr)
{
    if (const CTargetQuilloServer* target = gTargetQuilloServer)
        mUnit = CVeskSplitDevID(target->GetPort(), target->GetUnit());
}

void CLCDWinPopupSelQuillo::CheckUnitPresent()
{
    // Port and unit are compared as signed bytes: 0xFF becomes -1, which the range test rejects
    // before a list is built for it.
    const int port = static_cast<int8_t>(mUnit.mPort);
    const int unit = static_cast<int8_t>(mUnit.mUnit);
    if (port < 0 || port > 1 || CTargetQuilloList(port).IndexOf(unit) < 0) RequestClose();
}

void CLCDWinPopupSelQuillo::OnVeskUnitChanged(int)
{
    const CTargetQuilloServer* target = gTargetQuilloServer;
    if (target && target->GetPort() == mUnit.mPort) CheckUnitPresent();
}

CLCDWinPopupEngMonQuillo::CLCDWinPopupEngMonQuillo(CDataStream& stream, CHMIPane* parent)
    : CLCDWindowPopupX(stream, parent)
{
    InitPrm(SysPrmId(kSysPrmEngMonDevId));
}

void CLCDWinPopupEngMonQuillo::OnEngMonUnitChanged()
{
    RequestClose();
}

void DrawQuilloTriangle(CHMIGraphPort& port, int x, int y, bool right)
{
    // Column i runs from y + i to y + 8 - i, so the heights fall 9, 7, 5, 3, 1 from base to tip.
    for (int i = 0; i < 5; ++i) {
        const int cx = right ? x + i : x + 4 - i;
        port.DrawLine(cx, y + i, cx, y + 8 - i);
    }
}

bool OpenQuilloConfirm(CHMIPane* parent, const char* text, const char* verb, const char* button, UIMsgCallback* onOK,
                       intptr_t user, const char* title)
{
    CUIMsgConfirmCreator question(verb, nullptr, false);
    CUIMsgWinReqConfirm request;
    if (title) request.mTitle = title;
    request.mText = text;
    request.mText2 = question.Create();
    request.mBtnLabel = button;
    request.mOnOK = onOK;
    request.mUserData = user;
    return request.Open(parent);
}

bool ConfirmQuilloAction(CHMIFKeyCmdr* key, const char* title, const char* text, const char* verb,
                         const char* button, UIMsgCallback* onOK)
{
    return OpenQuilloConfirm(FKeyCmdrWindow(key), text, verb, button, onOK, 0, title);
}
