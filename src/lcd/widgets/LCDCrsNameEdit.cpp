/*
 * Tracks one current name edit: the first constructed keeps the place until destroyed, and another
 * built meanwhile does not take over later.
 */
#include "lcd/widgets/LCDCrsNameEdit.h"

namespace {
CLCDCrsNameEdit* gCurrentNameEdit = nullptr;
}

CLCDCrsNameEdit::CLCDCrsNameEdit()
{
    if (!gCurrentNameEdit) gCurrentNameEdit = this;
}

CLCDCrsNameEdit::~CLCDCrsNameEdit()
{
    if (gCurrentNameEdit == this) gCurrentNameEdit = nullptr;
}

CLCDCrsNameEdit* CLCDCrsNameEdit::GetCurrent() { return gCurrentNameEdit; }
