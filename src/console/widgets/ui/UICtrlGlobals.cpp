/*
 * Builds and destroys the one shared set of steppers, converters and user locks behind gUICtrl.
 * Its constructor turns frequency limits into table indices through the two search functions,
 * which rely on the table being in ascending order.
 */
#include "console/widgets/ui/UICtrlGlobals.h"

#include "console/params/id/PrmNames.h"
#include "console/widgets/ui/LevelTables.h"

SUICtrlGlobals* gUICtrl = nullptr;

namespace {

CUIValueStepperTableValue<short> FreqValueStepper(int low, int high)
{
    return CUIValueStepperTableValue<short>(GetFreqTable(), FindFreqTableLower(low), FindFreqTableUpper(high), true, 1000);
}

}  // namespace

int FindFreqTableLower(int low)
{
    const int16_t* t = GetFreqTable();
    int i = FindFreqTableUpper(low);
    // The search stopped at the first entry not below low; if that entry lies above low, stepping
    // back keeps low inside the range. Between entries 19 and 21, low 20 gives the index of 19.
    if (i < kFreqTableSize && t[i] > low && i != 0) --i;
    return i;
}

int FindFreqTableUpper(int high)
{
    const int16_t* t = GetFreqTable();
    // The last entry is never compared, so a high beyond the table gives the last index.
    int i = 0;
    while (i < kFreqTableSize - 1 && t[i] < high) ++i;
    return i;
}

// Array elements must keep the order of the header's index enums: kLockFunction8 is 5, so function
// 8 stands sixth in userLock.
SUICtrlGlobals::SUICtrlGlobals()
    : level7(0, 127),
      level8(0, 1023),
      level10(0, 1023),
      normal{CUIValueStepperNormal(0), CUIValueStepperNormal(1), CUIValueStepperNormal(2)},
      freqValue{FreqValueStepper(20, 1000), FreqValueStepper(20, 20000), FreqValueStepper(1000, 20000)},
      freqTableQ(GetFreqTable(), 30, 96, true),
      freqTableTime(GetFreqTable(), 0, 124, true),
      levelTable{CUIValueStepperLevelTbl(GetLevelTable43(), 0, 42, true),
                 CUIValueStepperLevelTbl(GetLevelTable43(), 0, kLevelTable43ZeroDb, true),
                 CUIValueStepperLevelTbl(GetLevelTable128(), 0, 127, true),
                 CUIValueStepperLevelTbl(GetLevelTable128(), 0, kLevelTable128ZeroDb, true),
                 CUIValueStepperLevelTbl(GetLevelTable128(), 0, 115, true)},
      gain(true),
      gainGeq(true),
      pan(true),
      freqTable1k(GetFreqTable(), 0, 88, true),
      userLock{CUICtrlLockUser(UserPrmId(kUserPrmDcaGrpAccess, 0)), CUICtrlLockUser(UserPrmId(kUserPrmFunctions, 5)),
               CUICtrlLockUser(UserPrmId(kUserPrmFunctions, 1)),    CUICtrlLockUser(UserPrmId(kUserPrmFunctions, 3)),
               CUICtrlLockUser(UserPrmId(kUserPrmFunctions, 0)),    CUICtrlLockUser(UserPrmId(kUserPrmFunctions, 8)),
               CUICtrlLockUser(UserPrmId(kUserPrmFunctions, 9))}
{
}

void CreateUICtrlGlobals()
{
    // A repeated call keeps the object, so addresses already taken stay valid.
    if (!gUICtrl) gUICtrl = new SUICtrlGlobals;
}

void DestroyUICtrlGlobals()
{
    delete gUICtrl;
    // Null lets CreateUICtrlGlobals build a new set.
    gUICtrl = nullptr;
}
