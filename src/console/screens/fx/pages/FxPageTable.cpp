/*
 * Keeps one constant row per effect algorithm and answers three questions from it: the row of an
 * algorithm, the row that owns a vintage panel, and the script of one page. An algorithm's number
 * is used directly as the array index, so the order of the rows matters and is checked while
 * compiling. The rows hold the addresses of maker functions, not finished scripts, so looking up a
 * row builds nothing; a maker runs when its page is asked for.
 */
#include "console/screens/fx/pages/FxPageTable.h"

#include "console/screens/fx/pages/FxEditPageChStrip.h"
#include "console/screens/fx/pages/FxEditPageCrossModDelay.h"
#include "console/screens/fx/pages/FxEditPageDelayX2.h"
#include "console/screens/fx/pages/FxEditPageGeq.h"
#include "console/screens/fx/pages/FxEditPageLongDelay.h"
#include "console/screens/fx/pages/FxEditPageModulation.h"
#include "console/screens/fx/pages/FxEditPageMultiTapDelay.h"
#include "console/screens/fx/pages/FxEditPagePitchShifterX2.h"
#include "console/screens/fx/pages/FxEditPageReverb.h"
#include "console/screens/fx/vintage/VFxPageDextal.h"
#include "console/screens/fx/vintage/VFxPageDimmo.h"
#include "console/screens/fx/vintage/VFxPageHalvern.h"
#include "console/screens/fx/vintage/VFxPageSweepo.h"
#include "console/screens/fx/vintage/VFxPageTapella.h"
#include "console/screens/fx/vintage/VFxPageVeltro.h"
#include "console/screens/fx/vintage/VFxPanels.h"

namespace {

// One row per algorithm, in the order of FxAlgo.
constexpr SFxAlgoRecord kFxAlgoRecords[kFxAlgoCount] = {
    {.algo = kFxAlgoDualGeqV1},
    {.algo = kFxAlgoStReverb, .pages = {&FxEditPageStReverb1, &FxEditPageStReverb2}, .keys = {"REVERB", "EQ"}},
    {.algo = kFxAlgoReverbGate,
     .pages = {&FxEditPageReverbGate1, &FxEditPageReverbGate2, &FxEditPageReverbGate3},
     .keys = {"REVERB", "EQ", "GATE"}},
    {.algo = kFxAlgoDelayX2, .pages = {&FxEditPageDelayX2}, .tempoKey = true},
    {.algo = kFxAlgoLongDelay, .pages = {&FxEditPageLongDelay}, .tempoKey = true},
    {.algo = kFxAlgoMultiTapDelay,
     .pages = {&FxEditPageMultiTapDelay1, &FxEditPageMultiTapDelay2, &FxEditPageMultiTapDelay3},
     .tempoKey = true},
    {.algo = kFxAlgoCrossModDelay, .pages = {&FxEditPageCrossModDelay}, .tempoKey = true},
    {.algo = kFxAlgoStChorus, .pages = {&FxEditPageStChorus}},
    {.algo = kFxAlgoStFlanger, .pages = {&FxEditPageStFlanger}},
    {.algo = kFxAlgoStPhaser, .pages = {&FxEditPageStPhaser}},
    {.algo = kFxAlgoPitchShifterX2, .pages = {&FxEditPagePitchShifterX2}},
    {.algo = kFxAlgoChStripX2,
     .pages = {&FxEditPageChStrip1, &FxEditPageChStrip2, &FxEditPageChStrip3, &FxEditPageChStrip4},
     .keys = {"Enhancer\rDeEsser", "EQ A", "EQ B", "DELAY"}},
    {.algo = kFxAlgoGeq, .pages = {&FxEditPageGeq}},
    {.algo = kFxAlgoTapella,
     .pages = {&VFxTapellaPageScript},
     .panel = kVFxPanelTapella,
     .panelScript = &VFxTapellaPanelScript},
    {.algo = kFxAlgoHalvern,
     .pages = {&VFxHalvernPageScript},
     .panel = kVFxPanelHalvern,
     .panelScript = &VFxHalvernPanelScript},
    {.algo = kFxAlgoDextalX2,
     .pages = {&VFxDextalPageScript},
     .tempoKey = true,
     .panel = kVFxPanelDextal,
     .panelScript = &VFxDextalPanelScript},
    {.algo = kFxAlgoDimmo,
     .pages = {&VFxDimmoPageScript},
     .keys = {"1+4", "2+4", "3+4"},
     .modeKeys = 3,
     .panel = kVFxPanelDimmo,
     .panelScript = &VFxDimmoPanelScript},
    {.algo = kFxAlgoVeltroX2,
     .pages = {&VFxVeltroPageScript},
     .panel = kVFxPanelVeltro,
     .panelScript = &VFxVeltroPanelScript},
    {.algo = kFxAlgoSweepo,
     .pages = {&VFxSweepoPageScript},
     .panel = kVFxPanelSweepo,
     .panelScript = &VFxSweepoPanelScript},
};

// Compares each row's algorithm with its index. A row left out at the end is caught too: it would
// be filled with algorithm 0, which differs from its index.
constexpr bool RecordsInOrder()
{
    for (int a = 0; a < kFxAlgoCount; ++a)
        if (kFxAlgoRecords[a].algo != a) return false;
    return true;
}
static_assert(RecordsInOrder());

}  // namespace

const SFxAlgoRecord* GetFxAlgoRecord(int algorithm)
{
    // The range is tested before the index is used, so -1 or kFxAlgoCount gives null.
    return algorithm >= 0 && algorithm < kFxAlgoCount ? &kFxAlgoRecords[algorithm] : nullptr;
}

const SFxAlgoRecord* GetFxAlgoRecordByPanel(int panel)
{
    // Rows without a panel hold -1. Without the test for 0 or more, asking for panel -1 would
    // return the first such row instead of null.
    for (const SFxAlgoRecord& row : kFxAlgoRecords)
        if (row.panel >= 0 && row.panel == panel) return &row;
    return nullptr;
}

const CHMIScript* FxEditBuiltInPageScript(int algorithm, int page)
{
    const SFxAlgoRecord* row = GetFxAlgoRecord(algorithm);
    // The tests run in this order because each one protects the next: the row must exist and the
    // page be 0 to 3 before the array is indexed. Page 2 of the stereo reverb is in range but has
    // no maker, so it gives null as well.
    if (!row || page < 0 || page >= kFxEditPageCount || !row->pages[static_cast<std::size_t>(page)]) return nullptr;
    // Calls the maker and passes on the address of the script it refers to; the caller does not
    // own it.
    return &row->pages[static_cast<std::size_t>(page)]();
}
