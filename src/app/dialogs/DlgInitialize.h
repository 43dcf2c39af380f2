// The Initialize dialog: which sections of the data go back to their factory
// state (the current settings, the system settings, the scene memories, the
// libraries), asked for once more, and whether locked scenes and library
// entries go too.  The ticks stay for the whole run, but the current-settings
// tick is cleared after every initialisation.
#pragma once

#include <cstdint>

#include "host/ui/window/LFrameDialog.h"

class CDlgInitialize : public LFrameDialog {
public:
    static constexpr int32_t kTemplateId = 163;
    static constexpr int kFirstFlagTag = 1043;

    CDlgInitialize() : LFrameDialog(kTemplateId, nullptr) {}
    void DoDataExchange(LFrameDlgDataXchg* exchange) override;
    // Nothing ticked: the dialog stays.  Else it closes, asks, asks about
    // locked data when there is any in the ticked sections, initialises
    // and applies both snake unit lists.
    void OnOK() override;

    // The four ticks, kept between openings.
    static int32_t* Flags() { return sFlags; }

private:
    static inline int32_t sFlags[4] = {};
};
