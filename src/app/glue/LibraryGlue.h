// The main thread's end of a library series from the console: the complete
// parser is applied and deleted, and a library entry is answered.
#pragma once

#include <cstdint>

class CLibMsgParser;
class CLibMsgParserGen;

// Applies the entry, deletes the parser and answers the console for its
// kind and number: 1 when applied, 0 when refused (then also logged).
// Null does nothing.
void FinishLibraryEntry(CLibMsgParser* parser);
// Applies and deletes any parser (a library edit: no answer).
void FinishParser(CLibMsgParserGen* parser);
// How the console link posts to the main frame (any thread); start-up
// installs it in gMainFramePoster.  It posts only while the main frame takes
// posts: from OpenMainFramePosts (the main frame's construction) to
// CloseMainFramePosts (its destruction).
bool PostToMainFrame(uint32_t message, uintptr_t wParam, intptr_t lParam);
void OpenMainFramePosts();
void CloseMainFramePosts();
