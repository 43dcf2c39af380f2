#include "console/screens/fx/FxEditOnFaderHandler.h"

#include "console/screens/vfx/GeqFaderPopup.h"

CFxEditOnFaderHandler::CFxEditOnFaderHandler(CLCDWinPopupGeqFader* popup) : mPopup(popup)
{
    if (mPopup) mPopup->GetOnFaderHandlers().AddTail(this);
}

CFxEditOnFaderHandler::~CFxEditOnFaderHandler() { Leave(); }

void CFxEditOnFaderHandler::Leave()
{
    if (mPopup) mPopup->GetOnFaderHandlers().Remove(this);
    mPopup = nullptr;
}
