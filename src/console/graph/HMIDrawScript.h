// Draw scripts: compact byte programs that paint the static parts of screens
// (frames, separators, labels, icons) onto a graph port.
//
// A script is an opcode byte, its operands, the next opcode, ..., ended by
// opcode 0.  Operands are little-endian: byte, int16, point (x, y), rect (two
// points), and reference: a 32-bit RefRegistry index of a string (const char),
// an image (CHMIBitmap), a pattern (CHMIPattern), a font (CHMITextFont), a
// nested script (const uint8_t) or a native routine (HMIDrawNativeProc).  An
// index that doesn't resolve to the expected kind is skipped like a null.
#pragma once

#include <array>
#include <cstdint>

#include "host/core/Hook.h"
#include "console/runtime/DataStream.h"
#include "host/core/RefRegistry.h"

class CHMIGraphPort;

// A read stream over a script in memory with one saved mark.
class CHMIStream : public CDataStreamScript {
public:
    explicit CHMIStream(const void* script) : CDataStreamScript(script) {}
    void RestoreMark() override { Seek(mMark); }
    void SetMark() override { mMark = GetPosition(); }

private:
    int mMark = 0;
};

// Native routine called by the native-call opcode (CHMIDrawScript::kOpNative);
// it may read operands of its own.
using HMIDrawNativeProc = void(CHMIGraphPort& port, CDataStream& stream);

class CHMIDrawScript {
public:
    constexpr CHMIDrawScript() = default;
    virtual ~CHMIDrawScript() = default;

    // Opcodes 1..40; false (stop) for any other.
    virtual bool HandleOp(int op, CHMIGraphPort& port, CDataStream& stream);

    // Resets the port and plays the script; nothing for a null script.
    static void RunScript(CHMIDrawScript* interpreter, CHMIGraphPort& port, const uint8_t* script);
    // Plays opcodes until 0 or until the interpreter refuses one.
    static void Execute(CHMIDrawScript* interpreter, CHMIGraphPort& port, CDataStream& stream);

    // Calls a native routine: a reference to an HMIDrawNativeProc follows,
    // then whatever operands the routine reads.
    static constexpr int kOpNative = 40;
    static constexpr int kLastOp = 40;
};

// The references of the images, scripts and native routines a script holds
// (a text, a pattern or a font is registered as itself with RefRegistry).
struct CHMIBitmap;
RefIndex HMIScriptRefImage(const CHMIBitmap* image);
RefIndex HMIScriptRefScript(const uint8_t* script);
RefIndex HMIScriptRefNative(HMIDrawNativeProc* proc);

// The bytes of a native call of `proc`: the opcode and the routine's reference.
using HMIDrawNativeCall = std::array<uint8_t, 5>;
HMIDrawNativeCall HMIDrawNativeCallOf(HMIDrawNativeProc* proc);

// A script that only calls `Proc`, made on first use and kept for the run.
template <HMIDrawNativeProc* Proc>
const uint8_t* HMINativeDrawScript()
{
    static const std::array<uint8_t, 6> script = [] {
        const HMIDrawNativeCall call = HMIDrawNativeCallOf(Proc);
        std::array<uint8_t, 6> bytes{};  // the call, then the end (0)
        for (size_t i = 0; i < call.size(); ++i) bytes[i] = call[i];
        return bytes;
    }();
    return script.data();
}

// The framework's interpreter, and the interpreter in use (starts at it; the
// LCD's interpreter points it at itself when it is installed).
CHMIDrawScript& HMIBaseDrawScript();
extern Hook<CHMIDrawScript*> gHMIDrawScript;
