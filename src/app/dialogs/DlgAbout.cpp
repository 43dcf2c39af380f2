/*
 * Reads the template's own text back, appends the version and sets the result.
 */
#include "app/dialogs/DlgAbout.h"

bool CDlgAbout::OnInitDialog()
{
    LFrameDialog::OnInitDialog();
    mText.Attach(this, kTextTag);
    LVariString text;
    mText.GetText(text);
    text.AppendFormat("%d.%c%c%c", 1, '0', '2', '1');
    mText.SetText(text.CStr());
    return true;
}
