// The constant tables of the value steppers.  Levels are in tenths of a
// decibel, -32768 standing for minus infinity.
#pragma once

#include <cstdint>

constexpr int kLevelMinusInf = -32768;

// 1024 positions: position 0 is minus infinity; positions 1 to 1023 lie on
// the straight lines through (1, -905), (8, -800), (56, -600), (112, -500),
// (184, -400), (288, -300), (528, -100) and (1024, 100), rounded to the
// nearest tenth (halves down on the lines from 112 to 184 and from 528 on,
// up elsewhere).  0 dB stands at positions 775 to 777.
constexpr int kLevelTable1024Size = 1024;
const int16_t* GetLevelTable1024();

// 128 positions: position 0 is minus infinity, 1 to 65 lie on the lines
// through (1, -800), (7, -600), (14, -500), (23, -400), (36, -300) and
// (66, -100), 66 to 127 on the line through (67, -100) and (127, 100).
constexpr int kLevelTable128Size = 128;
constexpr int kLevelTable128ZeroDb = 97;  // the position of 0 dB, a fader's or send's default
const int16_t* GetLevelTable128();

// 43 entries from minus infinity and -80.0 dB to +10.0 dB.
constexpr int kLevelTable43Size = 43;
constexpr int kLevelTable43ZeroDb = 32;
const int16_t* GetLevelTable43();

// Frequencies in Hz (other steppers read the same numbers as Q values and
// times): entries 0 to 19 are 0 to 19, then 20 Hz to 31.5 kHz at about
// twelve entries to the octave (forty to the decade from entry 48 on).
constexpr int kFreqTableSize = 149;
const int16_t* GetFreqTable();
