// Key-in (side-chain) sources of the dynamics: the numbering the gate and
// compressor key-in parameters hold, and the buttons of the dynamics popups
// that show a source and open the key-in select popup for their parameter.
//
// Numbers: -1 the channel itself (SELF); 0, 1 MAIN L, R; 2 MAIN C; 7..14
// AUX 1..8; 15..18 MTX 1..4; 23..54 CH 1..32; 68..171 input ports 0..103;
// 172, 173 input ports 114, 115; any other number no source.
#pragma once

#include <cstdint>

#include "console/hmi/pane/PrmListenerChName.h"
#include "console/hmi/script/HMIScript.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/store/PrmRW.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

enum : int {
    kKeyInSelf = -1,
    kKeyInNone = -2,
};

// The channel of a source number; none for SELF, ports and other numbers.
CTargetCh KeyInSourceToTarget(int source);
// The source number of a channel; -2 for DCA, MUTE and none.
int TargetToKeyInSource(const CTargetCh& target);
// The global input port of a source number (-1 for none); with a label
// buffer (16 bytes or more) its patchbay label, empty when it has none.
int KeyInSourceToInputPort(int source, char* label = nullptr, int size = 0);

// What the key-in select popup edits, set by the button that opens it: the
// parameter, the channel whose dynamics use it, and the rights lock.
extern SPrmRef gKeyInPrmRef;
extern int gKeyInChIndex;
extern CUICtrlLockTargetChSelf gKeyInLock;

// A popup button whose held value is an input channel; its name listener
// follows that channel so that a rename redraws the button.
class CChEditCrsBtnInputCh : public CLCDCrsPUWinBtnLF {
public:
    CChEditCrsBtnInputCh(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    // Rebinds the name listener, then redraws.
    void OnValueChanged(int position) override;
    void OnSourceChanged() override { OnValueChanged(0); }
    // The channel a (non-negative) value shows.
    virtual CTargetCh ChannelOfValue(int value) const { return CTargetCh(kTargetChCh, value); }
    int GetShownValue() const;

    const CPrmListenerChName& GetNameListener() const { return mName; }

protected:
    void FollowName();

    CPrmListenerChName mName;
};

// The key-in source button.  Script: position, the control, the side (0
// the selected channel, 1 the left (even) member of its pair, 2 the right
// (odd) one), then the lock's input and output access bytes.
class CChEditCrsBtnKeyIn : public CChEditCrsBtnInputCh {
public:
    CChEditCrsBtnKeyIn(CDataStream& stream, CHMIPane* parent);

    CTargetCh ChannelOfValue(int value) const override { return KeyInSourceToTarget(value); }
    // "SELF", the channel's label and name, the port's label, or nothing.
    void DrawTitle(CHMIGraphPort& port) override;
    // Fills what the key-in select popup edits and answers its script.
    const CHMIScript* GetPopupScript() override;

    int GetSide() const { return mSide; }
    CUICtrlLockSelCh& GetLock() { return mLock; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, int side,
                            int inputMask, int outputMask)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
        w.U8(static_cast<uint8_t>(side)).U8(static_cast<uint8_t>(inputMask)).U8(static_cast<uint8_t>(outputMask));
    }

private:
    CUICtrlLockSelCh mLock;
    uint8_t mSide = 0;
};
