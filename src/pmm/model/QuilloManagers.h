// The personal-mixer managers the console link reports to: memories, and the
// transfer managers of copies and projects.
#pragma once

#include "pmm/model/QuilloMemory.h"          // IWYU pragma: export
#include "pmm/model/QuilloPrmComManager.h"  // IWYU pragma: export
