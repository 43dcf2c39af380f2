// The main thread's end of a library series from the console: the complete
// parser is applied and deleted, and a library entry is answered.
#pragma once

class CLibMsgParser;
class CLibMsgParserGen;

// Applies the entry, deletes the parser and answers the console for its
// kind and number: 1 when applied, 0 when refused (then also logged).
// Null does nothing.
void FinishLibraryEntry(CLibMsgParser* parser);
// Applies and deletes any parser (a library edit: no answer).
void FinishParser(CLibMsgParserGen* parser);
// The main frame posting for the console link: installed while it exists.
void InstallMainFramePoster();
void RemoveMainFramePoster();
