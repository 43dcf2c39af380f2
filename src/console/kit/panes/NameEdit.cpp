/*
 * Adds up and down stepping of the character under the cursor to the popups' name edit, and holds
 * the script of F-key commands such a popup includes. Keys go to the base edit first, and stepping
 * gets what it declines.
 */
#include "console/kit/panes/NameEdit.h"

#include "console/hmi/input/HMIKey.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"

CLCDCrsNameEditGen::CLCDCrsNameEditGen(CDataStream& stream, CHMIPane* parent, int length)
    : CLCDCrsNameEdit(stream, parent, length)
{
}

bool CLCDCrsNameEditGen::OnKeyEvent(int code)
{
    if (CLCDCrsNameEdit::OnKeyEvent(code)) return true;
    switch (code) {
    case kHMIKeyCursorUp: return OnValueStep(1, 0);
    case kHMIKeyCursorDown: return OnValueStep(-1, 0);
    default: return false;
    }
}

const CHMIScript& NameEditFKeyBar()
{
    // Built on the first call and kept for the life of the program, so a popup may hold on to the
    // reference.
    static const CHMIScript script = CHMIScriptBuilder()
                                         .Add<CLCDFKeyCmdr>(0, "INSERT", &CLCDCrsNameEdit::FKeyInsert, 0)
                                         .Add<CLCDFKeyCmdr>(1, "A/a", &CLCDCrsNameEdit::FKeyCase, 0)
                                         .Add<CLCDFKeyCmdr>(2, "NUM", &CLCDCrsNameEdit::FKeyNum, 0)
                                         .Add<CLCDFKeyCmdr>(3, "DELETE", &CLCDCrsNameEdit::FKeyDelete, 0)
                                         .Add<CLCDFKeyCmdr>(6, "CANCEL", &FKeyCloseWindow, 0)
                                         .Build();
    return script;
}
