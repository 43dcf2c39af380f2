// Copying a console mix into a personal mixer: for every source of the
// selected unit, the level (and the pan) with which the console channel
// feeding that source is sent to one aux, matrix or the main mix.
#pragma once

#include <cstdint>

class CTargetCh;

// The mix to copy: 0..7 AUX1..8, 8..11 MTX1..4, 12 the main mix; and
// whether pans are copied too.  Kept for the whole run.
constexpr int kQuilloCopyMixMain = 12;
extern int8_t QuilloCopyMixSelection;
extern int8_t QuilloCopyPanFlag;

// The level and pan a channel sends to a mix; false when the channel does
// not send to it (its source is then left alone).
struct SQuilloMixFeed {
    int level = -32768;
    int pan = 64;
};
// The main mix: by the channel's LCR mode, main switch and the two main
// assignment switches.
void GetQuilloMainFeed(const CTargetCh& ch, SQuilloMixFeed& feed);

// Writes level and (with copyPan) pan of every source of the selected unit
// whose console signal sends to `mix`; each change goes to the unit as one
// message.  Answers 1.
int CopyQuilloMixLevels(int mix, bool copyPan);
