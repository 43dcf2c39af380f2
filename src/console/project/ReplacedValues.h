// What a project file held that this program could not take as it stood (an
// effect algorithm it does not know, values outside their range) and replaced
// while reading it.  The reading code names the unit or section; the shell
// tells the user once the load is done.  Main thread only.
#pragma once

#include <string>
#include <vector>

// Forgets what an earlier read noted.
void ClearReplacedValues();
// Notes a unit or section by name ("FX2", "FX LIBRARY"); each name once, in
// the order first noted.
void NoteReplacedValue(const std::string& what);
// Every name noted since the last clear.
const std::vector<std::string>& GetReplacedValues();
