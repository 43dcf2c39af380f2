// The COMPRESSOR popup of the selected input channel: the transfer curve,
// the key-in, input, gain-reduction and output meters, threshold, attack and
// release (PARAM 1) and ratio, knee and gain (PARAM 2) that the panel's
// encoders edit, the key-in source and the key-in filter.  Opened by the
// COMP key (385; with SHIFT the key switches the compressor); an output
// channel selected while it is open hands over to the COMPRESSOR / LIMITER
// popup, which the same key opens for output channels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/hmi/window/PanelHandlers.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/values/UIValueStepperTable.h"
#include "console/params/notify/PrmListener.h"
#include "console/kit/channel/ChEditCompGraph.h"
#include "console/kit/channel/ChEditPanes.h"
#include "console/kit/channel/ChEditPopup.h"
#include "console/widgets/ui/UIDialValueConverter.h"
#include "console/widgets/ui/UIEncoderHandler.h"
#include "console/widgets/ui/UIValueStepper.h"

class CHMIFKeyCmdr;
class CUIPUWKeyChLmtEditWithSW;

enum : int {
    kKeyChEditComp = 385,
    kLedChEditComp = 14,
};

// Formatters and steppers of the compressor and limiter scripts and encoder
// handlers, kept for the run (the scripts are built once and refer to them).
struct CompTools {
    CompTools();
    CUIValueFormatterLevel level;
    CUIValueFormatter01ms ms01;
    CUIValueFormatterMsec msec;
    CUIValueStepperGain gain{true};
    // Attack and release: the frequency table's entries 0..124 (0..8000).
    CUIValueStepperTable<short> time;
    CUIValueStepperEncoder encoder;
    CUIDialValueCnvPan pan;
};
CompTools& GetCompTools();

// Makes the encoder handlers H of the given parameters (threshold, attack,
// release, ratio, knee, gain, or the dynamics references), each with its
// sub-display name, formatter and stepper; and deletes them, last first.
template <class H, size_t N>
void MakeCompEncoders(H* (&handlers)[N], const int (&prms)[N]);
template <class H, size_t N>
void DeleteCompEncoders(H* (&handlers)[N]);

class CLCDWinPopupCOMP : public CLCDWinPopupChEdit, public CUIPanelEncoderHandler {
public:
    // The six encoder handlers: PARAM 1 then PARAM 2.
    enum Handler : int { kThreshold, kAttack, kRelease, kRatio, kKnee, kGain, kHandlers };

    CLCDWinPopupCOMP(CDataStream& stream, CHMIPane* parent);
    ~CLCDWinPopupCOMP() override;

    CUIPanelEncoderHandler* GetEncoderHandler() override { return this; }
    // The two-band handler: band 0 is PARAM 1, band 1 PARAM 2.
    CUIEqBandHandler* GetEqBandHandler() override;
    // An input channel keeps the popup; anything else closes it, and an
    // output channel with dynamics opens the COMPRESSOR / LIMITER popup.
    void OnTargetChChanged() override;

    // Encoders 1..3 turn the rows of the selected column while the popup's
    // band handler is current.
    bool OnEncoder(int encoder, int detents) override;
    int GetEncoderLED(int /*encoder*/) override { return -1; }

    CUIEncoderHndlrSelChComp& GetHandler(int which) { return *mHandlers[which]; }

private:
    CUIEncoderHndlrSelChComp* mHandlers[kHandlers] = {};
};

// A GAIN box that shows values above +6.0 dB in colour 20 while auto gain
// (prm 48 of the selected channel) is on.  Script: as the box.
class CChDetailPaneVBoxCompGain : public CLCDPaneValueBoxDSH, public CPrmListener {
public:
    static constexpr int kHighColor = 20;

    CChDetailPaneVBoxCompGain(CDataStream& stream, CHMIPane* parent);
    void SetValueColors(CHMIGraphPort& port) override;
    void OnChange() override { OnLockChanged(); }
};

// What an encoder shows and how it steps for a compressor or limiter prm.
struct SCompEncoderRole {
    const char* suffix;
    CUIValueFormatter* formatter;
    CHMIValueStepper* stepper;
};
SCompEncoderRole GetCompEncoderRole(int prm);

template <class H, size_t N>
void MakeCompEncoders(H* (&handlers)[N], const int (&prms)[N])
{
    for (size_t i = 0; i < N; ++i) {
        const SCompEncoderRole role = GetCompEncoderRole(prms[i]);
        handlers[i] = new H(prms[i], role.suffix, role.formatter, role.stepper);
    }
}

template <class H, size_t N>
void DeleteCompEncoders(H* (&handlers)[N])
{
    for (size_t i = N; i-- > 0;) {
        delete handlers[i];
        handlers[i] = nullptr;
    }
}

const CHMIScript& CompPopupScript();

// OVERVIEW: the compressor overview, one at a time.
bool OpenCompOverviewAction(int32_t user, CHMIFKeyCmdr* command);
// LIBRARY: the compressor (user 0) or limiter (user 1) library as a child
// of the key's window.
bool OpenCompLibraryAction(int32_t user, CHMIFKeyCmdr* command);

// The COMP key (385): the compressor popup's handler first, then the output
// channels' one; made with the other channel edit keys.
CUIPUWKeyChEditWithSW* GetCompKeyHandler();
CUIPUWKeyChLmtEditWithSW* GetLmtKeyHandler();
void CreateCompKeyHandlers();
void DestroyCompKeyHandlers();
