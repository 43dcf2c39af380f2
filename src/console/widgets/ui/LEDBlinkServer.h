// The blink phase of the panel replica's LEDs: one host periodic object
// flips it every 400 ms and tells its listeners, so every blinking lamp of
// the replica flashes in step with the others.  Main thread only.
#pragma once

#include <cstdint>

#include "host/core/LObjAnchor.h"
#include "host/runtime/LCFTimer.h"

// A member of the blink server's list; joins it at construction (when the
// server exists) and leaves it at destruction.
class CLEDBlinkListener : public LObjLinker<CLEDBlinkListener> {
public:
    CLEDBlinkListener();
    ~CLEDBlinkListener() override = default;
    CLEDBlinkListener(const CLEDBlinkListener&) = delete;
    CLEDBlinkListener& operator=(const CLEDBlinkListener&) = delete;

    // The phase flipped (read it with GetBlinkPhase).
    virtual void OnBlink() {}
};

class CLEDBlinkServer : public LHMIPeriodical {
public:
    static constexpr int kPeriodMs = 400;

    // Started at once with its period; the list starts empty.
    CLEDBlinkServer();
    ~CLEDBlinkServer() override = default;

    // Inverts the phase, then tells every listener in list order (a listener
    // may leave the list meanwhile).
    void OnPeriodical(int32_t elapsed) override;

    uint8_t GetBlinkPhase() const { return mPhase; }
    LObjAnchor<CLEDBlinkListener>& GetListeners() { return mListeners; }

private:
    uint8_t mPhase = 0;
    LObjAnchor<CLEDBlinkListener> mListeners;
};

// The server; null outside CreateLEDBlinkServer .. DestroyLEDBlinkServer
// (made after the host periodic service).
extern CLEDBlinkServer* gLEDBlinkServer;
void CreateLEDBlinkServer();
void DestroyLEDBlinkServer();
// The current phase (0 or 1); 0 without a server.
uint8_t GetBlinkPhase();
