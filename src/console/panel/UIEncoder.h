// The panel encoders' default handler: each of the eight encoders edits a
// parameter of the selected channel (head amp, EQ Q, frequency and gain of
// the selected band, the send to the selected bus, pan or balance, the LCD's
// value dial).  The encoders with a lamp (0, 4 and 5) light it while they
// have something to edit.  Main thread only.
#pragma once

#include <optional>

#include "host/core/Hook.h"
#include "console/runtime/Periodical.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/CenterBus.h"
#include "console/params/target/TargetCh.h"
#include "console/panel/UISelectedAux.h"
#include "console/widgets/ui/UIEncoderHandler.h"

// Encoder 4: the selected channel's send to the selected bus (its level or,
// on the even bus of a linked pair, its pan), or on a matrix the send from
// the selected AUX bus; "<channel> AUX SEND <n>" and the like.
class CUIEncoderHndlrSelChPrmAux : public CUIEncoderHndlrSelChPrm {
public:
    CUIEncoderHndlrSelChPrmAux();
    // The send rule of the selected bus's mode.
    CHMIControl* GetControl() override;
    // The usual title, then the bus number.
    void DrawTitle(CHMIGraphPort& port) override;

    int GetBusIndex() const { return mBusIndex; }

private:
    // Level or pan of the send, with the formatter and stepper of its kind.
    void UseLevel(const char* title, const char* suffix);
    void UsePan(const char* title);

    int mBusIndex = -1;
};

class CUIEncoder : public CUIPanelEncoderHandler,
                   public CTargetChListener,
                   public CUISelAuxListener,
                   public CUICenterBusListener,
                   public CPrmListener,
                   public CHMIPeriodical {
public:
    // Becomes the default encoder handler; no encoder handler yet.
    CUIEncoder();
    ~CUIEncoder() override;

    // The eight encoder handlers of the selected channel.
    void CreateHandlers();

    bool OnEncoder(int encoder, int detents) override;
    // 1 while the encoder's handler has a control, else 0.
    int GetEncoderLED(int encoder) override;
    CUIEncoderHandler* GetHandler(int encoder) const;

    // Whatever the encoders edit may have changed: the lamps follow 10 ms
    // later (once for a burst of changes).
    void ScheduleLamps();
    void OnPeriodical() override;

    void OnTargetChChanged() override { ScheduleLamps(); }
    void OnTargetKindChanged() override { ScheduleLamps(); }
    void OnTargetLinkChanged() override { ScheduleLamps(); }
    void OnTargetPatchChanged() override { ScheduleLamps(); }
    void OnSelAuxChanged() override { ScheduleLamps(); }
    void OnSelAuxLinkChanged() override { ScheduleLamps(); }
    void OnSelAuxKindChanged() override { ScheduleLamps(); }
    void OnCenterBusChanged() override { ScheduleLamps(); }
    // The head-amp encoder mode changed.
    void OnChange() override { ScheduleLamps(); }

private:
    CUIEncoderHandler* mHandlers[kEncoders] = {};
    CPrmListenerSys mHeadAmpMode;
    // The first encoder made is the default handler while it lives.
    std::optional<HookInstaller<CUIPanelEncoderHandler*>> mDefaultHook;
};

// The default encoder handler with its handlers, made current; null outside
// CreateUIEncoder (after the selected channel, bus and EQ band) ..
// DestroyUIEncoder.
extern CUIEncoder* gUIEncoder;
void CreateUIEncoder();
void DestroyUIEncoder();
