/*
 * Maps patchbay port numbers, bank channels and source codes onto one another and turns them into
 * text. Constant tables drive the work: the run tables give a port its label, and the source table
 * gives the selectable output sources in list order. Patches are read through gCurPrmRW, where an
 * output holds a source code but an input channel holds a port number. CPBPortBankSelect keeps the
 * shown bank and tells its listeners of a change. CPrmListenerChPB follows one channel, reading an
 * input's own patch but searching all outputs for an output channel, and GetChPatchLabel formats
 * what it found.
 */
#include "console/widgets/patchbay/PBPortBank.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "console/params/id/PrmId.h"
#include "console/params/id/PrmNames.h"
#include "console/params/system/ModelInfo.h"
#include "console/params/system/VeskInfoPrms.h"

namespace {

const char* const kLeftRight[2] = {" L", " R"};
const char* const kLeftRightShort[2] = {"L", "R"};

// A run of ports labelled alike.
struct SPortRun {
    // Both ends belong to the run.
    int first, last;
    int bank;
    int bankFirst;  // the bank's first port: the position counts from there
    const char* bankName;
    const char* shortName;
    const char* prefix;
    const char* const* fixed;  // alternating names, or null: numbered
};

// One text for each stereo pair, used by the run whose prefix is null.
constexpr const char* kFx[4] = {"FX1 OUT", "FX2 OUT", "FX3 OUT", "FX4 OUT"};

// The runs cover ports 0 to 117 without a gap. Banks 3 to 6 exist as label banks here, while
// GetPBInputPortBank counts the same ports as the console's.
constexpr SPortRun kInputRuns[] = {
    {0, 39, 0, 0, "Vesk", "Vesk", "IN", nullptr},
    {40, 79, 1, 40, "Vesk B", "B:", "IN", nullptr},
    {80, 103, 2, 80, nullptr, nullptr, "INPUT", nullptr},
    {104, 105, 3, 104, nullptr, nullptr, "PLAY", kLeftRight},
    {106, 113, 4, 106, nullptr, "FX", nullptr, kLeftRight},
    {114, 115, 5, 114, nullptr, "DOCK", "DOCK", kLeftRight},
    {116, 117, 6, 116, nullptr, "LAN", "LAN", kLeftRight},
};

// Ports 80 to 97 form one bank in several runs, so bankFirst stays 80 while first moves on. Ports
// 98 and 99 are in no run and get no label.
constexpr SPortRun kOutputRuns[] = {
    {0, 39, 0, 0, "Vesk", "Vesk", "OUT", nullptr},
    {40, 79, 1, 40, "Vesk B", "B:", "OUT", nullptr},
    {80, 89, 2, 80, "ASSIGNABLE", "ASGN", "OUT", nullptr},
    {90, 91, 2, 80, "MAIN", "MAIN", "OUT", kLeftRight},
    {92, 93, 2, 80, nullptr, "MAIN", "AES/EBU OUT", kLeftRightShort},
    {94, 95, 2, 80, nullptr, "MAIN", "DOCK OUT", kLeftRightShort},
    {96, 97, 2, 80, nullptr, "MAIN", "LAN OUT", kLeftRightShort},
};

template <size_t N>
bool FillLabel(const SPortRun (&runs)[N], int port, SPBPortLabel* label)
{
    *label = SPBPortLabel{};
    // The label has just been reset, so a port that no run holds leaves it with bank -1 and null
    // texts.
    for (const SPortRun& r : runs) {
        if (port < r.first || port > r.last) continue;
        label->bankName = r.bankName;
        label->shortName = r.shortName;
        // Two ports share an FX text: input port 109 gives (109 - 106) / 2 = 1, "FX2 OUT", and the
        // remainder 1 below adds " R".
        label->prefix = r.prefix ? r.prefix : kFx[(port - r.first) / 2];
        label->fixedName = r.fixed ? r.fixed[(port - r.first) % 2] : nullptr;
        label->bank = r.bank;
        // Counts from the bank and not from the run: output port 90 is position 10, although it is
        // the first port of the MAIN run.
        label->position = port - r.bankFirst;
        return true;
    }
    return false;
}

// Passing a null pointer to %s is undefined, so absent texts become empty ones.
const char* Text(const char* s) { return s ? s : ""; }

using K = TargetChKind;

// The output patch source table, ended by a negative code.
constexpr SPBOutputSource kOutputSources[] = {
    {K::kTargetChMain, 0, nullptr, 0},     {K::kTargetChMain, 1, nullptr, 1},
    {-1, -1, "MAIN MONO", 6},
    {K::kTargetChAux, 0, nullptr, 7},      {K::kTargetChAux, 1, nullptr, 8},
    {K::kTargetChAux, 2, nullptr, 9},      {K::kTargetChAux, 3, nullptr, 10},
    {K::kTargetChAux, 4, nullptr, 11},     {K::kTargetChAux, 5, nullptr, 12},
    {K::kTargetChAux, 6, nullptr, 13},     {K::kTargetChAux, 7, nullptr, 14},
    {K::kTargetChMtx, 0, nullptr, 15},     {K::kTargetChMtx, 1, nullptr, 16},
    {K::kTargetChMtx, 2, nullptr, 17},     {K::kTargetChMtx, 3, nullptr, 18},
    {-1, -1, "MONITOR L", 21},             {-1, -1, "MONITOR R", 22},
    {-1, -1, "REC L", 19},                 {-1, -1, "REC R", 20},
#define CH(n) {K::kTargetChCh, n, nullptr, 23 + n}
    CH(0),  CH(1),  CH(2),  CH(3),  CH(4),  CH(5),  CH(6),  CH(7),  CH(8),  CH(9),  CH(10),
    CH(11), CH(12), CH(13), CH(14), CH(15), CH(16), CH(17), CH(18), CH(19), CH(20), CH(21),
    CH(22), CH(23), CH(24), CH(25), CH(26), CH(27), CH(28), CH(29), CH(30), CH(31),
#undef CH
    {-1, -1, "TALKBACK/OSC", 55},
#define IN(n) {-1, n, "INPUT", 148 + n}
    IN(0),  IN(1),  IN(2),  IN(3),  IN(4),  IN(5),  IN(6),  IN(7),  IN(8),  IN(9),  IN(10), IN(11),
    IN(12), IN(13), IN(14), IN(15), IN(16), IN(17), IN(18), IN(19), IN(20), IN(21), IN(22), IN(23),
#undef IN
    {-1, -1, "DOCK IN L", 172},            {-1, -1, "DOCK IN R", 173},
#define VK(n) {-1, n, "Vesk IN", 68 + n}
    VK(0),  VK(1),  VK(2),  VK(3),  VK(4),  VK(5),  VK(6),  VK(7),  VK(8),  VK(9),
    VK(10), VK(11), VK(12), VK(13), VK(14), VK(15), VK(16), VK(17), VK(18), VK(19),
    VK(20), VK(21), VK(22), VK(23), VK(24), VK(25), VK(26), VK(27), VK(28), VK(29),
    VK(30), VK(31), VK(32), VK(33), VK(34), VK(35), VK(36), VK(37), VK(38), VK(39),
#undef VK
    {-1, -1, nullptr, -1},
};
// The extra entry is the terminator with code -1, where the searches below stop; a source added to
// the table must be added to kPBOutputSourceCount too.
static_assert(std::size(kOutputSources) == kPBOutputSourceCount + 1);

// The console bank's channel of an input port, -1 where it has none.
int ConsoleBankChannel(int port)
{
    // The channel order differs from the port order: inputs 0-23, DOCK 24-25, FX 26-33, PLAY
    // 34-35. Port 107 is channel 107 - 106 + 26 = 27. The LAN ports 116 and 117 have no channel.
    // GetInputPort holds the inverse, so change both together.
    if (port >= 80 && port <= 103) return port - 80;
    if (port >= 114 && port <= 115) return port - 114 + 24;
    if (port >= 106 && port <= 113) return port - 106 + 26;
    if (port >= 104 && port <= 105) return port - 104 + 34;
    return -1;
}

}  // namespace

bool GetPBInputPortLabel(int port, SPBPortLabel* label) { return FillLabel(kInputRuns, port, label); }
bool GetPBOutputPortLabel(int port, SPBPortLabel* label) { return FillLabel(kOutputRuns, port, label); }

// Input port 41 with both parts reads "Vesk B IN2": position 1 is shown as 2. Port 80 has no bank
// name and reads "INPUT1" even when the bank is asked for. Text that does not fit is cut and still
// terminated.
void FormatPBPortLabel(const SPBPortLabel& label, char* text, size_t size, bool withBank, bool withPort)
{
    if (!text || size == 0) return;
    const char* bank = withBank && label.bankName ? label.bankName : "";
    // The space goes in with a bank text alone, so a label without one has no leading blank.
    const char* gap = *bank ? " " : "";
    if (!withPort)
        std::snprintf(text, size, "%s", bank);
    else if (label.fixedName)
        std::snprintf(text, size, "%s%s%s%s", bank, gap, Text(label.prefix), label.fixedName);
    else
        std::snprintf(text, size, "%s%s%s%d", bank, gap, Text(label.prefix), label.position + 1);
}

void FormatPBPortShortLabel(const SPBPortLabel& label, char* text, size_t size)
{
    if (!text || size == 0) return;
    // A prefix that starts with the short name ("FX1 OUT", "DOCK") says it once.
    const char* shortName = Text(label.shortName);
    const char* prefix = Text(label.prefix);
    // Compares just the length of the short name, which makes it a starts-with test. Input port
    // 107 becomes "FX1 OUT R" and not "FXFX1 OUT R", while port 41 keeps its "B:" and reads
    // "B:IN2".
    if (*shortName && std::strncmp(prefix, shortName, std::strlen(shortName)) == 0) shortName = "";
    if (label.fixedName)
        std::snprintf(text, size, "%s%s%s", shortName, prefix, label.fixedName);
    else
        std::snprintf(text, size, "%s%s%d", shortName, prefix, label.position + 1);
}

int GetPBInputPortBank(int port, int* channel)
{
    if (port < 0 || port >= kPBInputPorts) return -1;
    const int bank = port < 40 ? 0 : port < 80 ? 1 : kPBBankConsole;
    // The LAN ports still return the console's bank, but with channel -1, so a caller has to check
    // both. For a port out of range the channel is not written at all.
    if (channel) *channel = bank == 0 ? port : bank == 1 ? port - 40 : ConsoleBankChannel(port);
    return bank;
}

int GetPBOutputPortBank(int port, int* column)
{
    if (port < 0 || port >= kPBOutputPorts) return -1;
    const int bank = port < 40 ? 0 : port < 80 ? 1 : kPBBankConsole;
    // Port 95 is column 15, the last one that GetOutputPort accepts for the console.
    if (column) *column = bank == 0 ? port : bank == 1 ? port - 40 : port <= 95 ? port - 80 : -1;
    return bank;
}

// ---- output patch sources

int GetPBOutputSourceCount() { return kPBOutputSourceCount; }

// The terminator at index 118 is not handed out.
const SPBOutputSource* GetPBOutputEntry(int i) { return i >= 0 && i < kPBOutputSourceCount ? &kOutputSources[i] : nullptr; }

// The codes do not rise with the index, so the table is searched in order: code 148 is found at
// index 52, code 23 at index 19. A negative code ends at the terminator and gives -1.
int FindPBOutputIndex(int code)
{
    for (int i = 0; kOutputSources[i].code >= 0; ++i)
        if (kOutputSources[i].code == code) return i;
    return -1;
}

int FindPBOutputIndexOfCh(const CTargetCh& ch)
{
    if (ch.IsNone()) return -1;
    // Entries with a label are skipped because their kind is no channel kind. MAIN C has a source
    // code but no entry here, so it gives -1.
    for (int i = 0; kOutputSources[i].code >= 0; ++i)
        if (!kOutputSources[i].label && kOutputSources[i].kind == ch.GetKind() && kOutputSources[i].index == ch.GetIndex())
            return i;
    return -1;
}

CTargetCh GetPBOutputSourceCh(int i)
{
    const SPBOutputSource* e = GetPBOutputEntry(i);
    // MAIN MONO and the other label entries are sources without a channel, so they give no target
    // just as a bad index does.
    return e && !e->label ? CTargetCh(e->kind, e->index) : CTargetCh();
}

bool GetPBOutputSourceLabel(int i, char* text, size_t size)
{
    const SPBOutputSource* e = GetPBOutputEntry(i);
    if (!e || !text || size == 0) return false;
    if (e->label) {
        // With an index the label is numbered from 1: entry 52 has index 0 and reads "INPUT1".
        // Labels with index -1 are complete as they stand.
        if (e->index >= 0)
            std::snprintf(text, size, "%s%d", e->label, e->index + 1);
        else
            std::snprintf(text, size, "%s", e->label);
        return true;
    }
    // The name goes through a local buffer because GetTargetChName is given no size; the copy then
    // respects the caller's.
    char name[16] = {};
    GetTargetChName(e->kind, e->index, name);
    std::snprintf(text, size, "%s", name);
    return true;
}

// The index is not checked, so it must be valid for its kind: AUX index 8 would give 15, the code
// of MTX index 0. MAIN C ignores its index.
int GetPBSourceCode(const CTargetCh& ch)
{
    const int n = ch.GetIndex();
    switch (ch.GetKind()) {
    case kTargetChCh: return 23 + n;
    case kTargetChAux: return 7 + n;
    case kTargetChMain: return n;
    case kTargetChMtx: return 15 + n;
    case kTargetChMainC: return 2;
    default: return -1;
    }
}

// Inverse of GetPBSourceCode, with the ranges checked: code 30 is CH index 7, code 9 is AUX index
// 2. Codes between the ranges, such as 3 to 6, and those above 54 give no target.
CTargetCh GetPBSourceChannel(int code)
{
    if (code >= 23 && code <= 54) return CTargetCh(kTargetChCh, code - 23);
    if (code >= 0 && code <= 1) return CTargetCh(kTargetChMain, code);
    if (code == 2) return CTargetCh(kTargetChMainC, 0);
    if (code >= 7 && code <= 14) return CTargetCh(kTargetChAux, code - 7);
    if (code >= 15 && code <= 18) return CTargetCh(kTargetChMtx, code - 15);
    return CTargetCh();
}

int FindPBOutputPortOfCh(const CTargetCh& ch, int* matches)
{
    // Set before the early return, so the caller reads 0 matches when there is no code or no
    // store.
    if (matches) *matches = 0;
    const int code = GetPBSourceCode(ch);
    CPrmRW* store = gCurPrmRW;
    if (code < 0 || !store) return -1;
    int first = -1, console = -1;
    // The scan does not stop at the first hit, since a later console output takes precedence and
    // the matches have to be counted. A channel on ports 3 and 85 returns 85 with 2 matches.
    for (int i = 0; i < kPBOutputPorts; ++i) {
        if (store->Get(ScenePrmId::Make(kPrmBlockOutPb, i, 0, kPbPrmSource)) != code) continue;
        if (matches) ++*matches;
        if (first < 0) first = i;
        if (console < 0 && i >= 80 && i <= 91) console = i;
    }
    return console >= 0 ? console : first;
}

int GetInputSourceOfCh(const CTargetCh& ch)
{
    if (ch.GetKind() != kTargetChCh || !gCurPrmRW) return -1;
    // The stored value is already a port number, not a source code, so it needs a range check and
    // no conversion.
    const int port = gCurPrmRW->Get(ScenePrmId::Make(kPrmBlockInPb, ch.GetIndex(), 0, kPbPrmSource));
    return port >= 0 && port < kPBInputPorts ? port : -1;
}

// Each range is shifted to its first port: code 150 is 150 - 148 + 80 = port 82. The results 118
// and 119 lie beyond kPBInputPorts, so the label and bank lookups refuse them.
int InputSourceToPort(int code)
{
    if (code >= 68 && code <= 107) return code - 68;
    if (code >= 148 && code <= 171) return code - 148 + 80;
    if (code >= 64 && code <= 65) return code - 64 + 104;
    if (code >= 56 && code <= 63) return code - 56 + 106;
    if (code >= 172 && code <= 175) return code - 172 + 114;
    if (code >= 66 && code <= 67) return code - 66 + 118;
    return -1;
}

// ---- banks

void CPBPortBank::NotifyBankChanged()
{
    // GetNext takes no argument, so the place in the walk is kept outside this loop. OnBankChanged
    // should not start another walk of the same list, as a nested SelectBank would.
    for (CPBPortBankListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnBankChanged();
}

void CPBPortBankSelect::SelectBank(int bank)
{
    // Selecting the current bank again is silent. Banks 3 to 6 are accepted, but GetInputPort and
    // GetOutputPort give -1 for every channel of theirs.
    if (bank < 0 || bank >= kPBBankCount || bank == mBank) return;
    // Stored before the listeners are told, so they read the new bank.
    mBank = static_cast<uint8_t>(bank);
    NotifyBankChanged();
}

int CPBPortBankSelect::GetInputPort(int ch) const
{
    if (ch < 0) return -1;
    switch (mBank) {
    case 0: return ch < 40 ? ch : -1;
    case 1: return ch < 40 ? ch + 40 : -1;
    case kPBBankConsole:
        // Each test relies on the ones before it having failed, so their order matters. Channel 27
        // passes the first two and gives 106 + 27 - 26 = port 107, as ConsoleBankChannel has it
        // the other way round.
        if (ch <= 23) return 80 + ch;
        if (ch <= 25) return 114 + ch - 24;
        if (ch <= 33) return 106 + ch - 26;
        if (ch <= 35) return 104 + ch - 34;
        return -1;
    default: return -1;
    }
}

int CPBPortBankSelect::GetOutputPort(int ch) const
{
    if (ch < 0) return -1;
    switch (mBank) {
    case 0: return ch < 40 ? ch : -1;
    case 1: return ch < 40 ? ch + 40 : -1;
    // Sixteen columns reach ports 80 to 95; the LAN outputs after them cannot be picked by
    // channel.
    case kPBBankConsole: return ch <= 15 ? 80 + ch : -1;
    default: return -1;
    }
}

int CPBPortBankSelect::GetBankChannel(int port) const
{
    int ch = -1;
    switch (mBank) {
    case 0: ch = port; break;
    case 1: ch = port - 40; break;
    case kPBBankConsole: ch = ConsoleBankChannel(port); break;
    default: break;
    }
    // With bank 1 selected a port below 40 gives a negative difference, port 10 for one -30, which
    // is folded into the single value -1.
    return ch < 0 ? -1 : ch;
}

CPBPortBankSelect& GetPBPortBankSelect()
{
    static CPBPortBankSelect select;
    return select;
}

CPBPortBankListener::CPBPortBankListener(CPBPortBank* bank) : CUIVeskStatusListener(nullptr), mBank(bank)
{
    // A null bank is allowed; such a listener joins no bank list and leaves none.
    if (mBank) mBank->GetListeners().AddTail(this);
}

CPBPortBankListener::~CPBPortBankListener()
{
    // Uses the bank again, so a bank has to outlive its listeners.
    if (mBank) mBank->GetListeners().Remove(this);
}

const CVeskInfoPrms& CPBVeskInfo::GetInfo() const { return GetVeskInfo(mUnit); }

CPBVeskInfo& GetPBVeskInfo(int unit)
{
    static CPBVeskInfo units[2] = {CPBVeskInfo(0), CPBVeskInfo(1)};
    // Any unit other than 1 falls back to unit A, so the index stays inside the array.
    return units[unit == 1 ? 1 : 0];
}

bool GetPBBankInfo(int bank, SPBBankInfo* info)
{
    if (!info || bank < 0 || bank > kPBBankConsole) return false;
    *info = SPBBankInfo{};
    // The console is described by constants alone. Its names stay null and its unit words zero
    // from the reset above.
    if (bank == kPBBankConsole) {
        // 36 and 16 are the numbers of channels that GetInputPort and GetOutputPort accept for the
        // console bank.
        static constexpr uint8_t kConsoleCounts[8] = {26, 36, 36, 36, 16, 16, 16, 16};
        info->present = true;
        info->modelCode = 13;
        info->picture = GetPBUnitPicture(13, &info->pictureHalf);
        std::copy(std::begin(kConsoleCounts), std::end(kConsoleCounts), info->counts);
        return true;
    }
    const CVeskInfoPrms& unit = GetPBVeskInfo(bank).GetInfo();
    info->name = bank == 0 ? "Vesk" : "Vesk B";
    info->shortName = bank == 0 ? "Vesk" : "B:";
    info->modelCode = unit.GetModelCode();
    info->present = unit.GetModelCode() != kVeskNoDevice;
    // The model's place in the unit table: the named models share the codes
    // of others (the Hulvin's is the Gandor's), so the code alone is not it.
    const int model = info->present ? CVeskModelInfo(const_cast<CVeskInfoPrms*>(&unit)).GetModelIndex() : -1;
    info->picture = GetPBUnitPicture(model, &info->pictureHalf);
    // Copies 16 bytes, so the unit's record must be at least that long.
    std::memcpy(info->unitWords, unit.GetBytes(), sizeof info->unitWords);
    // The unit's own outputs, as its record and the snake configuration give them.
    int outputs = unit.GetOutputCount();
    // For these models 40 replaces the output count of the record.
    if (model == 4 || (model >= 7 && model <= 13)) outputs = 40;
    const uint8_t inputs = static_cast<uint8_t>(unit.GetInputCount());
    const uint8_t o = static_cast<uint8_t>(outputs);
    // Slots 0 and 1 hold the unit's inputs, 2 and 3 a fixed 40, and 4 to 7 its outputs.
    const uint8_t counts[8] = {inputs, inputs, 40, 40, o, o, o, o};
    std::copy(std::begin(counts), std::end(counts), info->counts);
    const int consoleModel = GetCurrentModelIndex();
    // Unit A on console models up to 1: with 4 outputs slot 5 stays 4 and slots 6 and 7 become 8;
    // with 40 outputs slots 5 and 7 become 8 and slot 6 stays 40. Slot 7 has to be set before slot
    // 6 is compared with it.
    if (bank == 0 && consoleModel <= 1) {
        info->counts[5] = static_cast<uint8_t>(outputs < 8 ? outputs : 8);
        info->counts[7] = 8;
        if (info->counts[6] < info->counts[7]) info->counts[6] = info->counts[7];
    }
    return true;
}

// ---- channel patch

bool CPrmListenerChPB::IsOutput() const
{
    const int k = GetKind();
    return k == kTargetChAux || k == kTargetChMain || k == kTargetChMtx || k == kTargetChMainC;
}

void CPrmListenerChPB::SetChannel(int kind, int index)
{
    // Comes first, because the kind and index read below are those of the new selection.
    SelectQuiet(kind, index);
    // Forgets the result for the previous channel. If the new output channel is patched nowhere,
    // the next Update finds -1 again and reports no change.
    mOutputPort = -1;
    mSeveral = 0;
    // An input channel has one patch parameter of its own. An output channel has none, since each
    // output stores its source, so it is bound to the parameter of output 0 and Update searches
    // them all.
    if (GetKind() == kTargetChCh)
        SetPrm(ScenePrmId::Make(kPrmBlockInPb, GetIndex(), 0, kPbPrmSource));
    else if (IsOutput())
        SetPrm(ScenePrmId::Make(kPrmBlockOutPb, 0, 0, kPbPrmSource));
    else
        ClearPrm();
}

void CPrmListenerChPB::AttachTo(CPrmNotifier* notifier)
{
    // A write to the source of any output can move an output channel's port, so following a single
    // parameter would not do.
    if (IsOutput() && notifier)
        AttachToAnchor(notifier);
    else
        CPrmListener::AttachTo(notifier);
}

// An output channel is searched for afresh at each call, and OnChange runs only if the port or the
// several flag differs. Going from two matches to three on the same port is therefore no change.
bool CPrmListenerChPB::Update()
{
    if (!IsOutput()) return CPrmListener::Update();
    int matches = 0;
    const int port = FindPBOutputPortOfCh(*this, &matches);
    const uint8_t several = matches > 1 ? 1 : 0;
    if (port == mOutputPort && several == mSeveral) return false;
    // Both are stored before OnChange, so a handler that asks for the label gets the new port.
    mOutputPort = port;
    mSeveral = several;
    OnChange();
    return true;
}

// On false the text is left untouched, so a caller that shows it regardless must empty it first,
// as GetChPatchLabel does.
bool GetInputPortShortLabel(int port, char* text, size_t size)
{
    SPBPortLabel label;
    if (!GetPBInputPortLabel(port, &label)) return false;
    FormatPBPortShortLabel(label, text, size);
    return true;
}

bool GetChPatchLabel(CPrmListenerChPB& listener, char* text, size_t size)
{
    if (!text || size == 0) return false;
    text[0] = 0;
    // A listener bound to no parameter has no value worth reading, so the id is tested first.
    if (listener.GetKind() == kTargetChCh)
        return listener.CPrmListener::GetPrmId() != kNoPrmId && GetInputPortShortLabel(listener.GetValue(), text, size);
    // The output port is -1 until Update has found one, and the lookup then fails with the text
    // left empty.
    SPBPortLabel label;
    if (!GetPBOutputPortLabel(listener.GetOutputPort(), &label)) return false;
    char shortLabel[32];
    FormatPBPortShortLabel(label, shortLabel, sizeof shortLabel);
    // A channel found on port 82 and on another output reads "ASGNOUT3...".
    std::snprintf(text, size, "%s%s", shortLabel, listener.IsPatchedToSeveral() ? "..." : "");
    return true;
}
