// Modal loops, alerts, file choosers and the controls of template windows,
// over GTK.  Controls are passed around as opaque widget pointers; a control
// with tag N has the builder id "tagN" (resources/ui/README.md).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace os {

class PaneWindow;

// ---- modal loops -------------------------------------------------------------------------------

// The window that dialogs and alerts stay above (the program's main window);
// null for none.
void SetMainWindow(void* gtkWindow);

// Shows `gtkWindow` modally, above the main window or the innermost modal
// window, and runs a nested main loop until EndModal for it (or until the
// window is destroyed).  Timers, run-loop sources and the messages of the
// main thread keep being served inside it.
void RunModal(void* gtkWindow);
// Ends the modal loop of `gtkWindow`; nothing when it runs none.
void EndModal(void* gtkWindow);
// Modal loops, alerts and file choosers running now (0: none).
int ModalDepth();
// Calls `then` once, on a turn of the main loop when no modal loop, alert or
// chooser runs: the next turn when none runs now, else the turn after the
// last of them ends (one opened before that turn puts it off again).  One
// call waits at a time: a later call replaces it, null cancels it.
void WhenNoModal(std::function<void()> then);

// ---- alerts --------------------------------------------------------------------------------------

struct AlertButton {
    std::string label;  // with a mnemonic ("_Yes")
    int code;
};

struct AlertContent {
    std::string message;
    std::string informative;  // the smaller text below; empty for none
    std::string title;        // empty: the window keeps the toolkit's title
    std::vector<AlertButton> buttons;  // the first is the default (Return)
    bool critical = false;             // error look instead of information
    // What closing the alert (Escape, the close button) answers; -1: the
    // alert stays until a button is pressed.
    int closeCode = -1;
};

// Runs the alert modally; answers the code of the button pressed.
int RunAlert(const AlertContent& alert);

// ---- file choosers -------------------------------------------------------------------------------

// An open chooser (no filter) or a save chooser whose file gets
// "." + requiredType when the chosen name lacks it (an existing file of the
// completed name is confirmed first).  True and the path when a file was
// chosen, false when cancelled.
bool RunFileChooser(bool save, const std::string& requiredType, std::string* path);

// ---- test probes: what the innermost alert or chooser shows, answered as a user would ---------

// False when no alert is open.
bool GetOpenAlert(AlertContent* out);
// Presses the alert's button with this code; false when there is none.
bool PressAlertButton(int code);
// Closes the alert as its close button (or Escape) does.
bool CloseOpenAlert();
// False when no chooser is open; `save` tells its kind.
bool GetOpenFileChooser(bool* save);
// Chooses `path` (as typed into the chooser) and accepts; an empty path cancels.
bool AnswerOpenFileChooser(const std::string& path);
// Works a control as the user does: presses a button, switches a toggle to
// `value`, chooses item `value` of a popup or the radio cell with tag
// `value`, moves a slider to `value`, or types `text` into an entry and
// presses Return.  Reported to ConnectControlActions like the user's own.
void WorkControl(void* widget, double value, const std::string& text = std::string());

// ---- controls of template windows ----------------------------------------------------------------

enum class ControlKind {
    None,      // not a control (or null)
    Button,    // push button
    Toggle,    // check or toggle button
    Text,      // label or entry
    Radio,     // a box of radio buttons "tagN.C" (C: the cell's tag)
    Popup,     // combo box of texts
    Slider,    // scale
    Progress,  // progress bar
    Image,     // picture
    Other,     // any other widget that takes input
};

ControlKind GetControlKind(void* widget);
void RetainControl(void* widget);
void ReleaseControl(void* widget);

// Integer value: the state of a toggle, the value of a slider, the number in
// a text, the selected index of a popup, the cell tag of a radio box.
int GetControlInt(void* widget);
void SetControlInt(void* widget, int value);
// String value: a text's text, a button's label, a popup's selected title.
std::string GetControlText(void* widget);
void SetControlText(void* widget, const std::string& text);
void SetControlEnabled(void* widget, bool enabled);
bool IsControlEnabled(void* widget);
void SetControlVisible(void* widget, bool visible);
bool IsControlVisible(void* widget);
// Keeps a control at least `width` pixels wide, whatever it holds.
void SetControlMinimumWidth(void* widget, int width);

// Radio boxes: selects the cell with this tag (false, nothing changed, when
// no cell has it); the selected cell's tag, -1 for none.
bool SelectRadioCell(void* box, int cellTag);
int GetSelectedRadioCell(void* box);

// Popups (indexes from 0; each item carries a tag, 0 at first).  A popup
// given items here shows an item of more than 48 characters shortened in
// the middle ("Dalvo Vel…Port 1: 3125 bytes/s"), in itself and in its list,
// so that it keeps a sensible width; the item keeps its whole title (which
// the popup's tooltip shows while it is the chosen one).
int PopupAddItem(void* popup, const std::string& title);
void PopupRemoveItem(void* popup, int index);
void PopupSelect(void* popup, int index);
int PopupCount(void* popup);
int PopupSelected(void* popup);  // -1: none
void PopupSetItemTag(void* popup, int index, int tag);
int PopupGetItemTag(void* popup, int index);
std::string PopupItemTitle(void* popup, int index);
// The width `popup` asks for (as its size request) holding its items and
// `titles`, shown as PopupAddItem shows them; its items stay as they are.
// With SetControlMinimumWidth a popup keeps the room of every title it may
// come to hold (0 for no popup).
int PopupWidthFor(void* popup, const std::vector<std::string>& titles);

// Sliders.
double GetSliderValue(void* slider);
void SetSliderValue(void* slider, double value);
void SetSliderRange(void* slider, double minimum, double maximum);

// Progress bars: a value within the range, or an indeterminate bar.
void SetProgressValue(void* bar, double value);
void SetProgressRange(void* bar, double minimum, double maximum);
void SetProgressIndeterminate(void* bar, bool indeterminate);
bool IsProgressIndeterminate(void* bar);
double GetProgressFraction(void* bar);

// Pictures: premultiplied ARGB pixels, or none for null.
void SetImagePixels(void* image, const uint32_t* argb, int width, int height, int stride);
bool HasImage(void* image);

// Controls made at run time at a place of the window's content (top-down
// pixels): a plain text or a popup.  They go with RemoveControl (or with the
// window).
void* CreateTextControl(PaneWindow* window, const std::string& text, int x, int y, int width, int height);
void* CreatePopupControl(PaneWindow* window, int x, int y, int width, int height);
void RemoveControl(void* widget);

// Tells `action` the tag of each tagged control of a template window that
// the user works: a button pressed, a toggle or radio cell switched, a popup
// or slider changed or a popup's list opened, Return in an entry.  Changes made through the functions
// above are not reported.
void ConnectControlActions(PaneWindow* window, std::function<void(int tag)> action);

}  // namespace os
