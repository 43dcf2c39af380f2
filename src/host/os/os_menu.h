// The menu bar of a window, over GTK: menus of items with tags and
// shortcuts; choosing an item reports its tag, and each menu asks whether its
// items are enabled when it opens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace os {

class PaneWindow;

struct MenuItemDef {
    MenuItemDef() = default;  // a separator
    MenuItemDef(std::string label_, uint32_t tag_, std::string shortcut_, std::string keyHint_ = {},
                bool check_ = false)
        : label(std::move(label_)),
          tag(tag_),
          shortcut(std::move(shortcut_)),
          keyHint(std::move(keyHint_)),
          check(check_)
    {
    }

    std::string label;  // with a mnemonic ("_New"); empty: a separator
    uint32_t tag = 0;
    std::string shortcut;  // "<Control>n", "<Shift><Control>s"; empty for none
    // A key shown beside the item that the menu does not take: the window's
    // own key handling gives it ("<Alt>1"); empty for none.
    std::string keyHint;
    bool check = false;  // shows a check mark (asked of `checked`)
};

struct MenuDef {
    std::string label;  // "_File"
    std::vector<MenuItemDef> items;
};

struct MenuEvents {
    std::function<void(uint32_t tag)> chosen;
    std::function<bool(uint32_t tag)> enabled;  // asked per item when its menu opens
    // Also asked when the menu opens: the item's text now (empty: the
    // defined label) and, for check items, whether the mark shows.
    std::function<std::string(uint32_t tag)> label;
    std::function<bool(uint32_t tag)> checked;
};

// Puts the menus above the window's content; the shortcuts work while the
// window has the keyboard.  A menu's items are built when it first opens;
// their shortcuts work from the start.  False without a display.
bool SetMenuBar(PaneWindow* window, const std::vector<MenuDef>& menus, MenuEvents events);

// Test probes.  Opens the menu holding the item as a click on its title does
// (asking its items), then closes it again; false when no menu holds the tag.
bool OpenMenuOf(PaneWindow* window, uint32_t tag);
// Whether one of the window's menus shows now (it has the keyboard then).
bool IsMenuShown(PaneWindow* window);
// The item's state as shown (false when there is no such item).
bool IsMenuItemEnabled(PaneWindow* window, uint32_t tag);
// The labels of the menus and of their items with the shortcut or key hint
// of each and, for check items, " [x]" or " [ ]" ("File: New <Control>n"),
// in order; separators are "-".
std::vector<std::string> DescribeMenus(PaneWindow* window);

}  // namespace os
