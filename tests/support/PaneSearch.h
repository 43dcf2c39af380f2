// Finding a pane of a type in a pane tree.
#pragma once

#include "hmi/pane/HMIPane.h"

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

}  // namespace test
