// The tempo task: taps of the tap-tempo key become the mixer's tempo.
#pragma once

// stand-in: the tempo task (tap evaluation, tempo, beat indicators, the
// sub-display) is not built; Trigger does nothing and the program makes no
// instance yet (gTempoTask stays null).
class CTempoTask {
public:
    virtual ~CTempoTask() = default;
    // A tap of trigger kind `kind` (0: the tap-tempo key).
    virtual void Trigger(int kind) { (void)kind; }
};

// The tempo task, or null.
extern CTempoTask* gTempoTask;
