/*
 * Shows a channel's delay as text: one pane prints it as a time and a value box prints it in the
 * chosen unit. The time pane is its own formatter, so the box it derives from calls back into its
 * Format, which fetches the unit and sampling rate and hands them to the static FormatTime. The
 * value box owns a formatter object and takes its title from it.
 */
#include "console/kit/channel/ChDispDelayPanes.h"

#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmRW.h"

// ---- delay time line

CChDispPaneDlyTimeInfo::CChDispPaneDlyTimeInfo(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneValueBoxSqr(stream, parent), CUIValueFormatterDlyTime(this)
{
    // The pane installs itself, so the box's text comes from the Format override below.
    SetFormatter(this);
}

void CChDispPaneDlyTimeInfo::DrawValueText(CHMIGraphPort& port, const char* text)
{
    port.MoveTo(mValueRect.right, (mValueRect.top + mValueRect.bottom) / 2 - 5);
    port.DrawStringRight(text);
}

void CChDispPaneDlyTimeInfo::SetValueColors(CHMIGraphPort& port)
{
    port.SetForeColor(10);
    port.SetBackColor(GetBackColor());
}

void CChDispPaneDlyTimeInfo::Format(int value, char* text, int size)
{
    // Read straight from the listener, because GetDelayUnit here reports milliseconds whatever the
    // setting is.
    const int unit = CPrmListenerSys::GetValue();
    // Without a system parameter store the rate falls back to 48 kHz.
    const bool fs441 = gLocalSysPrmRW && gLocalSysPrmRW->Get(SysPrmId(kSysPrmSamplingRate)) == 1;
    FormatTime(value, unit, fs441, text, size);
}

void CChDispPaneDlyTimeInfo::FormatTime(int value, int unit, bool fs441, char* text, int size)
{
    if (size <= 0) return;
    const auto ms = [&](long long us) {
        // Rounds half up at the hundredths: 12350 us gives 1235, then 1240 / 10 = 124, printed as
        // 12.4ms.
        const long long d = (us / 10 + 5) / 10;  // tenths of a millisecond
        std::snprintf(text, static_cast<size_t>(size), "%lld.%1lldms", d / 10, d % 10);
    };
    if (unit != kDelayUnitSample) return ms(value);
    // Here the value counts samples: 1 at 48 kHz is 20.83us, 47 give 979.2us, and 48 reach 1000
    // and print as 1.000ms.
    const double t = value * 1000000.0 / (fs441 ? 44100.0 : 48000.0);
    // Each band rounds once and prints the whole and the fraction of that
    // one number, so a carry reaches the whole part.
    const auto print = [&](const char* format, long long r, long long div) {
        std::snprintf(text, static_cast<size_t>(size), format, r / div, r % div);
    };
    if (t < 100)
        print("%lld.%02lldus", static_cast<long long>((t + 0.005) * 100), 100);
    else if (t < 1000)
        print("%lld.%1lldus", static_cast<long long>((t + 0.05) * 10), 10);
    else if (t < 10000)
        print("%lld.%03lldms", static_cast<long long>(t + 0.5), 1000);
    else if (t < 100000)
        print("%lld.%02lldms", static_cast<long long>((t + 5) / 10), 100);
    else
        ms(static_cast<long long>(t));
}

// ---- delay value box

CChDispPaneVBoxDlyTime::CChDispPaneVBoxDlyTime(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneValueBoxDSH(stream, parent), mFormat(this)
{
    SetFormatter(&mFormat);
    SetTitle(mFormat.GetUnitKindText());
}

void CChDispPaneVBoxDlyTime::DrawSelf(CHMIGraphPort& port)
{
    // Fetched again before drawing, so a redraw after a unit change shows the new title.
    SetTitle(mFormat.GetUnitKindText());
    CLCDPaneValueBoxDSH::DrawSelf(port);
}
