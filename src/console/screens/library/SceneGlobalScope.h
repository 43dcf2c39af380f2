// GLOBAL SCOPE: the console's global recall scope, system parameters that
// shield a channel, a bus, a group or another area (and each channel
// parameter class) from every scene recall.  Three pages ("CH 1-32",
// "AUX/MTX MAIN", "OTHER") of reversed select buttons: a button is lit while
// its flag is 0 (the item takes part in recalls).
#pragma once

#include "console/kit/library/LibSelBtnRev.h"
#include "console/screens/library/ScenePopups.h"
#include "console/kit/panes/ChNameBoxes.h"

// The channel-name select button, lit at the bottom of its step range and
// stepped the other way by the value dial.
class CLCDCrsSelBtnChNameBoxRev : public TSelBtnRev<CLCDCrsSelBtnChNameBox> {
public:
    using TSelBtnRev::TSelBtnRev;
};

inline constexpr int kSceneScopePages = 3;
struct CHMICrsMemo;
CHMICrsMemo& SceneGlobalScopeCrsMemo(int page);
