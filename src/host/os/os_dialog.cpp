/*
 * Runs windows, alerts and file choosers modally and gives the program typed access to GTK
 * controls through untyped pointers. Each modal run puts a ModalFrame on gModal for as long as it
 * lasts; the innermost is last, serves as parent for the next dialog and is the one that the probe
 * functions answer. Control functions first ask GetControlKind what a widget is and ignore kinds
 * that do not fit. Setters hold a Quiet guard, so Report passes on the user's changes but not the
 * program's, while WorkControl changes controls without the guard, to act as the user. Per-widget
 * data hangs on the GTK objects and is freed with them.
 */
#include "host/os/os_dialog.h"

#include <gtk/gtk.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "host/os/os_view.h"

namespace os {

namespace {

// ---- what runs modally -------------------------------------------------------------------------

struct ModalFrame {
    // Not owned by the frame. The function that runs the modal holds a reference of its own for as
    // long as the frame exists.
    GtkWidget* window = nullptr;
    GMainLoop* loop = nullptr;  // null for alerts and choosers (gtk_dialog_run has its own)
    // Set by EndModal or by the window's destruction, for frames with a loop. It is kept apart
    // from the loop because quitting a loop that has not started yet has no effect.
    bool ended = false;
    // The window was destroyed while it ran, so its handlers are gone and it needs no tidying.
    bool destroyed = false;
    bool alert = false;
    bool chooser = false;
    bool save = false;
    std::vector<GtkWidget*> buttons;  // alerts: in the order given (default first)
    // Response codes parallel to `buttons`; RunAlert uses them to tell a button's answer from a
    // mere close.
    std::vector<int> codes;
    std::string answer;  // choosers: the path a probe chose
};

// Innermost last. The pointers are not owned: frames of alerts and choosers are local variables of
// the functions running them, so each has to leave through PopFrame before its function returns.
std::vector<ModalFrame*> gModal;
// A weak pointer that GTK's object system sets to null when the window goes away, see
// SetMainWindow.
GtkWidget* gMainWindow = nullptr;

// Picks the innermost modal window, then the main window if it is visible, then none. `self` is
// skipped so that a window never becomes its own parent; dialogs still to be made pass null.
GtkWindow* ParentForModal(GtkWidget* self)
{
    for (auto it = gModal.rbegin(); it != gModal.rend(); ++it)
        if ((*it)->window && (*it)->window != self) return GTK_WINDOW((*it)->window);
    if (gMainWindow && gMainWindow != self && gtk_widget_get_visible(gMainWindow)) return GTK_WINDOW(gMainWindow);
    return nullptr;
}

// Looks at the innermost frame only. An alert covered by another modal is not found, just as the
// user could not reach it.
ModalFrame* TopFrame(bool alert, bool chooser)
{
    if (gModal.empty()) return nullptr;
    ModalFrame* f = gModal.back();
    return (f->alert == alert && f->chooser == chooser) ? f : nullptr;
}

// What waits until no modal runs (WhenNoModal), and the idle turn that calls it.
std::function<void()> gWhenNoModal;
// Zero means that no idle turn is scheduled.
guint gWhenNoModalTurn = 0;

gboolean CallWhenNoModal(gpointer)
{
    // Cleared first, because returning G_SOURCE_REMOVE ends this source. The callback may then
    // schedule a new turn.
    gWhenNoModalTurn = 0;
    // Still (or again) modal: the last frame's end schedules the next turn.
    if (!gModal.empty() || !gWhenNoModal) return G_SOURCE_REMOVE;
    // Taken out of the slot before the call, so that the callback can itself call WhenNoModal or
    // open a modal without its own registration being in the way.
    std::function<void()> then = std::move(gWhenNoModal);
    // A moved-from std::function has no specified content, so it is emptied explicitly; otherwise
    // the old callback might seem to be waiting still.
    gWhenNoModal = nullptr;
    then();
    return G_SOURCE_REMOVE;
}

// Schedules at most one turn, and only when something waits and nothing is modal. The idle turn
// lets the function that ran the modal return to the main loop before the callback starts.
void ScheduleWhenNoModal()
{
    if (gWhenNoModal && gModal.empty() && gWhenNoModalTurn == 0)
        gWhenNoModalTurn = g_idle_add(CallWhenNoModal, nullptr);
}

// Removes the frame by its address, wherever it stands, and then gives a waiting callback its
// chance.
void PopFrame(ModalFrame* f)
{
    gModal.erase(std::remove(gModal.begin(), gModal.end(), f), gModal.end());
    ScheduleWhenNoModal();
}

// ---- quiet changes: what the program sets is not reported as the user's action --------------

int gQuiet = 0;
// GTK emits change signals inside the setter call, so Report sees the raised count. It is a
// counter and not a flag because guards nest: SetControlText on a popup calls PopupSelect, which
// holds one too, and the inner guard's end must not lift the outer one.
struct Quiet {
    Quiet() { ++gQuiet; }
    ~Quiet() { --gQuiet; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};

// A widget without a name gives an empty string, which ParseTag rejects like any other name that
// is not a tag.
std::string NameOf(GtkWidget* w)
{
    const char* n = GTK_IS_BUILDABLE(w) ? gtk_buildable_get_name(GTK_BUILDABLE(w)) : nullptr;
    return n ? n : "";
}

// "tagN" -> N; "tagN.C" -> N with cell C; -1 otherwise.
int ParseTag(const std::string& name, int* cell)
{
    // "tag12" gives 12 with cell -1, and "tag12.3" gives 12 with cell 3. "tag12x", "tag12." and
    // "tag12.3x" give -1, and the cell then stays -1 as well.
    if (cell) *cell = -1;
    // The digit is checked because strtol alone would accept spaces or a sign after "tag".
    if (name.size() < 4 || name.compare(0, 3, "tag") != 0 || !std::isdigit(static_cast<unsigned char>(name[3]))) return -1;
    char* end = nullptr;
    const long tag = std::strtol(name.c_str() + 3, &end, 10);
    if (*end == '.' && std::isdigit(static_cast<unsigned char>(end[1]))) {
        char* cellEnd = nullptr;
        const long c = std::strtol(end + 1, &cellEnd, 10);
        if (*cellEnd != 0) return -1;
        if (cell) *cell = int(c);
        return int(tag);
    }
    return *end == 0 ? int(tag) : -1;
}

// Looks at direct children only; radio buttons nested deeper do not count. The list is freed, the
// widgets in it are borrowed.
std::vector<GtkRadioButton*> RadioCells(GtkWidget* box)
{
    std::vector<GtkRadioButton*> cells;
    GList* children = gtk_container_get_children(GTK_CONTAINER(box));
    for (GList* c = children; c; c = c->next)
        if (GTK_IS_RADIO_BUTTON(c->data)) cells.push_back(GTK_RADIO_BUTTON(c->data));
    g_list_free(children);
    return cells;
}

// The part after the dot in the button's name, or -1 when there is none.
int CellTag(GtkRadioButton* cell)
{
    int c = -1;
    ParseTag(NameOf(GTK_WIDGET(cell)), &c);
    return c;
}

}  // namespace

// ---- modal loops -------------------------------------------------------------------------------

void SetMainWindow(void* gtkWindow)
{
    // The old registration has to go before the variable changes, or the end of the earlier window
    // would later set the pointer to the new one to null.
    if (gMainWindow) g_object_remove_weak_pointer(G_OBJECT(gMainWindow), reinterpret_cast<gpointer*>(&gMainWindow));
    gMainWindow = gtkWindow ? GTK_WIDGET(gtkWindow) : nullptr;
    if (gMainWindow) g_object_add_weak_pointer(G_OBJECT(gMainWindow), reinterpret_cast<gpointer*>(&gMainWindow));
}

// Shows the window and blocks in a main loop of its own until EndModal is called for it or it is
// destroyed. After EndModal the window is still there and still shown; hiding or destroying it is
// left to the caller.
void RunModal(void* gtkWindow)
{
    if (!gtkWindow || !GTK_IS_WINDOW(gtkWindow)) return;
    GtkWidget* w = GTK_WIDGET(gtkWindow);
    // The window may be destroyed while the loop runs, and it is still used below.
    g_object_ref(w);
    auto* frame = new ModalFrame;
    frame->window = w;
    frame->loop = g_main_loop_new(nullptr, FALSE);
    if (GtkWindow* parent = ParentForModal(w)) gtk_window_set_transient_for(GTK_WINDOW(w), parent);
    gtk_window_set_modal(GTK_WINDOW(w), TRUE);
    // Destruction counts as an end, otherwise the loop would wait for an EndModal on a window that
    // no longer exists.
    const gulong destroyed = g_signal_connect(w, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                                                  auto* f = static_cast<ModalFrame*>(data);
                                                  f->ended = f->destroyed = true;
                                                  g_main_loop_quit(f->loop);
                                              }),
                                              frame);
    // Pushed before the window shows, so that handlers running during the show already find it
    // through ModalDepth and EndModal.
    gModal.push_back(frame);
    gtk_widget_show(w);
    gtk_window_present(GTK_WINDOW(w));
    // A handler may have ended the modal during the show. Running the loop then would block for
    // good, as the quit came before the start.
    if (!frame->ended) g_main_loop_run(frame->loop);
    PopFrame(frame);
    // A destroyed window has lost its handlers already.
    if (!frame->destroyed) {
        g_signal_handler_disconnect(w, destroyed);
        gtk_window_set_modal(GTK_WINDOW(w), FALSE);
    }
    g_main_loop_unref(frame->loop);
    delete frame;
    g_object_unref(w);
}

// Searches from the innermost run outwards and passes over alerts and choosers, which have no loop
// here. Ending an outer window does not end the inner ones: RunModal for it returns once the loops
// nested inside have finished.
void EndModal(void* gtkWindow)
{
    for (auto it = gModal.rbegin(); it != gModal.rend(); ++it) {
        ModalFrame* f = *it;
        if (f->loop && f->window == gtkWindow && !f->ended) {
            // Set before the quit, so that a second call does not take this run again and RunModal
            // notices an end that came before its loop.
            f->ended = true;
            g_main_loop_quit(f->loop);
            return;
        }
    }
}

int ModalDepth() { return int(gModal.size()); }

// There is one slot, so a new callback replaces one still waiting, and an empty function cancels
// it together with its idle turn. With no modal open the callback still comes from an idle turn,
// never from inside this call.
void WhenNoModal(std::function<void()> then)
{
    gWhenNoModal = std::move(then);
    if (!gWhenNoModal && gWhenNoModalTurn != 0) {
        g_source_remove(gWhenNoModalTurn);
        gWhenNoModalTurn = 0;
    }
    ScheduleWhenNoModal();
}

// ---- alerts ---------------------------------------------------------------------------------------

int RunAlert(const AlertContent& alert)
{
    // Without a display or without buttons nobody could answer, so the result is 0 at once.
    if (!gdk_display_get_default() || alert.buttons.empty()) return 0;
    // Texts go through "%s" because GTK takes a format here; a percent sign in a message would
    // otherwise be read as a directive.
    GtkWidget* d = gtk_message_dialog_new(ParentForModal(nullptr), GTK_DIALOG_MODAL,
                                          alert.critical ? GTK_MESSAGE_WARNING : GTK_MESSAGE_INFO, GTK_BUTTONS_NONE,
                                          "%s", alert.message.c_str());
    if (!alert.informative.empty())
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(d), "%s", alert.informative.c_str());
    if (!alert.title.empty()) gtk_window_set_title(GTK_WINDOW(d), alert.title.c_str());
    ModalFrame frame;
    frame.window = d;
    frame.alert = true;
    frame.buttons.resize(alert.buttons.size());
    // The default (first) button goes to the right, where this desktop keeps it.
    for (size_t i = alert.buttons.size(); i-- > 0;) {
        // Buttons are added from last to first, yet both vectors keep the order given. For OK and
        // Cancel, Cancel is added first and stands on the left, while index 0 is still OK.
        frame.buttons[i] = gtk_dialog_add_button(GTK_DIALOG(d), alert.buttons[i].label.c_str(), alert.buttons[i].code);
        frame.codes.insert(frame.codes.begin(), alert.buttons[i].code);
    }
    gtk_dialog_set_default_response(GTK_DIALOG(d), alert.buttons[0].code);
    // The reference keeps the dialog valid for the calls after the loop, even if something
    // destroys it meanwhile.
    g_object_ref_sink(d);
    g_signal_connect(d, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                         static_cast<ModalFrame*>(data)->destroyed = true;
                     }),
                     &frame);
    gModal.push_back(&frame);
    int answer = 0;
    for (;;) {
        const int r = gtk_dialog_run(GTK_DIALOG(d));
        // Only a code belonging to a button counts as an answer; closing the window or Escape
        // arrives as another response.
        if (std::find(frame.codes.begin(), frame.codes.end(), r) != frame.codes.end()) {
            answer = r;
            break;
        }
        // A closeCode of 0 or more answers for a close. A negative one means that the alert
        // insists on a button and runs again, unless the dialog was destroyed, which ends it with
        // 0.
        if (alert.closeCode >= 0 || frame.destroyed) {
            answer = alert.closeCode >= 0 ? alert.closeCode : 0;
            break;
        }
        // Closed, but this alert needs a button: it stays.
    }
    // The frame is a local variable, so it leaves gModal before the function returns. The handler
    // that points at it is disconnected before the dialog is destroyed.
    PopFrame(&frame);
    g_signal_handlers_disconnect_by_data(d, &frame);
    gtk_widget_destroy(d);
    g_object_unref(d);
    return answer;
}

// Reads the innermost alert back from its widgets, so the result is what is on display. With a
// null `out` it merely tells whether an alert is open. closeCode is not recovered and keeps its
// default.
bool GetOpenAlert(AlertContent* out)
{
    ModalFrame* f = TopFrame(true, false);
    if (!f) return false;
    if (!out) return true;
    *out = AlertContent();
    gchar* text = nullptr;
    gchar* secondary = nullptr;
    GtkMessageType type = GTK_MESSAGE_OTHER;
    // g_object_get hands out copies of the strings, which are freed below.
    g_object_get(f->window, "text", &text, "secondary-text", &secondary, "message-type", &type, nullptr);
    out->message = text ? text : "";
    out->informative = secondary ? secondary : "";
    g_free(text);
    g_free(secondary);
    const char* title = gtk_window_get_title(GTK_WINDOW(f->window));
    out->title = title ? title : "";
    out->critical = type == GTK_MESSAGE_WARNING;
    for (GtkWidget* b : f->buttons) {
        const char* label = gtk_button_get_label(GTK_BUTTON(b));
        out->buttons.push_back({label ? label : "", gtk_dialog_get_response_for_widget(GTK_DIALOG(f->window), b)});
    }
    return true;
}

// Clicks the real button, so the answer takes the same way as the user's: the click becomes the
// dialog's response and RunAlert returns the code. With equal codes the first button is clicked.
// False when no alert is innermost or no button has the code.
bool PressAlertButton(int code)
{
    ModalFrame* f = TopFrame(true, false);
    if (!f) return false;
    for (GtkWidget* b : f->buttons)
        if (gtk_dialog_get_response_for_widget(GTK_DIALOG(f->window), b) == code) {
            gtk_button_clicked(GTK_BUTTON(b));
            return true;
        }
    return false;
}

// True means that the close was sent, not that the alert ended: RunAlert keeps an alert with a
// negative closeCode open.
bool CloseOpenAlert()
{
    ModalFrame* f = TopFrame(true, false);
    if (!f) return false;
    g_signal_emit_by_name(f->window, "close");  // what Escape does
    return true;
}

// ---- file choosers -------------------------------------------------------------------------------

namespace {

// A probe's answer: the chooser's own checks of what was typed are for the
// user's answers (they run in the background and would not see the probe's).
constexpr int kProbeAccept = 4711;

// `type` comes without its dot and case does not matter. "/tmp/a.PNG" ends with "png", but
// "/tmp/.png" does not, because a name is needed before the dot.
bool EndsWithType(const std::string& path, const std::string& type)
{
    const std::string ext = "." + type;
    if (path.size() <= ext.size()) return false;
    for (size_t i = 0; i < ext.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - ext.size() + i])) !=
            std::tolower(static_cast<unsigned char>(ext[i])))
            return false;
    return path[path.size() - ext.size() - 1] != '/';
}

// lstat does not follow links, so a link whose target is missing still counts as a name that is
// taken.
bool Exists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Typing a path into an open chooser (or pasting one) shows its location
// entry and gives it the keyboard focus in that key's press, but the
// toolkit makes the entry only when the bar that slides it in draws its
// first frame.  The keys that come before that (the press's own release
// among them) would go to an entry not made yet, which drops them and
// complains on standard error: "/tmp/a" typed quickly left "/".  The
// chooser's focus is made before each key reaches it.
gboolean RealizeKeyFocus(GtkWidget* window, GdkEvent*, gpointer)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    if (focus && gtk_widget_get_realized(window) && !gtk_widget_get_realized(focus)) gtk_widget_realize(focus);
    // FALSE lets the key go on to GTK's own handling, which runs after this handler.
    return FALSE;
}

}  // namespace

// Runs the chooser again and again until there is a usable path or the user gives up. `path` is
// written only when the result is true.
bool RunFileChooser(bool save, const std::string& requiredType, std::string* path)
{
    if (!gdk_display_get_default()) return false;
    const GtkFileChooserAction action = save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN;
    GtkWidget* d = gtk_file_chooser_dialog_new(save ? "Save" : "Open", ParentForModal(nullptr), action, "_Cancel",
                                               GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT,
                                               nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
    g_signal_connect(d, "key-press-event", G_CALLBACK(RealizeKeyFocus), nullptr);
    g_signal_connect(d, "key-release-event", G_CALLBACK(RealizeKeyFocus), nullptr);
    if (save) {
        // This check covers the name as typed; a name that gets its type added is checked further
        // down.
        gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(d), TRUE);
        if (!requiredType.empty()) {
            GtkFileFilter* filter = gtk_file_filter_new();
            gtk_file_filter_add_pattern(filter, ("*." + requiredType).c_str());
            gtk_file_filter_set_name(filter, ("." + requiredType).c_str());
            gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(d), filter);
        }
    }
    g_object_ref_sink(d);
    ModalFrame frame;
    frame.window = d;
    frame.chooser = true;
    frame.save = save;
    gModal.push_back(&frame);
    bool chosen = false;
    std::string name;
    for (;;) {
        // Emptied for each round, otherwise a path from a probe in an earlier round would be taken
        // for the user's next choice.
        frame.answer.clear();
        const int r = gtk_dialog_run(GTK_DIALOG(d));
        // Accept from the user or from a probe with a path goes on. Cancel, closing and all other
        // responses end the chooser without a choice.
        if (r != GTK_RESPONSE_ACCEPT && !(r == kProbeAccept && !frame.answer.empty())) break;
        if (!frame.answer.empty()) {
            name = frame.answer;
        } else {
            gchar* f = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d));
            name = f ? f : "";
            g_free(f);
        }
        // Accepted without a file name to use: the chooser opens again.
        if (name.empty()) continue;
        if (save && !requiredType.empty() && !EndsWithType(name, requiredType)) {
            // The chooser confirmed the name as typed; the completed name is asked here.
            name += "." + requiredType;
            if (Exists(name)) {
                // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is
                // used.
                const std::string base = name.substr(name.rfind('/') + 1);
                AlertContent ask;
                ask.message = "A file named \"" + base + "\" already exists.  Do you want to replace it?";
                ask.buttons = {{"_Replace", 1}, {"_Cancel", 2}};
                ask.critical = true;
                ask.closeCode = 2;
                // Cancelling or closing the question leads back to the chooser, not out of it. The
                // question is a modal above the chooser's frame, so it gets the chooser as its
                // parent.
                if (RunAlert(ask) != 1) continue;
            }
        }
        chosen = true;
        break;
    }
    PopFrame(&frame);
    gtk_widget_destroy(d);
    g_object_unref(d);
    if (chosen && path) *path = name;
    return chosen;
}

bool GetOpenFileChooser(bool* save)
{
    ModalFrame* f = TopFrame(false, true);
    if (!f) return false;
    if (save) *save = f->save;
    return true;
}

// An empty path cancels. The result tells whether a chooser was innermost to take the answer, not
// whether the path was accepted: RunFileChooser may still ask about replacing a file.
bool AnswerOpenFileChooser(const std::string& path)
{
    ModalFrame* f = TopFrame(false, true);
    if (!f) return false;
    if (path.empty()) {
        gtk_dialog_response(GTK_DIALOG(f->window), GTK_RESPONSE_CANCEL);
        return true;
    }
    // Stored before the response, because RunFileChooser reads it as soon as gtk_dialog_run
    // returns.
    f->answer = path;
    gtk_dialog_response(GTK_DIALOG(f->window), kProbeAccept);
    return true;
}

// Works a control as the user would: without a Quiet guard, so the change reaches the connected
// action. The meaning of `value` depends on the kind: on or off for a toggle, an index for a
// popup, a position for a slider and a cell tag for a radio box. `text` is for entries only.
void WorkControl(void* widget, double value, const std::string& text)
{
    GtkWidget* w = static_cast<GtkWidget*>(widget);
    switch (GetControlKind(widget)) {
    case ControlKind::Button: gtk_button_clicked(GTK_BUTTON(w)); break;
    case ControlKind::Toggle: gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w), value != 0); break;
    case ControlKind::Popup: gtk_combo_box_set_active(GTK_COMBO_BOX(w), int(value)); break;
    case ControlKind::Slider: gtk_range_set_value(GTK_RANGE(w), value); break;
    case ControlKind::Radio:
        for (GtkRadioButton* cell : RadioCells(w))
            if (CellTag(cell) == int(value)) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(cell), TRUE);
        break;
    case ControlKind::Text:
        // Labels are of kind Text as well but have nothing to work. Activating the entry acts like
        // Enter and triggers the report that setting its text does not.
        if (GTK_IS_ENTRY(w)) {
            gtk_entry_set_text(GTK_ENTRY(w), text.c_str());
            gtk_widget_activate(w);
        }
        break;
    default: break;
    }
}

// ---- controls --------------------------------------------------------------------------------------

ControlKind GetControlKind(void* widget)
{
    // Tests run from the special to the general, since GTK's types derive from one another. A
    // toggle button is also a button, so it has to be tested first. A spin button is an entry and
    // so counts as Text. A box is Radio only if it directly holds a radio button; otherwise it is
    // Other.
    if (!widget || !GTK_IS_WIDGET(widget)) return ControlKind::None;
    GtkWidget* w = GTK_WIDGET(widget);
    if (GTK_IS_BOX(w) && !RadioCells(w).empty()) return ControlKind::Radio;
    if (GTK_IS_TOGGLE_BUTTON(w)) return ControlKind::Toggle;
    if (GTK_IS_BUTTON(w)) return ControlKind::Button;
    if (GTK_IS_COMBO_BOX(w)) return ControlKind::Popup;
    if (GTK_IS_RANGE(w)) return ControlKind::Slider;
    if (GTK_IS_PROGRESS_BAR(w)) return ControlKind::Progress;
    if (GTK_IS_LABEL(w) || GTK_IS_ENTRY(w)) return ControlKind::Text;
    if (GTK_IS_IMAGE(w)) return ControlKind::Image;
    return ControlKind::Other;
}


// Keeps the object's memory valid, but does not stop the widget from being destroyed with its
// window. Each call needs one ReleaseControl.
void RetainControl(void* widget)
{
    if (widget) g_object_ref(G_OBJECT(widget));
}

void ReleaseControl(void* widget)
{
    if (widget) g_object_unref(G_OBJECT(widget));
}

// Reads each kind as a whole number: 0 or 1 for a toggle, the chosen index for a popup, the chosen
// cell's tag for a radio box. Popup and radio give -1 when nothing is chosen, kinds without a
// number give 0.
int GetControlInt(void* widget)
{
    GtkWidget* w = static_cast<GtkWidget*>(widget);
    switch (GetControlKind(widget)) {
    case ControlKind::Toggle: return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w)) ? 1 : 0;
    // Cuts off the fraction, so 2.9 reads as 2; GetSliderValue keeps it.
    case ControlKind::Slider: return int(gtk_range_get_value(GTK_RANGE(w)));
    case ControlKind::Popup: return gtk_combo_box_get_active(GTK_COMBO_BOX(w));
    case ControlKind::Radio: return GetSelectedRadioCell(widget);
    case ControlKind::Text:
        if (GTK_IS_SPIN_BUTTON(w)) return gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(w));
        // Takes the number at the start of the text: "12 px" gives 12, and text without a leading
        // number gives 0.
        return int(std::strtol(GetControlText(widget).c_str(), nullptr, 10));
    default: return 0;
    }
}

// The counterpart of GetControlInt, with the same meaning of the number for each kind. The guard
// keeps the change from being reported as an action.
void SetControlInt(void* widget, int value)
{
    GtkWidget* w = static_cast<GtkWidget*>(widget);
    Quiet quiet;
    switch (GetControlKind(widget)) {
    case ControlKind::Toggle: gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w), value != 0); break;
    case ControlKind::Slider: gtk_range_set_value(GTK_RANGE(w), value); break;
    case ControlKind::Popup: gtk_combo_box_set_active(GTK_COMBO_BOX(w), value); break;
    case ControlKind::Radio: SelectRadioCell(widget, value); break;
    case ControlKind::Text:
        if (GTK_IS_SPIN_BUTTON(w))
            gtk_spin_button_set_value(GTK_SPIN_BUTTON(w), value);
        else
            SetControlText(widget, std::to_string(value));
        break;
    default: break;
    }
}

std::string GetControlText(void* widget)
{
    GtkWidget* w = static_cast<GtkWidget*>(widget);
    const char* t = nullptr;
    std::string owned;
    switch (GetControlKind(widget)) {
    case ControlKind::Text: t = GTK_IS_LABEL(w) ? gtk_label_get_text(GTK_LABEL(w)) : gtk_entry_get_text(GTK_ENTRY(w)); break;
    case ControlKind::Button:
    case ControlKind::Toggle: t = gtk_button_get_label(GTK_BUTTON(w)); break;
    // With nothing chosen the index is -1, for which PopupItemTitle returns an empty string.
    case ControlKind::Popup: return PopupItemTitle(widget, PopupSelected(widget));
    default: break;
    }
    return t ? t : "";
}

void SetControlText(void* widget, const std::string& text)
{
    GtkWidget* w = static_cast<GtkWidget*>(widget);
    Quiet quiet;
    switch (GetControlKind(widget)) {
    case ControlKind::Text:
        if (GTK_IS_LABEL(w))
            gtk_label_set_text(GTK_LABEL(w), text.c_str());
        else
            gtk_entry_set_text(GTK_ENTRY(w), text.c_str());
        break;
    case ControlKind::Button:
    case ControlKind::Toggle: gtk_button_set_label(GTK_BUTTON(w), text.c_str()); break;
    case ControlKind::Popup:
        // For a popup the text selects the first item with exactly this title. If none matches,
        // the selection stays as it is.
        for (int i = 0, n = PopupCount(widget); i < n; ++i)
            if (PopupItemTitle(widget, i) == text) {
                PopupSelect(widget, i);
                break;
            }
        break;
    default: break;
    }
}

void SetControlEnabled(void* widget, bool enabled)
{
    if (widget && GTK_IS_WIDGET(widget)) gtk_widget_set_sensitive(GTK_WIDGET(widget), enabled);
}

// Tells the widget's own setting. It can be true although a disabled container around it makes the
// control unusable; IsControlVisible likewise leaves out the containers.
bool IsControlEnabled(void* widget)
{
    return widget && GTK_IS_WIDGET(widget) && gtk_widget_get_sensitive(GTK_WIDGET(widget));
}

void SetControlVisible(void* widget, bool visible)
{
    if (widget && GTK_IS_WIDGET(widget)) gtk_widget_set_visible(GTK_WIDGET(widget), visible);
}

bool IsControlVisible(void* widget)
{
    return widget && GTK_IS_WIDGET(widget) && gtk_widget_get_visible(GTK_WIDGET(widget));
}

void SetControlMinimumWidth(void* widget, int width)
{
    if (!widget || !GTK_IS_WIDGET(widget)) return;
    // GTK uses -1 for a size that was never requested, so any real width wins over it.
    int w = -1, h = -1;
    gtk_widget_get_size_request(GTK_WIDGET(widget), &w, &h);
    // The request only grows: with 120 requested, a call for 80 leaves 120. The height request is
    // passed through unchanged.
    gtk_widget_set_size_request(GTK_WIDGET(widget), std::max(w, width), h);
}

bool SelectRadioCell(void* box, int cellTag)
{
    if (GetControlKind(box) != ControlKind::Radio) return false;
    for (GtkRadioButton* cell : RadioCells(GTK_WIDGET(box)))
        if (CellTag(cell) == cellTag) {
            Quiet quiet;
            // GTK switches the other buttons of the group off itself; the guard covers the signals
            // from those too.
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(cell), TRUE);
            return true;
        }
    return false;
}

// -1 stands for a widget that is no radio box, for no active cell, and for an active cell whose
// name holds no cell number.
int GetSelectedRadioCell(void* box)
{
    if (GetControlKind(box) != ControlKind::Radio) return -1;
    for (GtkRadioButton* cell : RadioCells(GTK_WIDGET(box)))
        if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(cell))) return CellTag(cell);
    return -1;
}

// ---- popups ----------------------------------------------------------------------------------------

namespace {

// The item tags of a popup, kept with the widget.
std::vector<int>& PopupTags(GtkWidget* popup)
{
    // The widget owns the vector and deletes it at its own end, so a returned reference must not
    // outlive the popup.
    auto* tags = static_cast<std::vector<int>*>(g_object_get_data(G_OBJECT(popup), "yubo-item-tags"));
    if (!tags) {
        tags = new std::vector<int>;
        g_object_set_data_full(G_OBJECT(popup), "yubo-item-tags", tags,
                               [](gpointer p) { delete static_cast<std::vector<int>*>(p); });
    }
    // Brings the tags in line with the items now present: new items get 0, surplus tags drop off
    // the end. It cannot know which item was removed, so callers that change the items fetch the
    // tags beforehand and adjust them themselves.
    tags->resize(size_t(PopupCount(popup)), 0);
    return *tags;
}

bool IsPopup(void* widget) { return GetControlKind(widget) == ControlKind::Popup; }

// Items longer than this many characters are shortened in the middle (both
// their start and their end stay readable), in the popup and in its list,
// so that a long item (a device name from the preferences file) does not
// widen the window; the chosen item's whole text is its tooltip.
constexpr int kPopupItemChars = 48;

void FitPopupItems(GtkWidget* popup)
{
    // Any non-null value marks the popup as done. Without the mark each added item would connect
    // one more handler.
    if (g_object_get_data(G_OBJECT(popup), "yubo-fitted")) return;
    g_object_set_data(G_OBJECT(popup), "yubo-fitted", popup);
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(popup));
    for (GList* c = cells; c; c = c->next)
        if (GTK_IS_CELL_RENDERER_TEXT(c->data))
            g_object_set(c->data, "ellipsize", PANGO_ELLIPSIZE_MIDDLE, "max-width-chars", kPopupItemChars, nullptr);
    g_list_free(cells);
    g_signal_connect(popup, "changed", G_CALLBACK(+[](GtkComboBox* box, gpointer) {
                         const std::string title = PopupItemTitle(box, gtk_combo_box_get_active(box));
                         // Counts characters, not bytes, to match max-width-chars. The handler
                         // ignores gQuiet, so the tooltip also follows selections made by the
                         // program.
                         const bool shortened = g_utf8_strlen(title.c_str(), -1) > kPopupItemChars;
                         gtk_widget_set_tooltip_text(GTK_WIDGET(box), shortened ? title.c_str() : nullptr);
                     }),
                     nullptr);
}

// A popup's view of its chosen item is as wide as the widest item it ever
// measured (items added or removed ask for no new measure): this makes it
// measure its items anew.
void MeasurePopupAnew(GtkWidget* popup)
{
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(popup));
    if (view && GTK_IS_CELL_VIEW(view)) {
        gtk_cell_view_set_fit_model(GTK_CELL_VIEW(view), FALSE);  // forgets what it measured
        gtk_cell_view_set_fit_model(GTK_CELL_VIEW(view), TRUE);
        gtk_widget_queue_resize(view);
    }
    gtk_widget_queue_resize(popup);
}

}  // namespace

// Returns the new item's index, or -1 if the widget is not a text popup.
int PopupAddItem(void* popup, const std::string& title)
{
    if (!IsPopup(popup) || !GTK_IS_COMBO_BOX_TEXT(popup)) return -1;
    // Fetched before the append: the vector then has one tag for each old item, and the push_back
    // below gives the new one its 0. Fetched afterwards it would already include the new item and
    // end up one too long.
    std::vector<int>& tags = PopupTags(GTK_WIDGET(popup));
    FitPopupItems(GTK_WIDGET(popup));
    Quiet quiet;
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(popup), title.c_str());
    tags.push_back(0);
    return PopupCount(popup) - 1;
}

void PopupRemoveItem(void* popup, int index)
{
    if (!IsPopup(popup) || !GTK_IS_COMBO_BOX_TEXT(popup) || index < 0 || index >= PopupCount(popup)) return;
    // Fetched before the removal, or the resize would cut off the last tag instead of the removed
    // item's. Tags 5, 6, 7 without index 1 become 5, 7.
    std::vector<int>& tags = PopupTags(GTK_WIDGET(popup));
    Quiet quiet;
    gtk_combo_box_text_remove(GTK_COMBO_BOX_TEXT(popup), index);
    tags.erase(tags.begin() + index);
}

// Index -1 clears the selection; other indexes outside the list are ignored.
void PopupSelect(void* popup, int index)
{
    if (!IsPopup(popup) || index < -1 || index >= PopupCount(popup)) return;
    Quiet quiet;
    gtk_combo_box_set_active(GTK_COMBO_BOX(popup), index);
}

int PopupCount(void* popup)
{
    if (!IsPopup(popup)) return 0;
    GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(popup));
    return model ? gtk_tree_model_iter_n_children(model, nullptr) : 0;
}

int PopupSelected(void* popup) { return IsPopup(popup) ? gtk_combo_box_get_active(GTK_COMBO_BOX(popup)) : -1; }

void PopupSetItemTag(void* popup, int index, int tag)
{
    if (!IsPopup(popup) || index < 0 || index >= PopupCount(popup)) return;
    PopupTags(GTK_WIDGET(popup))[size_t(index)] = tag;
}

// 0 is returned for an index outside the list as well as for an item without a tag, so the two
// cannot be told apart.
int PopupGetItemTag(void* popup, int index)
{
    if (!IsPopup(popup) || index < 0 || index >= PopupCount(popup)) return 0;
    return PopupTags(GTK_WIDGET(popup))[size_t(index)];
}

std::string PopupItemTitle(void* popup, int index)
{
    if (!IsPopup(popup) || index < 0) return "";
    GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(popup));
    GtkTreeIter iter;
    // Also catches an index beyond the last item, for which GTK finds no row.
    if (!model || !gtk_tree_model_iter_nth_child(model, &iter, nullptr, index)) return "";
    // A text popup keeps its titles in column 0. Other combo boxes name their text column, or give
    // -1 if they have none.
    const int column = GTK_IS_COMBO_BOX_TEXT(popup) ? 0 : gtk_combo_box_get_entry_text_column(GTK_COMBO_BOX(popup));
    if (column < 0) return "";
    gchar* text = nullptr;
    gtk_tree_model_get(model, &iter, column, &text, -1);
    std::string title = text ? text : "";
    g_free(text);
    return title;
}

// Answers how wide the popup would need to be if it also held `titles`, without changing its items
// in the end. Suited to SetControlMinimumWidth. Very long titles count only up to the limit set by
// FitPopupItems.
int PopupWidthFor(void* popup, const std::vector<std::string>& titles)
{
    if (!IsPopup(popup) || !GTK_IS_COMBO_BOX_TEXT(popup)) return 0;
    GtkWidget* widget = GTK_WIDGET(popup);
    FitPopupItems(widget);
    // The titles join the items for the measure and leave again: the popup
    // is as wide as its widest item.
    const int count = PopupCount(popup);
    // The items come and go under the guard, so no action sees them. The tags are left alone,
    // since the count is back to its old value at the end.
    Quiet quiet;
    for (const std::string& title : titles) gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(popup), title.c_str());
    MeasurePopupAnew(widget);
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_width(widget, &minimum, &natural);
    // Goes from the last item down to the first one added, so the remaining indexes stay valid.
    // With 3 items and 2 titles it removes 4, then 3.
    for (int i = PopupCount(popup); i-- > count;) gtk_combo_box_text_remove(GTK_COMBO_BOX_TEXT(popup), i);
    // Without a second measure the popup would stay as wide as the titles that have just gone.
    MeasurePopupAnew(widget);
    // The measure holds the margins; a size request does not.
    return natural - gtk_widget_get_margin_start(widget) - gtk_widget_get_margin_end(widget);
}

// ---- sliders and progress bars -------------------------------------------------------------------

double GetSliderValue(void* slider)
{
    return GetControlKind(slider) == ControlKind::Slider ? gtk_range_get_value(GTK_RANGE(slider)) : 0;
}

void SetSliderValue(void* slider, double value)
{
    if (GetControlKind(slider) != ControlKind::Slider) return;
    Quiet quiet;
    gtk_range_set_value(GTK_RANGE(slider), value);
}

void SetSliderRange(void* slider, double minimum, double maximum)
{
    if (GetControlKind(slider) != ControlKind::Slider) return;
    // Narrowing the range can force GTK to move the value inside it, which would otherwise be
    // reported as the user's action.
    Quiet quiet;
    // GTK requires minimum <= maximum, so a reversed range shrinks to the single value `minimum`.
    gtk_range_set_range(GTK_RANGE(slider), minimum, maximum < minimum ? minimum : maximum);
}

namespace {

// GTK's bar knows just a fraction from 0 to 1, so the range and value in the program's units are
// kept here.
struct ProgressState {
    double minimum = 0, maximum = 100, value = 0;
    bool indeterminate = false;
};

// Returns the state attached to the bar and makes it on first use; null for any widget that is not
// a progress bar. The bar owns it.
ProgressState* Progress(void* bar)
{
    if (GetControlKind(bar) != ControlKind::Progress) return nullptr;
    auto* s = static_cast<ProgressState*>(g_object_get_data(G_OBJECT(bar), "yubo-progress"));
    if (!s) {
        s = new ProgressState;
        g_object_set_data_full(G_OBJECT(bar), "yubo-progress", s, [](gpointer p) { delete static_cast<ProgressState*>(p); });
    }
    return s;
}

void ShowProgress(void* bar, const ProgressState& s)
{
    if (s.indeterminate) {
        // One pulse moves the block one step. While the bar is indeterminate, it therefore
        // advances with each call that shows it, and does not move by itself.
        gtk_progress_bar_pulse(GTK_PROGRESS_BAR(bar));
        return;
    }
    const double span = s.maximum - s.minimum;
    // Range 50 to 150 with value 75 gives 0.25. An empty or reversed range shows 0 instead of
    // dividing by zero, and values outside the range are held at the ends.
    double f = span > 0 ? (s.value - s.minimum) / span : 0;
    f = std::clamp(f, 0.0, 1.0);
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(bar), f);
}

}  // namespace

void SetProgressValue(void* bar, double value)
{
    if (ProgressState* s = Progress(bar)) {
        // Remembered during the indeterminate state too, and shown once that ends.
        s->value = value;
        ShowProgress(bar, *s);
    }
}

void SetProgressRange(void* bar, double minimum, double maximum)
{
    if (ProgressState* s = Progress(bar)) {
        s->minimum = minimum;
        s->maximum = maximum;
        // Giving a range ends the indeterminate state, so a caller who wants both sets the range
        // first.
        s->indeterminate = false;
        ShowProgress(bar, *s);
    }
}

void SetProgressIndeterminate(void* bar, bool indeterminate)
{
    if (ProgressState* s = Progress(bar)) {
        s->indeterminate = indeterminate;
        ShowProgress(bar, *s);
    }
}

bool IsProgressIndeterminate(void* bar)
{
    ProgressState* s = Progress(bar);
    return s && s->indeterminate;
}

// Reads what the bar displays, not the stored value, so the result is already clamped to 0 to 1.
double GetProgressFraction(void* bar)
{
    return GetControlKind(bar) == ControlKind::Progress ? gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(bar)) : 0;
}

// ---- pictures --------------------------------------------------------------------------------------

void SetImagePixels(void* image, const uint32_t* argb, int width, int height, int stride)
{
    if (GetControlKind(image) != ControlKind::Image) return;
    void* pixbuf = PixbufFromArgb(argb, width, height, stride);
    // If no pixbuf comes back, the picture is cleared instead of keeping the old one. GtkImage
    // holds its own reference to a pixbuf it was given, so ours is released afterwards.
    if (pixbuf)
        gtk_image_set_from_pixbuf(GTK_IMAGE(image), GDK_PIXBUF(pixbuf));
    else
        gtk_image_clear(GTK_IMAGE(image));
    ReleasePixbuf(pixbuf);
}

bool HasImage(void* image)
{
    return GetControlKind(image) == ControlKind::Image &&
           gtk_image_get_storage_type(GTK_IMAGE(image)) != GTK_IMAGE_EMPTY;
}

// ---- controls made at run time ---------------------------------------------------------------

namespace {

// The window's content inside an overlay, on which controls are placed.
GtkOverlay* OverlayOf(PaneWindow* window)
{
    if (!window || !window->Widget()) return nullptr;
    GtkWidget* win = GTK_WIDGET(window->Widget());
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(win));
    // The mark tells this overlay from one that belongs to the window's own content. Later calls
    // find it here, so the content is wrapped only once.
    if (child && GTK_IS_OVERLAY(child) && g_object_get_data(G_OBJECT(child), "yubo-overlay")) return GTK_OVERLAY(child);
    GtkWidget* overlay = gtk_overlay_new();
    g_object_set_data(G_OBJECT(overlay), "yubo-overlay", overlay);
    if (child) {
        // Removing the child drops the window's reference, which may be the last. This one carries
        // the child over to the overlay.
        g_object_ref(child);
        gtk_container_remove(GTK_CONTAINER(win), child);
        gtk_container_add(GTK_CONTAINER(overlay), child);
        g_object_unref(child);
    }
    // A window holds a single child, so the old content had to be taken out first.
    gtk_container_add(GTK_CONTAINER(win), overlay);
    gtk_widget_show(overlay);
    return GTK_OVERLAY(overlay);
}

// Adds the widget to the window's overlay at x, y from its top left corner. The overlay owns it
// and the pointer returned is borrowed: use RetainControl to keep it beyond the window.
void* Place(PaneWindow* window, GtkWidget* w, int x, int y, int width, int height)
{
    GtkOverlay* overlay = OverlayOf(window);
    if (!overlay) {
        // A new widget starts with a floating reference. Sinking and dropping it frees the widget
        // that found no place.
        g_object_ref_sink(w);
        g_object_unref(w);
        return nullptr;
    }
    // Aligned to the start, the margins act as coordinates. With GTK's default alignment the
    // widget would fill the area instead of keeping its size.
    gtk_widget_set_halign(w, GTK_ALIGN_START);
    gtk_widget_set_valign(w, GTK_ALIGN_START);
    gtk_widget_set_margin_start(w, x);
    gtk_widget_set_margin_top(w, y);
    gtk_widget_set_size_request(w, width, height);
    gtk_overlay_add_overlay(overlay, w);
    gtk_widget_show(w);
    return w;
}

}  // namespace

void* CreateTextControl(PaneWindow* window, const std::string& text, int x, int y, int width, int height)
{
    if (!gdk_display_get_default()) return nullptr;
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    return Place(window, label, x, y, width, height);
}

void* CreatePopupControl(PaneWindow* window, int x, int y, int width, int height)
{
    if (!gdk_display_get_default()) return nullptr;
    return Place(window, gtk_combo_box_text_new(), x, y, width, height);
}

// Destroying takes the widget out of its container. The pointer stays valid afterwards only if the
// control was retained.
void RemoveControl(void* widget)
{
    if (widget && GTK_IS_WIDGET(widget)) gtk_widget_destroy(GTK_WIDGET(widget));
}

// ---- actions --------------------------------------------------------------------------------------

namespace {

// Shared by all handlers of one window and owned by it. Handlers keep this address, so a new
// action is put into the same object.
struct Actions {
    std::function<void(int)> action;
};

// The common end of all the connected signals: drops changes made under a Quiet guard, then passes
// the widget's tag to the window's action.
void Report(GtkWidget* w, gpointer data)
{
    if (gQuiet) return;
    auto* a = static_cast<Actions*>(data);
    const int tag = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(w), "yubo-action-tag"));
    if (a->action) a->action(tag);
}

}  // namespace

// Connects each widget from the window's builder file whose name is a tag. Controls created at run
// time are not among the builder's objects and do not report.
void ConnectControlActions(PaneWindow* window, std::function<void(int)> action)
{
    if (!window || !window->Widget() || !window->Builder()) return;
    GObject* win = G_OBJECT(window->Widget());
    // The signals are connected already. Connecting them again would report each action twice, so
    // only the function is exchanged.
    if (auto* existing = static_cast<Actions*>(g_object_get_data(win, "yubo-actions"))) {
        existing->action = std::move(action);
        return;
    }
    auto* actions = new Actions{std::move(action)};
    g_object_set_data_full(win, "yubo-actions", actions, [](gpointer p) { delete static_cast<Actions*>(p); });
    GSList* objects = gtk_builder_get_objects(GTK_BUILDER(window->Builder()));
    for (GSList* o = objects; o; o = o->next) {
        if (!GTK_IS_WIDGET(o->data)) continue;
        GtkWidget* w = GTK_WIDGET(o->data);
        int cell = -1;
        const int tag = ParseTag(NameOf(w), &cell);
        if (tag < 0) continue;
        // Stored as a number so that Report need not parse the name at each signal. For a cell
        // "tag5.2" this is 5, the box's tag; the cell chosen is read with GetSelectedRadioCell.
        g_object_set_data(G_OBJECT(w), "yubo-action-tag", GINT_TO_POINTER(tag));
        if (GTK_IS_RADIO_BUTTON(w) && cell >= 0) {
            // A cell reports its box's tag when it becomes the chosen one.
            g_signal_connect(w, "toggled", G_CALLBACK(+[](GtkToggleButton* b, gpointer data) {
                                 // Choosing a cell toggles two buttons, the old one off and the
                                 // new one on. Only the one switched on reports, so there is one
                                 // action for each choice.
                                 if (gtk_toggle_button_get_active(b)) Report(GTK_WIDGET(b), data);
                             }),
                             actions);
        } else if (cell >= 0) {
            // Cells that are not radio buttons do not report.
            continue;
        } else if (GTK_IS_TOGGLE_BUTTON(w)) {
            // Comes before the plain button test, which a toggle button would pass too.
            g_signal_connect(w, "toggled", G_CALLBACK(Report), actions);
        } else if (GTK_IS_BUTTON(w)) {
            g_signal_connect(w, "clicked", G_CALLBACK(Report), actions);
        } else if (GTK_IS_COMBO_BOX(w)) {
            g_signal_connect(w, "changed", G_CALLBACK(Report), actions);
            // Opening the list is reported too, so its owner may refill it first.
            g_signal_connect(w, "notify::popup-shown", G_CALLBACK(+[](GObject* o, GParamSpec*, gpointer data) {
                                 gboolean shown = FALSE;
                                 g_object_get(o, "popup-shown", &shown, nullptr);
                                 // Only opening reports, with the same tag as a new choice, so the
                                 // action cannot tell the two apart. An owner who refills the list
                                 // here through the Popup functions does so under their guards and
                                 // causes no further report.
                                 if (shown) Report(GTK_WIDGET(o), data);
                             }),
                             actions);
        } else if (GTK_IS_RANGE(w)) {
            g_signal_connect(w, "value-changed", G_CALLBACK(Report), actions);
        } else if (GTK_IS_ENTRY(w)) {
            // Entries report on Enter, not on each typed character.
            g_signal_connect(w, "activate", G_CALLBACK(Report), actions);
        }
    }
    // Frees the list only; the objects belong to the builder.
    g_slist_free(objects);
}

}  // namespace os
