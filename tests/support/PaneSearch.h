// Finding panes of a type in a pane tree.
#pragma once

#include <vector>

#include "console/hmi/pane/HMIPane.h"

namespace test {

// The first pane of type T below `pane` (depth first); null for a null pane.
template <class T>
T* FindPaneOfType(CHMIPane* pane)
{
    for (CHMIPane* p = pane ? pane->GetFirstChild() : nullptr; p; p = p->GetNextSibling()) {
        if (auto* t = dynamic_cast<T*>(p)) return t;
        if (T* t = FindPaneOfType<T>(p)) return t;
    }
    return nullptr;
}

// Every pane of type T below `pane`, depth first; none for a null pane.
template <class T>
std::vector<T*> AllPanesOfType(CHMIPane* pane)
{
    std::vector<T*> found;
    for (CHMIPane* p = pane ? pane->GetFirstChild() : nullptr; p; p = p->GetNextSibling()) {
        if (auto* t = dynamic_cast<T*>(p)) found.push_back(t);
        for (T* t : AllPanesOfType<T>(p)) found.push_back(t);
    }
    return found;
}

}  // namespace test
