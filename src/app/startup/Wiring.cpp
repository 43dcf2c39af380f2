#include "app/startup/Wiring.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/startup/WiredHooks.h"
#include "host/core/Hook.h"
#include "host/ui/window/LShellDialogs.h"

int AskToSaveChanges()
{
    if (!gTheApp) return IDOK;
    const int answer = gTheApp->QuerySaveChanges();
    // The console's data is about to replace the show just saved: what comes
    // in is no longer that file, so a later Save asks where to write it.
    if (answer == IDOK) gTheApp->SetDocumentPath(nullptr);
    return answer;
}

namespace {

// Four hooks name an object that the HMI task makes and deletes while it
// runs; that object installs itself with a HookInstaller member for its life,
// so they are not wired here:
//   gPanelLayerStripHandler (widgets/ui/UIPanelHandlers.h) and
//   gModelLayerState (widgets/ui/ModelConfig.h) <- the panel layer (panel/UIPanelLayer.h);
//   gDefaultPanelEncoderHandler (hmi/window/PanelHandlers.h) <- the first encoder (panel/UIEncoder.h);
//   gUIUserButtonKeys (widgets/ui/UIKeyManager.h) <- the user-button manager (task/userbtn/UserBtnManager.h).
// gTransportClock (panel/recorder/Transport.h) and gVFxDextalLampClock
// (screens/fx/vintage/VFxPageDextal.h) are the monotonic clock unless a
// test installs another; gFxPageScripts (screens/fx/FxEditPages.h) is the
// effect pages' own table unless a test installs pages of its own.

// The hooks of the stage, in the order of the list (WiredHooks.h).
void Install(WiringStage stage, HookList& hooks)
{
#define YUBO_INSTALL_HOOK(s, hook, value) \
    if (stage == WiringStage::s) hooks.Install(hook, value);
    YUBO_WIRED_HOOKS(YUBO_INSTALL_HOOK)
#undef YUBO_INSTALL_HOOK
}

struct SWiredStage {
    explicit SWiredStage(WiringStage s) : stage(s) {}
    WiringStage stage;
    HookList hooks;
};

// The wired stages, in wiring order.
constinit std::vector<std::unique_ptr<SWiredStage>> gWired;

[[noreturn]] void WiringFault(const char* what, WiringStage stage)
{
    std::fprintf(stderr, "wiring: stage %d %s\n", static_cast<int>(stage), what);
    std::abort();
}

}  // namespace

void Wire(WiringStage stage)
{
    for (const auto& wired : gWired)
        if (wired->stage == stage) WiringFault("is wired twice", stage);
    auto wired = std::make_unique<SWiredStage>(stage);
    Install(stage, wired->hooks);
    gWired.push_back(std::move(wired));
}

void Unwire(WiringStage stage)
{
    if (gWired.empty() || gWired.back()->stage != stage) WiringFault("is not the last one wired", stage);
    gWired.pop_back();
}

bool NothingWired() { return gWired.empty(); }
