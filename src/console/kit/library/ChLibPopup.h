// The channel library popup that the channel display's LIBRARY key opens:
// CHANNEL LIBRARY for an input channel, AUX/MTX/MAIN LIBRARY for AUX, MTX
// and MAIN; its list, target box and RECALL PARAM box follow the selected
// channel.  The recall filters and their masks live for the whole run.
#pragma once

#include <cstdint>

#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/data/library/LibChPrmWriter.h"
#include "console/kit/library/LibList.h"
#include "console/kit/library/LibSelBtnRev.h"

class CHMIControl;

// Titled "CHANNEL LIBRARY" (the script's title) for an input channel, the
// second title for the output channels; closes when a DCA or mute group is
// selected.  Fields: the window's, then the second title.
class CLCDWinPopupChLib : public CLCDWindowPopup2, public CTargetChListener {
public:
    CLCDWinPopupChLib(CDataStream& stream, CHMIPane* parent);
    void OnTargetChChanged() override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const char* title,
                            const uint8_t* background, const char* outputTitle)
    {
        CLCDWindowPopup2::WriteScript(w, position, size, title, background);
        w.Ref(outputTitle);
    }

private:
    // The title for the selected channel, null for none.
    const char* ChooseTitle() const;

    const char* mInputTitle;
    const char* mOutputTitle = nullptr;
};

// A block holding the first script for an input channel, the second for an
// output channel, nothing else.  Fields: the block's (no draw script), then
// the second script.
class CLCDPanePrmBlkChLib : public CLCDPanePrmBlk, public CTargetChListener {
public:
    CLCDPanePrmBlkChLib(CDataStream& stream, CHMIPane* parent);
    const CHMIScript* GetChildScript() const override;
    int GetBlockState() const override;
    const uint8_t* GetBlockDrawScript() const override { return nullptr; }
    void OnTargetChChanged() override { UpdateBlock(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const CHMIScript* input,
                            const CHMIScript* output)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, input, nullptr);
        w.Ref(output);
    }

private:
    const CHMIScript* mOutputScript = nullptr;
};

// The list of a channel-based library: its target is the selected channel;
// a new selection ends a preview started here.  Without a manager in the
// script it lists the channel or output channel library, as the channel
// selected when it is built.
class CLCDCrsChLibList : public CLCDCrsLibList, public CTargetChListener {
public:
    CLCDCrsChLibList(CDataStream& stream, CHMIPane* parent);
    int GetTargetKind() override;
    int GetTargetIndex() override;
    CLibManager* GetLibManager() override { return mManager ? mManager : mChannelLibrary; }
    void OnTargetChChanged() override;

private:
    CLibManager* mChannelLibrary;
};

// The output "To MAIN" button: "(AUX ONLY)" beside its caption while it is
// available.
class CLCDCrsSelBtnBlueRevAuxOnly : public CLCDCrsSelBtnBlueRev {
public:
    using CLCDCrsSelBtnBlueRev::CLCDCrsSelBtnBlueRev;
    void DrawSelf(CHMIGraphPort& port) override;
};

// AUX, MAIN, MTX and MAIN C: the kinds with the output channel libraries.
bool IsOutputChKind(int kind);

// The recall filters of the two libraries (a set bit keeps that part of the
// channel) and the masks the RECALL PARAM buttons show (bits 0-16 alike).
CChLibManagerBase::CFilter& ChLibInputFilter();
CChLibManagerBase::CFilter& ChLibOutputFilter();
extern uint32_t gChLibInputMask;
extern uint32_t gChLibOutputMask;
// Set until the first opening of the popup.
extern bool gChLibFirstOpening;

// The RECALL PARAM buttons' change callbacks: the filter bit of the
// control's bit follows the new value.
void SetInputRecallBit(CHMIControl* control, int value);
void SetOutputRecallBit(CHMIControl* control, int value);

// The LIBRARY key of the channel display.  The first opening sets the
// filters to recall only HPF, gate, compressor, EQ and limiter; every
// opening shows the filters in the masks and opens the popup over the key's
// window.
bool OpenChannelLibrary(int32_t user, CHMIFKeyCmdr* key);
// The channel library's popup word and its popup.
const CHMIScript* const* ChLibPopupWord();
const CHMIScript& ChLibPopupScript();
