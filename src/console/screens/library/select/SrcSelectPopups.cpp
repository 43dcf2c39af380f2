/*
 * Gives each source select popup its own memorizer with a single titled page, built on first use.
 */
#include "console/screens/library/select/SrcSelectPopups.h"

#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/ui/UIWindowStatus.h"

namespace {

// One page: a status popup with its title and CLOSE.
template <const char* const* Title>
CUITabWindowMemorizer& OnePageTabs()
{
    // The title's address is the template argument, so each title gets its own copy of these three
    // statics; a plain function parameter would leave all popups sharing the first title.
    static const CHMIScript page = PlainStatusPopupScript<CLCDWinStatusPopup>(*Title);
    static const CHMIScript* const tabs[8] = {&page};
    static CUITabWindowMemorizer memo(tabs);
    return memo;
}

constexpr const char* kFxSrcTitle = "FX INSERT/SOURCE SELECT";
constexpr const char* kGeqSrcTitle = "GEQ INSERT SELECT";
constexpr const char* kExtInsSrcTitle = "EXT FX INSERT/SOURCE SELECT";

}  // namespace

CUITabWindowMemorizer& FxSrcSelectTabs() { return OnePageTabs<&kFxSrcTitle>(); }
CUITabWindowMemorizer& GeqSrcSelectTabs() { return OnePageTabs<&kGeqSrcTitle>(); }
CUITabWindowMemorizer& ExtInsSrcSelectTabs() { return OnePageTabs<&kExtInsSrcTitle>(); }
