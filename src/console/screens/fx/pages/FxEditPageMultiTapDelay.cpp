/*
 * Builds the three pages of the multi tap delay: two pages of six taps made by one function, and a
 * third with the feedback delay, damping and mix. All three use the same title region and the same
 * UNIT parameter. A tap is known by its index k, counted from 0 across both tap pages, and its
 * parameters, its static time variable and its label all follow from k. The feedback delay uses
 * the extra last slot of the time array.
 */
#include "console/screens/fx/pages/FxEditPageMultiTapDelay.h"

#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/pages/FxDelayPageFrames.h"
#include "console/screens/fx/pages/FxPageElements.h"

namespace {

// One delay time a tap, then the feedback delay's (each one's box and dial
// share it).
int32_t gFxMultiTapTimes[kFxMultiTapCount + 1];

// This is also the size of kFxMultiTapPlaces and the step in k from one tap page to the next.
constexpr int kFxMultiTapsAPage = 6;
// Parameters: UNIT; tap k's time in ms is k, its level and pan follow.
constexpr int kFxMultiTapUnit = 44;
// Tap k's level is 12 + k and its pan 24 + k, so tap index 7, labelled DELAY8, has its ms value at
// 7, level at 19 and pan at 31.
constexpr int kFxMultiTapLevel = 12;
constexpr int kFxMultiTapPan = 24;
// Tap k's time in microseconds is kFxMultiTapTime + 2 k, its note kFxMultiTapNote + k.
constexpr int kFxMultiTapTime = 45;
// Times take two parameter numbers a tap and notes one: tap index 7 has its time at 45 + 14 = 59
// and its note at 69 + 7 = 76.
constexpr int kFxMultiTapNote = 69;
constexpr const char* kFxMultiTapTitle = "MULTI TAP DELAY";

// The tap panes' places in the region, in tap order.
constexpr CHMIPoint kFxMultiTapPlaces[kFxMultiTapsAPage] = {
    HMIPt(70, 22), HMIPt(260, 22), HMIPt(450, 22), HMIPt(70, 116), HMIPt(260, 116), HMIPt(450, 116),
};

void FxMultiTapPane(CHMIScriptBuilder& b, CHMIPoint at, int k)
{
    // The frame gets no title of its own; the generated pane inside it draws the label from k.
    FxPageFrame(b, at, FxGroupFrame(kFxFrameWide, nullptr, 0), [k](CHMIScriptBuilder& t) {
        t.Add<CHMIPaneGen>(HMIPt(0, 0), &DrawMultiTapLabel, k);
        FxPageDelayTime(t, {.at = HMIPt(18, 38),
                            .u = kFxMultiTapUnit,
                            .t = kFxMultiTapTime + 2 * k,
                            .m = kFxMultiTapNote + k,
                            .s = k,
                            .variable = &gFxMultiTapTimes[k],
                            .msec = HMIPt(130, -31)});
        FxPageKnob(t, {.at = HMIPt(78, 38), .n = kFxMultiTapLevel + k});
        FxPageKnob(t, {.at = HMIPt(138, 38), .n = kFxMultiTapPan + k});
    });
}

// The region of every page: the title, then `children`.
CHMIScript FxMultiTapPage(const FxPageList& children)
{
    // The children are passed in as a list function, so the tap pages and the feedback page can
    // fill the same region differently.
    return FxPageSkeleton([&](CHMIScriptBuilder& b) {
        FxPageRegion(b, kFxLargeRegion, &DrawFxEditLargeRegionTitle, kFxMultiTapTitle, children);
    });
}

// Taps 6 p + 1 .. 6 p + 6 with the delay-unit panel and the UNIT box.
CHMIScript FxMultiTapTapsPage(int p)
{
    return FxMultiTapPage([p](CHMIScriptBuilder& r) {
        FxPageFrame(r, HMIPt(6, 22), FxEditDelayUnitLabel());
        // The box is placed in the region, not in the panel: (6 + 4, 22 + 59) gives (10, 81), the
        // same offset from the panel as on the feedback page.
        FxPageDelayUnit(r, {.at = HMIPt(10, 81), .u = kFxMultiTapUnit});
        // The tap index is 6 p + i, so on page p = 1 the place i = 2 shows k = 8, labelled DELAY9.
        for (int i = 0; i < kFxMultiTapsAPage; ++i) FxMultiTapPane(r, kFxMultiTapPlaces[i], kFxMultiTapsAPage * p + i);
    });
}

CHMIScript BuildFxEditPageMultiTapDelay1()
{
    // Each page has its own builder without arguments, because FxPageScript is handed just the
    // function and no page number.
    return FxMultiTapTapsPage(0);
}
CHMIScript BuildFxEditPageMultiTapDelay2()
{
    return FxMultiTapTapsPage(1);
}

const uint8_t* FxMultiTapFeedbackFrames()
{
    // Static, so that the pointer returned below still refers to live bytes after the call.
    static const std::vector<uint8_t> frames = FxDelayFrameSet({
        {HMIPt(0, 0), FxEditDelayUnitLabel()},
        {HMIPt(64, 0), FxEditFeedbackLabel()},
        {HMIPt(194, 0), FxEditLoFreqDampLabel()},
        {HMIPt(324, 0), FxEditHiFreqDampLabel()},
        {HMIPt(454, 0), FxEditMixLabel()},
    });
    return frames.data();
}

CHMIScript BuildFxEditPageMultiTapDelay3()
{
    return FxMultiTapPage([](CHMIScriptBuilder& r) {
        r.Add<CHMIPaneScript>(HMIPt(53, 58), FxMultiTapFeedbackFrames()).Children([](CHMIScriptBuilder& c) {
            FxPageDelayUnit(c, {.at = HMIPt(4, 59), .u = kFxMultiTapUnit});
            // The feedback delay does not follow the tap formulas: its time, note and ms
            // parameters are given directly as 81, 83 and 36. The knobs then run from 37 to 43,
            // just below UNIT at 44.
            FxPageDelayTime(c, {.at = HMIPt(82, 38),
                                .u = kFxMultiTapUnit,
                                .t = 81,
                                .m = 83,
                                .s = 36,
                                .variable = &gFxMultiTapTimes[kFxMultiTapCount],
                                .msec = HMIPt(74, -31)});
            FxPageKnob(c, {.at = HMIPt(142, 38), .n = 37});
            FxPageKnob(c, {.at = HMIPt(212, 38), .n = 38});
            FxPageKnob(c, {.at = HMIPt(272, 38), .n = 39});
            FxPageKnob(c, {.at = HMIPt(342, 38), .n = 40});
            FxPageKnob(c, {.at = HMIPt(402, 38), .n = 41});
            FxPageKnob(c, {.at = HMIPt(472, 38), .n = 42});
            FxPageKnob(c, {.at = HMIPt(532, 38), .n = 43});
        });
    });
}

}  // namespace

void FormatMultiTapLabel(int k, char* text, int size)
{
    // The size is tested before it is converted to size_t, where a negative value would turn into
    // a huge one.
    if (!text || size <= 0) return;
    // An index outside the taps gives an empty string, so the caller can draw the buffer in either
    // case.
    if (k < 0 || k >= kFxMultiTapCount) {
        text[0] = 0;
        return;
    }
    // The label counts from 1, so k = 0 reads DELAY1. A buffer that is too small gets a cut but
    // terminated text.
    std::snprintf(text, static_cast<size_t>(size), "%s%d", "DELAY", k + 1);
}

void DrawMultiTapLabel(CHMIPane* /*pane*/, CHMIGraphPort& port, int32_t k)
{
    // Seven characters and the terminator fill the buffer exactly; a longer word or a three-digit
    // tap number would be cut.
    char text[8];  // "DELAY12"
    FormatMultiTapLabel(k, text, sizeof text);
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(kFxEditLabelFore);
    port.SetBackColor(kFxEditLabelBack);
    port.SetFont(&gLCDTextFont14p);
    // The text is centred on x 92, so one-digit and two-digit labels share the same middle.
    port.MoveTo(92, 4);
    port.DrawStringCentered(text);
}

const CHMIScript& FxEditPageMultiTapDelay1()
{
    return FxPageScript(&BuildFxEditPageMultiTapDelay1);
}
const CHMIScript& FxEditPageMultiTapDelay2()
{
    return FxPageScript(&BuildFxEditPageMultiTapDelay2);
}
const CHMIScript& FxEditPageMultiTapDelay3()
{
    return FxPageScript(&BuildFxEditPageMultiTapDelay3);
}
