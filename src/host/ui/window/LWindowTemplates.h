// Host windows by template id: each is a GtkBuilder file in resources/ui
// (README there), loaded into a new toolkit window on every request.
#pragma once

#include <string>

class MyCocoaWindow;

// The template file name (without ".ui") of a window id; empty for other ids.
std::string WindowTemplateName(int id);
// A new toolkit window of the template, or null (unknown id, missing file, no
// display): the main frame's (128) a MyPaneWindow, the others MyDialogWindows.
MyCocoaWindow* GetWindowById(int id);
