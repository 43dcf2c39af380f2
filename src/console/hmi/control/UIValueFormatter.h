// Value formatters: the short text the LCD shows for a control's value, and
// the width of the widest text a formatter can produce, so that a box can
// reserve its text field once.  The formatters of the LCD widgets derive from
// this interface (console/widgets/values/UIValueFormatters.h); the sub-display prints
// through it, and its OFF/ON formatter lives here with it.
#pragma once

class CHMITextFont;

class CUIValueFormatter {
public:
    virtual ~CUIValueFormatter() = default;
    // Writes the text of `value` into `text`, a buffer of `size` bytes: always
    // terminated, cut when longer (nothing is written when size <= 0).
    virtual void Format(int value, char* text, int size) = 0;
    // Width in pixels of the widest sample text in `font`; 0 when there is no
    // sample (the caller then uses its whole field).
    virtual int GetMaxWidth(const CHMITextFont& font) = 0;

protected:
    // The width of a sample text in a font.
    static int SampleWidth(const CHMITextFont& font, const char* sample);
};

// 0 "OFF", any other value "ON".
class CUIValueFormatterOffOn : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "OFF"); }
};

// Copies `source` into `text` (size bytes), cut and always terminated.
void UIFormatCopy(char* text, int size, const char* source);
