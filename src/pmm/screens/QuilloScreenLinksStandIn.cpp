// stand-in: the source assignment, group mix, preferences, engineer's-monitor
// setup, copy and library screens are built elsewhere; until they are linked
// in, each popup here shows only its title and CLOSE, and the tab families
// hold no windows.
#include "pmm/screens/QuilloScreenLinks.h"

#include "lcd/widgets/LCDFKeyCmdr.h"

namespace {

CHMIScript TitledPopup(const char* title)
{
    return CHMIScriptBuilder()
        .Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 200), title, nullptr)
        .Children([](CHMIScriptBuilder& b) { b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0); })
        .Build();
}

}  // namespace

CUITabWindowMemorizer& QuilloAssignTabs()
{
    static CUITabWindowMemorizer tabs({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    return tabs;
}

CUITabWindowMemorizer& QuilloGrpMixTabs()
{
    static CUITabWindowMemorizer tabs({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    return tabs;
}

const CHMIScript& QuilloPreferencesPopup()
{
    static const CHMIScript script = TitledPopup("Pimbo PREFERENCES");
    return script;
}

const CHMIScript& QuilloEngMonSetupPopup()
{
    static const CHMIScript script = TitledPopup("Pimbo ENGINEER'S MONITOR SETUP");
    return script;
}

const CHMIScript& QuilloCopyPopup()
{
    static const CHMIScript script = TitledPopup("Pimbo COPY");
    return script;
}

const CHMIScript& QuilloLibraryPopup()
{
    static const CHMIScript script = TitledPopup("Pimbo LIBRARY");
    return script;
}
