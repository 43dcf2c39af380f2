/*
 * Puts a GTK menu bar on a window and fills its menus late. SetMenuBar makes the titles with empty
 * menus and connects their shortcuts to the window's accelerator group on their own. When a menu
 * first shows, or a probe needs its items, BuildMenu replaces those shortcuts with real items;
 * each time it shows, ValidateMenu asks the callbacks for state, text and marks. All of this
 * shares one MenuBarState, attached to the bar widget and deleted with it.
 */
#include "host/os/os_menu.h"

#include <gtk/gtk.h>

#include "host/os/os_view.h"

namespace os {

namespace {

// One built item; separators get no entry. The widgets belong to the menu bar's tree, not to this
// struct.
struct MenuItemState {
    GtkWidget* item;
    uint32_t tag;
    std::string shortcut;  // or the key hint
    GtkWidget* menu;       // the menu that holds it
    std::string label;     // as defined
    // Kept so that ValidateMenu can block the handler while it sets a check mark.
    gulong activated = 0;  // the "activate" handler
};

struct MenuBarState;

// A shortcut of an item not built yet: it reports the item's tag itself.
struct PendingShortcut {
    MenuBarState* state;
    uint32_t tag;
    GtkWidget* title;  // of the menu that will hold the item
    // Owned by the accelerator group. Releasing it deletes this struct, so the pointer serves only
    // to disconnect.
    GClosure* closure = nullptr;
};

// A menu's items are built when it first opens (or a probe asks for them);
// until then its shortcuts are connected to the window on their own.
struct MenuState {
    GtkWidget* title;
    GtkWidget* menu;
    const MenuDef* def;  // in MenuBarState::defs
    bool built = false;
    std::vector<PendingShortcut*> shortcuts;
};

struct MenuBarState {
    MenuEvents events;
    // Must not change once the menus are made: MenuState::def points into it.
    std::vector<MenuDef> defs;
    std::vector<MenuItemState> items;  // of the menus built so far
    std::vector<MenuState> menus;
    GtkAccelGroup* accel = nullptr;
    ~MenuBarState()
    {
        if (!accel) return;
        // The window keeps the group: the shortcuts must not outlive this.
        for (const MenuState& m : menus)
            for (const PendingShortcut* pending : m.shortcuts) gtk_accel_group_disconnect(accel, pending->closure);
        g_object_unref(accel);
    }
};

// Null for a window without a menu bar, which the probes rely on instead of checking the window
// themselves.
MenuBarState* StateOf(PaneWindow* window)
{
    if (!window || !window->MenuBar()) return nullptr;
    return static_cast<MenuBarState*>(g_object_get_data(G_OBJECT(window->MenuBar()), "yubo-menu"));
}

// False for an empty or unreadable key text; key and mods are set in either case, so callers may
// pass them uninitialised.
bool ParseKey(const std::string& text, guint& key, GdkModifierType& mods)
{
    key = 0;
    mods = GdkModifierType(0);
    if (text.empty()) return false;
    gtk_accelerator_parse(text.c_str(), &key, &mods);
    return key != 0;
}

// As an item's own shortcut does: only while its menu title could take it.
gboolean OnPendingShortcut(GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer data)
{
    auto* pending = static_cast<PendingShortcut*>(data);
    static const guint activate = g_signal_lookup("activate", GTK_TYPE_MENU_ITEM);
    // FALSE leaves the key unhandled, so it can still go elsewhere.
    if (!gtk_widget_can_activate_accel(pending->title, activate)) return FALSE;
    if (pending->state->events.chosen) pending->state->events.chosen(pending->tag);
    return TRUE;
}

// Gives each readable shortcut of an unbuilt menu a closure of its own. It holds the state and the
// title widget but no pointer to the MenuState.
void ConnectPendingShortcuts(MenuBarState* state, MenuState& m)
{
    for (const MenuItemDef& def : m.def->items) {
        guint key = 0;
        GdkModifierType mods;
        if (def.label.empty() || !ParseKey(def.shortcut, key, mods)) continue;
        auto* pending = new PendingShortcut{state, def.tag, m.title};
        // The group takes over the new closure's only reference, so disconnecting it runs this
        // notifier, which deletes pending.
        pending->closure = g_cclosure_new(G_CALLBACK(OnPendingShortcut), pending,
                                          [](gpointer p, GClosure*) { delete static_cast<PendingShortcut*>(p); });
        gtk_accel_group_connect(state->accel, key, mods, GTK_ACCEL_VISIBLE, pending->closure);
        m.shortcuts.push_back(pending);
    }
}

// Fills the menu from its definition, once; later calls return at once. The old shortcuts go
// before the items add theirs, otherwise one key would have two takers.
void BuildMenu(MenuBarState* state, MenuState& m)
{
    if (m.built) return;
    m.built = true;
    // The items take their shortcuts over.
    for (PendingShortcut* pending : m.shortcuts) gtk_accel_group_disconnect(state->accel, pending->closure);
    // These pointers are dead by now: disconnecting has deleted what they point to.
    m.shortcuts.clear();
    for (const MenuItemDef& def : m.def->items) {
        GtkWidget* item = def.label.empty() ? gtk_separator_menu_item_new()
                          : def.check       ? gtk_check_menu_item_new_with_mnemonic(def.label.c_str())
                                            : gtk_menu_item_new_with_mnemonic(def.label.c_str());
        gtk_menu_shell_append(GTK_MENU_SHELL(m.menu), item);
        gtk_widget_show_all(item);
        // Separators stop here, so they have no tag, no handler and no entry in items.
        if (def.label.empty()) continue;
        guint key = 0;
        GdkModifierType mods;
        if (ParseKey(def.shortcut, key, mods)) {
            gtk_widget_add_accelerator(item, "activate", state->accel, key, mods, GTK_ACCEL_VISIBLE);
        } else if (def.shortcut.empty() && ParseKey(def.keyHint, key, mods)) {
            // A hint is only drawn beside the label and no accelerator is added, so the key still
            // reaches the window. It counts only when the shortcut text is empty, not when that
            // fails to parse.
            GtkWidget* text = gtk_bin_get_child(GTK_BIN(item));
            if (GTK_IS_ACCEL_LABEL(text)) gtk_accel_label_set_accel(GTK_ACCEL_LABEL(text), key, mods);
        }
        // The tag travels on the widget, so the handler needs no pointer into items, whose entries
        // move as the vector grows.
        g_object_set_data(G_OBJECT(item), "yubo-tag", GUINT_TO_POINTER(def.tag));
        const gulong activated = g_signal_connect(item, "activate", G_CALLBACK(+[](GtkMenuItem* it, gpointer data) {
                                                      auto* s = static_cast<MenuBarState*>(data);
                                                      const uint32_t tag =
                                                          GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(it), "yubo-tag"));
                                                      if (s->events.chosen) s->events.chosen(tag);
                                                  }),
                                                  state);
        state->items.push_back(
            {item, def.tag, def.shortcut.empty() ? def.keyHint : def.shortcut, m.menu, def.label, activated});
    }
}

// Brings the built items of one menu up to date from the callbacks. Without an `enabled` callback
// the items are usable; without `checked` no mark shows.
void ValidateMenu(MenuBarState* state, GtkWidget* menu)
{
    const MenuEvents& e = state->events;
    for (const MenuItemState& i : state->items) {
        // Items with tag 0 are never asked about and stay as they were built.
        if (i.menu != menu || !i.tag) continue;
        gtk_widget_set_sensitive(i.item, !e.enabled || e.enabled(i.tag));
        if (e.label) {
            const std::string now = e.label(i.tag);
            // An empty answer brings the defined label back, so a text set at an earlier opening
            // does not stick.
            const std::string& shown = now.empty() ? i.label : now;
            if (shown != gtk_menu_item_get_label(GTK_MENU_ITEM(i.item)))
                gtk_menu_item_set_label(GTK_MENU_ITEM(i.item), shown.c_str());
        }
        if (GTK_IS_CHECK_MENU_ITEM(i.item)) {
            // Setting the mark activates the item: that is no choice of the user.
            g_signal_handler_block(i.item, i.activated);
            gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(i.item), e.checked && e.checked(i.tag));
            g_signal_handler_unblock(i.item, i.activated);
        }
    }
}

// The menu that holds the item, built.
MenuState* MenuOf(MenuBarState* state, uint32_t tag)
{
    if (!state) return nullptr;
    for (MenuState& m : state->menus)
        for (const MenuItemDef& def : m.def->items)
            if (!def.label.empty() && def.tag == tag) {
                // Building here lets callers count on the items being there. The label test above
                // keeps separators, whose tag is 0 by default, from matching a search for tag 0.
                BuildMenu(state, m);
                return &m;
            }
    return nullptr;
}

// The result holds only until another menu is built, since items may then move in memory.
const MenuItemState* ItemOf(MenuBarState* state, uint32_t tag)
{
    if (!MenuOf(state, tag)) return nullptr;
    for (const MenuItemState& i : state->items)
        if (i.tag == tag) return &i;
    return nullptr;
}

}  // namespace

bool SetMenuBar(PaneWindow* window, const std::vector<MenuDef>& menus, MenuEvents events)
{
    if (!window || !window->Widget() || !gdk_display_get_default()) return false;
    GtkWidget* bar = gtk_menu_bar_new();
    auto* state = new MenuBarState;
    state->events = std::move(events);
    state->defs = menus;
    state->accel = gtk_accel_group_new();
    gtk_window_add_accel_group(GTK_WINDOW(window->Widget()), state->accel);
    // From here the bar owns the state. The handlers and closures hold it as a bare pointer, and
    // StateOf finds it under this same name.
    g_object_set_data_full(G_OBJECT(bar), "yubo-menu", state, [](gpointer p) { delete static_cast<MenuBarState*>(p); });
    state->menus.reserve(state->defs.size());
    for (const MenuDef& def : state->defs) {
        GtkWidget* title = gtk_menu_item_new_with_mnemonic(def.label.c_str());
        GtkWidget* menu = gtk_menu_new();
        gtk_menu_set_accel_group(GTK_MENU(menu), state->accel);
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), menu);
        gtk_menu_shell_append(GTK_MENU_SHELL(bar), title);
        state->menus.push_back({title, menu, &def, false, {}});
        ConnectPendingShortcuts(state, state->menus.back());
        // The menu is built as it shows, before its size is taken.
        g_signal_connect(menu, "show", G_CALLBACK(+[](GtkWidget* shown, gpointer data) {
                             // The first show builds the items before they are asked about; on
                             // later ones BuildMenu does nothing and only the asking is repeated.
                             auto* s = static_cast<MenuBarState*>(data);
                             for (MenuState& m : s->menus)
                                 if (m.menu == shown) BuildMenu(s, m);
                             ValidateMenu(s, shown);
                         }),
                         state);
    }
    window->SetMenuBar(bar);
    return true;
}

bool OpenMenuOf(PaneWindow* window, uint32_t tag)
{
    MenuBarState* state = StateOf(window);
    // A missing window or bar gives a null state, which MenuOf passes on as null, so the one test
    // below covers these cases too.
    MenuState* m = MenuOf(state, tag);
    if (!m) return false;
    GtkMenuShell* bar = GTK_MENU_SHELL(window->MenuBar());
    gtk_menu_shell_select_item(bar, m->title);
    // Without a pointer grab the toolkit may not pop the menu up, or may
    // leave it up from before; the menu is asked as it is when it shows.
    ValidateMenu(state, m->menu);
    gtk_menu_shell_deactivate(bar);
    return true;
}

bool IsMenuShown(PaneWindow* window)
{
    MenuBarState* state = StateOf(window);
    if (!state) return false;
    for (const MenuState& m : state->menus)
        if (gtk_widget_get_mapped(m.menu)) return true;
    return false;
}

// Reads the state set when the menu last showed and asks nothing itself. An item built just now by
// this call counts as enabled until its menu is opened, for instance by OpenMenuOf.
bool IsMenuItemEnabled(PaneWindow* window, uint32_t tag)
{
    const MenuItemState* item = ItemOf(StateOf(window), tag);
    return item && gtk_widget_get_sensitive(item->item);
}

// Builds every menu first, so afterwards all shortcuts belong to real items. The marks are those
// of the last opening; none is asked for here.
std::vector<std::string> DescribeMenus(PaneWindow* window)
{
    std::vector<std::string> out;
    MenuBarState* state = StateOf(window);
    if (!state) return out;
    for (MenuState& m : state->menus) {
        BuildMenu(state, m);
        const std::string menuLabel = gtk_menu_item_get_label(GTK_MENU_ITEM(m.title));
        GList* children = gtk_container_get_children(GTK_CONTAINER(m.menu));
        for (GList* c = children; c; c = c->next) {
            GtkWidget* w = GTK_WIDGET(c->data);
            if (GTK_IS_SEPARATOR_MENU_ITEM(w)) {
                out.push_back(menuLabel + ": -");
                continue;
            }
            std::string line = menuLabel + ": " + gtk_menu_item_get_label(GTK_MENU_ITEM(w));
            // Matched by widget, not by tag, so items that share a tag each get their own key
            // text.
            for (const MenuItemState& i : state->items)
                if (i.item == w && !i.shortcut.empty()) line += " " + i.shortcut;
            if (GTK_IS_CHECK_MENU_ITEM(w))
                line += gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(w)) ? " [x]" : " [ ]";
            out.push_back(line);
        }
        // Frees the list only; the widgets in it still belong to the menu.
        g_list_free(children);
    }
    return out;
}

}  // namespace os
