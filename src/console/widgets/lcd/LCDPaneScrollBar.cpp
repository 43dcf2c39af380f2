/*
 * Draws a scroll bar and places its thumb, taking the thumb's position from the base class. The
 * constructors fix orientation and thickness, ReadRest derives the track from the resulting
 * bounds, and both the drawing and the thumb rectangle work from that track.
 */
#include "console/widgets/lcd/LCDPaneScrollBar.h"

#include <cstdint>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"

namespace {

// A raised blue knob: light top and left edges, dark bottom and right edges,
// a lighter ring inside and a grip of three dark lines across the middle.
struct ThumbPicture {
    static constexpr int kSize = CLCDPaneScrollBar::kThumbLength;
    static constexpr int kRowBytes = 16;
    // Each row has 16 bytes for 15 pixels; the last byte is padding and is filled with 255.
    CHMIBitmapData<kRowBytes * kSize> data{{kHMIBitmap8 | kHMIBitmapSwap | kSize, kSize}, {}};

    constexpr ThumbPicture()
    {
        const int last = kSize - 1;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kRowBytes; ++x) {
                // The tests run from the outside in, and the dark edge comes before the light one,
                // so the corners (14, 0) and (0, 14) become 64. The grip spans x 4 to 10, with a
                // row of 70 under each dark row.
                uint8_t v = 67;
                if (x >= kSize)
                    v = 255;
                else if (x == last || y == last)
                    v = 64;
                else if (x == 0 || y == 0)
                    v = 71;
                else if (x == last - 1 || y == last - 1)
                    v = 65;
                else if (x == 1 || y == 1)
                    v = 70;
                else if (x >= 4 && x <= last - 4 && (y == 5 || y == 7 || y == 9))
                    v = 64;
                else if (x >= 4 && x <= last - 4 && (y == 6 || y == 8 || y == 10))
                    v = 70;
                data.rows[y * kRowBytes + x] = v;
            }
    }
};
constinit const ThumbPicture kThumb;

}  // namespace

const CHMIBitmap* CLCDPaneScrollBar::ThumbImage()
{
    return kThumb.data.get();
}

void CLCDPaneScrollBar::ReadRest(CDataStream& stream)
{
    // A bar 19 thick leaves a track 15 thick, equal to the thumb's length, so the thumb picture
    // fills it from side to side.
    CHMIRect track = GetLocalBounds();
    track.Inset(2, 2);
    SetTrack(track);
    CHMIPaneScrollBar::ReadRest(stream);
}

CHMIRect CLCDPaneScrollBar::GetThumbRect()
{
    const int p = GetThumbPos();
    if (mVertical) return CHMIRect(mTrack.left, mTrack.top + p, mTrack.right, mTrack.top + p + kThumbLength);
    return CHMIRect(mTrack.left + p, mTrack.top, mTrack.left + p + kThumbLength, mTrack.bottom);
}

void CLCDPaneScrollBar::DrawSelf(CHMIGraphPort& port)
{
    if (gLCDFrameDrawBlueS[0]) gLCDFrameDrawBlueS[0]->Draw(port, GetLocalBounds());
    port.SetBackColor(GetBackColor());
    port.FillRect(mTrack);
    // A negative position means there is no thumb to show; the frame and the empty track are
    // already drawn.
    if (GetThumbPos() < 0) return;
    const CHMIRect thumb = GetThumbRect();
    port.MoveTo(thumb.left, thumb.top);
    port.DrawImage(ThumbImage());
}

CLCDPaneScrollBarVwF::CLCDPaneScrollBarVwF(CDataStream& stream, CHMIPane* parent) : CLCDPaneScrollBar(stream, parent)
{
    SetId(kPaneId);
    SetVertical(true);
    // The size must be final before ReadRest runs, because the track is taken from these bounds.
    SetSize(kWidth, GetSize().y);
}

CLCDPaneScrollBarHwF::CLCDPaneScrollBarHwF(CDataStream& stream, CHMIPane* parent) : CLCDPaneScrollBar(stream, parent)
{
    SetId(kPaneId);
    SetVertical(false);
    SetSize(GetSize().x, kHeight);
}
