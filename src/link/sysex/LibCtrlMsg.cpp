/*
 * Builds outgoing library control messages and takes received bodies apart again. A sender calls
 * Begin, then the Append methods for the options it wants, then Finish; Set runs that sequence for
 * the common case of at most a target channel. ParseLibCtrlBody walks the same tag, length, value
 * layout back into a request. Both directions share one pair of target conversions, and
 * CLibRecallInfo uses the encoding half for the target it holds.
 */
#include "link/sysex/LibCtrlMsg.h"

#include <cstring>

#include "console/data/library/LibRecallFilter.h"
#include "link/sysex/MidiDevInfo.h"

namespace {
// kNone has to equal the default code in SLibCtrlTarget, because AppendTarget recognises an
// unencodable target by it.
constexpr uint8_t kCodeCh = 0, kCodeMain = 16, kCodeAux = 17, kCodeMtx = 18, kNone = 255;
constexpr int kMainCChannel = 2;
}  // namespace

SLibCtrlTarget EncodeLibCtrlTarget(const CTargetCh& target)
{
    const uint8_t index = static_cast<uint8_t>(target.GetIndex() & 0x7F);
    switch (target.GetKind()) {
    case kTargetChCh: return {index, kCodeCh};
    case kTargetChAux: return {index, kCodeAux};
    case kTargetChMain: return {index, kCodeMain};
    case kTargetChMtx: return {index, kCodeMtx};
    // Main C has no code of its own: it travels as channel 2 under the main code, after main
    // channels 0 and 1.
    case kTargetChMainC: return {kMainCChannel, kCodeMain};
    default: return {};
    }
}

CTargetCh DecodeLibCtrlTarget(uint8_t channel, uint8_t code)
{
    if (channel & 0x80) return CTargetCh();
    switch (code) {
    case kCodeCh: return CTargetCh(kTargetChCh, channel);
    case kCodeAux: return CTargetCh(kTargetChAux, channel);
    case kCodeMtx: return CTargetCh(kTargetChMtx, channel);
    // Channels 2 to 127 under the main code all become main C, so only 2 comes back unchanged when
    // encoded again.
    case kCodeMain: return channel <= 1 ? CTargetCh(kTargetChMain, channel) : CTargetCh(kTargetChMainC, 0);
    default: return CTargetCh();
    }
}

CLibCtrlMsg::CLibCtrlMsg() : CMidiExMsg(GetOstraMidiDevInfoVari()) {}

CLibCtrlMsg::CLibCtrlMsg(const CMidiDevInfo& info) : CMidiExMsg(info) {}

bool CLibCtrlMsg::Begin(int kind, int command, int number)
{
    if (kind < 0 || kind > 127 || command < 0 || command > 127) return false;
    BuildHeader();
    Append(kMidiExDT1);
    Append(0x28);
    Append(static_cast<uint8_t>(kind));
    Append(static_cast<uint8_t>(command));
    Append(0);
    // The number goes out as two 7-bit halves, high first: 300 becomes 02 2C, and -1 becomes 7F
    // 7F.
    Append(static_cast<uint8_t>((number >> 7) & 0x7F));
    Append(static_cast<uint8_t>(number & 0x7F));
    return true;
}

void CLibCtrlMsg::AppendName(const char* name, int length)
{
    if (!name) name = "";
    const size_t n = length < 0 ? std::strlen(name) : static_cast<size_t>(length);
    // The length has to fit one data byte with bit 7 clear, so a longer name is cut to 127
    // characters.
    const size_t sent = n > 127 ? 127 : n;
    Append(kLibCtrlOptName);
    Append(static_cast<uint8_t>(sent));
    for (size_t i = 0; i < sent; ++i) Append(static_cast<uint8_t>(name[i] & 0x7F));
}

void CLibCtrlMsg::AppendFilterItems(CDataBitMap& items)
{
    std::vector<uint8_t> set;
    for (int i = 0; i < items.GetBitCount() && i < 128; ++i)
        if (items.Test(i)) set.push_back(static_cast<uint8_t>(i));
    Append(kLibCtrlOptFilterItems);
    Append(static_cast<uint8_t>(set.size()));
    for (uint8_t item : set) Append(item);
}

void CLibCtrlMsg::AppendProtect(bool on)
{
    Append(kLibCtrlOptProtect);
    Append(1);
    Append(on ? 1 : 0);
}

void CLibCtrlMsg::AppendSceneFlag(uint8_t flag, int second)
{
    Append(kLibCtrlOptSceneFlag);
    Append(second < 0 ? 1 : 2);
    Append(flag & 0x7F);
    if (second >= 0) Append(static_cast<uint8_t>(second & 0x7F));
}

bool CLibCtrlMsg::AppendTarget(const CTargetCh& target)
{
    // A kind without code would go out as channel and code 255: bytes with
    // bit 7 set that would break the System Exclusive message, so it is not
    // sent at all.
    const SLibCtrlTarget t = EncodeLibCtrlTarget(target);
    if (t.code == kNone) return false;
    Append(kLibCtrlOptTargetCh);
    Append(2);
    Append(t.channel);
    Append(t.code);
    return true;
}

bool CLibCtrlMsg::Set(int kind, int command, int number, const CTargetCh* target)
{
    if (!Begin(kind, command, number)) return false;
    // A target without a code only leaves the option out; the message is still finished and the
    // result is still true.
    if (target) AppendTarget(*target);
    Finish();
    return true;
}

bool ParseLibCtrlBody(const uint8_t* body, size_t length, SLibCtrlRequest& out)
{
    // Clears results of an earlier parse. On a false return, options read before the bad one
    // remain in out, so callers must check the result first.
    out = SLibCtrlRequest();
    if (!body || length < 2) return false;
    out.number = MidiExDecodeSigned14(body);
    size_t pos = 2;
    // Example: in the body 00 05 02 01 01 the number is 5, then tag 2 with length 1 and value 1
    // sets protect to 1, and pos moves from 2 to 5, the end.
    while (pos < length) {
        if (length - pos < 2) return false;
        const uint8_t tag = body[pos];
        const size_t n = body[pos + 1];
        const uint8_t* value = body + pos + 2;
        // Cannot wrap below zero, since the check above ensures that at least two bytes remain.
        if (n > length - pos - 2) return false;
        switch (tag) {
        case kLibCtrlOptName:
            out.hasName = true;
            out.name.assign(reinterpret_cast<const char*>(value), n);
            break;
        case kLibCtrlOptFilterItems:
            out.hasFilterItems = true;
            out.filterItems.assign(value, value + n);
            break;
        case kLibCtrlOptProtect:
            if (n >= 1) out.protect = value[0] ? 1 : 0;
            break;
        case kLibCtrlOptSceneFlag: out.sceneFlag.assign(value, value + (n > 2 ? 2 : n)); break;
        case kLibCtrlOptTargetCh:
            // The one-byte form carries no kind code and is read as code 0, the plain channel
            // kind.
            if (n == 1) out.target = DecodeLibCtrlTarget(value[0], kCodeCh);
            else if (n >= 2) out.target = DecodeLibCtrlTarget(value[0], value[1]);
            break;
        default: break;
        }
        pos += 2 + n;
    }
    return true;
}

int CLibRecallInfo::FilterItemsOf(int kind)
{
    switch (kind) {
    case 6: case 8: case 38: case 40: return 17;
    case 16: case 48: return 2;
    case 20: case 52: return 118;
    case 22: case 54: return 100;
    case 24: return 4;
    default: return 0;
    }
}

CLibRecallInfo::CLibRecallInfo(int kind, const CTargetCh& target) : mKind(kind), mTarget(EncodeLibCtrlTarget(target))
{
    // A count of 0 leaves mFilter null, so users of GetFilter must expect a null pointer.
    if (const int items = FilterItemsOf(kind)) mFilter = std::make_unique<CLibRecallFilter>(items);
}

// Defined here because unique_ptr needs the complete CLibRecallFilter to delete it, and the header
// only declares that class.
CLibRecallInfo::~CLibRecallInfo() = default;
