// The personal-mixer managers the console link reports to: memories, and the
// transfer managers of copies and projects.
#pragma once

#include "console/data/pmm/QuilloMemory.h"          // IWYU pragma: export
#include "console/data/pmm/QuilloPrmComManager.h"  // IWYU pragma: export
