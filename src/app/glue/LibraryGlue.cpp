/*
 * Ends a library transfer by applying and deleting its parser, and passes posts on to the main
 * frame while an atomic flag allows it.
 */
#include "app/glue/LibraryGlue.h"

#include <atomic>
#include <cstdio>

#include "app/frame/MainFrame.h"
#include "link/online/LibraryRouting.h"
#include "link/online/MidiTxHub.h"
#include "link/sysex/LibMsgParser.h"

void FinishLibraryEntry(CLibMsgParser* parser)
{
    if (!parser) return;
    // Kind and number are read before the delete because the log line and the reply still need
    // them.
    const int kind = parser->GetKind() & 0xFF;
    const int number = parser->GetNumber() & 0xFFFF;
    const bool applied = parser->Apply();
    delete parser;
    if (!applied) std::fprintf(stderr, "library entry %d of kind %d from the console was not applied\n", number, kind);
    gMidiTxHub.SendLibReply(kind, number, applied ? 1 : 0);
}

void FinishParser(CLibMsgParserGen* parser)
{
    if (!parser) return;
    parser->Apply();
    delete parser;
}

namespace {
std::atomic<bool> gMainFrameTakesPosts{false};
}  // namespace

bool PostToMainFrame(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // The flag is tested first, so while it is false the call returns false without looking at
    // gMainFrame.
    return gMainFrameTakesPosts.load() && gMainFrame && gMainFrame->PostMessage(message, wParam, lParam);
}

void OpenMainFramePosts() { gMainFrameTakesPosts.store(true); }

void CloseMainFramePosts() { gMainFrameTakesPosts.store(false); }
