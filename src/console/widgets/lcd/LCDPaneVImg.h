// Image panes and buttons: switches, selectors and popup openers shown as one
// frame of a vertical image strip per state of the held control, and the
// drawers that paint a channel's name on a button face.
//
// Script entries start with the control holder's fields (position, control
// factory and the control's fields); what each class reads after them is
// written by its WriteScript.  The enter key and a click both run Push.
#pragma once

#include <cstdint>

#include "console/graph/LCDFrameDraw.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"

// Top line, fill and bottom line of a stretched face, per frame index.
struct SLCDStateColors {
    uint8_t top;
    uint8_t fill;
    uint8_t bottom;
};

class CLCDPaneVImg : public CLCDPaneCtrlHolder {
public:
    // The holder's fields; the pane is sized at once when the image is given.
    CLCDPaneVImg(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, int count);

    // The base step, then the size from the image (only the first time).
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override { DrawImage(port); }

    // The frame shown: the control's step value; below 0 or not below the
    // image count, 0.
    virtual int GetImageIndex();
    // The caption at the pen in the port's font.
    virtual void DrawTitle(CHMIGraphPort& port);
    // The frame painter, then the frame (plain, or stretched with the state colours).
    virtual void DrawImage(CHMIGraphPort& port);

    // Sets the strip; sizes the pane when it was not sized yet.
    void SetImage(const CHMIBitmap* image, int count);
    const CHMIBitmap* GetImage() const { return mImage; }
    int GetImageCount() const { return mImageCount; }
    int GetFrameHeight() const { return mFrameHeight; }
    CHMIPoint GetImageOffset() const { return mImageOffset; }
    CLCDFrameDraw* GetFramePainter() const { return mFramePainter; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, control);
    }

protected:
    // The control's step value and step range (0 and {0, 0} without control).
    int StepValue();
    CHMIRange StepRange();
    // Sets the control to a step position through the holder.
    void SetStep(int position) { CHMICtrlHolder::SetValue(position); }
    void SizeFromImage();

    const CHMIBitmap* mImage = nullptr;
    int32_t mImageCount = 0;
    int32_t mFrameHeight = 0;
    CHMIPoint mImageOffset;
    CLCDFrameDraw* mFramePainter = nullptr;
    const SLCDStateColors* mStateColors = nullptr;
    int16_t mCapWidth = 0;
    int16_t mBandHeight = 0;
};

// A clickable image pane: a press runs Push and focuses the linked cursor.
class CLCDPaneVImgBtn : public CLCDPaneVImg, public CLCDMouseCommander {
public:
    CLCDPaneVImgBtn(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, int count);

    bool OnMouseDown(int button, CHMIPoint point) override;
    // Answers whether the press was handled; nothing here.
    virtual bool Push() { return false; }

protected:
    // Bottom of the step range -> top, anything else -> bottom.
    bool ToggleBottomTop();
};

// Two frames: 0 at the bottom of the range, 1 otherwise.  Entry: the image.
class CLCDPaneVImgBtn2S : public CLCDPaneVImgBtn {
public:
    CLCDPaneVImgBtn2S(CDataStream& stream, CHMIPane* parent);
    int GetImageIndex() override;
    bool Push() override { return ToggleBottomTop(); }
    void DrawImage(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control,
                            const CHMIBitmap* image)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
        w.Ref(image);
    }

protected:
    CLCDPaneVImgBtn2S(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image);
};

// The focusable image button: enter and a click toggle bottom and top.
class CLCDCrsVImgBtn : public CLCDPaneVImgBtn, public CLCDCursorFrame {
public:
    CLCDCrsVImgBtn(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, int count);

    bool Push() override { return ToggleBottomTop(); }
    // Enter (1922) runs Push; other keys go to the cursor's key handling.
    bool OnKeyEvent(int code) override;
    // Stores the painter, grows the pane by 2 x inset and moves the image in by inset.
    void SetFramePainter(CLCDFrameDraw* painter, int inset);

    using CHMIPane::Draw;
    using CHMIPane::GetId;
};

class CLCDCrsVImgBtn2S : public CLCDPaneVImgBtn2S, public CLCDCursorFrame {
public:
    CLCDCrsVImgBtn2S(CDataStream& stream, CHMIPane* parent);
    CLCDCrsVImgBtn2S(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image);
    bool OnKeyEvent(int code) override;

    using CHMIPane::Draw;
    using CHMIPane::GetId;
};

// A radio button: on while the control holds its radio value; a press sets it.
// Entry: the image, the radio value (one byte).
class CLCDCrsRadioBmp : public CLCDCrsVImgBtn {
public:
    CLCDCrsRadioBmp(CDataStream& stream, CHMIPane* parent);
    int GetImageIndex() override;
    bool Push() override;
    virtual void SetRadioValue(int value) { mRadioValue = static_cast<int8_t>(value); }
    int GetRadioValue() const { return mRadioValue; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control,
                            const CHMIBitmap* image, int value)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
        w.Ref(image).I8(static_cast<int8_t>(value));
    }

protected:
    enum class Caption { kRead, kNone };
    // With the strip given: the caption (kRead) and the radio value.
    CLCDCrsRadioBmp(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, Caption caption);

    int8_t mRadioValue = 0;
};

// The blue radio button with its caption at (19, 3), 15 when selected, else 10.
// Entry: the caption, the radio value.
class CLCDCrsRadioBlue : public CLCDCrsRadioBmp {
public:
    CLCDCrsRadioBlue(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control,
                            const char* caption, int value)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
        w.Ref(caption).I8(static_cast<int8_t>(value));
    }

protected:
    CLCDCrsRadioBlue(CDataStream& stream, CHMIPane* parent, Caption caption);
    CHMIPoint mCaptionPos{19, 3};
};

class CLCDDrawForChBtn;

// A radio button captioned with a channel.  Entry: the radio value, then the
// channel kind and index (one byte each).
class CLCDCrsRadioChName : public CLCDCrsRadioBlue {
public:
    CLCDCrsRadioChName(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawTitle(CHMIGraphPort& port) override;
    CPrmListenerChName& GetChName() { return mChName; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, int value,
                            int kind, int index)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
        w.I8(static_cast<int8_t>(value)).U8(static_cast<uint8_t>(kind)).U8(static_cast<uint8_t>(index));
    }

private:
    CPrmListenerChName mChName;
    CLCDDrawForChBtn* mDrawer;
};

// A check-box style select button of a select-button group: on while the
// control is off the bottom of its range; a press goes to the top, or from
// the top to the bottom.
class CLCDCrsSelBtnBase : public CLCDCrsVImgBtn, public CLCDSelBtnCtrl {
public:
    CLCDCrsSelBtnBase(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, int count);
    int GetImageIndex() override;
    bool Push() override;
    void DrawSelf(CHMIGraphPort& port) override;
    void Select() override;
    void Deselect() override;
};

// With the blue check strip.  Entry: the caption.
class CLCDCrsSelBtnBlue : public CLCDCrsSelBtnBase {
public:
    CLCDCrsSelBtnBlue(CDataStream& stream, CHMIPane* parent);

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control,
                            const char* caption)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
        w.Ref(caption);
    }

protected:
    struct NoCaption {};
    CLCDCrsSelBtnBlue(CDataStream& stream, CHMIPane* parent, NoCaption);
};

// A select button captioned with a channel.  Entry: kind and index.
class CLCDCrsSelBtnChName : public CLCDCrsSelBtnBlue {
public:
    CLCDCrsSelBtnChName(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawTitle(CHMIGraphPort& port) override;
    CPrmListenerChName& GetChName() { return mChName; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, int kind,
                            int index)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
        w.U8(static_cast<uint8_t>(kind)).U8(static_cast<uint8_t>(index));
    }

private:
    CPrmListenerChName mChName;
    CLCDDrawForChBtn* mDrawer;
};

// ALL: selects every member of the group the button lies in.  Entry: only the
// position (int16 x, y); the control is the default one.
class CLCDCrsSelBtnALL : public CLCDCrsVImgBtn {
public:
    CLCDCrsSelBtnALL(CDataStream& stream, CHMIPane* parent);
    bool Push() override;
    void DrawSelf(CHMIGraphPort& port) override;
    void DrawTitle(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position) { w.Point(position); }

protected:
    int8_t mSelectValue = 1;
};

// CLR: deselects every member of the group.
class CLCDCrsSelBtnCLR : public CLCDCrsSelBtnALL {
public:
    CLCDCrsSelBtnCLR(CDataStream& stream, CHMIPane* parent);
};

// A button that opens a popup window: 102 x 35 in a blue frame, with a
// stretched face and a down arrow.  Screens give the script.
class CLCDCrsPUWinBtnLF : public CLCDCrsVImgBtn {
public:
    CLCDCrsPUWinBtnLF(CDataStream& stream, CHMIPane* parent);
    // Opens the popup script with the button's root pane (pass-root flag) or
    // null as argument; answers whether a window opened.
    bool Push() override;
    // The value dial does nothing: the value changes only through the popup,
    // which applies its rules and the locks.
    void Step(int /*delta*/, int /*extra*/) override {}
    void DrawSelf(CHMIGraphPort& port) override;
    void DrawImage(CHMIGraphPort& port) override;
    virtual const CHMIScript* GetPopupScript() { return nullptr; }

protected:
    uint8_t mPassRoot = 1;
    uint8_t mSecondFlag = 0;
};

// Coloured buttons: on shows the strip frame of the colour.  Entry: the
// caption, then one byte: bits 0-6 the colour, bit 7 caption-is-image (the
// caption reference is then a bitmap, kept apart from the pane's text).
class CLCDCrsColorBtnBase : public CLCDCrsVImgBtn {
public:
    CLCDCrsColorBtnBase(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, int count);
    int GetImageIndex() override;
    void DrawSelf(CHMIGraphPort& port) override;
    // One line centred, several lines 3 pixels apart, or the bitmap centred.
    void DrawTitle(CHMIGraphPort& port) override;

    int GetColor() const { return mColor; }
    bool CaptionIsImage() const { return mCaptionIsImage != 0; }
    const CHMIBitmap* GetCaptionImage() const { return mCaptionImage; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control,
                            const char* caption, int color)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
        w.Ref(caption).U8(static_cast<uint8_t>(color & 0x7F));
    }
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control,
                            const CHMIBitmap* caption, int color)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
        w.Ref(caption).U8(static_cast<uint8_t>(0x80 | (color & 0x7F)));
    }

protected:
    uint8_t mColor = 0;
    uint8_t mCaptionIsImage = 0;
    const CHMIBitmap* mCaptionImage = nullptr;  // the caption when it is a bitmap
    uint8_t mOnTextColor = 0;
    uint8_t mOffTextColor = 15;
};

// 20 x 11 faces; the caption in the 5 x 9 font.
class CLCDCrsColorBtnSS : public CLCDCrsColorBtnBase {
public:
    CLCDCrsColorBtnSS(CDataStream& stream, CHMIPane* parent);
    void DrawTitle(CHMIGraphPort& port) override;
};

// Stretched faces between 3-pixel caps.
class CLCDCrsColorBtnSML : public CLCDCrsColorBtnBase {
public:
    CLCDCrsColorBtnSML(CDataStream& stream, CHMIPane* parent);
};

class CLCDCrsColorBtnS : public CLCDCrsColorBtnSML {
public:
    CLCDCrsColorBtnS(CDataStream& stream, CHMIPane* parent);  // 38 x 18
};
class CLCDCrsColorBtnSwBF : public CLCDCrsColorBtnS {
public:
    CLCDCrsColorBtnSwBF(CDataStream& stream, CHMIPane* parent);  // framed: 42 x 22
};
class CLCDCrsColorBtnM : public CLCDCrsColorBtnSML {
public:
    CLCDCrsColorBtnM(CDataStream& stream, CHMIPane* parent);  // 58 x 31
};
class CLCDCrsColorBtnMwBF : public CLCDCrsColorBtnM {
public:
    CLCDCrsColorBtnMwBF(CDataStream& stream, CHMIPane* parent);  // framed: 62 x 35
};
// Framed, of the size the entry gives after the caption and colour.
class CLCDCrsColorBtnXwBF : public CLCDCrsColorBtnSML {
public:
    CLCDCrsColorBtnXwBF(CDataStream& stream, CHMIPane* parent);

    template <class C>
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, const C* caption,
                            int color, CHMIPoint size)
    {
        CLCDCrsColorBtnBase::WriteScript(w, position, control, caption, color);
        w.Point(size);
    }
};

// ---- channel-button drawers

class CLCDDrawForChBtn {
public:
    constexpr CLCDDrawForChBtn() = default;
    virtual ~CLCDDrawForChBtn() = default;
    CLCDDrawForChBtn(const CLCDDrawForChBtn&) = delete;
    CLCDDrawForChBtn& operator=(const CLCDDrawForChBtn&) = delete;

    // The caption, or the channel's label in a 45 x 10 box (or "----").
    virtual void Draw(CHMIGraphPort& port, CHMIPane& button, CPrmListenerChName& listener) const;
    // The name box's corner: x in the low 16 bits, y in the high 16 bits.
    virtual int32_t GetNameBoxPos() const { return Pack(65, -1); }

    static constexpr int kNameBoxWidth = 61;
    static constexpr int kNameBoxHeight = 18;
    static constexpr int32_t Pack(int x, int y)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(x)) |
                                    static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16);
    }
    // The 61 x 18 name box at GetNameBoxPos.
    CHMIRect GetNameBox() const;

protected:
    static const char* Caption(CHMIPane& button) { return button.GetText(); }
};

class CLCDDrawForChBtnGrpChName : public CLCDDrawForChBtn {
public:
    void Draw(CHMIGraphPort& port, CHMIPane& button, CPrmListenerChName& listener) const override;
};

class CLCDDrawForChBtnTypGrpChName : public CLCDDrawForChBtn {
public:
    void Draw(CHMIGraphPort& port, CHMIPane& button, CPrmListenerChName& listener) const override;
};

class CLCDDrawForChBtnGrpChNameA : public CLCDDrawForChBtn {
public:
    void Draw(CHMIGraphPort& port, CHMIPane& button, CPrmListenerChName& listener) const override;
};

class CLCDDrawForChBtnNumName : public CLCDDrawForChBtn {
public:
    void Draw(CHMIGraphPort& port, CHMIPane& button, CPrmListenerChName& listener) const override;
    int32_t GetNameBoxPos() const override { return Pack(39, -1); }
};

// The program's drawers, one of each kind.
extern CLCDDrawForChBtn gLCDDrawForChBtn;
extern CLCDDrawForChBtnGrpChName gLCDDrawForChBtnGrpChName;
extern CLCDDrawForChBtnTypGrpChName gLCDDrawForChBtnTypGrpChName;
extern CLCDDrawForChBtnGrpChNameA gLCDDrawForChBtnGrpChNameA;
extern CLCDDrawForChBtnNumName gLCDDrawForChBtnNumName;
