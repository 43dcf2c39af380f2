/*
 * Maps a personal mixer's address, converts its value in place and applies the result by the block
 * of its identifier.
 */
#include "app/glue/PimboValues.h"

#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/QuilloAddressMap.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"

int MapPimboAddress(int unit, uint32_t address, PrmId* id, int* kind)
{
    return QuilloAddressToPrmId(unit, address, id, kind);
}

bool ConvertPimboValue(PrmId, int kind, int* value)
{
    // A null value is skipped and still reported as converted.
    if (value) *value = MidiExValueFromWire(*value, kind);
    return true;
}

void ApplyPimboParam(PrmId id, int value)
{
    switch (QuilloPrmId::Block(id)) {
    case QuilloPrmId::kDevCtrl:
    case QuilloPrmId::kError: return;
    case QuilloPrmId::kDevCtrlReply:
        // Without a target server the reply is dropped; it does not fall through to the stores.
        if (gTargetQuilloServer) gTargetQuilloServer->OnIndicator(QuilloPrmId::Port(id), QuilloPrmId::Unit(id), value);
        return;
    default: WriteQuilloPrmFromUnit(id, value); return;
    }
}
