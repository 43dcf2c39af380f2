/*
 * Measures and edits character buffers, formats numbers, and converts bitmap and palette words.
 * The two number drawers clamp the width to their local buffer, let FormatDecimalField build the
 * text and pass it to the port. The other routines stand alone and keep no state.
 */
#include "console/graph/HMITextUtil.h"

#include <cstring>

#include "console/graph/HMIGraphPort.h"

int LineLength(const char* text)
{
    int n = 0;
    if (!text) return 0;
    while (text[n] && text[n] != '\r') ++n;
    return n;
}

int CountLines(const char* text)
{
    if (!text || !*text) return 0;
    int lines = 1;
    for (const char* p = text; *p; ++p) {
        // A carriage return that ends the text opens no new line: "A\rB" gives 2, "A\r" gives 1.
        if (*p == '\r' && p[1]) ++lines;
    }
    return lines;
}

void PadWithSpaces(char* buffer, int length)
{
    int i = 0;
    while (i < length && buffer[i]) ++i;
    for (; i < length; ++i) buffer[i] = ' ';
}

int TrimTrailingSpaces(char* buffer, int length, int* end)
{
    int n = 0;
    while (n < length && buffer[n]) ++n;
    while (n > 0 && buffer[n - 1] == ' ') buffer[--n] = 0;
    if (end) *end = n;
    return n - 1;
}

int FormatDecimalField(char* buffer, int value, int width, int fill)
{
    if (width < 0) width = 0;
    const bool negative = value < 0;
    // Negating as unsigned also handles the most negative int, whose magnitude doesn't fit in an
    // int.
    uint32_t mag = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    char digits[12];
    int nd = 0;
    do {
        digits[nd++] = static_cast<char>('0' + mag % 10);
        mag /= 10;
    } while (mag);

    const bool spaceLike = fill < 0 || fill == ' ';
    const char pad = spaceLike ? ' ' : static_cast<char>(fill);
    // Room for the digits: the sign of a non-space fill takes the left edge.
    const bool signAtEdge = negative && !spaceLike;
    // For -42 in width 6 with fill '0', room is 5, two digits are kept and the result is -00042;
    // with a space fill it is three spaces and -42.
    const int room = signAtEdge ? (width > 0 ? width - 1 : 0) : width;
    const int kept = nd < room ? nd : room;
    int pos = width;
    buffer[pos] = 0;
    for (int i = 0; i < kept; ++i) buffer[--pos] = digits[i];
    if (negative && !signAtEdge && pos > 0) buffer[--pos] = '-';
    while (pos > 0) buffer[--pos] = pad;
    if (signAtEdge && width > 0) buffer[0] = '-';

    if (fill < 0) {
        int first = 0;
        while (buffer[first] == ' ') ++first;
        // The extra byte moves the terminator along with the text.
        std::memmove(buffer, buffer + first, static_cast<size_t>(width - first + 1));
        return width - first;
    }
    return width;
}

void DrawPaddedNumber(CHMIGraphPort& port, int value, int digits)
{
    char buf[32];
    FormatDecimalField(buf, value, digits > 31 ? 31 : digits, '0');
    port.DrawString(buf);
}

void DrawNumber(CHMIGraphPort& port, int value, int width)
{
    char buf[32];
    if (width <= 0)
        FormatDecimalField(buf, value, 31, -1);
    else
        FormatDecimalField(buf, value, width > 31 ? 31 : width, ' ');
    port.DrawString(buf);
}

int GetImageRowBytes(uint16_t format)
{
    // The top two bits choose the pixel size and bit 11 is left out of the width; at 8 bits a
    // width of 3 gives 4 bytes.
    const int width = format & 0x37FF;
    switch (format >> 14) {
    case 0: return ((width + 15) / 16) * 2;
    case 1: return ((width + 7) / 8) * 2;
    case 2: return width + (width & 1);
    default: return width * 2;
    }
}

void SwapBytes16(uint16_t& v)
{
    v = static_cast<uint16_t>((v >> 8) | (v << 8));
}

void SwapBytes32(uint32_t& v)
{
    v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

void ColorFromPaletteWord(CHMIColor& out, uint32_t word)
{
    out = CHMIColor::FromPacked(word);
}
