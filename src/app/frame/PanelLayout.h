// The panel layout script: the pane tables of the main window's content,
// the on-screen copy of the console panel.  The main table builds the LCD,
// the ONLINE key, the two buttons frames (with the key-group tables and the
// two shared sub-tables) and the channel-strip frame, which builds its
// strips from one of the six strip layouts.  Every reference in the tables
// (pane factories, control factory, labels, included tables, the pane-id
// attribute) is a RefRegistry index.
#pragma once

#include "host/ui/pane/LPane.h"
#include "console/panel/PanelOutput.h"

// The tables give the pane ids the panel looks for (console/panel/PanelOutput.h).

// Completes the tables (once a process; they stay, as the registry does) and
// gives the strip frame its layouts.  Part of the start-up.
void CompletePanelLayoutScript();

// The tables (null before CompletePanelLayoutScript).
const LPaneTable* GetMainPanelTable();
enum class PanelKeyGroup { Screen, Window, Scene };
const LPaneTable* GetPanelKeyGroupTable(PanelKeyGroup group);
// Sub-table A: the SENDS ON FADER key and the layer keys (both frames).
const LPaneTable* GetPanelSofLayerKeysTable();
// Sub-table B: the sends-on-fader buttons frame with its bus keys.
const LPaneTable* GetPanelSofFrameTable();
// Strip layouts 0-5; null for other numbers.
const LPaneTable* GetStripLayoutTable(int layout);
