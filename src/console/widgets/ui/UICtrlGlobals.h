// The shared steppers, dial converters and user locks of the console's
// controls, built once by the start-up in the order below and kept until
// exit.  Pane scripts refer to them by address.
#pragma once

#include "console/widgets/values/UIValueStepperTable.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UIDialValueConverter.h"
#include "console/widgets/ui/UIValueStepper.h"

// The index bounds of a frequency range in the frequency table: the lower
// bound is the first entry not below low, one entry further down when that
// entry lies above low (never below entry 0); the upper bound is the first
// entry not below high.
int FindFreqTableLower(int low);
int FindFreqTableUpper(int high);

struct SUICtrlGlobals {
    SUICtrlGlobals();
    SUICtrlGlobals(const SUICtrlGlobals&) = delete;
    SUICtrlGlobals& operator=(const SUICtrlGlobals&) = delete;

    enum : int { kFreq20To1k, kFreq20To20k, kFreq1kTo20k };
    enum : int { kLevel43, kLevel43To0dB, kLevel128, kLevel128To0dB, kLevel128To6dB };
    enum : int { kLockDca, kLockFunction5, kLockFunction1, kLockFunction3, kLockFunction0, kLockFunction8,
                 kLockFunction9 };

    CUIValueStepperEncoder encoder;  // the stepper of every CUICtrlPrm
    CUIValueStepperLevel7 level7;    // positions 0..127
    CUIValueStepperLevel8 level8;    // positions 0..1023, steps 0..255
    CUIValueStepperLevel10 level10;  // positions 0..1023
    CUIValueStepperFreq8 freq8;
    CUIDialValueConverter dialLinear;
    CUIDialValueCnvPan dialPan;
    CUIValueStepperNormal normal[3];  // modes 0, 1, 2
    // Over the frequency table, fine with Shift, tens above 1 kHz.
    CUIValueStepperTableValue<short> freqValue[3];
    CUIValueStepperTable<short> freqTableQ;     // entries 30..96: EQ Q
    CUIValueStepperTable<short> freqTableTime;  // entries 0..124: attack, release, hold
    CUIValueStepperLevelTbl levelTable[5];      // 43: 0..42, 0..32; 128: 0..127, 0..97, 0..115
    CUIValueStepperGain gain;
    CUIValueStepperGainGeq gainGeq;
    CUIValueStepperPan pan;
    CUIValueStepperTable<short> freqTable1k;  // entries 0..88
    // DCA access; function switches 5, 1, 3, 0, 8 and 9.
    CUICtrlLockUser userLock[7];
};

// Null outside CreateUICtrlGlobals .. DestroyUICtrlGlobals.
extern SUICtrlGlobals* gUICtrl;
void CreateUICtrlGlobals();
void DestroyUICtrlGlobals();
