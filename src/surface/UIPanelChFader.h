// The panel fader table: for each strip (0-64) the fader object that the
// strip's on-screen fader drives, and the moves of the on-screen faders.
#pragma once

// stand-in: the fader objects, their parameters, the zero faders and the
// assignment of the table from the current fader handler are not built; the
// table holds what is put into it (nothing in the program yet), and the
// faders never move the on-screen ones.
class CUIPanelChFader {
public:
    CUIPanelChFader() = default;
    // Clears every table entry that points at it.
    virtual ~CUIPanelChFader();
    CUIPanelChFader(const CUIPanelChFader&) = delete;
    CUIPanelChFader& operator=(const CUIPanelChFader&) = delete;

    // The on-screen fader moved to `position` (0-255).
    virtual void OnPanelMove(int position) { (void)position; }
    // Back to its home position.
    virtual void MoveToHome() {}
};

constexpr int kPanelFaderCount = 65;

// The table entry of a strip (null outside 0-64 or when empty).
CUIPanelChFader* GetPanelFaderEntry(int strip);
void SetPanelFaderEntry(int strip, CUIPanelChFader* fader);

// A move of strip `strip`'s on-screen fader: the entry's OnPanelMove; an
// empty entry ignores it.
void PostPanelFaderMove(int strip, int position);
// The strip command (the strip number): the entry's MoveToHome.
void PostStripCommand(int strip);
