/*
 * Controls bound to parameters of a personal mixer instead of the console's own. They use
 * gQuilloNotifier and go through gQuilloCurStore, or a null store when there is none. Script ids
 * name no particular unit: one control fills in the selected unit and follows the selection,
 * another follows the unit number held in a system parameter.
 */
#include "console/screens/pmm/QuilloControls.h"

#include "console/params/id/PrmNames.h"
#include "console/data/pmm/QuilloPrmRW.h"

namespace {
constexpr uint32_t kBlockBits = 0xF8000000u;
constexpr uint32_t kIndexBits = 0x0007E000u;
constexpr uint32_t kNumberBits = 0x0000007Fu;

CPrmRW* QuilloStore()
{
    return gQuilloCurStore ? static_cast<CPrmRW*>(gQuilloCurStore) : &GetNullPrmRW();
}
}  // namespace

CUICtrlPrmQuillo::CUICtrlPrmQuillo(CDataStream& stream, CHMICtrlHolder* holder) : CUICtrlPrm(stream, holder)
{
    mNotifier = gQuilloNotifier;
    InitPrm(GetPrmId());
}

CPrmRW* CUICtrlPrmQuillo::GetPrmRW()
{
    return QuilloStore();
}

CUICtrlPrmSelQuillo::CUICtrlPrmSelQuillo(CDataStream& stream, CHMICtrlHolder* holder) : CUICtrlPrmS(stream, holder)
{
    mNotifier = gQuilloNotifier;
    BindParam(GetPrmId(), 0);
}

CPrmRW* CUICtrlPrmSelQuillo::GetPrmRW()
{
    return QuilloStore();
}

PrmId CUICtrlPrmSelQuillo::FormId(PrmId baseId, int selector, int port, int unit)
{
    const uint32_t base = static_cast<uint32_t>(baseId);
    // Block, index and number come from the base id, while its old unit, port and selector bits
    // are dropped. Unit 3, port 1 and selector 2 add 0x300000, 0x80000 and 0x100, together
    // 0x380100.
    return static_cast<PrmId>((base & (kBlockBits | kIndexBits | kNumberBits)) |
                              static_cast<uint32_t>(unit & 0x7F) << 20 | static_cast<uint32_t>(port & 1) << 19 |
                              static_cast<uint32_t>(selector & 0x3F) << 7);
}

void CUICtrlPrmSelQuillo::BindParam(PrmId baseId, int selector)
{
    const CTargetQuilloServer* target = gTargetQuilloServer;
    InitPrm(FormId(baseId, selector, target ? target->GetPort() : 0, target ? target->GetUnit() : 0));
}

void CUICtrlPrmSelQuillo::OnUnitChanged()
{
    const CTargetQuilloServer* target = gTargetQuilloServer;
    // Without a target the control keeps its last binding.
    if (target) SetPrm(QuilloPrmId::OnUnit(GetPrmId(), target->GetPort(), target->GetUnit()));
}

CUICtrlPrmEngMonQuillo::CUICtrlPrmEngMonQuillo(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmS(stream, holder)
{
    mNotifier = gQuilloNotifier;
    // Must come before BindParam, which reads this listener's cached value as the unit.
    mEngMonUnit.InitPrm(SysPrmId(kSysPrmEngMonDevId));
    BindParam(GetPrmId(), 0);
}

CPrmRW* CUICtrlPrmEngMonQuillo::GetPrmRW()
{
    return QuilloStore();
}

void CUICtrlPrmEngMonQuillo::BindParam(PrmId baseId, int selector)
{
    InitPrm(CUICtrlPrmSelQuillo::FormId(baseId, selector, 1, mEngMonUnit.GetCachedValue()));
}

void CUICtrlPrmEngMonQuillo::OnSubChange(CPrmListener* sub)
{
    if (sub == &mEngMonUnit)
        SetPrm(QuilloPrmId::OnUnit(GetPrmId(), 1, mEngMonUnit.GetCachedValue()));
    else
        CUICtrlPrmS::OnSubChange(sub);
}
