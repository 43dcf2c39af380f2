// The factory preset values.
//
// Each kind's table below holds one row per preset in real units (dB, Hz,
// ms, s); small helpers turn them into the stored raw values.  What a row
// leaves out keeps its descriptor default.  Every section a row shapes is
// stored switched on, so recalling it never turns a running processor off.
#include "console/data/library/LibPresetTables.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <utility>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/rules/PrmCheckerRules.h"

namespace {

// --- unit conversions ----------------------------------------------------------

int Tenths(double v)
{
    return static_cast<int>(std::lround(v * 10));
}

// The index of the entry of a number table nearest to a value.
int NearestIndex(const SFxValueTable& table, int value)
{
    int best = 0;
    for (int i = 1; i < table.mCount; ++i)
        if (std::abs(table.mNumbers[i] - value) < std::abs(table.mNumbers[best] - value)) best = i;
    return best;
}
// Effect parameters shown through the preferred-value table: frequencies
// in Hz, attack in 0.1 ms, release and hold in ms, LFO rates in 0.01 Hz.
int Hz(int hz)
{
    return NearestIndex(GetFxPreferredTable(), hz);
}
int AttackMs(double ms)
{
    return NearestIndex(GetFxPreferredTable(), Tenths(ms));
}
int Ms(int ms)
{
    return NearestIndex(GetFxPreferredTable(), ms);
}
int LfoHz(double hz)
{
    return NearestIndex(GetFxPreferredTable(), static_cast<int>(std::lround(hz * 100)));
}
// Below this a level is off (minus infinity).
constexpr double kMinusInfDb = -1000.0;
// Effect levels shown through the level table; minus infinity at index 0.
int Level(double db)
{
    return db <= kMinusInfDb ? 0 : NearestIndex(GetFxLevelTable(), Tenths(db));
}
// Channel levels in 0.1 dB; minus infinity is the gate range's floor.
int Db(double db)
{
    return db <= kMinusInfDb ? GetChGatePrmDesc(20)->mMin : Tenths(db);
}

// --- channel sections ----------------------------------------------------------

// The band types an input channel's bands offer: peak on every band, a low
// shelf on LO and a high shelf on HI.  The cut filters of the outer bands
// are the output channels' only: a row for a source on an input channel
// cuts with the channel's high-pass filter and the shelves.
enum class EqType : int { Peak = 0, LoShelf = 1, HiShelf = 2 };
enum class KeyIn : int { Off = -1, Hpf = 0, Bpf = 2, Lpf = 3 };
enum class GateType : int { Expander = 0, Gate = 1, Ducking = 2 };
// The compressor and expander ratios, by index.
enum class Ratio : int {
    R1_00,
    R1_12,
    R1_25,
    R1_40,
    R1_60,
    R1_80,
    R2_00,
    R2_50,
    R3_20,
    R4_00,
    R5_60,
    R8_00,
    R16_0,
    Inf
};
constexpr int kHard = 0;  // knee 0 is hard, 1..9 soft

struct SKeyIn {
    KeyIn type = KeyIn::Off;
    int hz = 1000;
    double q = 1.0;
};

// A band of the four-band EQ; a Q of 0 keeps the band's default (shelves
// have none to show).
struct SBand {
    EqType type;
    double gainDb;
    int hz;
    double q;
};
struct SMidBand {
    double gainDb;
    int hz;
    double q;
};
constexpr int kNoHpf = 0;

struct SEqRow {
    const char* name;
    int hpfHz;
    SBand lo;
    SMidBand loMid, hiMid;
    SBand hi;
};

// clang-format off
constexpr SEqRow kEqRows[] = {
//   name            HPF     LO (type, dB, Hz, Q)              LO-MID (dB, Hz, Q)  HI-MID (dB, Hz, Q)   HI (type, dB, Hz, Q)
    {"EQ Flat",      kNoHpf, {EqType::LoShelf, 0.0, 100, 0},   {0.0, 500, 3.0},    {0.0, 2000, 3.0},    {EqType::HiShelf, 0.0, 10000, 0}},
    {"Kick 1",       kNoHpf, {EqType::Peak, 4.0, 63, 1.4},     {-5.0, 355, 2.0},   {3.5, 4000, 1.8},    {EqType::HiShelf, -3.0, 12000, 0}},
    {"Deep Kick",    kNoHpf, {EqType::LoShelf, 5.0, 56, 0},    {-6.0, 250, 1.6},   {2.0, 2500, 2.0},    {EqType::HiShelf, -6.0, 8000, 0}},
    {"Snare 1",      80,     {EqType::Peak, 2.0, 200, 1.4},    {-3.0, 500, 2.5},   {3.0, 5000, 1.8},    {EqType::HiShelf, 2.0, 10000, 0}},
    {"Snare 2",      100,    {EqType::Peak, 3.0, 250, 1.2},    {-4.0, 800, 2.8},   {4.0, 3150, 2.0},    {EqType::HiShelf, 1.5, 12500, 0}},
    {"Toms",         60,     {EqType::Peak, 3.0, 100, 1.4},    {-5.0, 400, 1.8},   {3.0, 3550, 2.0},    {EqType::HiShelf, -3.0, 10000, 0}},
    {"Crash Cymbal", 200,    {EqType::LoShelf, -4.0, 400, 0},  {-2.0, 1000, 2.0},  {1.5, 5000, 1.4},    {EqType::HiShelf, 3.0, 12000, 0}},
    {"Ride Cymbal",  160,    {EqType::LoShelf, -4.0, 300, 0},  {-3.0, 630, 2.0},   {2.5, 4000, 2.5},    {EqType::HiShelf, 2.0, 10000, 0}},
    {"Shaker",       300,    {EqType::LoShelf, -6.0, 500, 0},  {-2.0, 1600, 1.6},  {3.0, 6300, 1.4},    {EqType::HiShelf, 2.0, 12500, 0}},
    {"Percussion",   100,    {EqType::Peak, 2.0, 200, 1.4},    {-3.0, 560, 2.0},   {3.0, 4500, 1.6},    {EqType::HiShelf, 2.0, 10000, 0}},
    {"Bass 1",       40,     {EqType::Peak, 3.0, 80, 1.4},     {-4.0, 250, 1.8},   {3.0, 1250, 2.0},    {EqType::HiShelf, -3.0, 8000, 0}},
    {"Deep Bass",    30,     {EqType::LoShelf, 5.0, 63, 0},    {-5.0, 200, 1.6},   {1.5, 800, 2.0},     {EqType::HiShelf, -6.0, 5000, 0}},
    {"Piano Solo",   40,     {EqType::LoShelf, 1.5, 100, 0},   {-2.0, 315, 1.6},   {1.5, 3150, 1.4},    {EqType::HiShelf, 2.0, 10000, 0}},
    {"Piano Band",   100,    {EqType::LoShelf, -2.0, 180, 0},  {-3.0, 400, 1.4},   {3.0, 2500, 1.4},    {EqType::HiShelf, 2.5, 10000, 0}},
    {"AGuitar Solo", 60,     {EqType::LoShelf, -1.0, 100, 0},  {-2.0, 250, 1.6},   {2.0, 3150, 1.4},    {EqType::HiShelf, 2.0, 10000, 0}},
    {"AGuitar Band", 120,    {EqType::LoShelf, -4.0, 200, 0},  {-3.0, 400, 1.4},   {3.0, 4000, 1.4},    {EqType::HiShelf, 3.0, 10000, 0}},
    {"Nylon Guitar", 80,     {EqType::Peak, -2.0, 200, 1.4},   {-2.0, 500, 2.0},   {2.5, 2500, 1.2},    {EqType::HiShelf, 2.0, 8000, 0}},
    {"EGuitr Band",  100,    {EqType::LoShelf, -2.0, 150, 0},  {-3.0, 400, 1.6},   {2.5, 2500, 1.4},    {EqType::HiShelf, -4.0, 8000, 0}},
    {"EGuitr Jazz",  70,     {EqType::LoShelf, 1.5, 150, 0},   {1.5, 315, 1.2},    {-2.0, 3000, 1.2},   {EqType::HiShelf, -4.0, 6300, 0}},
    {"EGuitr Clean", 90,     {EqType::LoShelf, -1.0, 150, 0},  {-2.0, 400, 1.6},   {2.0, 3150, 1.4},    {EqType::HiShelf, 3.0, 10000, 0}},
    {"EGuitr Disto", 100,    {EqType::Peak, 1.5, 120, 1.4},    {-4.0, 630, 1.4},   {2.0, 2000, 1.6},    {EqType::HiShelf, -6.0, 6300, 0}},
    {"EGuitr Heavy", 90,     {EqType::Peak, 3.0, 100, 1.2},    {-5.0, 500, 1.2},   {3.0, 2500, 1.6},    {EqType::HiShelf, -8.0, 7100, 0}},
    {"Synthesizer",  40,     {EqType::LoShelf, 2.0, 80, 0},    {-2.0, 400, 1.6},   {1.5, 2500, 1.4},    {EqType::HiShelf, 2.5, 10000, 0}},
    {"Female Voc 1", 120,    {EqType::LoShelf, -2.0, 200, 0},  {-2.5, 400, 1.6},   {3.0, 3150, 1.4},    {EqType::HiShelf, 2.5, 10000, 0}},
    {"Female Voc 2", 140,    {EqType::Peak, -3.0, 250, 1.4},   {-2.0, 800, 2.0},   {2.5, 5000, 1.8},    {EqType::HiShelf, 3.0, 12500, 0}},
    {"Male Voc 1",   90,     {EqType::LoShelf, 1.0, 120, 0},   {-3.0, 315, 1.6},   {3.0, 2500, 1.4},    {EqType::HiShelf, 2.0, 10000, 0}},
    {"Male Voc 2",   80,     {EqType::Peak, 2.0, 150, 1.2},    {-3.0, 500, 2.0},   {2.5, 3550, 1.6},    {EqType::HiShelf, 1.5, 8000, 0}},
    {"Narrator",     80,     {EqType::LoShelf, -1.5, 140, 0},  {-2.5, 300, 1.6},   {2.5, 2800, 1.4},    {EqType::HiShelf, -1.0, 8000, 0}},
    {"Radio Voice",  400,    {EqType::LoShelf, -12.0, 200, 0}, {6.0, 1250, 1.2},   {6.0, 2500, 1.4},    {EqType::HiShelf, -15.0, 10000, 0}},
    {"Spoken Word",  100,    {EqType::LoShelf, -3.0, 150, 0},  {-2.0, 355, 1.6},   {3.0, 2500, 1.4},    {EqType::HiShelf, 1.0, 8000, 0}},
    {"HiHat",        250,    {EqType::LoShelf, -4.0, 500, 0},  {-3.0, 1000, 2.0},  {2.0, 5000, 1.4},    {EqType::HiShelf, 3.0, 12500, 0}},
    {"DrumOverHead", 120,    {EqType::LoShelf, -2.0, 200, 0},  {-2.0, 500, 1.4},   {1.5, 4000, 1.4},    {EqType::HiShelf, 3.0, 12000, 0}},
    {"Brass & Wind", 80,     {EqType::LoShelf, -2.0, 150, 0},  {-2.0, 450, 1.6},   {2.0, 2000, 1.4},    {EqType::HiShelf, -2.0, 8000, 0}},
    {"Choir",        120,    {EqType::LoShelf, -2.0, 180, 0},  {-2.0, 400, 1.6},   {2.0, 3000, 1.2},    {EqType::HiShelf, 3.0, 10000, 0}},
};
// clang-format on

// LO is a peak or a low shelf, HI a peak or a high shelf, as an input
// channel's band steppers offer them.
constexpr bool BandsFitAnInputChannel()
{
    for (const SEqRow& r : kEqRows)
        if (r.lo.type == EqType::HiShelf || r.hi.type == EqType::LoShelf) return false;
    return true;
}
static_assert(BandsFitAnInputChannel());

// clang-format off

struct SCompRow {
    const char* name;
    double thresholdDb;
    Ratio ratio;
    int knee;
    double attackMs;
    int releaseMs;
    double gainDb;
    SKeyIn keyIn;
};

const SCompRow kCompRows[] = {
//   name            thresh  ratio         knee   attack  release  gain   key-in filter
    {"Comp",         -15.0,  Ratio::R2_50, 3,     20.0,   250,     3.0,   {}},
    {"Vocalist 1",   -18.0,  Ratio::R3_20, 4,     10.0,   150,     5.0,   {KeyIn::Hpf, 120, 1.0}},
    {"Vocalist 2",   -14.0,  Ratio::R2_00, 6,     20.0,   250,     3.0,   {KeyIn::Hpf, 150, 1.0}},
    {"Narrator",     -20.0,  Ratio::R2_50, 5,     15.0,   300,     5.0,   {}},
    {"Spoken Word",  -24.0,  Ratio::R4_00, 4,     8.0,    200,     7.0,   {}},
    {"Kick",         -12.0,  Ratio::R4_00, 2,     20.0,   100,     3.0,   {}},
    {"Snare",        -14.0,  Ratio::R3_20, 2,     8.0,    120,     3.0,   {}},
    {"Bass",         -16.0,  Ratio::R4_00, 3,     25.0,   200,     4.0,   {}},
    {"Slap Bass",    -18.0,  Ratio::R5_60, 2,     3.0,    150,     5.0,   {}},
    {"Piano",        -10.0,  Ratio::R2_00, 7,     20.0,   400,     2.0,   {}},
    {"Guitar",       -14.0,  Ratio::R3_20, 4,     10.0,   250,     3.0,   {}},
    {"Synthesizer",  -12.0,  Ratio::R2_50, 5,     15.0,   300,     2.0,   {}},
    {"Strings",      -10.0,  Ratio::R1_60, 8,     40.0,   500,     1.5,   {}},
    {"Brass & Wind", -12.0,  Ratio::R2_50, 5,     10.0,   250,     2.0,   {}},
    {"Choir",        -14.0,  Ratio::R2_00, 7,     30.0,   500,     2.0,   {}},
    {"Limiter",      -6.0,   Ratio::R8_00, 1,     0.5,    200,     0.0,   {}},
    {"Hard Limiter", -3.0,   Ratio::Inf,   kHard, 0.0,    80,      0.0,   {}},
    {"Heavy Comp",   -24.0,  Ratio::R5_60, 2,     2.0,    100,     10.0,  {}},
};

// Gates and ducking use the range and hold, expanders the ratio and knee.
struct SGateRow {
    const char* name;
    GateType type;
    double thresholdDb;
    double rangeDb;
    Ratio ratio;
    int knee;
    double attackMs;
    int releaseMs;
    int holdMs;
    SKeyIn keyIn;
};

const SGateRow kGateRows[] = {
//   name           type                thresh  range     ratio         knee  attack  release hold  key-in filter
    {"Gate",        GateType::Gate,     -40.0,  -60.0,    Ratio::R2_00, 2,    0.5,    300,    50,   {}},
    {"Expander",    GateType::Expander, -35.0,  0.0,      Ratio::R2_00, 2,    1.0,    150,    0,    {}},
    {"Ducking",     GateType::Ducking,  -30.0,  -15.0,    Ratio::R2_00, 2,    10.0,   500,    300,  {}},
    {"Gate 1",      GateType::Gate,     -30.0,  -40.0,    Ratio::R2_00, 2,    0.1,    150,    30,   {}},
    {"Gate Kick",   GateType::Gate,     -25.0,  kMinusInfDb, Ratio::R2_00, 2,    0.0,    120,    40,   {KeyIn::Lpf, 120, 1.0}},
    {"Gate Snare",  GateType::Gate,     -22.0,  -30.0,    Ratio::R2_00, 2,    0.1,    180,    30,   {KeyIn::Hpf, 200, 1.0}},
    {"Expand Toms", GateType::Expander, -30.0,  0.0,      Ratio::R3_20, 1,    0.5,    300,    0,    {KeyIn::Bpf, 150, 1.0}},
    {"Expander 1",  GateType::Expander, -40.0,  0.0,      Ratio::R1_60, 4,    2.0,    200,    0,    {}},
    {"Expander 2",  GateType::Expander, -30.0,  0.0,      Ratio::R2_50, 2,    1.0,    120,    0,    {}},
    {"Noise Gate",  GateType::Gate,     -60.0,  -80.0,    Ratio::R2_00, 2,    1.0,    80,     20,   {}},
};

// A whole channel: the filter and EQ, gate and compressor of the named
// section rows (none: the section stays at its defaults, switched off).
struct SChRow {
    const char* name;
    const char* eq;
    const char* gate;
    const char* comp;
};

const SChRow kChRows[] = {
//   name            filter and EQ     gate           compressor
    {"Default",      nullptr,          nullptr,       nullptr},
    {"Kick",         "Kick 1",         "Gate Kick",   "Kick"},
    {"Snare",        "Snare 1",        "Gate Snare",  "Snare"},
    {"HiHat",        "HiHat",          nullptr,       nullptr},
    {"Toms",         "Toms",           "Expand Toms", nullptr},
    {"DrumOverHead", "DrumOverHead",   nullptr,       nullptr},
    {"Percussion",   "Percussion",     nullptr,       "Comp"},
    {"Bass",         "Bass 1",         nullptr,       "Bass"},
    {"AGuitar Band", "AGuitar Band",   nullptr,       "Guitar"},
    {"EGuitar Band", "EGuitr Band",    "Noise Gate",  nullptr},
    {"Synthesizer",  "Synthesizer",    nullptr,       "Synthesizer"},
    {"Piano Band",   "Piano Band",     nullptr,       "Piano"},
    {"Female Vocal", "Female Voc 1",   "Expander 1",  "Vocalist 1"},
    {"Male Vocal",   "Male Voc 1",     "Expander 1",  "Vocalist 2"},
    {"Spoken Word",  "Spoken Word",    "Expander 2",  "Spoken Word"},
    {"Choir",        "Choir",          nullptr,       "Choir"},
    {"Brass & Wind", "Brass & Wind",   nullptr,       "Brass & Wind"},
};
// clang-format on

// --- channel sections into values -------------------------------------------------

using Values = std::vector<SLibPresetValue>;

// Appends values one by one.
template <class T>
void Append(std::vector<T>& to, std::initializer_list<T> values)
{
    for (const T& v : values) to.push_back(v);
}

int Q(double q, int fallback)
{
    return q > 0 ? static_cast<int>(std::lround(q * 100)) : fallback;
}

void AddKeyIn(Values& v, const SKeyIn& k, int firstPrm)
{
    if (k.type == KeyIn::Off) return;
    Append(v, {{firstPrm, 0, 1},
               {firstPrm + 1, 0, static_cast<int>(k.type)},
               {firstPrm + 3, 0, k.hz},
               {firstPrm + 4, 0, Q(k.q, 100)}});
}

Values EqValues(const SEqRow& r)
{
    Values v;
    if (r.hpfHz != kNoHpf) Append(v, {{11, 0, 1}, {14, 0, r.hpfHz}});
    v.push_back({54, 0, 1});
    const SBand bands[4] = {r.lo,
                            {EqType::Peak, r.loMid.gainDb, r.loMid.hz, r.loMid.q},
                            {EqType::Peak, r.hiMid.gainDb, r.hiMid.hz, r.hiMid.q},
                            r.hi};
    for (int b = 0; b < 4; ++b) {
        const SBand& band = bands[b];
        Append(v, {{57, b, static_cast<int>(band.type)}, {58, b, Tenths(band.gainDb)}, {59, b, band.hz}});
        if (band.q > 0) v.push_back({60, b, Q(band.q, 0)});
    }
    return v;
}

Values CompValues(const SCompRow& r)
{
    Values v = {{39, 0, 1},           {42, 0, Db(r.thresholdDb)},  {43, 0, static_cast<int>(r.ratio)},
                {44, 0, r.knee},      {45, 0, Tenths(r.attackMs)}, {46, 0, r.releaseMs},
                {47, 0, Db(r.gainDb)}};
    AddKeyIn(v, r.keyIn, 49);
    return v;
}

Values GateValues(const SGateRow& r)
{
    Values v = {{16, 0, 1}, {17, 0, static_cast<int>(r.type)}};
    switch (r.type) {
    case GateType::Gate:
    case GateType::Ducking: {
        const int first = r.type == GateType::Gate ? 19 : 29;
        Append(v, {{first, 0, Db(r.thresholdDb)},
                   {first + 1, 0, Db(r.rangeDb)},
                   {first + 2, 0, Tenths(r.attackMs)},
                   {first + 3, 0, r.releaseMs},
                   {first + 4, 0, r.holdMs}});
        break;
    }
    case GateType::Expander:
        Append(v, {{24, 0, Db(r.thresholdDb)},
                   {25, 0, static_cast<int>(r.ratio)},
                   {26, 0, r.knee},
                   {27, 0, Tenths(r.attackMs)},
                   {28, 0, r.releaseMs}});
        break;
    }
    AddKeyIn(v, r.keyIn, 34);
    return v;
}

template <class Row, std::size_t N>
const Row* Find(const Row (&rows)[N], const char* name)
{
    for (const Row& r : rows)
        if (name && std::string_view(r.name) == name) return &r;
    return nullptr;
}

template <class Row, std::size_t N, class Fn>
std::vector<SLibPresetRow> Rows(const Row (&rows)[N], Fn values)
{
    std::vector<SLibPresetRow> out;
    for (const Row& r : rows) out.push_back({r.name, values(r)});
    return out;
}

// --- effects ----------------------------------------------------------------------

enum class Algo : int {
    None = -1,
    Reverb = 1,
    ReverbGate = 2,
    DelayX2 = 3,
    LongDelay = 4,
    MultiTap = 5,
    XModDelay = 6,
    Chorus = 7,
    Flanger = 8,
    Phaser = 9,
    PitchShift = 10,
    ChStrip = 11,
    Geq = 12,
    Dimmo = 16,
    Veltro = 17,
    Sweepo = 18,
};

// Elements of the algorithms the programs use.
namespace rev {
enum : int {
    kType,
    kSize,
    kTime,
    kPreDly,
    kErLev,
    kDiffus,
    kDensity,
    kLoGain,
    kLoFreq,
    kHiGain,
    kHiFreq,
    kHiCut,
    kWet,
    kDry
};
enum : int { kRoom1, kRoom2, kHall1, kHall2, kPlate };
}  // namespace rev
namespace rvg {
enum : int { kSize, kTime, kPreDly, kErLev, kDiffus, kDensity, kLoGain, kLoFreq, kHiGain, kHiFreq, kHiCut, kWet, kDry };
enum : int { kGateSw = 31, kGateMode, kGateThre, kGateRange, kGateAtk, kGateRel, kGateHold };
}  // namespace rvg
namespace dly {
enum : int { kTime, kFb, kLoGain, kLoFreq, kHiGain, kHiFreq, kPos, kWet, kDry, kSecond };
}  // namespace dly
namespace ldl {
enum : int { kTimeL, kTimeR, kTimeFb, kFbLevel, kLoGain, kLoFreq, kHiGain, kHiFreq, kWet, kDry };
}  // namespace ldl
namespace tap {
constexpr int kTaps = 12;
enum : int {
    kTapTimes = 0,
    kTapLevels = kTaps,
    kTapPans = 2 * kTaps,
    kFbTime = 3 * kTaps,
    kFbLevel,
    kLoGain,
    kLoFreq,
    kHiGain,
    kHiFreq,
    kWet,
    kDry
};
}  // namespace tap
namespace xmod {
enum : int {
    kWave,
    kRate,
    kDepth,
    kPhase,
    kTimeL,
    kTimeR,
    kFb,
    kXfb,
    kLoGain,
    kLoFreq,
    kHiGain,
    kHiFreq,
    kPos,
    kWet,
    kDry
};
}  // namespace xmod
namespace cho {
enum : int { kRate, kDepth, kPreDly, kXmix, kLevel, kDir, kEff };
}  // namespace cho
namespace mod {  // flanger and phaser
enum : int { kRate, kDepth, kManual, kPhase, kFb, kXfb, kLevel };
constexpr int kFlangerDir = 7, kPhaserStages = 7, kPhaserDir = 8;
}  // namespace mod
namespace swp {
enum : int { kFeedback, kManual, kRate, kDepth, kMode, kChBMod, kChAPhase, kChBPhase, kEff, kDir, kLevel };
}  // namespace swp

struct SFxRow {
    const char* name;
    Algo algo;
    std::vector<std::pair<int, int>> set;  // element, raw value
};

// Rows 0-15: the algorithms themselves, at their defaults.
const SFxRow kAlgoRows[] = {
    {"NONE", Algo::None, {}},
    {"GEQ", Algo::Geq, {}},
    {"St.REVERB", Algo::Reverb, {}},
    {"REVERB+GATE", Algo::ReverbGate, {}},
    {"DELAY x2", Algo::DelayX2, {}},
    {"LONG DELAY", Algo::LongDelay, {}},
    {"M.TAP DELAY", Algo::MultiTap, {}},
    {"X.MOD DELAY", Algo::XModDelay, {}},
    {"St.CHORUS", Algo::Chorus, {}},
    {"St.FLANGER", Algo::Flanger, {}},
    {"St.PHASER", Algo::Phaser, {}},
    {"P.SHIFTER x2", Algo::PitchShift, {}},
    {"CH STRIP x2", Algo::ChStrip, {}},
    {"Dimmo", Algo::Dimmo, {}},
    {"Veltro x2", Algo::Veltro, {}},
    {"Sweepo", Algo::Sweepo, {}},
};

// Halls, plates, rooms and spaces on the stereo reverb, fully wet.
struct SReverb {
    const char* name;
    int type;
    int sizeM;
    double timeS;
    int preDelayMs;
    double earlyDb;
    int diffusion;
    int density;
    double hiDampDb;
    int hiDampHz;
    int hiCutHz;
    double loDampDb;
    int loDampHz;
};

// clang-format off
const SReverb kReverbs[] = {
//   name            type        size time  pre   ER     diff dens  hi damp       hi cut  lo damp
    {"Small Hall",   rev::kHall1, 14, 1.6,  12,   -8.0,  70,  70,   -3.0, 8000,   16000,  0.0, 100},
    {"Med Hall",     rev::kHall1, 20, 2.2,  20,   -8.0,  75,  75,   -4.0, 7100,   14000,  0.0, 100},
    {"Large Hall",   rev::kHall1, 28, 2.8,  28,   -9.0,  80,  80,   -5.0, 6300,   12500,  -1.5, 120},
    {"Concert Hall", rev::kHall1, 36, 3.4,  35,   -10.0, 85,  85,   -6.0, 5600,   12000,  -2.0, 120},
    {"Small Hall1",  rev::kHall1, 12, 1.4,  8,    -4.0,  45,  60,   0.0,  10000,  20000,  0.0, 100},
    {"Med Hall1",    rev::kHall1, 18, 2.0,  15,   -4.0,  50,  65,   -1.5, 10000,  20000,  0.0, 100},
    {"Large Hall1",  rev::kHall1, 26, 2.6,  22,   -5.0,  55,  70,   -2.0, 10000,  18000,  0.0, 100},
    {"ConcertHall1", rev::kHall1, 34, 3.2,  30,   -6.0,  60,  75,   -3.0, 8000,   16000,  0.0, 100},
    {"Small Hall2",  rev::kHall2, 15, 1.7,  20,   -10.0, 65,  55,   -6.0, 5000,   10000,  0.0, 100},
    {"Med Hall2",    rev::kHall2, 22, 2.4,  30,   -10.0, 70,  60,   -7.0, 4500,   10000,  0.0, 100},
    {"Large Hall2",  rev::kHall2, 30, 3.0,  40,   -12.0, 75,  65,   -8.0, 4000,   9000,   -1.5, 120},
    {"Long Hall2",   rev::kHall2, 38, 4.5,  50,   -12.0, 80,  70,   -9.0, 4000,   8000,   -2.0, 120},
    {"Small Plate",  rev::kPlate, 10, 1.2,  0,    -12.0, 90,  90,   0.0,  10000,  16000,  -3.0, 150},
    {"Med Plate",    rev::kPlate, 16, 1.8,  5,    -12.0, 95,  90,   -1.0, 10000,  16000,  -3.0, 150},
    {"Long Plate",   rev::kPlate, 24, 3.0,  10,   -12.0, 100, 95,   -2.0, 8000,   14000,  -2.0, 150},
    {"Small Room",   rev::kRoom1, 6,  0.6,  5,    -3.0,  50,  60,   -3.0, 8000,   16000,  0.0, 100},
    {"Med Room",     rev::kRoom1, 9,  0.8,  8,    -3.0,  55,  65,   -3.0, 8000,   16000,  0.0, 100},
    {"Large Room",   rev::kRoom1, 13, 1.1,  12,   -4.0,  60,  70,   -4.0, 7100,   14000,  0.0, 100},
    {"PracticeRoom", rev::kRoom2, 7,  0.5,  3,    -2.0,  35,  50,   -4.0, 6300,   12000,  0.0, 100},
    {"Garage",       rev::kRoom2, 12, 1.3,  4,    -1.0,  25,  45,   0.0,  10000,  20000,  0.0, 100},
    {"Bathroom",     rev::kRoom2, 5,  0.9,  2,    0.0,   20,  40,   0.0,  10000,  20000,  -2.0, 150},
    {"Tiny Room",    rev::kRoom1, 5,  0.3,  0,    -2.0,  40,  50,   -2.0, 8000,   16000,  0.0, 100},
    {"Small Club",   rev::kRoom2, 10, 0.9,  10,   -5.0,  55,  60,   -4.0, 6300,   12000,  0.0, 100},
    {"Med Club",     rev::kRoom2, 14, 1.2,  14,   -6.0,  60,  65,   -5.0, 6300,   12000,  0.0, 100},
    {"Large Club",   rev::kRoom2, 18, 1.4,  18,   -6.0,  65,  70,   -5.0, 5600,   11200,  0.0, 100},
    {"Cave",         rev::kHall2, 40, 6.0,  60,   -4.0,  30,  40,   -6.0, 4000,   10000,  0.0, 100},
    {"Pipe",         rev::kRoom1, 5,  1.5,  0,    -1.0,  0,   20,   0.0,  10000,  20000,  -10.0, 400},
};

// Gated reverbs: the reverb cut off by its gate after the hold time.
struct SGatedReverb {
    const char* name;
    int sizeM;
    double timeS;
    int preDelayMs;
    double thresholdDb;
    double rangeDb;
    double attackMs;
    int releaseMs;
    int holdMs;
};

const SGatedReverb kGatedReverbs[] = {
//   name            size time  pre  thresh  range      attack release hold
    {"Ambient Gate", 16,  1.8,  10,  -24.0,  -20.0,     2.0,   120,    200},
    {"Soft Gate",    12,  1.4,  5,   -20.0,  -36.0,     1.0,   60,     150},
    {"Hard Gate",    10,  1.2,  0,   -16.0,  kMinusInfDb, 0.0,   5,      100},
};

// Echoes: DELAY x2 (left and right channel each their own delay) or LONG
// DELAY (left, right and a feedback delay of its own).
struct SEcho {
    const char* name;
    Algo algo;
    int leftMs;
    int rightMs;
    int feedbackMs;  // LONG DELAY only
    int feedback;    // %
    double hiDampDb;
    int hiDampHz;
    double loDampDb;
    int loDampHz;
};

const SEcho kEchoes[] = {
//   name            algorithm        left  right  fb time  fb   hi damp        lo damp
    {"SimpleEchoLR", Algo::DelayX2,   300,  300,   0,       25,  -4.0, 5000,    0.0, 100},
    {"Dual Echo LR", Algo::DelayX2,   250,  375,   0,       40,  -3.0, 6300,    0.0, 100},
    {"LongDelay LR", Algo::LongDelay, 600,  900,   1200,    45,  -6.0, 4000,    -6.0, 200},
};

// Tap patterns of the multi-tap delay (a time of 0: the tap is silent).
struct STaps {
    const char* name;
    int ms[tap::kTaps];
    double levelDb[tap::kTaps];
    int pan[tap::kTaps];  // 1 L63, 64 centre, 127 R63
    int feedbackMs;
    int feedback;  // %
};

const STaps kTapRows[] = {
    // The echoes come ever closer and fade, as a bouncing ball.
    {"Accelerate",
     {500, 900, 1200, 1420, 1580, 1700, 1790, 1860, 0, 0, 0, 0},
     {0.0, -1.0, -2.0, -3.0, -4.0, -5.0, -6.0, -8.0},
     {34, 94, 40, 88, 46, 82, 52, 76, 64, 64, 64, 64}, 2400, 0},
    // Twelve echoes closing in while they grow louder, from left to right.
    {"Accelerando",
     {400, 750, 1050, 1300, 1510, 1690, 1840, 1960, 2060, 2140, 2205, 2255},
     {-12.0, -11.0, -10.0, -9.0, -8.0, -7.0, -6.0, -5.0, -4.0, -3.0, -2.0, 0.0},
     {1, 11, 23, 35, 46, 58, 70, 81, 92, 104, 115, 127}, 2400, 0},
    // One eighth note, then a group of three eighth-note triplets (100 BPM),
    // the pattern repeated every two beats.
    {"1 + 3 = 4",
     {300, 600, 800, 1000, 0, 0, 0, 0, 0, 0, 0, 0},
     {0.0, -3.0, -3.0, -3.0},
     {64, 24, 64, 104, 64, 64, 64, 64, 64, 64, 64, 64}, 1200, 30},
    // One eighth note, then four sixteenths.
    {"1 + 4 = 5",
     {300, 600, 750, 900, 1050, 0, 0, 0, 0, 0, 0, 0},
     {0.0, -3.0, -3.0, -3.0, -3.0},
     {64, 16, 48, 80, 112, 64, 64, 64, 64, 64, 64, 64}, 1200, 30},
};

// Chorus, flanger and phaser: "Send" rows fully wet, "Insert" rows keep the
// direct sound.
struct SMod {
    const char* name;
    Algo algo;
    double rateHz;
    int depth;
    int manual;  // chorus: pre-delay in ms
    int feedback;
    int level;
    bool direct;
    int stages;  // phaser: 0 four, 1 eight
};

const SMod kMods[] = {
//   name            algorithm      rate  depth manual fb   level direct stages
    {"Send Chorus",  Algo::Chorus,  0.8,  40,   12,    -30, 80,   false, 0},
    {"InsertChorus", Algo::Chorus,  0.6,  30,   8,     -20, 60,   true,  0},
    {"Send Flange",  Algo::Flanger, 0.25, 70,   30,    60,  80,   false, 0},
    {"InsertFlange", Algo::Flanger, 0.15, 55,   40,    45,  60,   true,  0},
    {"Send Phaser",  Algo::Phaser,  0.4,  80,   40,    50,  80,   false, 1},
    {"InsertPhaser", Algo::Phaser,  0.3,  60,   50,    40,  70,   true,  0},
};
// clang-format on

SFxRow ReverbRow(const SReverb& r)
{
    using namespace rev;
    return {r.name,
            Algo::Reverb,
            {{kType, r.type},
             {kSize, r.sizeM},
             {kTime, Tenths(r.timeS)},
             {kPreDly, r.preDelayMs},
             {kErLev, Level(r.earlyDb)},
             {kDiffus, r.diffusion},
             {kDensity, r.density},
             {kLoGain, Tenths(r.loDampDb)},
             {kLoFreq, Hz(r.loDampHz)},
             {kHiGain, Tenths(r.hiDampDb)},
             {kHiFreq, Hz(r.hiDampHz)},
             {kHiCut, Hz(r.hiCutHz)},
             {kWet, Level(0.0)},
             {kDry, Level(kMinusInfDb)}}};
}

SFxRow GatedReverbRow(const SGatedReverb& r)
{
    using namespace rvg;
    return {r.name,
            Algo::ReverbGate,
            {{kSize, r.sizeM},
             {kTime, Tenths(r.timeS)},
             {kPreDly, r.preDelayMs},
             {kErLev, Level(-3.0)},
             {kDiffus, 80},
             {kDensity, 90},
             {kWet, Level(0.0)},
             {kDry, Level(kMinusInfDb)},
             {kGateSw, 1},
             {kGateMode, 0},
             {kGateThre, Level(r.thresholdDb)},
             {kGateRange, Level(r.rangeDb)},
             {kGateAtk, AttackMs(r.attackMs)},
             {kGateRel, Ms(r.releaseMs)},
             {kGateHold, Ms(r.holdMs)}}};
}

SFxRow EchoRow(const SEcho& r)
{
    if (r.algo == Algo::LongDelay) {
        using namespace ldl;
        return {r.name,
                r.algo,
                {{kTimeL, r.leftMs},
                 {kTimeR, r.rightMs},
                 {kTimeFb, r.feedbackMs},
                 {kFbLevel, r.feedback},
                 {kLoGain, Tenths(r.loDampDb)},
                 {kLoFreq, Hz(r.loDampHz)},
                 {kHiGain, Tenths(r.hiDampDb)},
                 {kHiFreq, Hz(r.hiDampHz)},
                 {kWet, Level(0.0)},
                 {kDry, Level(kMinusInfDb)}}};
    }
    SFxRow row{r.name, r.algo, {}};
    for (int ch = 0; ch < 2; ++ch) {
        const int o = ch * dly::kSecond;
        Append(row.set, {{o + dly::kTime, ch == 0 ? r.leftMs : r.rightMs},
                         {o + dly::kFb, r.feedback},
                         {o + dly::kLoGain, Tenths(r.loDampDb)},
                         {o + dly::kLoFreq, Hz(r.loDampHz)},
                         {o + dly::kHiGain, Tenths(r.hiDampDb)},
                         {o + dly::kHiFreq, Hz(r.hiDampHz)},
                         {o + dly::kWet, Level(0.0)},
                         {o + dly::kDry, Level(kMinusInfDb)}});
    }
    return row;
}

SFxRow TapRow(const STaps& r)
{
    using namespace tap;
    SFxRow row{r.name, Algo::MultiTap, {}};
    for (int k = 0; k < kTaps; ++k) {
        const bool on = r.ms[k] > 0;
        // A silent tap keeps its default time.
        if (on) row.set.push_back({kTapTimes + k, r.ms[k]});
        row.set.insert(row.set.end(),
                       {{kTapLevels + k, on ? Level(r.levelDb[k]) : Level(kMinusInfDb)}, {kTapPans + k, r.pan[k]}});
    }
    Append(row.set, {{kFbTime, r.feedbackMs},
                     {kFbLevel, r.feedback},
                     {kHiGain, Tenths(-3.0)},
                     {kHiFreq, Hz(6300)},
                     {kWet, Level(0.0)},
                     {kDry, Level(kMinusInfDb)}});
    return row;
}

SFxRow ModRow(const SMod& r)
{
    if (r.algo == Algo::Chorus) {
        using namespace cho;
        return {r.name,
                r.algo,
                {{kRate, Tenths(r.rateHz)},
                 {kDepth, r.depth},
                 {kPreDly, r.manual},
                 {kXmix, r.feedback},
                 {kLevel, r.level},
                 {kDir, r.direct ? 1 : 0},
                 {kEff, 1}}};
    }
    using namespace mod;
    SFxRow row{
        r.name,
        r.algo,
        {{kRate, LfoHz(r.rateHz)}, {kDepth, r.depth}, {kManual, r.manual}, {kFb, r.feedback}, {kLevel, r.level}}};
    if (r.algo == Algo::Phaser)
        Append(row.set, {{kPhaserStages, r.stages}, {kPhaserDir, r.direct ? 1 : 0}});
    else
        row.set.push_back({kFlangerDir, r.direct ? 1 : 0});
    return row;
}

// A short, slowly modulated double with its highs damped: a warm,
// thickened copy beside the direct sound.
SFxRow WarmthRow()
{
    using namespace xmod;
    return {"Warmth",
            Algo::XModDelay,
            {{kRate, 4},
             {kDepth, 15},
             {kTimeL, 18},
             {kTimeR, 27},
             {kFb, 15},
             {kXfb, 10},
             {kHiGain, Tenths(-8.0)},
             {kHiFreq, Hz(3150)},
             {kWet, Level(-6.0)},
             {kDry, Level(0.0)}}};
}

// A slow, resonant stereo flanger sweep, the right channel inverted; fully
// wet, as the programs for a send are.
SFxRow SweepRow()
{
    using namespace swp;
    return {
        "Sweep",
        Algo::Sweepo,
        {{kFeedback, 70}, {kManual, 35}, {kRate, 20}, {kDepth, 80}, {kMode, 1}, {kChBMod, 1}, {kDir, 0}, {kLevel, 70}}};
}

// The values of an effect row: the algorithm, then every element of its
// parameters, the row's own over the defaults.  A delay whose millisecond
// readout the row sets gets the same time in microseconds and the nearest
// note at the default tempo.
SLibPresetRow FxValues(const SFxRow& row)
{
    const int algo = static_cast<int>(row.algo);
    SLibPresetRow out{row.name, {{1, 0, algo}}};
    const int count = GetFxAlgoPrmCount(algo);
    std::vector<int> v(static_cast<size_t>(count));
    std::vector<bool> set(v.size());
    for (int e = 0; e < count; ++e) {
        const SFxPrmDesc* d = GetFxAlgoPrmDesc(algo, e, 0);
        v[static_cast<size_t>(e)] = d ? d->mDefault : 0;
    }
    for (const auto& [e, value] : row.set) {
        v[static_cast<size_t>(e)] = value;
        set[static_cast<size_t>(e)] = true;
    }
    SFxDelayGroup groups[kFxDelayGroupMax];
    const int n = GetFxDelayGroups(algo, groups);
    const int tempo = GetTempoPrmDesc(0)->mDefault;
    for (int i = 0; i < n; ++i) {
        const SFxDelayGroup& g = groups[i];
        if (g.display < 0 || !set[static_cast<size_t>(g.display)]) continue;
        const int us = v[static_cast<size_t>(g.display)] * 1000;
        v[static_cast<size_t>(g.time)] = us;
        v[static_cast<size_t>(g.note)] = FxDelayTimeToNote(us, tempo);
    }
    for (int e = 0; e < count; ++e) out.values.push_back({2, e, v[static_cast<size_t>(e)]});
    return out;
}

}  // namespace

std::vector<SLibPresetRow> GetFltEqPresetRows()
{
    return Rows(kEqRows, EqValues);
}
std::vector<SLibPresetRow> GetCompPresetRows()
{
    return Rows(kCompRows, CompValues);
}
std::vector<SLibPresetRow> GetGatePresetRows()
{
    return Rows(kGateRows, GateValues);
}

std::vector<SLibPresetRow> GetChPresetRows()
{
    return Rows(kChRows, [](const SChRow& r) {
        Values v;
        if (const SEqRow* eq = Find(kEqRows, r.eq)) v = EqValues(*eq);
        if (const SGateRow* gate = Find(kGateRows, r.gate)) {
            const Values g = GateValues(*gate);
            v.insert(v.end(), g.begin(), g.end());
        }
        if (const SCompRow* comp = Find(kCompRows, r.comp)) {
            const Values c = CompValues(*comp);
            v.insert(v.end(), c.begin(), c.end());
        }
        return v;
    });
}

std::vector<SLibPresetRow> GetOutChPresetRows()
{
    return {{"Default", {}}};
}

// An output bus limiter: -6 dB ceiling, fast attack, no make-up gain.
std::vector<SLibPresetRow> GetLmtPresetRows()
{
    return {{"Limiter",
             {{61, 0, 1},
              {62, 0, 0},
              {64, 0, Db(-6.0)},
              {65, 0, static_cast<int>(Ratio::Inf)},
              {66, 0, 1},
              {67, 0, Tenths(0.2)},
              {68, 0, 150},
              {69, 0, 0}}}};
}

std::vector<SLibPresetRow> GetFxPresetRows()
{
    std::vector<SFxRow> rows(std::begin(kAlgoRows), std::end(kAlgoRows));
    for (const SReverb& r : kReverbs) rows.push_back(ReverbRow(r));
    for (const SGatedReverb& r : kGatedReverbs) rows.push_back(GatedReverbRow(r));
    for (const SEcho& r : kEchoes) rows.push_back(EchoRow(r));
    for (const STaps& r : kTapRows) rows.push_back(TapRow(r));
    rows.push_back(WarmthRow());
    for (const SMod& r : kMods) rows.push_back(ModRow(r));
    rows.push_back(SweepRow());
    std::vector<SLibPresetRow> out;
    for (const SFxRow& r : rows) out.push_back(FxValues(r));
    return out;
}
