/*
 * Guards two channel-screen keys by the state of their channel and runs the question that comes
 * before a stereo link. The link key's Execute calls ConfirmLink, which records the channel in the
 * shared pending object and opens the box built by LinkConfirmScript. The box's LINK keys end in
 * LinkFKeyAction, which reads that pending channel back, so it must be recorded before the box
 * opens.
 */
#include "console/kit/channel/ChEditFKeys.h"

#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/HMITextUtil.h"
#include "console/widgets/message/CmdHandler.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/kit/channel/ChEditPopup.h"
#include "console/widgets/ui/UICtrlLock.h"

namespace {
constexpr int kIconSize = 34;
const char* const kLinkIconRows[kIconSize] = {
#include "console/kit/channel/LinkIconRows.inc"
};

struct LinkIconImage {
    CHMIBitmapData<kIconSize * 8> data{};
    LinkIconImage()
    {
        // The format word carries the row width in the same field as the one-bit flag, and the row
        // byte count is derived from it, so it is set before any pixel. Pixels not marked '#' stay
        // 0 from the initializer.
        data.head.mFormat = static_cast<uint16_t>(kHMIBitmap1 | kIconSize);
        data.head.mHeight = kIconSize;
        const int rowBytes = GetImageRowBytes(data.head.mFormat);
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x)
                if (kLinkIconRows[y][x] == '#') HMISetImageBit1(data.rows, rowBytes, x, y);
    }
};
}  // namespace

const CHMIBitmap* LinkIcon()
{
    // Built on the first call and kept for the run, because the confirmation script holds the
    // pointer.
    static const LinkIconImage icon;
    return icon.data.get();
}

// ---- copy and library keys

CChEditFKeyCmdrCopyLib::CChEditFKeyCmdrCopyLib(CDataStream& stream, CTargetChServer* server)
    : CLCDFKeyCmdr(stream), CTargetChListener(server)
{
}

bool CChEditFKeyCmdrCopyLib::IsAvailable() const
{
    const CTargetChServer* server = GetServer();
    if (!server || !CLCDFKeyCmdr::IsAvailable()) return false;
    switch (server->GetKind()) {
    case kTargetChCh:
    case kTargetChAux:
    case kTargetChMain:
    case kTargetChMtx:
    case kTargetChMainC: return true;
    default: return false;
    }
}

void CChEditFKeyCmdrCopyLib::DrawCaption(CHMIGraphPort& port, const CHMIRect& rect)
{
    // An unavailable key draws no caption at all.
    if (IsAvailable()) CLCDFKeyCmdr::DrawCaption(port, rect);
}

// ---- link key

CChEditLinkConfirm& GetChEditLinkConfirm()
{
    static CChEditLinkConfirm pending;
    return pending;
}

bool CChEditFKeyCmdrLink::Execute()
{
    if (!IsAvailable()) return false;
    // True means the question is open and nothing is switched yet. A linked channel or MAIN C gets
    // false and goes on to the base class's switching.
    if (ConfirmLink(GetChEditLinkConfirm(), GetServer(), GetOwnerPane())) return true;
    return CLCDFKeyCmdrChLink::Execute();
}

void FormatLinkQuestion(const CTargetCh& channel, char* text, int size)
{
    // Clearing or setting the lowest bit finds the pair from either member: index 4 or 5 gives
    // left 4 and right 5.
    const CTargetCh left(channel.GetKind(), channel.GetIndex() & ~1);
    const CTargetCh right(channel.GetKind(), channel.GetIndex() | 1);
    char leftLabel[16], rightLabel[16], leftName[8], rightName[8];
    left.GetName(leftLabel);
    right.GetName(rightLabel);
    GetTargetChName(left.GetKind(), left.GetIndex(), leftName);
    GetTargetChName(right.GetKind(), right.GetIndex(), rightName);
    std::snprintf(text, static_cast<size_t>(size), "LINK %s (%s) and %s (%s)?", leftLabel, leftName, rightLabel,
                  rightName);
}

bool ConfirmLink(CTargetCh& pending, CTargetChServer* server, CHMIPane* owner)
{
    if (!server || server->IsNone()) return false;
    CUICtrlLockTargetCh lock(server, 255, 255);
    if (server->IsStereoLinked() || lock.IsLocked()) return false;
    pending.SelectQuiet(server->GetKind(), server->GetIndex());
    if (pending.GetKind() == kTargetChMainC) return false;
    // Large enough for the longest question: 15-character labels and 7-character names make 61
    // characters plus the terminator.
    char text[64];
    FormatLinkQuestion(pending, text, sizeof text);
    CUIMsgWinReqConfirm request;
    request.mText = text;
    request.mSubScript = &LinkConfirmScript();
    return request.Open(owner);
}

bool LinkFKeyAction(int32_t user, CHMIFKeyCmdr* command)
{
    const CChEditLinkConfirm& pending = GetChEditLinkConfirm();
    // The lock is tested again here, since it may have changed while the box was open. The test is
    // on the recorded channel, not on the one selected now.
    CUICtrlLockTargetCh lock(&pending, 255, 255);
    if (pending.IsNone() || CUICtrlLock::CheckLocked(lock) || !gCurSceneRW) return false;
    // The store's link rule copies the settings of the channel written to
    // its partner and keeps the switch on the left channel.
    const int index = user != 0 ? (pending.GetIndex() | 1) : (pending.GetIndex() & ~1);
    gCurSceneRW->SetChecked(pending.GetPrmId(index, kChPrmLink, 0), 1, kPrmWriteEdit);
    // Reached only after the write; a refused link returns earlier without closing the box.
    if (command) command->CloseWindow();
    return true;
}

const CHMIScript& LinkConfirmScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CChEditPaneWinCloserChg>(HMIPt(0, 0));
        b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr);
        b.Add<CHMIPaneBitMap1>(HMIPt(82, 47), LinkIcon(), 14, 255);
        b.Add<CLCDFKeyCmdr>(5, "CANCEL", &MsgBoxFKeyAction, 0);
        b.Add<CLCDFKeyCmdr>(6, "LINK\r(L <- R)", &LinkFKeyAction, 1);
        b.Add<CLCDFKeyCmdr>(7, "LINK\r(L -> R)", &LinkFKeyAction, 0);
        return b.Build();
    }();
    return script;
}
