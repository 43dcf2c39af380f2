// The upward seams: every hook (host/core/Hook.h) that a lower layer calls
// and a higher one provides is installed here, and only here, by the start-up
// sequence.  Each stage is wired at its place in BuildGlobalObjects, once what
// it installs exists, and unwired at the mirrored place of
// DestroyGlobalObjects; the installers of a stage are held until then and put
// the previous values back in reverse order.  An object that is itself a
// hook's value (the online manager, the application delegate, the
// application) is destroyed while still installed, as it always was, and its
// stage unwired right after.  The hooks, their stages and what each is
// given are listed once, in WiredHooks.h (docs/development.md's seam table
// has a row for each).
#pragma once

enum class WiringStage {
    Rules,         // the parameter rules, the fader calibration, the transports
    SceneManager,  // the scene manager hears of the scene edits
    DrawScript,    // every pane draws with the LCD's interpreter
    Screens,       // cautions, scene status, the panel handlers' window hook
    Tempo,         // the bus keys' owners, the beat lamps
    Storage,       // the song player's title
    OnlineManager, // the console link's online manager
    Online,        // the console link's side of the console software
    AppDelegate,   // frame windows find their templates
    App,           // the application object and its save question
    Panel,         // the replica panel
};

// Installs the stage's hooks; a stage is wired once at a time.
void Wire(WiringStage stage);
// Puts back what Wire(stage) replaced; the stage must be the last one wired
// that is still wired.
void Unwire(WiringStage stage);
// True while no stage is wired.
bool NothingWired();

// The save question that going online asks (the application's, OK without
// one); installed into gSaveQuestion.  A show saved by Yes leaves its file:
// the console's data replaces it.
int AskToSaveChanges();
