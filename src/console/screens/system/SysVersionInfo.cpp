/*
 * Draws the identity box of the SYSTEM screen and turns version words into text. The version and
 * build number are copied when the pane is built, while the names are read again at each drawing.
 * Both go through ModelInfo, which falls back to a default object when there is no server.
 */
#include "console/screens/system/SysVersionInfo.h"

#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"

namespace {

constexpr int kForeColor = 34, kVersionBackColor = 32;
constexpr int kVersionLabelLeft = 20, kValueLeft = 150, kModelNameInset = 20;

const CModelInfo& ModelInfo()
{
    // Static, so the returned reference stays valid after the call.
    static const CModelInfo fresh;
    return gModelInfoServer ? *gModelInfoServer : fresh;
}

}  // namespace

void FormatVersionWord(uint16_t word, char* text)
{
    int n = 0;
    // Takes four bits at a time from the top; the first pass also adds the dot. A digit of 15
    // gives '0' + 15 = '?'.
    for (int shift = 12; shift >= 0; shift -= 4) {
        text[n++] = static_cast<char>('0' + ((word >> shift) & 0xF));
        if (shift == 12) text[n++] = '.';
    }
    text[n] = '\0';
}

void DrawVersionWord(CHMIGraphPort& port, uint16_t word)
{
    char text[8];
    FormatVersionWord(word, text);
    port.DrawString(text);
}

CLCDPaneVersionInfo::CLCDPaneVersionInfo(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent)
{
    const CModelInfo& info = ModelInfo();
    mSystemVersion = info.mVersion;
    mBuildNumber = info.mBuildNumber;
}

void CLCDPaneVersionInfo::DrawSelf(CHMIGraphPort& port)
{
    const CModelInfo& info = ModelInfo();
    const CHMIRect r = GetLocalBounds();
    port.SetForeColor(kForeColor);
    port.SetBackColor(kVersionBackColor);
    port.FillRect(r);
    port.SetFont(&gLCDTextFont14p);
    port.SetBackTransparent();

    port.MoveTo(KindTextLeft(info.GetModelIndex()), 0);
    port.DrawString(info.GetCategoryName());
    port.MoveTo(r.right - kModelNameInset, 0);
    port.DrawStringRight(info.GetModelName());

    port.MoveTo(kVersionLabelLeft, 20);
    port.DrawString("System Version:");
    port.MoveTo(VersionLeft(mBuildNumber), 20);
    DrawVersionWord(port, mSystemVersion);
    if (mBuildNumber != 0) {
        // Eight bytes hold the longest case, "--32768" with its terminator. The text continues at
        // the pen: 0x1021 with build 5 reads "1.021-5".
        char build[8];
        std::snprintf(build, sizeof build, "-%d", mBuildNumber);
        port.DrawString(build);
    }

    port.MoveTo(kVersionLabelLeft, 40);
    port.DrawString("Panel Version:");
    port.MoveTo(kValueLeft, 40);
    DrawVersionWord(port, mPanelVersion);

    port.MoveTo(kVersionLabelLeft, 60);
    port.DrawString("Lithium Battery:");
    port.MoveTo(kValueLeft, 60);
    port.DrawString(mBatteryGood ? "OK" : "NG");
}
