// Buttons and panes that stand for a channel: the channel's label (or the
// script's caption) and the user's name of the channel in a field beside
// it, redrawn when the name changes; the one radio button of a linked pair
// of output channels, drawn over two lines; panes and cursors showing the
// name of the channel a control's parameter belongs to; and the watcher of
// the 32 input channels' patch sources.
#pragma once

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/params/store/PrmRW.h"
#include "console/widgets/lcd/LCDPaneVImg.h"

// The channel a parameter belongs to: the channel kinds' own blocks, and for
// an effect, GEQ or external insert its insertion source (by the source's
// value in the current scene).  False when the parameter has no channel.
bool PrmRefToTargetCh(const SPrmRef& ref, int& kind, int& index);

// The size of the name field of the boxes and name panes.
inline constexpr int kChNameFieldWidth = 61, kChNameFieldHeight = 18;

// One line of a channel-name box: at the pen the caption, else the
// listener's label ("----" without a channel; the bare target's label when
// the listener is not used), then the name field at `origin` on `back`.
void DrawChNameBoxLine(CHMIGraphPort& port, const char* caption, bool useListener, CPrmListenerChName& name,
                       CHMIPoint origin, int back);

// Fields: those of the blue select button (position, control, caption),
// then the channel's kind and index (signed bytes).
class CLCDCrsSelBtnChNameBox : public CLCDCrsSelBtnBlue {
public:
    CLCDCrsSelBtnChNameBox(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawTitle(CHMIGraphPort& port) override;
    // The top-left corner of the name field: (65, -1).
    virtual CHMIPoint GetNameOrigin() const { return CHMIPoint(65, -1); }

    const CPrmListenerChName& GetChName() const { return mName; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control,
                            const char* caption, int kind, int index)
    {
        CLCDCrsSelBtnBlue::WriteScript(w, position, control, caption);
        w.I8(static_cast<int8_t>(kind)).I8(static_cast<int8_t>(index));
    }

protected:
    CPrmListenerChName mName;
    bool mUseListener = true;
};

// Fields: those of the blue radio button (position, control, caption, radio
// value), then the channel's kind and index (signed bytes).
class CLCDCrsRadioChNameBox : public CLCDCrsRadioBlue {
public:
    static constexpr int kNameWidth = kChNameFieldWidth, kNameHeight = kChNameFieldHeight;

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
    // The label at the pen and the name field at `origin`.
    void DrawLine(CHMIGraphPort& port, CPrmListenerChName& name, CHMIPoint origin);

    CPrmListenerChName mName;
    bool mUseListener = true;
};

// A stereo pair: the first channel from the script, the second its partner;
// lit while the control holds the radio value or the next one.  The button
// sits 10 pixels down, between the two lines, and so do its focus frame and
// the area a click hits.
class CLCDCrsRadioOutLinkChNameBox : public CLCDCrsRadioChNameBox {
public:
    static constexpr int kImageDrop = 10;

    CLCDCrsRadioOutLinkChNameBox(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    int GetImageIndex() override;
    void DrawTitle(CHMIGraphPort& port) override;
    bool HitTest(CHMIPoint point) const override;

    const CPrmListenerChName& GetSecondName() const { return mSecond; }

private:
    CPrmListenerChName mSecond;
};

// The name of the channel its control's parameter belongs to, centred in
// 61 x 18 pixels; it follows the parameter when the control's source
// changes (an effect's insertion source, say).  AUX -1 shows "----".
// Fields: position, then the control.
class CLCDPaneChName : public CHMIPaneCtrlHolder, public CPrmListenerChName {
public:
    CLCDPaneChName(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    // The control's parameter changed: the channel is looked up again.
    void OnSourceChanged() override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, control);
    }

protected:
    // The "----" / "NONE" face: colour 213 with the text in 34.
    void DrawPlaceholder(CHMIGraphPort& port, const char* text);

private:
    bool Retarget();
};

// The same pane as a focusable cursor: ENTER and a click run OnEnterKey
// (a click then focuses it).
class CLCDCrsChName : public CLCDPaneChName, public CLCDCursorFrame, public CLCDMouseCommander {
public:
    CLCDCrsChName(CDataStream& stream, CHMIPane* parent);
    // Answers whether the key was handled; nothing here.
    virtual bool OnEnterKey() { return false; }
    bool OnKeyEvent(int code) override;
    bool OnMouseDown(int button, CHMIPoint point) override;

    using CHMIPane::Draw;
    using CHMIPane::GetId;
};

// The name cursor of a source choice: a control value of -1 shows "NONE".
class CLCDCrsSelSrcChName : public CLCDCrsChName {
public:
    using CLCDCrsChName::CLCDCrsChName;
    void DrawSelf(CHMIGraphPort& port) override;
};

// Watches the input patch source of the 32 input channels and tells its
// pane of any change.
class CPrmListenerInPbChSrc : public CPrmListener {
public:
    CPrmListenerInPbChSrc() : CPrmListenerInPbChSrc(nullptr) {}
    explicit CPrmListenerInPbChSrc(CPrmDrawTarget* pane);

    // The lowest input channel whose source is `value`, -1 when none is.
    int FindChannelWithValue(int value);

private:
    // Owned through the head's sub-listener list.
    CPrmListenerSub* mChannels[kInputChannelCount] = {};
};
