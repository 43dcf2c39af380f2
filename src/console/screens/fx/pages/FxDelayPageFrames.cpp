#include "console/screens/fx/pages/FxDelayPageFrames.h"

#include "console/graph/HMIDrawScript.h"
#include "console/hmi/script/HMIScript.h"
#include "console/screens/fx/FxEditPageParts.h"

namespace {

// Draw-script operations the frame sets use: both colours, and a nested
// script with the origin moved to a point.
constexpr uint8_t kFxFrameSetOpColours = 4;
constexpr uint8_t kFxFrameSetOpNestedAt = 3;

}  // namespace

std::vector<uint8_t> FxDelayFrameSet(std::initializer_list<SFxFramePlace> frames)
{
    CHMIScriptWriter w;
    w.U8(kFxFrameSetOpColours).U8(kFxEditLabelFore).U8(kFxEditLabelBack);
    for (const SFxFramePlace& frame : frames)
        w.U8(kFxFrameSetOpNestedAt).Point(frame.at).Word(HMIScriptRefScript(frame.draw));
    w.U8(0);
    return w.TakeBytes();
}
