// stand-in: until the effect library popup is built, nothing opens.
#include "console/screens/library/FxLibPopup.h"

bool OpenFxLibPopup(int32_t /*ignored*/, CHMIPane* /*pane*/)
{
    return false;
}
