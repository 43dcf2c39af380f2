// What the response graphs (EQ, filter, PEQ, gate and compressor) share on
// screen: their palette entries and how soon a changed graph is redrawn.
#pragma once

inline constexpr int kGraphBackColor = 0;
inline constexpr int kGraphGridColor = 17;    // grid lines and crosses
inline constexpr int kGraphCurveColor = 134;  // an EQ curve that is on
inline constexpr int kGraphOffColor = 6;      // the curve of a section that is off
inline constexpr int kGraphRedrawDelayMs = 20;
