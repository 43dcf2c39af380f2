/*
 * Runs byte-coded draw scripts on a 16 by 8 off-screen and compares the pixels, pen, colours and
 * glyph calls they leave behind. A ScriptBuilder lays down opcodes and operands, End() closes the
 * bytes, and ScriptPort::Run hands them to the interpreter. Strings, images, fonts, patterns,
 * nested scripts and native routines go into the bytes as registered references. Operands are read
 * in sequence from one stream, so an operation that read too few or too many would derail what
 * follows it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GraphTestSupport.h"
#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMITextFont.h"
#include "host/core/RefRegistry.h"

using graphtest::Picture;
using graphtest::ScriptBuilder;
using Rows = std::vector<std::string>;

namespace {

// An 8-bit port that records what the text operations ask of it.
struct ScriptPort : CHMIOffScreen8 {
    ScriptPort() : CHMIOffScreen8(16, 8) { SetBackColor(0); }
    // Records the pen before the base class draws, since drawing moves it on by the glyph's width.
    void DrawGlyph(int ch) override
    {
        glyphs.push_back({ch, GetPen(), GetReverse()});
        CHMIOffScreen8::DrawGlyph(ch);
    }
    struct Glyph {
        int ch;
        CHMIPoint pen;
        bool reverse;
    };
    std::vector<Glyph> glyphs;
    // Colour 0 prints as '.', and 254, the fore colour a script starts with, as '#'; other colours
    // print as digits.
    Rows Pic() { return Picture(Device(), 0, 254); }
    void Run(const uint8_t* script) { CHMIDrawScript::RunScript(gHMIDrawScript, *this, script); }
};

// Passes the bytes without a length, so the script must already hold its end.
RefIndex Ref(const std::vector<uint8_t>& script)
{
    return HMIScriptRefScript(script.data());
}

int gNativeValue = 0;
// The stream stands just behind the routine's reference here. The routine has to take exactly its
// own two bytes, or the next opcode would be read from the wrong place.
void NativeReadsItsOperand(CHMIGraphPort& port, CDataStream& stream)
{
    int16_t v = 0;
    stream.Read(&v, 2);
    gNativeValue = v;
    port.DrawPoint(v, 0);
}

void NativeDrawsTheCorner(CHMIGraphPort& port, CDataStream& /*stream*/) { port.DrawPoint(0, 0); }

}  // namespace

// The reset comes from starting a script, not from an opcode in it: colour 9, pen (3, 3) and
// reverse are all gone although the script holds nothing but its end.
TEST(HMIDrawScript, AnEmptyScriptStillResetsThePort)
{
    ScriptPort p;
    p.SetForeColor(9);
    p.MoveTo(3, 3);
    p.SetReverse(true);
    ScriptBuilder s;
    p.Run(s.End());
    EXPECT_EQ(p.GetForeColor(), 254);
    EXPECT_EQ(p.GetPen(), CHMIPoint(0, 0));
    EXPECT_FALSE(p.GetReverse());
    EXPECT_EQ(p.Pic(), Rows(8, std::string(16, '.')));

    p.SetForeColor(9);
    p.Run(nullptr);  // no script: nothing at all
    EXPECT_EQ(p.GetForeColor(), 9);
}

TEST(HMIDrawScript, ShapesAndColourPrefixedOps)
{
    ScriptPort p;
    ScriptBuilder s;
    s.Op(5).Byte(9);                                // fore 9
    // Line ends are inclusive, so x 0 to 4 gives five pixels. The rectangle's far corner is
    // exclusive: (0, 4) to (3, 6) fills columns 0 to 2 of rows 4 and 5.
    s.Op(19).Byte(3).Point(0, 0).Int16(4);          // line in colour 3, fore stays 9
    s.Op(10).Point(6, 0);                           // a point in the fore colour
    s.Op(11).Point(0, 2).Op(18).Int16(2);           // pen, then a line of dx 2
    s.Op(27).Byte(5).Point(0, 4).Point(3, 6);       // painted rectangle in colour 5
    s.Op(29).Point(10, 2).Point(8, 5).Point(12, 5);  // triangle
    p.Run(s.End());
    EXPECT_EQ(p.Pic(), (Rows{
                           "33333.9.........",
                           "................",
                           "999.......9.....",
                           ".........999....",
                           "555......999....",
                           "555.....99999...",
                           "................",
                           "................",
                       }));
    EXPECT_EQ(p.GetForeColor(), 9);
}

TEST(HMIDrawScript, FlaggedPointSetsReverseUntilAnotherTextOpChangesIt)
{
    ScriptPort p;
    ScriptBuilder s;
    // The top bit of x is the reverse flag and the rest is the coordinate: 0x8005 is x 5 with
    // reverse on.
    s.Op(34).Int16(0x8005).Int16(1).Byte('A');  // reverse, at (5, 1)
    s.Op(35).Byte('B');                          // still reverse
    s.Op(31).Point(0, 0).Ref(RefRegistry::Register("C"));  // text op: reverse off
    p.Run(s.End());
    ASSERT_EQ(p.glyphs.size(), 3u);
    EXPECT_EQ(p.glyphs[0].ch, 'A');
    EXPECT_EQ(p.glyphs[0].pen, CHMIPoint(5, 1));
    EXPECT_TRUE(p.glyphs[0].reverse);
    EXPECT_TRUE(p.glyphs[1].reverse);
    EXPECT_EQ(p.glyphs[1].pen, CHMIPoint(11, 1));
    EXPECT_FALSE(p.glyphs[2].reverse);
}

TEST(HMIDrawScript, NestedScriptsRestorePenColoursAndOrigin)
{
    ScriptBuilder inner;
    // Leaves its colour and pen changed on purpose, so that the caller's values can come back only
    // if the interpreter restores them.
    inner.Op(5).Byte(7).Op(11).Point(6, 6).Op(10).Point(1, 0);
    inner.End();

    ScriptPort p;
    ScriptBuilder s;
    s.Op(11).Point(2, 2);
    s.Op(2).Ref(Ref(inner.bytes));           // draws (1, 0) in 7
    s.Op(3).Point(4, 1).Ref(Ref(inner.bytes));  // draws (5, 1)
    s.Op(10).Point(0, 3);                    // origin back to 0, fore colour back to 254
    p.Run(s.End());
    EXPECT_EQ(p.GetPen(), CHMIPoint(2, 2));
    EXPECT_EQ(p.GetOrigin(), CHMIPoint(0, 0));
    EXPECT_EQ(p.Pic()[0], ".7..............");
    EXPECT_EQ(p.Pic()[1], ".....7..........");
    EXPECT_EQ(p.Pic()[3], "#...............");
}

TEST(HMIDrawScript, NativeRoutinesReadTheirOwnOperands)
{
    ScriptPort p;
    ScriptBuilder s;
    s.Op(CHMIDrawScript::kOpNative).Ref(HMIScriptRefNative(&NativeReadsItsOperand)).Int16(12);
    s.Op(10).Point(3, 3);
    p.Run(s.End());
    EXPECT_EQ(gNativeValue, 12);
    EXPECT_EQ(p.Pic()[0][12], '#');
    EXPECT_EQ(p.Pic()[3][3], '#');
}

TEST(HMIDrawScript, AScriptOfOneNativeCallRunsItsRoutineAndEnds)
{
    const uint8_t* script = HMINativeDrawScript<&NativeDrawsTheCorner>();
    EXPECT_EQ(HMINativeDrawScript<&NativeDrawsTheCorner>(), script) << "made once, kept";
    // One opcode byte and a four-byte reference fill bytes 0 to 4, which puts the end at 5.
    EXPECT_EQ(script[5], 0) << "the end follows the call";
    ScriptPort p;
    p.Run(script);
    EXPECT_EQ(p.Pic()[0], "#...............");
}

TEST(HMIDrawScript, UnknownOpcodesEndTheScriptAndBadReferencesAreSkipped)
{
    ScriptPort p;
    ScriptBuilder s;
    s.Op(9).Ref(0);                                      // no pattern: the solid one stays
    // The string is the wrong kind of object for an image, yet its operands are still consumed, so
    // the point at (1, 1) is drawn.
    s.Op(38).Point(0, 0).Ref(RefRegistry::Register("not an image"));
    s.Op(10).Point(1, 1);
    s.Op(41);
    s.Op(10).Point(2, 2);
    p.Run(s.End());
    EXPECT_EQ(p.GetPattern(), &gHMIPatternSolid);
    EXPECT_EQ(p.Pic()[1][1], '#');
    EXPECT_EQ(p.Pic()[2][2], '.');
}

TEST(HMIDrawScript, ImagesAndTextAlignment)
{
    // The format's low bits give a width of 3; the fourth byte pads the row and is not drawn.
    static const CHMIBitmapData<4> image{{kHMIBitmap8 | kHMIBitmapSwap | 3, 1}, {1, 2, 3, 255}};
    static const CHMIBitmapData<8> twoRows{{kHMIBitmap8 | kHMIBitmapSwap | 3, 2}, {4, 4, 4, 255, 5, 5, 5, 255}};
    ScriptPort p;
    ScriptBuilder s;
    s.Op(38).Point(0, 0).Ref(HMIScriptRefImage(image.get()));
    s.Op(39).Point(4, 0).Ref(HMIScriptRefImage(twoRows.get())).Int16(1).Int16(5);
    s.Op(33).Point(16, 4).Ref(RefRegistry::Register("AB")).Byte(2);  // right-aligned
    p.Run(s.End());
    EXPECT_EQ(p.Pic()[0].substr(0, 8), "123.555.");
    ASSERT_EQ(p.glyphs.size(), 2u);
    EXPECT_EQ(p.glyphs[0].pen, CHMIPoint(4, 4));  // 16 - 2 cells of 6
}

TEST(HMIDrawScript, FontsAndPatternsByReference)
{
    ScriptPort p;
    ScriptBuilder s;
    s.Op(30).Ref(RefRegistry::Register(&HMISystemFontP()));
    s.Op(9).Ref(RefRegistry::Register(&gHMIPatternOddRows));
    // Rows 6 and 7 are painted; the pattern covers odd device rows, so row 7 alone shows. Font and
    // pattern stay set on the port after the script ends.
    s.Op(26).Point(0, 6).Point(2, 8);
    s.Op(11).Point(8, 0).Op(32).Ref(RefRegistry::Register("i"));
    p.Run(s.End());
    EXPECT_EQ(p.GetFont(), &HMISystemFontP());
    EXPECT_EQ(p.GetPattern(), &gHMIPatternOddRows);
    EXPECT_EQ(p.Pic()[6].substr(0, 2), "..");
    EXPECT_EQ(p.Pic()[7].substr(0, 2), "##");
    EXPECT_LT(p.GetPen().x, 8 + 6);  // proportional: narrower than the fixed cell
}
