/*
 * Maps key-in source numbers to channels and input ports and back, and runs the buttons that show
 * a source. A button keeps its name listener on the channel its value stands for. Asked for its
 * popup, it leaves parameter, channel and lock in three globals and answers the select popup's
 * script; the popup's panes read those globals as they are constructed, so they must be set first.
 */
#include "console/kit/channel/ChEditKeyIn.h"

#include <cstring>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/kit/channel/ChEditKeyInPopup.h"
#include "console/widgets/patchbay/PBPortBank.h"

SPrmRef gKeyInPrmRef;
int gKeyInChIndex = 0;
CUICtrlLockTargetChSelf gKeyInLock;

CTargetCh KeyInSourceToTarget(int source)
{
    if (source == 0 || source == 1) return CTargetCh(kTargetChMain, source);
    if (source == 2) return CTargetCh(kTargetChMainC, 0);
    if (source >= 7 && source <= 14) return CTargetCh(kTargetChAux, source - 7);
    if (source >= 15 && source <= 18) return CTargetCh(kTargetChMtx, source - 15);
    if (source >= 23 && source <= 54) return CTargetCh(kTargetChCh, source - 23);
    return CTargetCh();
}

// Inverse of KeyInSourceToTarget: AUX 3 has index 2 and gives 2 + 7 = 9, which maps back to index
// 9 - 7 = 2.
int TargetToKeyInSource(const CTargetCh& target)
{
    const int i = target.GetIndex();
    switch (target.GetKind()) {
    case kTargetChCh: return i + 23;
    case kTargetChAux: return i + 7;
    case kTargetChMain: return i;
    case kTargetChMtx: return i + 15;
    case kTargetChMainC: return i + 2;
    default: return kKeyInNone;
    }
}

int KeyInSourceToInputPort(int source, char* label, int size)
{
    // The two ranges have different offsets: 171 gives port 103, but 172 gives 172 - 58 = 114.
    int port = -1;
    if (source >= 68 && source <= 171)
        port = source - 68;
    else if (source == 172 || source == 173)
        port = source - 58;
    // Emptied before the port is tested, so a source with no port leaves an empty string.
    if (label && size > 0) {
        label[0] = '\0';
        SPBPortLabel l;
        if (port >= 0 && GetPBInputPortLabel(port, &l))
            FormatPBPortLabel(l, label, static_cast<size_t>(size), true, true);
    }
    return port;
}

// ---- buttons

CChEditCrsBtnInputCh::CChEditCrsBtnInputCh(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsPUWinBtnLF(stream, parent), mName(this)
{
}

void CChEditCrsBtnInputCh::ReadRest(CDataStream& stream)
{
    CLCDCrsPUWinBtnLF::ReadRest(stream);
    FollowName();
}

int CChEditCrsBtnInputCh::GetShownValue() const
{
    return mControl ? mControl->GetValue() : kKeyInNone;
}

void CChEditCrsBtnInputCh::FollowName()
{
    const int value = GetShownValue();
    // SELF and a missing control are negative; the listener then stays on its former channel.
    if (value < 0) return;
    const CTargetCh ch = ChannelOfValue(value);
    if (!ch.IsNone()) mName.SetTargetCh(ch.GetKind(), ch.GetIndex());
}

void CChEditCrsBtnInputCh::OnValueChanged(int /*position*/)
{
    FollowName();
    CHMIPane::Draw();
}

CChEditCrsBtnKeyIn::CChEditCrsBtnKeyIn(CDataStream& stream, CHMIPane* parent) : CChEditCrsBtnInputCh(stream, parent)
{
    mSide = HMIReadU8(stream);
    mLock.ReadLockArgs(stream);
    if (mControl) mControl->SetLock(&mLock);
}

void CChEditCrsBtnKeyIn::DrawTitle(CHMIGraphPort& port)
{
    const int value = GetShownValue();
    if (value == kKeyInSelf) {
        port.DrawString("SELF");
        return;
    }
    const CTargetCh ch = KeyInSourceToTarget(value);
    if (!ch.IsNone()) {
        ch.DrawLongName(port);
        char name[8] = {};
        GetTargetChName(ch.GetKind(), ch.GetIndex(), name);
        port.MoveTo(42, 19);
        port.DrawStringCentered(name);
        return;
    }
    char label[24];
    if (KeyInSourceToInputPort(value, label, sizeof label) >= 0 && label[0]) port.DrawString(label);
}

const CHMIScript* CChEditCrsBtnKeyIn::GetPopupScript()
{
    if (const auto* prm = dynamic_cast<const CPrmListener*>(mControl)) gKeyInPrmRef = prm->GetRef();
    int index = gSelTargetCh ? gSelTargetCh->GetIndex() : 0;
    // Bit 0 picks the pair member: with index 5 selected, side 1 gives 4 and side 2 gives 5.
    if (mSide == 1) index &= ~1;
    if (mSide == 2) index |= 1;
    gKeyInChIndex = index;
    // The lock takes its rights from a stream, so the two masks are replayed as one, input before
    // output as in the button's script.
    uint8_t masks[2] = {static_cast<uint8_t>(mLock.GetInputMask()), static_cast<uint8_t>(mLock.GetOutputMask())};
    CHMIStream args(masks);
    gKeyInLock.ReadLockArgs(args);
    gKeyInLock.SelectQuiet(kTargetChCh, index);
    return &KeyInSelectPopupScript();
}
