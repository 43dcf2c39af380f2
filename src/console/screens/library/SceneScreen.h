// The SCENE screen (panel key 263, LED 7): the scene memory with its recall
// filter and personal-mixer columns, and the keys RECALL, STORE, LIST EDIT,
// PARAM EDIT, CLEAR, GLOBAL SCOPE, LOCK and UNDO RECALL; the SCENE LIST EDIT
// popup (NAME EDIT, COPY, CUT, PASTE, INSERT, CLEAR, LOCK) and the headers
// of the scene lists.
#pragma once

#include <cstdint>

#include "console/kit/ScreenKeyCodes.h"

class CHMIScript;

inline constexpr int kSceneLed = 7;

const CHMIScript& SceneScreenScript();
const CHMIScript& SceneListEditScript();
// The frame headers: column titles (and lines) of the plain list; the same
// with the recall-parameter group titles and the personal-mixer picture.
const uint8_t* ScenePlainHeader();
const uint8_t* SceneRecallHeader();

// The SCENE key joins the global key handlers.
void CreateSceneScreen();
void DestroySceneScreen();
