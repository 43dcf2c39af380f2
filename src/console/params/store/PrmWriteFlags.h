// PrmWriteFlags: the options of a checked write, and the combinations the
// stores, the rules and the screens pass.
#pragma once

enum PrmWriteFlags : int {
    kPrmWritePlain = 0,     // stored as given: no checkers, not sent, not clamped
    kPrmWriteCheck = 1,     // run the checker chain
    kPrmWriteUnused = 2,    // passed by some callers; no store reads it
    kPrmWriteTransmit = 4,  // send the stored value on
    kPrmWriteClamp = 8,     // clamp into the range; without it such a value is refused

    // Ordinary edits.
    kPrmWriteEdit = kPrmWriteCheck | kPrmWriteUnused | kPrmWriteTransmit | kPrmWriteClamp,
    // The checkers' own follow-up writes (no checkers).
    kPrmWriteFollowUp = kPrmWriteUnused | kPrmWriteTransmit | kPrmWriteClamp,
    // A store's plain Set, the link rule's copies and library recalls:
    // checked, sent, clamped.
    kPrmWriteSet = kPrmWriteCheck | kPrmWriteTransmit | kPrmWriteClamp,
};
