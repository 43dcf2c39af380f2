#pragma once

class CHMIScript;

// The effect pages the program has: the pane script of page `page` of
// `algorithm`, or null when that page does not exist (the page block then
// shows the generic parameter grid).  Each page file adds its row to the
// table in FxPageTable.cpp.
const CHMIScript* FxEditBuiltInPageScript(int algorithm, int page);
