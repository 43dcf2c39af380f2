/*
 * Keeps one list of names for the whole process: noting a name already listed changes nothing, and
 * clearing empties the list callers hold by reference.
 */
#include "console/project/ReplacedValues.h"

#include <algorithm>

namespace {
std::vector<std::string>& Noted()
{
    static std::vector<std::string> noted;
    return noted;
}
}  // namespace

void ClearReplacedValues()
{
    Noted().clear();
}

void NoteReplacedValue(const std::string& what)
{
    std::vector<std::string>& noted = Noted();
    if (std::find(noted.begin(), noted.end(), what) == noted.end()) noted.push_back(what);
}

const std::vector<std::string>& GetReplacedValues()
{
    return Noted();
}
