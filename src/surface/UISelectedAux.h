// The selected send bus (AUX or MTX) and the sends-on-fader state.
#pragma once

// stand-in: only the flag that asks for the bus key lamps to be computed
// again exists; the bus, sends on fader, the lamps and the listeners are
// not built.  The program makes no instance yet (gUISelectedAux stays null).
class CUISelectedAux {
public:
    virtual ~CUISelectedAux() = default;
    void SetLampsDirty() { mLampsDirty = true; }
    bool AreLampsDirty() const { return mLampsDirty; }

private:
    bool mLampsDirty = false;
};

// The selected send bus, or null.
extern CUISelectedAux* gUISelectedAux;
