// The console link's sender of library, snake-unit and personal-mixer
// messages: one global object without data.
#pragma once

#include <cstdint>

// stand-in: library control messages are not built yet; every operation does
// nothing.  The scene stores call the three announcements below.
class CMidiTxHub {
public:
    virtual ~CMidiTxHub() = default;

    // Library command 64 (argument 0) when the link state allows and origin is not 1.
    virtual void AnnounceCurrentScene(int origin) { (void)origin; }
    // Library command 66 with the unit, unless origin is 1.
    virtual void AnnounceFxUnit(int unit, int origin) { (void)unit, (void)origin; }
    // Library command 68 with the unit, unless origin is 1.
    virtual void AnnounceGeqUnit(int unit, int origin) { (void)unit, (void)origin; }
};

// The global hub; null until start-up installs one.
extern CMidiTxHub* gMidiTxHub;
