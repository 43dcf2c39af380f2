/*
 * Clears all three pointers whatever the flag says, dropping earlier links.
 */
#include "console/runtime/ObjList.h"

CObjAnchorBase::CObjAnchorBase(bool /*keep*/) : top(nullptr), end(nullptr), cursor(nullptr) {}
