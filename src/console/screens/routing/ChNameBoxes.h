// Radio buttons that stand for an output channel: the channel's label (or
// the script's caption) and the user's name of the channel in a field
// beside it, redrawn when the name changes; and the one button of a linked
// pair of output channels, drawn over two lines.
//
// to be completed with the routing screens: the select button of a channel,
// the channel-name panes and cursors, and the input patch watcher.
#pragma once

#include "console/hmi/pane/PrmListenerChName.h"
#include "console/widgets/lcd/LCDPaneVImg.h"

// Fields: those of the blue radio button (position, control, caption, radio
// value), then the channel's kind and index (signed bytes).
class CLCDCrsRadioChNameBox : public CLCDCrsRadioBlue {
public:
    static constexpr int kNameWidth = 61, kNameHeight = 18;

    CLCDCrsRadioChNameBox(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawTitle(CHMIGraphPort& port) override;
    // The top-left corner of the name field: (65, -1).
    virtual CHMIPoint GetNameOrigin() const { return CHMIPoint(65, -1); }

    const CPrmListenerChName& GetChName() const { return mName; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control,
                            const char* caption, int value, int kind, int index)
    {
        CLCDCrsRadioBlue::WriteScript(w, position, control, caption, value);
        w.I8(static_cast<int8_t>(kind)).I8(static_cast<int8_t>(index));
    }

protected:
    // The label (caption, else the listener's) at the pen and the name field at `origin`.
    void DrawLine(CHMIGraphPort& port, CPrmListenerChName& name, CHMIPoint origin);

    CPrmListenerChName mName;
    bool mUseListener = true;
};

// A stereo pair: the first channel from the script, the second its partner;
// lit while the control holds the radio value or the next one.  The button
// sits 10 pixels down, between the two lines.
class CLCDCrsRadioOutLinkChNameBox : public CLCDCrsRadioChNameBox {
public:
    CLCDCrsRadioOutLinkChNameBox(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    int GetImageIndex() override;
    void DrawTitle(CHMIGraphPort& port) override;

    const CPrmListenerChName& GetSecondName() const { return mSecond; }

private:
    CPrmListenerChName mSecond;
};
