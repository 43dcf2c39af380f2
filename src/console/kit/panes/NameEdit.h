// The general name edit of the popups that rename things (personal-mixer
// units, groups and memories, scenes, library entries, disk files): a name
// edit of a given length over the characters 32..126 whose character under
// the cursor the cursor-up and -down keys step when the edit itself did not
// take them; and the F-key bar every name-edit popup includes.
#pragma once

#include "console/hmi/script/HMIScript.h"
#include "console/widgets/lcd/LCDCrsNameEdit.h"

class CLCDCrsNameEditGen : public CLCDCrsNameEdit {
public:
    CLCDCrsNameEditGen(CDataStream& stream, CHMIPane* parent, int length);
    bool OnKeyEvent(int code) override;
};

// Keys 0 "INSERT", 1 "A/a", 2 "NUM", 3 "DELETE" on the current name edit and
// 6 "CANCEL"; 4, 5 and 7 stay free for the popup that includes it.
const CHMIScript& NameEditFKeyBar();
