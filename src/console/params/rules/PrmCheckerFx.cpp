// The effect rules: tempo-synchronised delays, engine capacity, algorithm and
// GEQ type changes, and the links between the halves and pairs of units.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/id/PrmNames.h"

namespace {

// Keeps effect and GEQ unit parameters consistent when one of them, the tempo or a whole scene
// changes. A Check sees the proposed value while the store still holds the old one; it writes the
// dependent parameters and returns false when the value is refused or has already been stored here
// in adjusted form. AfterWrite runs on the new state and mirrors it to the partner unit of a
// linked pair. CheckScene applies the same limits to a scene image by repairing it. The delay
// rules share a table that maps an algorithm to the elements of its delay groups.
constexpr int kAlgoWrite = kPrmWriteUnused;  // algorithm and type writes: stored as given
constexpr int kEngineCapacity = 100;

PrmId FxPrm(int unit, int prm, int sub = 0) { return ScenePrm(kPrmBlockFx, unit, prm, sub); }
PrmId GeqPrm(int unit, int prm, int sub = 0) { return ScenePrm(kPrmBlockGeq, unit, prm, sub); }

// ---------------------------------------------------------------------------
// Delay groups

constexpr int kNoteTicks[21] = {0, 4, 6, 8, 9, 12, 16, 18, 24, 32, 36, 48, 64, 72, 96, 128, 144, 192, 256, 288, 384};

// The longest time of a Dextal x2 group.
int CapOf(int sw, int exp)
{
    // The product is formed in 64 bits because 3000000 times exp leaves the int range once exp
    // passes 715. With sw on and exp 50 the cap is 1500000; with sw off it is 750000.
    const int64_t base = sw ? 3000000 : 1500000;
    return static_cast<int>(base * exp / 100);
}

// Reads and writes one delay group of one unit by the element numbers in grp. It keeps a reference
// to the store, so it must not outlive it.
class CDelayWriter {
public:
    CDelayWriter(CSceneRW& store, int unit, const SFxDelayGroup& g) : s(store), u(unit), grp(g) {}

    int Read(int element) const { return s.Get(FxPrm(u, kUnitPrmValues, element)); }
    void WriteTime(int t, int flags)
    {
        // The caller's flags apply to the time alone; the display copy is always a follow-up write
        // and is skipped for groups that have none.
        s.SetChecked(FxPrm(u, kUnitPrmValues, grp.time), t, flags);
        if (grp.display >= 0)
            s.SetChecked(FxPrm(u, kUnitPrmValues, grp.display), FxDelayDisplayTime(t), kPrmWriteFollowUp);
    }
    void WriteNote(int t, int tempo)
    {
        s.SetChecked(FxPrm(u, kUnitPrmValues, grp.note), FxDelayTimeToNote(t, tempo), kPrmWriteFollowUp);
    }
    int Cap(int t, int sw, int exp) const { return std::min(t, CapOf(sw, exp)); }
    // Valid for Dextal groups only, since other groups have -1 as their switch and exp elements.
    int Cap(int t) const { return Cap(t, Read(grp.timeSw), Read(grp.exp)); }
    bool Synced() const { return Read(grp.mode) == 1; }
    bool Dextal() const { return grp.exp >= 0; }

    // The synchronised time of the group at tempo.
    void FollowTempo(int tempo)
    {
        // The note is the source here and is not rewritten, so repeated tempo changes add no
        // rounding drift. Note 0 gives time 0.
        int t = FxNoteToDelayTime(Read(grp.note), tempo);
        if (Dextal())
            t = Cap(t);
        WriteTime(t, kPrmWriteFollowUp);
    }

    CSceneRW& s;
    int u;
    SFxDelayGroup grp;
};

// Takes the tempo as an argument because during a tempo edit the store still holds the old one.
// Groups that are not synchronised keep their time.
void FollowTempoAll(CSceneRW& s, int tempo)
{
    SFxDelayGroup groups[kFxDelayGroupMax];
    for (int u = 0; u < 4; ++u) {
        const int n = GetFxDelayGroups(s.Get(FxPrm(u, kUnitPrmAlgorithm)), groups);
        for (int i = 0; i < n; ++i) {
            CDelayWriter w(s, u, groups[i]);
            if (w.Synced())
                w.FollowTempo(tempo);
        }
    }
}

}  // namespace

// Fills out with the element numbers of the algorithm's delay groups and returns how many there
// are, 0 for an algorithm without delays. The caller's array must hold the longest list, the 13
// groups of the multi-tap delay.
int GetFxDelayGroups(int algorithm, SFxDelayGroup* out)
{
    int n = 0;
    // The switch and exp stay -1 unless given, and that is how CDelayWriter::Dextal tells the two
    // kinds of group apart.
    auto add = [&](int mode, int display, int time, int note, int sw = -1, int exp = -1) {
        out[n++] = SFxDelayGroup{mode, display, time, note, sw, exp};
    };
    // clang-format off
    switch (algorithm) {
    case kFxAlgoDualGeqV1: add(84, 33, 85, 87); add(88, 75, 89, 91); break;
    case kFxAlgoDelayX2: add(18, 0, 19, 21); add(22, 9, 23, 25); break;
    case kFxAlgoLongDelay: add(10, 0, 11, 15); add(10, 1, 13, 16); add(10, 2, 17, 19); break;
    case kFxAlgoMultiTapDelay:
        // Twelve taps share mode element 44. Tap 11, for example, has its time at 67 and its note
        // at 80.
        for (int i = 0; i < 12; ++i)
            add(44, i, 45 + 2 * i, 69 + i);
        add(44, 36, 81, 83);
        break;
    case kFxAlgoCrossModDelay: add(15, 4, 16, 20); add(15, 5, 18, 21); break;
    case kFxAlgoChStripX2: add(102, 42, 103, 105); add(106, 93, 107, 109); break;
    case kFxAlgoGeq: add(52, 43, 53, 55); add(108, 99, 109, 111); break;
    case kFxAlgoDextalX2: add(16, -1, 7, 17, 3, 13); add(32, -1, 23, 33, 19, 29); break;
    default: break;
    }
    // clang-format on
    return n;
}

// Notes outside 1 to 20 and tempos that are not positive give 0, which also keeps the division
// from meeting a zero tempo.
int FxNoteToDelayTime(int note, int tempo)
{
    if (note < 1 || note > 20 || tempo <= 0)
        return 0;
    // Note 14 has 96 ticks, so a tempo value of 12000 gives 50000. The product needs 64 bits: 384
    // times 600000000 is far beyond int.
    return static_cast<int>(static_cast<int64_t>(kNoteTicks[note]) * 600000000LL / (static_cast<int64_t>(tempo) * 96));
}

// Finds the nearest note by comparing the time with the midpoint between neighbouring notes. Note
// 0 is returned only for time 0, and times beyond the last midpoint give 20.
int FxDelayTimeToNote(int time, int tempo)
{
    if (time == 0)
        return 0;
    for (int i = 1; i < 20; ++i) {
        // At tempo 12000 notes 13 and 14 last 37500 and 50000, with the midpoint at 43750. A time
        // of 43000 therefore gives 13, and 43750 gives 14.
        const int shorter = FxNoteToDelayTime(i, tempo), longer = FxNoteToDelayTime(i + 1, tempo);
        if (time < shorter + (longer - shorter) / 2)
            return i;
    }
    return 20;
}

// Handles a tempo edit for all units, or an edit of one effect value by finding the group and the
// role that its element has. Elements without such a role pass unchanged.
bool CPrmCheckerFxDelay::Check(PrmId id, int v)
{
    const int block = ScenePrmId::Block(id);
    if (block == kPrmBlockTempo && ScenePrmId::Prm(id) == kTempoPrmBpm) {
        FollowTempoAll(*mStore, v);
        return true;
    }
    if (block != kPrmBlockFx || ScenePrmId::Prm(id) != kUnitPrmValues)
        return true;
    const int u = ScenePrmId::Index(id), s = ScenePrmId::Sub(id);
    if (u < 0 || u > 3)
        return true;
    const int tempo = Get(kTempoBpmId);
    SFxDelayGroup groups[kFxDelayGroupMax];
    const int n = GetFxDelayGroups(Get(FxPrm(u, kUnitPrmAlgorithm)), groups);
    bool accept = true;
    for (int i = 0; i < n; ++i) {
        CDelayWriter w(*mStore, u, groups[i]);
        const SFxDelayGroup& g = groups[i];
        if (s == g.time) {
            if (w.Dextal()) {
                // The capped time is stored here, so the edit itself is refused; accepting it
                // would let the uncapped value through.
                const int t = w.Cap(v);
                w.WriteTime(t, kPrmWriteFollowUp);
                if (!w.Synced())
                    w.WriteNote(t, tempo);
                accept = false;
            } else {
                // The time itself is left to the accepted edit. The note follows only without
                // synchronisation, since otherwise the note is what sets the time.
                if (!w.Synced())
                    w.WriteNote(v, tempo);
                if (g.display >= 0)
                    Write(FxPrm(u, kUnitPrmValues, g.display), FxDelayDisplayTime(v), kPrmWriteFollowUp);
            }
        } else if (s == g.note) {
            if (w.Synced()) {
                int t = FxNoteToDelayTime(v, tempo);
                if (w.Dextal())
                    t = w.Cap(t);
                w.WriteTime(t, kPrmWriteFollowUp);
            }
        } else if (w.Dextal() && s == g.timeSw) {
            // The old switch is still in the store, so only a real change between off and on
            // rescales the time; writing the same state again must not double it twice.
            const int old = w.Read(g.timeSw);
            if ((old != 0) != (v != 0)) {
                const int cur = w.Read(g.time);
                // Doubles or halves the time and caps it with the new switch v, as the stored one
                // is out of date. With exp 100, turning on takes 1000000 to 2000000, under the cap
                // of 3000000.
                const int t = w.Cap(v ? cur * 2 : cur / 2, v, w.Read(g.exp));
                w.WriteTime(t, kPrmWriteTransmit);
                w.WriteNote(t, tempo);
            }
        } else if (w.Dextal() && s == g.exp) {
            const int d = w.Read(g.exp);
            // An old exp of 0 gives no ratio to scale by and would divide by zero, so the time
            // then stays as it is.
            if (d != v && d != 0) {
                // The time keeps its proportion to exp: 400000 at exp 100 becomes 200000 at exp
                // 50.
                const int64_t scaled = static_cast<int64_t>(w.Read(g.time)) * v / d;
                // The clamp comes before the cast so that a large 64-bit result cannot wrap into a
                // wrong int; the cap then uses the new exp.
                const int t = w.Cap(static_cast<int>(std::clamp<int64_t>(scaled, INT32_MIN, INT32_MAX)), w.Read(g.timeSw), v);
                w.WriteTime(t, kPrmWriteTransmit);
                w.WriteNote(t, tempo);
            }
        }
    }
    return accept;
}

bool CPrmCheckerFxDelay::CheckScene(SceneImage* image)
{
    // Tempo and units both come from the image, so a scene is synchronised to its own tempo.
    WithImage(image, [](CSceneRW& s) { FollowTempoAll(s, s.Get(kTempoBpmId)); });
    return true;
}

// ---------------------------------------------------------------------------
// Effect algorithms

PrmId GetFxLinkSource(int unit, int prm, int sub, int a)
{
    // Elements without a linked source return their own id, and callers compare against that to
    // detect a link.
    auto self = FxPrm(unit, prm, sub);
    if (prm == 4)
        return (sub & 1) ? FxPrm(unit, kFxPrmHalfSw, 0) : self;
    if (prm != 2)
        return self;
    // Shifts an element down by delta when it lies in the given range, else gives -1. In case 0,
    // element 50 maps to 8 and 90 maps to 86, while 10 stays itself.
    auto map = [&](int from, int to, int delta) { return sub >= from && sub <= to ? sub - delta : -1; };
    int s = -1;
    switch (a) {
    case 0: s = map(42, 83, 42); if (s < 0) s = map(88, 91, 4); break;
    case 3: s = map(9, 17, 9); if (s < 0) s = map(22, 25, 4); break;
    case 11: s = map(51, 101, 51); if (s < 0) s = map(106, 109, 4); break;
    case 15: s = map(18, 33, 16); break;
    case 17: s = map(12, 21, 10); break;
    default:
        if (GetFxAlgoKind(a) == 2) {
            // For algorithms of kind 2 the second half repeats the first: with 40 parameters,
            // element 25 takes its value from element 5.
            const int count = GetFxAlgoPrmCount(a), half = count / 2;
            if (half > 0 && sub >= 0 && sub < count)
                s = sub % half;
        }
        break;
    }
    return s < 0 ? self : FxPrm(unit, kUnitPrmValues, s);
}

namespace {

void WriteUnitName(CSceneRW& s, int block, int unit, const char* name)
{
    // A null name counts as empty and fills the field with spaces. Names longer than 12 characters
    // are cut.
    const size_t len = name ? strlen(name) : 0;
    for (int i = 0; i < 12; ++i) {
        const int c = static_cast<size_t>(i) < len ? static_cast<unsigned char>(name[i]) : ' ';
        s.SetChecked(ScenePrm(block, unit, kUnitPrmName, i), c, kPrmWritePlain);
    }
}

// Adds up the cost of the four units as if the given unit already ran the given algorithm. A unit
// of -1 matches none, so the stored algorithms are counted.
int TotalCost(CPrmRW& s, int unit, int algorithm)
{
    int total = 0;
    for (int w = 0; w < 4; ++w)
        total += GetFxAlgoCost(w == unit ? algorithm : s.Get(FxPrm(w, kUnitPrmAlgorithm)));
    return total;
}

void CopyUnitParams(CSceneRW& s, int block, int from, int to, int count)
{
    for (int e = 0; e < count; ++e)
        s.SetChecked(ScenePrm(block, to, kUnitPrmValues, e), s.Get(ScenePrm(block, from, kUnitPrmValues, e)),
                     kPrmWriteFollowUp);
}

}  // namespace

bool CPrmCheckerFxAlgo::Check(PrmId id, int v)
{
    const int block = ScenePrmId::Block(id), u = ScenePrmId::Index(id);
    const int prm = ScenePrmId::Prm(id), s = ScenePrmId::Sub(id);
    if ((block != kPrmBlockFx && block != kPrmBlockGeq) || u < 0 || u > 3)
        return true;
    if (block == kPrmBlockFx && prm == kUnitPrmAlgorithm) {
        // If the other three units cost 80, the new algorithm may cost up to 20. The test precedes
        // all writes, so a refused change leaves the unit untouched.
        if (!IsFxAlgoSelectable(v) || TotalCost(*mStore, u, v) > kEngineCapacity)
            return false;
        if (v == kFxAlgoStReverb) {
            for (int w = 0; w < 4; ++w)
                if (w != u && Get(FxPrm(w, kUnitPrmAlgorithm)) == kFxAlgoStReverb)
                    return false;
        }
        Write(id, v, kAlgoWrite);
        WriteUnitName(*mStore, kPrmBlockFx, u, GetFxAlgoName(v));
        for (int e = 0; e < 128; ++e)
            ResetDefault(FxPrm(u, kUnitPrmValues, e), kPrmWritePlain);
        // The reload comes last, when the algorithm, name and default values are already in the
        // store.
        mStore->ReloadFxUnit(u, v);
        return true;
    }
    if (block == kPrmBlockFx && prm == kUnitPrmValues) {
        const int algorithm = Get(FxPrm(u, kUnitPrmAlgorithm));
        // These two elements choose the type of a half, so changing one resets the 41 elements
        // after it. Starting at 0, that is 1 to 41, and the other half is kept.
        if (algorithm == kFxAlgoGeq && (s == 0 || s == kFxAlgoHalfSize)) {
            Write(id, v, kPrmWritePlain);
            for (int e = s + 1; e <= s + 41; ++e)
                ResetDefault(FxPrm(u, kUnitPrmValues, e), kPrmWriteFollowUp);
            mStore->ReloadFxUnit(u, kFxAlgoGeq);
            return false;
        }
        if (algorithm == kFxAlgoHalvern && s == 3) {
            // Element 5 selects the range that limits element 3. Without a range the value is
            // stored as given.
            const SPrmDesc* r = GetFxAlgoRange(Get(FxPrm(u, kUnitPrmValues, 5)));
            Write(id, r ? std::clamp(v, static_cast<int>(r->mMin), static_cast<int>(r->mMax)) : v, kPrmWriteFollowUp);
            return false;
        }
        if (algorithm == kFxAlgoHalvern && s == 5) {
            // The range comes from v because the store still holds the old element 5; element 3 is
            // pulled inside the new range at once.
            if (const SPrmDesc* r = GetFxAlgoRange(v))
                Write(FxPrm(u, kUnitPrmValues, 3), std::clamp(Get(FxPrm(u, kUnitPrmValues, 3)), static_cast<int>(r->mMin), static_cast<int>(r->mMax)),
                      kPrmWriteTransmit);
        }
        return true;
    }
    if (block == kPrmBlockGeq && prm == kUnitPrmAlgorithm) {
        Write(id, v, kAlgoWrite);
        WriteUnitName(*mStore, kPrmBlockGeq, u, GetGeqTypeName(v));
        for (int e = 0; e < 128; ++e)
            ResetDefault(GeqPrm(u, kUnitPrmValues, e), kPrmWriteFollowUp);
        mStore->ReloadGeqUnit(u, v);
        return true;
    }
    if (block == kPrmBlockGeq && prm == kUnitPrmValues && s == 0 && Get(GeqPrm(u, kUnitPrmAlgorithm)) == kGeqTypeGeq) {
        Write(id, v, kPrmWritePlain);
        for (int e = 1; e <= 41; ++e)
            ResetDefault(GeqPrm(u, kUnitPrmValues, e), kPrmWriteFollowUp);
        mStore->ReloadGeqUnit(u, kGeqTypeGeq);
        return false;
    }
    return true;
}

void CPrmCheckerFxAlgo::AfterWrite(PrmId id, int v)
{
    const int block = ScenePrmId::Block(id), u = ScenePrmId::Index(id);
    const int prm = ScenePrmId::Prm(id), s = ScenePrmId::Sub(id);
    if ((block != kPrmBlockFx && block != kPrmBlockGeq) || u < 0 || u > 3)
        return;
    // The partner is the other unit of pairs 0/1 and 2/3: for unit 3 it is 2, which is also the
    // even one.
    const int w = u ^ 1, even = u & ~1;
    if (block == kPrmBlockFx) {
        const bool linked = Get(FxPrm(u, kUnitPrmPairLink)) != 0;
        const bool bothGeq = Get(FxPrm(u, kUnitPrmAlgorithm)) == kFxAlgoGeq && Get(FxPrm(w, kUnitPrmAlgorithm)) == kFxAlgoGeq;
        switch (prm) {
        case 1:
            if (!linked)
                break;
            // A pair link needs GEQ in both units, so choosing another algorithm here dissolves
            // the link.
            if (v != kFxAlgoGeq)
                Write(FxPrm(even, kUnitPrmPairLink), 0, kPrmWriteFollowUp);
            else if (Get(FxPrm(w, kUnitPrmAlgorithm)) == kFxAlgoGeq)
                CopyUnitParams(*mStore, kPrmBlockFx, u, w, 112);
            break;
        case 2:
            if (linked && bothGeq && s < 112)
                Write(FxPrm(w, kUnitPrmValues, s), v, kPrmWriteFollowUp);
            break;
        case 4:
            if (Get(FxPrm(even, kUnitPrmPairLink)))
                Write(FxPrm(w, kFxPrmHalfSw, s), v, kPrmWriteFollowUp);
            break;
        case 8:
            if (v && bothGeq) {
                // The unit that was just edited is the master, so its settings overwrite those of
                // the partner.
                CopyUnitParams(*mStore, kPrmBlockFx, u, w, 112);
                Write(FxPrm(w, kFxPrmHalfSw, s), Get(FxPrm(u, kFxPrmHalfSw, s)), kPrmWriteFollowUp);
            }
            Write(FxPrm(w, kUnitPrmPairLink), v, kPrmWriteFollowUp);
            break;
        case 3:
            if (v == 0) {
                const int algorithm = Get(FxPrm(u, kUnitPrmAlgorithm));
                for (int p = 0; p <= 8; ++p) {
                    const SPrmDesc* d = GetPrmDesc(FxPrm(u, p));
                    for (int e = 0; d && e < d->mCount; ++e) {
                        // When the halves are separated, each linked element receives its source's
                        // current value, so that it starts from what was in effect while linked.
                        const PrmId src = GetFxLinkSource(u, p, e, algorithm);
                        if (src != FxPrm(u, p, e))
                            Write(FxPrm(u, p, e), Get(src), kPrmWriteFollowUp);
                    }
                }
            }
            break;
        default:
            break;
        }
        return;
    }
    const int type = Get(GeqPrm(u, kUnitPrmAlgorithm));
    // GEQ units are mirrored only while the even unit's pair link is on and both have the same
    // type.
    const bool pairSame = Get(GeqPrm(even, kUnitPrmPairLink)) != 0 && Get(GeqPrm(w, kUnitPrmAlgorithm)) == type;
    const int count = GetGeqTypePrmCount(type);
    switch (prm) {
    case 1:
        if (pairSame)
            CopyUnitParams(*mStore, kPrmBlockGeq, u, w, count);
        break;
    case 2:
        if (pairSame && s < count)
            Write(GeqPrm(w, kUnitPrmValues, s), v, kPrmWriteFollowUp);
        break;
    case 4:
        if (pairSame)
            Write(GeqPrm(w, kGeqPrmSw), v, kPrmWriteFollowUp);
        break;
    case 8:
        if (v && Get(GeqPrm(w, kUnitPrmAlgorithm)) == type) {
            CopyUnitParams(*mStore, kPrmBlockGeq, u, w, count);
            Write(GeqPrm(w, kGeqPrmSw), Get(GeqPrm(u, kGeqPrmSw)), kPrmWriteFollowUp);
        }
        Write(GeqPrm(w, kUnitPrmPairLink), v, kPrmWriteFollowUp);
        break;
    default:
        break;
    }
}

bool CPrmCheckerFxAlgo::CheckScene(SceneImage* image)
{
    WithImage(image, [](CSceneRW& s) {
        // Runs downwards, so the lowest unit keeps the reverb: with it in units 0, 2 and 3, units
        // 3 and 2 are emptied.
        for (int u = 3; u >= 0; --u) {
            if (s.Get(FxPrm(u, kUnitPrmAlgorithm)) != kFxAlgoStReverb)
                continue;
            for (int w = 0; w < 4; ++w) {
                if (w != u && s.Get(FxPrm(w, kUnitPrmAlgorithm)) == kFxAlgoStReverb) {
                    s.SetChecked(FxPrm(u, kUnitPrmAlgorithm), -1, kPrmWritePlain);
                    break;
                }
            }
        }
        // Units are emptied from the last one until the total fits, which favours the lower units.
        // The total is computed anew after each removal.
        for (int u = 3; u >= 0 && TotalCost(s, -1, 0) > kEngineCapacity; --u)
            s.SetChecked(FxPrm(u, kUnitPrmAlgorithm), -1, kPrmWritePlain);
    });
    return true;
}
