// One record per effect algorithm: everything the screens know of it beside
// the parameter tables (FxAlgorithm.h) — the pane scripts of its FX EDIT
// pages, its F-key labels, whether F6 opens the tempo popup, the mode keys
// of "Dimmo", and for the vintage units the panel their pages and the rack
// draw.  FX EDIT, the rack and the vintage pages read these rows; adding an
// algorithm's pages means filling in its row.
#pragma once

#include <array>
#include <cstdint>

#include "console/params/id/FxAlgorithm.h"

class CHMIScript;

// Pages an algorithm may have, and the keys F1-F7 of FX EDIT.
constexpr int kFxEditPageCount = 4;
constexpr int kFxEditKeyCount = 7;

using FxPageScriptMaker = const CHMIScript& (*)();
using FxPanelScriptMaker = const uint8_t* (*)();

struct SFxAlgoRecord {
    FxAlgo algo;
    // The pane script of each page; null: no such page (without a page 0
    // the page block shows the generic parameter grid).
    std::array<FxPageScriptMaker, kFxEditPageCount> pages{};
    // Labels of F1-F7 that are the algorithm's own; null: by the common rule
    // (TEMPO, PARAM n on page keys, LIBRARY at F7).
    std::array<const char*, kFxEditKeyCount> keys{};
    bool tempoKey = false;  // F6 opens the tempo popup
    int modeKeys = 0;       // F1.. write the mode of "Dimmo"
    int panel = -1;         // the vintage panel (VFxPanelKind), -1 none
    FxPanelScriptMaker panelScript = nullptr;
};

// The row of an algorithm; null outside 0 .. kFxAlgoCount - 1.
const SFxAlgoRecord* GetFxAlgoRecord(int algorithm);
// The row whose vintage panel is `panel`, or null.
const SFxAlgoRecord* GetFxAlgoRecordByPanel(int panel);

// The effect pages the program has: the pane script of page `page` of
// `algorithm`, or null when that page does not exist.
const CHMIScript* FxEditBuiltInPageScript(int algorithm, int page);
