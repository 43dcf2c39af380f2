// The scene popups that the SCENE screen and its lists open.
#pragma once

class CHMIPane;
class CUITabWindowMemorizer;

// NAME EDIT for the selected scene, opened with `owner` (the window of the
// key that asked) as its argument; true when a window opened.
bool OpenSceneNameEditPopup(CHMIPane* owner);

// RECALL PARAMETER EDIT for the selected scene, opened the same way.
bool OpenSceneRecallPrmEditPopup(CHMIPane* owner);

// The GLOBAL SCOPE pages; the SCENE screen's GLOBAL SCOPE key opens the page
// used last.
CUITabWindowMemorizer& SceneGlobalScopeTabs();
