/*
 * Plays draw scripts on a graph port. RunScript resets the port, wraps the script bytes in a
 * stream and hands both to Execute, which reads one opcode at a time and passes it to the
 * interpreter's virtual HandleOp. The base HandleOp picks a handler from a table, and the handler
 * takes its operands from the same stream, so reading them also moves the stream on to the next
 * opcode. Nested scripts come back into Execute through the installed interpreter. The
 * HMIScriptRef functions make the references that handlers later resolve.
 */
#include "console/graph/HMIDrawScript.h"

#include "console/graph/HMIGraphPort.h"
#include "console/graph/HMITextFont.h"
#include "host/core/RefRegistry.h"

namespace {

// Constant-initialised, as is gHMIDrawScript, which starts with its address: both are ready before
// any dynamic initialiser runs.
constinit CHMIDrawScript gBaseDrawScript;

// Reads typed operands straight off the stream it borrows. Nothing is buffered, so the order of
// the calls has to be the order of the bytes in the script.
struct Operands {
    CDataStream& s;

    int Byte()
    {
        uint8_t v = 0;
        s.Read(&v, 1);
        return v;
    }
    int Int16()
    {
        // Signed, so the bytes FF FF give -1 and relative operands can go left or up.
        int16_t v = 0;
        s.Read(&v, 2);
        return v;
    }
    CHMIPoint Point()
    {
        // x is read in a statement of its own: C++ leaves the order of evaluating function
        // arguments open, so y could otherwise be read first.
        const int x = Int16();
        return CHMIPoint(x, Int16());
    }
    CHMIRect Rect()
    {
        const CHMIPoint a = Point(), b = Point();
        return CHMIRect(a.x, a.y, b.x, b.y);
    }
    // A point whose x carries the reverse flag in bit 15.
    CHMIPoint FlaggedPoint(bool& reverse)
    {
        // With bit 15 taken for the flag, such a point can't have a negative x: 0x8064 gives
        // reverse and x = 100.
        const uint16_t x = static_cast<uint16_t>(Int16());
        reverse = (x & 0x8000) != 0;
        return CHMIPoint(x & 0x7FFF, Int16());
    }
    RefIndex Ref()
    {
        uint32_t v = 0;
        s.Read(&v, 4);
        return v;
    }
    template <class T>
    const T* Object()
    {
        return RefRegistry::Resolve<const T>(Ref());
    }
};

using OpHandler = void (*)(CHMIGraphPort&, Operands&);

// Plays a script inside another one. It runs under the installed interpreter, not necessarily the
// one playing the outer script. The port is not reset, so the nested script starts from the
// caller's state, which the saver puts back. An opcode refused in here ends only the nested
// script, because Execute reports nothing back.
void RunNested(CHMIGraphPort& port, const uint8_t* script)
{
    if (!script) return;
    CHMIGraphPortStateSaver saver(port);
    CHMIStream nested(script);
    CHMIDrawScript::Execute(gHMIDrawScript, port, nested);
}

// Runs `draw` with the fore colour set to `color` and the colours restored after.
template <class F>
void InColor(CHMIGraphPort& port, int color, F draw)
{
    CHMIGraphPortColorSaver saver(port);
    port.SetForeColor(color);
    draw();
}

void OpHLine(CHMIGraphPort& port, Operands& o)
{
    const CHMIPoint p = o.Point();
    const int x2 = o.Int16();
    port.DrawHLine(p.x, p.y, x2);
}
void OpVLine(CHMIGraphPort& port, Operands& o)
{
    const CHMIPoint p = o.Point();
    const int y2 = o.Int16();
    port.DrawVLine(p.x, p.y, y2);
}

// Indexed by opcode - 1, so the position of an entry is its opcode and a new one goes at the end,
// together with a higher kLastOp. A handler has to read all its operands even when it then draws
// nothing; a byte left behind would be taken for the next opcode.
const OpHandler kOps[CHMIDrawScript::kLastOp] = {
    /* 1 */ [](CHMIGraphPort& port, Operands&) { port.Reset(); },
    /* 2 */ [](CHMIGraphPort& port, Operands& o) { RunNested(port, o.Object<uint8_t>()); },
    /* 3 */
    [](CHMIGraphPort& port, Operands& o) {
        const CHMIPoint at = o.Point();
        const uint8_t* script = o.Object<uint8_t>();
        if (!script) return;
        // The offset holds while the nested script plays and ends with this saver's scope.
        CHMIGraphPortOriginSaver origin(port);
        origin.Offset(at.x, at.y);
        RunNested(port, script);
    },
    /* 4 */
    [](CHMIGraphPort& port, Operands& o) {
        const int fore = o.Byte();
        const int back = o.Byte();
        port.SetForeColor(fore);
        port.SetBackColor(back);
    },
    /* 5 */ [](CHMIGraphPort& port, Operands& o) { port.SetForeColor(o.Byte()); },
    /* 6 */ [](CHMIGraphPort& port, Operands& o) { port.SetBackColor(o.Byte()); },
    /* 7 */ [](CHMIGraphPort& port, Operands&) { port.SetPresetColors(1); },
    /* 8 */ [](CHMIGraphPort& port, Operands&) { port.SetSolidPattern(); },
    /* 9 */
    [](CHMIGraphPort& port, Operands& o) {
        if (const CHMIPattern* p = o.Object<CHMIPattern>()) port.SetPattern(p);
    },
    /* 10 */
    [](CHMIGraphPort& port, Operands& o) {
        const CHMIPoint p = o.Point();
        port.DrawPoint(p.x, p.y);
    },
    /* 11 */
    [](CHMIGraphPort& port, Operands& o) {
        const CHMIPoint p = o.Point();
        port.MoveTo(p.x, p.y);
    },
    /* 12 */
    [](CHMIGraphPort& port, Operands& o) {
        const CHMIPoint p = o.Point();
        port.Move(p.x, p.y);
    },
    /* 13 */
    [](CHMIGraphPort& port, Operands& o) {
        const CHMIPoint a = o.Point(), b = o.Point();
        port.DrawLine(a.x, a.y, b.x, b.y);
    },
    /* 14 */
    [](CHMIGraphPort& port, Operands& o) {
        const CHMIPoint a = port.GetPen(), b = o.Point();
        port.DrawLine(a.x, a.y, b.x, b.y);
    },
    /* 15 */
    [](CHMIGraphPort& port, Operands& o) {
        // The operand is a distance from the pen here, where opcode 14 takes an absolute end
        // point.
        const CHMIPoint a = port.GetPen(), d = o.Point();
        port.DrawLine(a.x, a.y, a.x + d.x, a.y + d.y);
    },
    /* 16 */ OpHLine,
    /* 17 */
    [](CHMIGraphPort& port, Operands& o) {
        const CHMIPoint p = port.GetPen();
        port.DrawHLine(p.x, p.y, o.Int16());
    },
    /* 18 */
    [](CHMIGraphPort& port, Operands& o) {
        // Relative to the pen: at x = 10 an operand of 30 ends the line at 40, while opcode 17
        // would end it at 30.
        const CHMIPoint p = port.GetPen();
        port.DrawHLine(p.x, p.y, p.x + o.Int16());
    },
    /* 19 */ [](CHMIGraphPort& port, Operands& o) { InColor(port, o.Byte(), [&] { OpHLine(port, o); }); },
    /* 20 */ OpVLine,
    /* 21 */
    [](CHMIGraphPort& port, Operands& o) {
        const CHMIPoint p = port.GetPen();
        port.DrawVLine(p.x, p.y, o.Int16());
    },
    /* 22 */
    [](CHMIGraphPort& port, Operands& o) {
        const CHMIPoint p = port.GetPen();
        port.DrawVLine(p.x, p.y, p.y + o.Int16());
    },
    /* 23 */ [](CHMIGraphPort& port, Operands& o) { InColor(port, o.Byte(), [&] { OpVLine(port, o); }); },
    /* 24 */ [](CHMIGraphPort& port, Operands& o) { port.FrameRect(o.Rect()); },
    /* 25 */
    [](CHMIGraphPort& port, Operands& o) {
        // The colour byte is evaluated as an argument, before the lambda reads the rectangle, so
        // it comes first in the script.
        InColor(port, o.Byte(), [&] { port.FrameRect(o.Rect()); });
    },
    /* 26 */ [](CHMIGraphPort& port, Operands& o) { port.PaintRect(o.Rect()); },
    /* 27 */
    [](CHMIGraphPort& port, Operands& o) {
        InColor(port, o.Byte(), [&] { port.PaintRect(o.Rect()); });
    },
    /* 28 */ [](CHMIGraphPort& port, Operands& o) { port.FillRect(o.Rect()); },
    /* 29 */
    [](CHMIGraphPort& port, Operands& o) {
        const CHMIPoint a = o.Point(), b = o.Point(), c = o.Point();
        port.FillTriangle(a, b, c);
    },
    /* 30 */
    [](CHMIGraphPort& port, Operands& o) {
        if (const CHMITextFont* f = o.Object<CHMITextFont>()) port.SetFont(f);
    },
    /* 31 */
    [](CHMIGraphPort& port, Operands& o) {
        const CHMIPoint p = o.Point();
        const char* text = o.Object<char>();
        // Pen and reverse are set even when the text doesn't resolve, so a later opcode that draws
        // at the pen still starts from this point.
        port.MoveTo(p.x, p.y);
        port.SetReverse(false);
        if (text) port.DrawString(text);
    },
    /* 32 */
    [](CHMIGraphPort& port, Operands& o) {
        const char* text = o.Object<char>();
        port.SetReverse(false);
        if (text) port.DrawString(text);
    },
    /* 33 */
    [](CHMIGraphPort& port, Operands& o) {
        const CHMIPoint p = o.Point();
        const char* text = o.Object<char>();
        // Bit 0 is reverse, bit 1 right-aligned, bit 2 centred. Right wins when both alignments
        // are set: 5 is reversed and centred, 6 is right-aligned.
        const int flags = o.Byte();
        port.SetReverse((flags & 1) != 0);
        port.MoveTo(p.x, p.y);
        if (!text) return;
        if (flags & 2)
            port.DrawStringRight(text);
        else if (flags & 4)
            port.DrawStringCentered(text);
        else
            port.DrawString(text);
    },
    /* 34 */
    [](CHMIGraphPort& port, Operands& o) {
        bool reverse = false;
        const CHMIPoint p = o.FlaggedPoint(reverse);
        const int ch = o.Byte();
        port.SetReverse(reverse);
        port.MoveTo(p.x, p.y);
        port.DrawChar(ch);
    },
    /* 35 */ [](CHMIGraphPort& port, Operands& o) { port.DrawChar(o.Byte()); },
    /* 36 */
    [](CHMIGraphPort& port, Operands& o) {
        bool reverse = false;
        const CHMIPoint p = o.FlaggedPoint(reverse);
        // The single character is made into a terminated string because the centring call takes a
        // string.
        const char text[2] = {static_cast<char>(o.Byte()), 0};
        port.SetReverse(reverse);
        port.MoveTo(p.x, p.y);
        port.DrawStringCentered(text);
    },
    /* 37 */
    [](CHMIGraphPort& port, Operands& o) {
        bool reverse = false;
        const CHMIPoint p = o.FlaggedPoint(reverse);
        const int ch = o.Byte();
        const int n = o.Byte();
        port.SetReverse(reverse);
        port.MoveTo(p.x, p.y);
        port.DrawCharRepeat(ch, n);
    },
    /* 38 */
    [](CHMIGraphPort& port, Operands& o) {
        const CHMIPoint p = o.Point();
        const CHMIBitmap* image = o.Object<CHMIBitmap>();
        port.MoveTo(p.x, p.y);
        port.DrawImage(image);
    },
    /* 39 */
    [](CHMIGraphPort& port, Operands& o) {
        const CHMIPoint p = o.Point();
        const CHMIBitmap* image = o.Object<CHMIBitmap>();
        const int first = o.Int16();
        const int count = o.Int16();
        port.MoveTo(p.x, p.y);
        port.DrawImageRows(image, first, count);
    },
    /* 40: kOpNative */
    [](CHMIGraphPort& port, Operands& o) {
        // The routine gets the raw stream, placed just after the reference, and must read exactly
        // its own operands for the script to go on correctly.
        if (HMIDrawNativeProc* proc = RefRegistry::ResolveFunction<HMIDrawNativeProc>(o.Ref())) proc(port, o.s);
    },
};

}  // namespace

constinit Hook<CHMIDrawScript*> gHMIDrawScript{&gBaseDrawScript};

RefIndex HMIScriptRefImage(const CHMIBitmap* image)
{
    return RefRegistry::Register(image);
}
RefIndex HMIScriptRefScript(const uint8_t* script)
{
    return RefRegistry::Register(script);
}
RefIndex HMIScriptRefNative(HMIDrawNativeProc* proc)
{
    return RefRegistry::RegisterFunction(proc);
}

// Writes the reference low byte first, the order in which Operands::Ref expects it: reference
// 0x0102 gives the bytes 40, 2, 1, 0, 0.
HMIDrawNativeCall HMIDrawNativeCallOf(HMIDrawNativeProc* proc)
{
    const RefIndex ref = HMIScriptRefNative(proc);
    return {static_cast<uint8_t>(CHMIDrawScript::kOpNative), static_cast<uint8_t>(ref), static_cast<uint8_t>(ref >> 8),
            static_cast<uint8_t>(ref >> 16), static_cast<uint8_t>(ref >> 24)};
}

CHMIDrawScript& HMIBaseDrawScript()
{
    return gBaseDrawScript;
}

bool CHMIDrawScript::HandleOp(int op, CHMIGraphPort& port, CDataStream& stream)
{
    // The range test guards the table index; an override can take further opcodes itself and leave
    // 1 to 40 to this method.
    if (op < 1 || op > kLastOp) return false;
    Operands operands{stream};
    kOps[op - 1](port, operands);
    return true;
}

void CHMIDrawScript::RunScript(CHMIDrawScript* interpreter, CHMIGraphPort& port, const uint8_t* script)
{
    // Tested before the reset, so a null script leaves the port as it was.
    if (!script) return;
    port.Reset();
    CHMIStream stream(script);
    Execute(interpreter, port, stream);
}

void CHMIDrawScript::Execute(CHMIDrawScript* interpreter, CHMIGraphPort& port, CDataStream& stream)
{
    if (!interpreter) return;
    for (;;) {
        const int op = stream.ReadByte();
        if (op <= 0) return;  // 0 ends the script; -1: nothing left
        // The operand length of a refused opcode is unknown, so the next opcode can't be found and
        // the script has to end here.
        if (!interpreter->HandleOp(op, port, stream)) return;
    }
}
