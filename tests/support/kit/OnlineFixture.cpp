#include "support/OnlineFixture.h"

namespace test {

BEGIN_MESSAGE_MAP(FakeMainFrame, LCmdTarget)
    ON_MESSAGE(kMsgConsoleScene, OnScene)
    ON_MESSAGE(kMsgConsoleIdentity, OnIdentity)
END_MESSAGE_MAP()

LMsgResult FakeMainFrame::OnScene(uintptr_t number, intptr_t)
{
    if (gOnlineManager) gOnlineManager->OnConsoleSceneNumber(static_cast<int>(number));
    return 0;
}

LMsgResult FakeMainFrame::OnIdentity(uintptr_t id, intptr_t revision)
{
    if (gOnlineManager) gOnlineManager->OnIdentityReply(static_cast<int>(id), static_cast<uint32_t>(revision));
    return 0;
}

}  // namespace test
