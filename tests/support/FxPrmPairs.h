// The effect algorithm parameters as the effect edit pages, the vintage
// panels and the GEQ editors state them: one row per (algorithm, element)
// with whatever the pages say of it (range, default, display, decimal
// exponent, unit, value names).  Typed from the pages' own tables, not from
// the descriptor tables, so the tests that walk it compare the two.
#pragma once

#include <climits>
#include <string>
#include <vector>

namespace fxpairs {

constexpr int kAny = INT_MIN;           // not stated
inline const char* const kAnyUnit = "?";  // unit not stated (nullptr: no unit)
constexpr int kGeqUnit = 100;           // algo kGeqUnit + t: element of a GEQ unit of type t

enum Show : int { kPlain = 0, kTable = 1, kTexts = 2, kFreq = 3, kLevel = 4, kPan = 5, kAuto = 6 };

using Texts = std::vector<const char*>;  // names by value; nullptr where not stated

struct SPair {
    int algo;
    int element;
    int half;  // TYPE of the element's half (algorithm 12, GEQ type 12), else 0
    int min, max, def;
    int show;
    int exponent;
    const char* unit;
    Texts texts;  // empty: no names stated
};

inline const Texts kOffOn{"OFF", "ON"};
inline const Texts kNotes{"OFF",  "1/64T", "1/64", "1/32T", "1/64D", "1/32", "1/16T", "1/32D", "1/16", "1/8T", "1/16D",
                          "1/8",  "1/4T",  "1/8D", "1/4",   "1/2T",  "1/4D", "1/2",   "1/1T",  "1/2D", "1/1"};
inline const Texts kUnits{"MSEC", "NOTE", "METER", "FEET", "24FPS", "25FPS", "29FPS", "30FPS"};
inline const Texts kPrePost{"PRE", "POST"};
inline const Texts kEqTypes{"PEAK", "LSV", "HSV", "LPF1", "HPF1", "LPF2", "HPF2", "BPF", "BEF", "THRU"};
inline const Texts kPeqTypes{"PEAK", "LSV", "HSV", "LPF1", "HPF1"};
inline const Texts kRevTypes{"ROOM1", "ROOM2", "HALL1", "HALL2", "PLATE"};
inline const Texts kGateModes{"GATE", "DUCK"};
inline const Texts kDynModes{"EXPANDER", "GATE", "DUCKING"};
inline const Texts kRatios{"1.00:1", nullptr, nullptr, nullptr, nullptr, nullptr, "2.00:1",
                           nullptr,  nullptr, nullptr, nullptr, nullptr, nullptr, " INF:1"};
inline const Texts kKnees{"HARD", "SOFT1", "SOFT2", "SOFT3", "SOFT4", "SOFT5", "SOFT6", "SOFT7", "SOFT8", "SOFT9"};
inline const Texts kEnhSels{"ENHANCER", "DE-ESSER"};
inline const Texts kWaves{"SIN", "SQR", "EXP+", "EXP-"};
inline const Texts kStages{"4STAGE", "8STAGE"};
inline const Texts kPitchModes{"MONO VOICE", "MONO INST", "POLY FAST", "POLY MID", "POLY SLOW"};
inline const Texts kRevSels{"R0.3", "R1.0", "R7.0", "R15", "R22", "R26", "R32", "R37",
                            "H15",  "H22",  "H26",  "H32", "H37", "P-B", "P-A"};
inline const Texts kDimensions{"OFF", "1", "2", "3", "4", "1+4", "2+4", "3+4"};
inline const Texts kSweepModes{"FLANGER I", "FLANGER II", "FLANGER III", "OFF", "CHORUS"};

namespace detail {

struct Builder {
    std::vector<SPair> rows;
    int algo = 0;
    int half = 0;

    void Row(int e, int min, int max, int def, int show, int exponent, const char* unit, const Texts& texts = {})
    {
        rows.push_back(SPair{algo, e, half, min, max, def, show, exponent, unit, texts});
    }
    void Switch(int e, int def) { Row(e, 0, 1, def, kTexts, 0, nullptr, kOffOn); }
    void Level(int e, int max, int def, const char* unit = kAnyUnit, int min = 0)
    {
        Row(e, min, max, def, kLevel, kAny, unit);
    }
    // Delay UNIT, a time in microseconds and its NOTE, as the delay pages give them.
    void Unit(int e) { Row(e, 0, 7, 0, kTexts, 0, nullptr, kUnits); }
    void Micros(int e, int max, int def) { Row(e, 0, max, def, kPlain, 0, "us"); }
    void Note(int e) { Row(e, 0, 20, 12, kTexts, 0, nullptr, kNotes); }
    void Ms(int e, int max, int def) { Row(e, 0, max, def, kPlain, 0, "ms"); }
    // LO and HI FREQ DAMP of the delay pages: GAIN, FREQ, GAIN, FREQ.
    void Damping(int first)
    {
        Row(first, -360, 0, 0, kPlain, -1, "dB");
        Row(first + 1, 20, 100, 48, kFreq, kAny, kAnyUnit);
        Row(first + 2, -360, 0, 0, kPlain, -1, "dB");
        Row(first + 3, 60, 140, 128, kFreq, kAny, kAnyUnit);
    }
    // The four EQ bands of the reverb pages from `first`: TYPE, GAIN, FREQ, Q.
    void ReverbEq(int first)
    {
        const int types[] = {1, 0, 0, 2}, freqs[] = {48, 76, 100, 128};
        for (int b = 0; b < 4; ++b) {
            const int n = first + 4 * b;
            Row(n, 0, 9, types[b], kTexts, 0, nullptr, kEqTypes);
            Row(n + 1, -150, 150, 0, kPlain, -1, "dB");
            Row(n + 2, 20, 140, freqs[b], kFreq, kAny, kAnyUnit);
            Row(n + 3, 30, 96, 60, kTable, -2, kAnyUnit);
        }
    }
    // PEQ band n of a GEQ: ON, TYPE, GAIN (0.1 dB), FREQ (Hz), Q (0.01).
    void PeqBand(int first, int freq)
    {
        Row(first, 0, 1, 1, kAny, kAny, kAnyUnit);
        Row(first + 1, 0, 4, 0, kTexts, 0, nullptr, kPeqTypes);
        Row(first + 2, -150, 150, 0, kAny, -1, kAnyUnit);
        Row(first + 3, 20, 20000, freq, kAny, 0, "Hz");
        Row(first + 4, 36, 1600, 300, kAny, -2, kAnyUnit);
    }
};

// The stereo reverb page from parameter `size` (SIZE .. DRY), then its EQ page.
inline void ReverbRows(Builder& b, int size)
{
    b.Row(size, 5, 40, 20, kPlain, 0, "m");
    b.Row(size + 1, 1, 320, 30, kPlain, -1, "s");
    b.Row(size + 2, 0, 200, 50, kPlain, 0, "ms");
    b.Level(size + 3, 100, 76);
    b.Row(size + 4, 0, 100, 50, kPlain, 0, nullptr);
    b.Row(size + 5, 0, 100, 50, kPlain, 0, nullptr);
    b.Damping(size + 6);
    b.Row(size + 10, 60, 140, 140, kFreq, kAny, kAnyUnit);  // HI CUT
    b.Level(size + 11, 127, 100);
    b.Level(size + 12, 127, 0);
}

// One channel strip from `a` (strip A 0, strip B 51).
inline void StripRows(Builder& b, int a, int ms)
{
    b.Switch(a + 0, 0);
    b.Row(a + 1, 0, 2, 1, kTexts, 0, nullptr, kDynModes);
    b.Row(a + 2, -800, 0, -500, kPlain, -1, "dB");
    b.Row(a + 3, 0, 13, 6, kTexts, 0, nullptr, kRatios);
    b.Row(a + 4, 0, 9, 0, kTexts, 0, nullptr, kKnees);
    b.Level(a + 5, 100, 0, "dB");
    b.Row(a + 6, 0, 124, 0, kTable, -1, "ms");
    b.Row(a + 7, 0, 124, 76, kTable, 0, "ms");
    b.Row(a + 8, 0, 124, 48, kTable, 0, "ms");
    b.Switch(a + 9, 0);
    b.Row(a + 10, -400, 0, -240, kPlain, -1, "dB");
    b.Row(a + 11, 0, 13, 6, kTexts, 0, nullptr, kRatios);
    b.Row(a + 12, 0, 9, 0, kTexts, 0, nullptr, kKnees);
    b.Row(a + 13, 0, 124, 0, kTable, -1, "ms");
    b.Row(a + 14, 0, 124, 76, kTable, 0, "ms");
    b.Row(a + 15, -400, 400, 0, kPlain, -1, "dB");
    b.Switch(a + 16, 1);
    b.Switch(a + 17, 0);
    b.Row(a + 18, 0, 1, 0, kTexts, 0, nullptr, kEnhSels);
    b.Row(a + 19, 60, 140, 88, kFreq, kAny, "kHz");
    b.Row(a + 20, 0, 100, 50, kPlain, 0, nullptr);
    b.Row(a + 21, 0, 120, 60, kPlain, -1, "dB");
    b.Row(a + 22, -360, 0, -120, kPlain, -1, "dB");
    b.Switch(a + 23, 0);
    b.Row(a + 24, -420, 60, 0, kPlain, -1, "dB");
    const int types[] = {1, 0, 0, 2}, freqs[] = {48, 76, 100, 128};
    for (int k = 0; k < 4; ++k) {
        const int n = a + 25 + 4 * k;
        b.Row(n, 0, 9, types[k], kTexts, 0, nullptr, kEqTypes);
        b.Row(n + 1, -150, 150, 0, kPlain, -1, "dB");
        b.Row(n + 2, 20, 140, freqs[k], kFreq, kAny, "Hz");
        b.Row(n + 3, 30, 96, 60, kTable, -2, nullptr);
    }
    b.Switch(a + 41, 0);
    b.Row(a + 42, 0, 1350, ms, kPlain, 0, "ms");
    b.Row(a + 43, 0, 100, 0, kPlain, 0, nullptr);
    b.Row(a + 44, -360, 0, 0, kPlain, -1, "dB");
    b.Row(a + 45, 20, 100, 48, kFreq, kAny, "Hz");
    b.Row(a + 46, -360, 0, 0, kPlain, -1, "dB");
    b.Row(a + 47, 60, 140, 128, kFreq, kAny, "kHz");
    b.Row(a + 48, 0, 1, 0, kTexts, 0, nullptr, kPrePost);
    b.Level(a + 49, 127, 100, "dB");
    b.Level(a + 50, 127, 100, "dB");
}

inline std::vector<SPair> Build()
{
    Builder b;

    // Dual GEQ V1: the delay-time rows.
    b.algo = 0;
    for (int u : {84, 88}) {
        b.Unit(u);
        b.Micros(u + 1, 1350000, 200000);
        b.Note(u + 3);
    }

    // St.REVERB: reverb page, EQ page (ON defaults to ON).
    b.algo = 1;
    b.Row(0, 0, 4, 4, kTexts, 0, nullptr, kRevTypes);
    ReverbRows(b, 1);
    b.Row(14, 1, 127, 64, kPan, 0, nullptr);
    b.Switch(15, 1);
    b.Row(16, -420, 60, 0, kPlain, -1, "dB");
    b.ReverbEq(17);

    // REVERB+GATE: the reverb without TYPE and BAL, the EQ, the gate.
    b.algo = 2;
    ReverbRows(b, 0);
    b.Switch(13, 1);
    b.Row(14, -420, 60, 0, kPlain, -1, "dB");
    b.ReverbEq(15);
    b.Switch(31, 0);
    b.Row(32, 0, 1, 0, kTexts, 0, nullptr, kGateModes);
    b.Level(33, 100, 35, kAnyUnit, 1);
    b.Level(34, 100, 0);
    b.Row(35, 0, 124, 0, kTable, -1, "ms");
    b.Row(36, 0, 124, 20, kTable, 0, "ms");
    b.Row(37, 0, 124, 72, kTable, 0, "ms");

    // DELAY x2: A and B (B = A + 9), the times of both.
    b.algo = 3;
    for (int side = 0; side < 2; ++side) {
        const int a = 9 * side;
        b.Ms(a, 1350, side ? 400 : 200);
        b.Row(a + 1, 0, 100, 0, kPlain, 0, nullptr);
        b.Damping(a + 2);
        b.Row(a + 6, 0, 1, 0, kTexts, 0, nullptr, kPrePost);
        b.Level(a + 7, 127, 100);
        b.Level(a + 8, 127, 0);
        b.Unit(18 + 4 * side);
        b.Micros(19 + 4 * side, 1350000, side ? 400000 : 200000);
        b.Note(21 + 4 * side);
    }

    // LONG DELAY.
    b.algo = 4;
    b.Unit(10);
    b.Micros(11, 2700000, 250000);
    b.Ms(0, 2700, 250);
    b.Micros(13, 2700000, 500000);
    b.Ms(1, 2700, 500);
    b.Micros(17, 2700000, 500000);
    b.Ms(2, 2700, 500);
    b.Row(3, 0, 100, 30, kPlain, 0, nullptr);
    b.Damping(4);
    b.Level(8, 127, 100);
    b.Level(9, 127, 0);
    for (int n : {15, 16, 19})
        b.Note(n);

    // M.TAP DELAY: twelve taps, then feedback, damping and mix.
    b.algo = 5;
    const int pans[12] = {1, 11, 23, 35, 46, 58, 70, 81, 92, 104, 115, 127};
    b.Unit(44);
    for (int k = 0; k < 12; ++k) {
        b.Micros(45 + 2 * k, 2700000, 200000 * (k + 1));
        b.Ms(k, 2700, 200 * (k + 1));
        b.Level(12 + k, 127, 100);
        b.Row(24 + k, 1, 127, pans[k], kPan, 0, nullptr);
        b.Note(69 + k);
    }
    b.Micros(81, 2700000, 2400000);
    b.Ms(36, 2700, 2400);
    b.Note(83);
    b.Row(37, 0, 100, 0, kPlain, 0, nullptr);
    b.Damping(38);
    b.Level(42, 127, 100);
    b.Level(43, 127, 0);

    // X.MOD DELAY.
    b.algo = 6;
    b.Unit(15);
    b.Row(0, 0, 3, 0, kTexts, 0, nullptr, kWaves);
    b.Row(1, 1, 100, 10, kPlain, -1, "Hz");
    b.Row(2, 0, 100, 20, kPlain, 0, nullptr);
    b.Row(3, -180, 180, 180, kPlain, 0, "\x80");
    b.Micros(16, 1000000, 200000);
    b.Ms(4, 1000, 200);
    b.Micros(18, 1000000, 250000);
    b.Ms(5, 1000, 250);
    b.Row(6, -100, 100, 70, kPlain, 0, nullptr);
    b.Row(7, -100, 100, 0, kPlain, 0, nullptr);
    b.Damping(8);
    b.Row(12, 0, 1, 0, kTexts, 0, nullptr, kPrePost);
    b.Level(13, 127, 100);
    b.Level(14, 127, 0);
    b.Note(20);
    b.Note(21);

    // St.CHORUS, St.FLANGER, St.PHASER.
    b.algo = 7;
    b.Row(0, 1, 100, 10, kPlain, -1, "Hz");
    b.Row(1, 0, 100, 25, kPlain, 0, nullptr);
    b.Row(2, 0, 100, 10, kPlain, 0, "ms");
    b.Row(3, -100, 100, -30, kPlain, 0, nullptr);
    b.Row(4, 0, 100, 70, kPlain, 0, nullptr);
    b.Switch(5, 1);
    b.Switch(6, 1);
    for (int a : {8, 9}) {
        const bool phaser = a == 9;
        b.algo = a;
        b.Row(0, 1, 88, phaser ? 36 : 10, kAuto, -2, "Hz");
        b.Row(1, 0, 100, 50, kPlain, 0, nullptr);
        b.Row(2, 0, 100, 50, kPlain, 0, nullptr);
        b.Row(3, -180, 180, 180, kPlain, 0, "\x80");
        b.Row(4, -100, 100, phaser ? 60 : 70, kPlain, 0, nullptr);
        b.Row(5, -100, 100, 0, kPlain, 0, nullptr);
        b.Row(6, 0, 100, phaser ? 80 : 70, kPlain, 0, nullptr);
        const int dir = phaser ? 8 : 7;
        if (phaser)
            b.Row(7, 0, 1, 0, kTexts, 0, nullptr, kStages);
        b.Switch(dir, 1);
        b.Switch(dir + 1, 1);
    }

    // P.SHIFTER x2 (B = A + 5).
    b.algo = 10;
    for (int a : {0, 5}) {
        b.Row(a, 2, 4, 3, kTexts, 0, nullptr, kPitchModes);
        b.Row(a + 1, -12, 12, 0, kPlain, 0, nullptr);
        b.Row(a + 2, -100, 100, 0, kPlain, 0, nullptr);
        b.Level(a + 3, 127, 100);
        b.Level(a + 4, 127, 100);
    }

    // CH STRIP x2 (B = A + 51), the delay times of both strips.
    b.algo = 11;
    StripRows(b, 0, 200);
    StripRows(b, 51, 400);
    for (int side = 0; side < 2; ++side) {
        const int u = 102 + 4 * side;
        b.Unit(u);
        b.Micros(u + 1, 1350000, side ? 400000 : 200000);
        b.Row(u + 3, 0, 20, 12, kPlain, 0, nullptr);
    }

    // GEQ algorithm: the parametric bands of either half, as the GEQ units have them.
    b.algo = 12;
    b.half = 1;
    const int freqs[8] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
    for (int h : {0, 56})
        for (int n = 0; n < 8; ++n)
            b.PeqBand(h + 2 + 5 * n, freqs[n]);
    b.half = 0;

    // Tapella.
    b.algo = 13;
    b.Row(0, 0, 1, kAny, kAny, kAny, kAnyUnit);
    b.Row(1, 0, 11, kAny, kAny, kAny, kAnyUnit);
    for (int n : {9, 10, 11})
        b.Row(n, 1, 127, kAny, kPan, kAny, kAnyUnit);
    b.Row(15, 0, 1, kAny, kAny, kAny, kAnyUnit);

    // Halvern: REVERB and NON LNR mode.
    b.algo = 14;
    b.Row(1, 0, 1, kAny, kAny, kAny, kAnyUnit);
    b.Row(3, 9, 197, 38, kTable, -1, kAnyUnit);
    b.Row(4, kAny, kAny, kAny, kAny, -2, kAnyUnit);
    b.Row(5, 0, 14, kAny, kTexts, 0, nullptr, kRevSels);
    for (int side : {0, 18}) {
        b.Row(7 + side, kAny, kAny, kAny, kAny, -1, kAnyUnit);
        b.Row(8 + side, 40, 127, kAny, kTable, -2, kAnyUnit);
        b.Row(10 + side, kAny, kAny, kAny, kAny, -1, kAnyUnit);
        b.Row(11 + side, 0, 127, kAny, kTable, -2, kAnyUnit);
        b.Row(13 + side, 0, 31, kAny, kTable, -2, kAnyUnit);
    }
    b.Row(21, 0, 197, kAny, kTable, -1, kAnyUnit);

    // Dextal x2: channel B = A + 16 from FLT SW.
    b.algo = 15;
    b.Row(0, 0, 1, kAny, kAny, kAny, kAnyUnit);
    b.Row(1, 0, 1, kAny, kAny, kAny, kAnyUnit);
    for (int side : {0, 16}) {
        for (int n : {2, 3, 4, 5, 6, 14, 15, 16})
            b.Row(n + side, 0, 1, kAny, kAny, kAny, kAnyUnit);
        b.Row(7 + side, 0, 4800000, 250000, kAny, kAny, kAnyUnit);
        b.Row(13 + side, 100, 160, 100, kAny, -2, kAnyUnit);
        b.Row(17 + side, 0, 20, 12, kTexts, 0, nullptr, kNotes);
    }

    // Dimmo.
    b.algo = 16;
    b.Row(0, 0, 1, kAny, kAny, kAny, kAnyUnit);
    b.Row(1, 0, 7, kAny, kTexts, 0, nullptr, kDimensions);
    b.Row(2, 0, 1, kAny, kAny, kAny, kAnyUnit);
    b.Row(3, 0, 1, kAny, kAny, kAny, kAnyUnit);

    // Veltro x2: channel B = A + 10 from LFO1 DEPTH.
    b.algo = 17;
    b.Row(0, 0, 1, kAny, kAny, kAny, kAnyUnit);
    b.Row(1, 0, 1, kAny, kAny, kAny, kAnyUnit);
    for (int side : {0, 10}) {
        for (int n : {2, 4, 7})
            b.Row(n + side, kAny, kAny, kAny, kAny, -1, kAnyUnit);
        b.Row(8 + side, 0, 1, kAny, kTexts, 0, nullptr, kStages);
        b.Row(9 + side, 0, 1, kAny, kAny, kAny, kAnyUnit);
        b.Row(10 + side, 0, 1, kAny, kAny, kAny, kAnyUnit);
    }

    // Sweepo.
    b.algo = 18;
    for (int n : {0, 1, 2, 3})
        b.Row(n, kAny, kAny, kAny, kAny, -1, kAnyUnit);
    b.Row(4, 0, 4, kAny, kTexts, 0, nullptr, kSweepModes);
    for (int n : {5, 6, 7, 8, 9})
        b.Row(n, 0, 1, kAny, kAny, kAny, kAnyUnit);

    // GEQ units: type 0 (ATT and 31 bands, all 0 by default), type 12 (mode,
    // ATT, 31 bands or eight parametric bands).
    b.algo = kGeqUnit + 0;
    b.Row(0, -420, 150, 0, kAny, -1, kAnyUnit);
    for (int n = 1; n <= 31; ++n)
        b.Row(n, -150, 150, 0, kAny, -1, kAnyUnit);
    b.algo = kGeqUnit + 12;
    b.Row(0, 0, 1, kAny, kAny, kAny, kAnyUnit);
    b.Row(1, -420, 150, kAny, kAny, kAny, kAnyUnit);
    for (int n = 2; n <= 32; ++n)
        b.Row(n, -150, 150, kAny, kAny, kAny, kAnyUnit);
    b.half = 1;
    for (int n = 0; n < 8; ++n)
        b.PeqBand(2 + 5 * n, freqs[n]);
    return b.rows;
}

}  // namespace detail

inline const std::vector<SPair>& FxPairs()
{
    static const std::vector<SPair> rows = detail::Build();
    return rows;
}

}  // namespace fxpairs
