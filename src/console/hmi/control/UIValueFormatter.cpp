/*
 * Gives switch values their display words, measures sample texts and copies text into fixed
 * buffers.
 */
#include "console/hmi/control/UIValueFormatter.h"

#include <cstring>

#include "console/graph/HMITextFont.h"

int CUIValueFormatter::SampleWidth(const CHMITextFont& font, const char* sample)
{
    return font.GetStringWidth(sample);
}

void CUIValueFormatterOffOn::Format(int value, char* text, int size)
{
    UIFormatCopy(text, size, value ? "ON" : "OFF");
}

void UIFormatCopy(char* text, int size, const char* source)
{
    if (!text || size <= 0) return;
    const size_t n = source ? std::strlen(source) : 0;
    // One byte stays free for the terminator: "OFF" with size 3 keeps 2 characters and gives "OF".
    const size_t keep = n < static_cast<size_t>(size) ? n : static_cast<size_t>(size) - 1;
    if (keep) std::memcpy(text, source, keep);
    text[keep] = 0;
}
