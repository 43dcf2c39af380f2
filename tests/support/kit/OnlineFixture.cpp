/*
 * Plays the main window for tests: messages arrive in OnCmdMsg, which unpacks the two parameters
 * by message number and hands them to the glue functions. Scene and identity replies go to the
 * online manager instead, through the message map.
 */
#include "support/OnlineFixture.h"

#include "app/glue/ConsoleValues.h"
#include "app/glue/LibraryGlue.h"
#include "app/glue/PimboValues.h"
#include "app/glue/SyncGlue.h"
#include "link/online/SyncReceivers.h"
#include "link/online/UnitRouting.h"
#include "link/sysex/LibMsgParser.h"

namespace test {

BEGIN_MESSAGE_MAP(FakeMainFrame, LCmdTarget)
    ON_MESSAGE(kMsgConsoleScene, OnScene)
    ON_MESSAGE(kMsgConsoleIdentity, OnIdentity)
END_MESSAGE_MAP()

LMsgResult FakeMainFrame::OnCmdMsg(LCmdMessage& m)
{
    const uintptr_t w = m.mWParam;
    const intptr_t l = m.mLParam;
    // The cast is made for every message, but the pointer means something only in the cases that
    // use it; elsewhere the same parameter is a plain number or another type.
    auto* parser = reinterpret_cast<CLibMsgParserGen*>(l);
    switch (m.mMessage) {
    case 0x8003: ApplyConsoleParam(static_cast<PrmId>(w), static_cast<int>(l)); return 1;
    case kMsgPrmNotify: DeliverPrmNotify(w, l); return 1;
    case kMsgLockedMask: DeliverLockedMask(l); return 1;
    case kMsgSnakeUnitInfo: DeliverSnakeUnitInfo(w, l); return 1;
    case kMsgBlockReceived: DeliverBlockReceived(); return 1;
    case kMsgLibAck: DeliverLibAck(w, l); return 1;
    case kMsgConsoleDataSet: ApplyConsoleDataSet(reinterpret_cast<SConsoleDataSet*>(l)); return 1;
    case kMsgLibEntryReceived: {
        // The kind is read before the entry is finished and travels on as a value of its own; -1
        // marks a null parser.
        const int kind = parser ? parser->GetKind() : -1;
        FinishLibraryEntry(static_cast<CLibMsgParser*>(parser));
        DeliverLibEntryReceived(kind, parser);
        return 1;
    }
    case kMsgVeskUnitListDone:
        FinishParser(parser);
        // Only the low six bits are passed on, so 0x45 arrives as 5.
        DeliverSnakeListDone(static_cast<int>(w & 0x3F), parser);
        return 1;
    case kMsgQuilloLibDone:
        FinishParser(parser);
        DeliverQuilloDataDone();
        return 1;
    case kMsgLibEditDone:
    case kMsgQuilloLibReplyDone: FinishParser(parser); return 1;
    case 0x8010: ApplyPimboParam(static_cast<PrmId>(w), static_cast<int>(l)); return 1;
    default: return LThreadMsgHandlerMain::OnCmdMsg(m);
    }
}

LMsgResult FakeMainFrame::OnScene(uintptr_t number, intptr_t)
{
    // Without an online manager the scene number is dropped and the reply is still 0.
    if (gOnlineManager) gOnlineManager->OnConsoleSceneNumber(static_cast<int>(number));
    return 0;
}

LMsgResult FakeMainFrame::OnIdentity(uintptr_t id, intptr_t revision)
{
    if (gOnlineManager) gOnlineManager->OnIdentityReply(static_cast<int>(id), static_cast<uint32_t>(revision));
    return 0;
}

}  // namespace test
