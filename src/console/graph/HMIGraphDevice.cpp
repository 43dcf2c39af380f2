/*
 * Manages pixel buffers and records which parts of them changed. Changes pass through AddDirty,
 * which keeps one bounding box and a short list of smaller areas; a consumer takes either form,
 * and taking resets the record. The off-screen buffer owns memory that it lends to its device, and
 * the 8-bit device can write itself out as a BMP.
 */
#include "console/graph/HMIGraphDevice.h"

#include <algorithm>
#include <iterator>

#include "console/runtime/DataStream.h"

CHMIGraphDevice::CHMIGraphDevice(int width, int height, void* pixels)
    : mBounds(0, 0, width, height), mPixels(static_cast<uint8_t*>(pixels))
{
    ResetDirty();
}

void CHMIGraphDevice::Clear()
{
    ClearRows(0, Height() - 1);
}

// Both rows are inclusive and are not clipped here, so they must lie within the buffer; only the
// dirty rectangle is limited to the bounds.
void CHMIGraphDevice::ClearRows(int first, int last)
{
    if (!mPixels || last < first) return;
    const size_t words = static_cast<size_t>(last - first + 1) * static_cast<size_t>(mRowBytes) / 4;
    uint32_t* p = reinterpret_cast<uint32_t*>(mPixels + static_cast<size_t>(first) * mRowBytes);
    std::fill(p, p + words, mFillValue);
    AddDirty(0, first, Width() - 1, last);
}

uint8_t* CHMIGraphDevice::GetPixelAddress(int, int) const
{
    return mPixels;
}

void CHMIGraphDevice::AddDirty(int left, int top, int right, int bottom)
{
    // The arguments are inclusive, hence the + 1 for the exclusive edges of CHMIRect.
    const CHMIRect r = CHMIRect(left, top, right + 1, bottom + 1).Intersection(mBounds);
    if (r.IsEmpty()) return;
    AddDirtyArea(r);
    if (!IsDirty()) {
        mDirty = r;
        return;
    }
    mDirty.Union(r);
}

namespace {

int Area(const CHMIRect& r)
{
    return r.Width() * r.Height();
}

}  // namespace

void CHMIGraphDevice::AddDirtyArea(const CHMIRect& r)
{
    int best = -1, bestGrowth = 0;
    for (int i = 0; i < mAreaCount; ++i) {
        CHMIRect joined = mAreas[i];
        joined.Union(r);
        const int growth = Area(joined) - Area(mAreas[i]);
        // Growth less r's own area is what joining would add needlessly. Areas (0, 0, 10, 10) and
        // (10, 0, 20, 10) join to 200 pixels: growth 100, less 100, wastes 0. Overlap makes it
        // negative. The first area within the slack is taken, not the best.
        if (growth - Area(r) <= kDirtyAreaSlack) {
            mAreas[i] = joined;
            return;
        }
        if (best < 0 || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    // With the list full, the area that grows least absorbs r, so no change is lost, only
    // repainted more broadly.
    if (mAreaCount < kDirtyAreas)
        mAreas[mAreaCount++] = r;
    else
        mAreas[best].Union(r);
}

bool CHMIGraphDevice::TakeDirtyAreas(DirtyAreas& out)
{
    out.count = 0;
    if (!IsDirty()) return false;
    for (int i = 0; i < mAreaCount; ++i) out.area[i] = mAreas[i];
    out.count = mAreaCount;
    ResetDirty();
    return true;
}

bool CHMIGraphDevice::TakeDirty(CHMIRect& out)
{
    if (!IsDirty()) return false;
    out = mDirty;
    ResetDirty();
    return true;
}

CHMIGraphDevice1::CHMIGraphDevice1(int width, int height, void* pixels) : CHMIGraphDevice(width, height, pixels)
{
    // The base constructor doesn't work out the row size, so each depth does it here.
    UpdateRowBytes();
}

CHMIGraphDevice8::CHMIGraphDevice8(int width, int height, void* pixels) : CHMIGraphDevice(width, height, pixels)
{
    UpdateRowBytes();
}

CHMIColor CHMIGraphDevice8::IndexToColor(int index) const
{
    const uint8_t v = static_cast<uint8_t>(index);
    return CHMIColor(v, v, v);
}

CHMIGraphDevice32::CHMIGraphDevice32(int width, int height, void* pixels) : CHMIGraphDevice(width, height, pixels)
{
    UpdateRowBytes();
}

void CHMIOffScreenBuffer::Allocate()
{
    // Frees the old pixels first, so addresses taken earlier become invalid. The device gets the
    // new buffer before Clear, which fills it through that pointer; a zero size hands over null.
    mBuffer.reset();
    mWords = static_cast<size_t>(mDevice->Height()) * static_cast<size_t>(mDevice->RowBytes()) / 4;
    if (mWords) mBuffer = std::make_unique<uint32_t[]>(mWords);
    mDevice->SetPixels(mBuffer.get());
    mDevice->Clear();
}

void CHMIOffScreenBuffer::Resize(int width, int height)
{
    // Allocate sizes the buffer from the height and row bytes, so both must be current first. The
    // old picture is not kept.
    mDevice->SetSize(width, height);
    mDevice->UpdateRowBytes();
    Allocate();
}

CHMIGraphDevice& HMINullGraphDevice()
{
    static CHMIGraphDevice device(0, 0, nullptr);
    return device;
}

bool CHMIGraphDevice::WriteRows(CDataStreamRW& stream, int pad)
{
    // Bottom row first, as a BMP with a positive height stores them.
    for (int y = Height() - 1; y >= 0 && mPixels; --y)
        if (stream.Write(mPixels + static_cast<size_t>(y) * mRowBytes, mRowBytes) != mRowBytes) return false;
    const uint8_t zero = 0;
    for (int i = 0; i < pad; ++i)
        if (stream.Write(&zero, 1) != 1) return false;
    return true;
}

namespace {
bool WriteLE(CDataStreamRW& stream, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        const uint8_t b = static_cast<uint8_t>(value >> (8 * i));
        if (stream.Write(&b, 1) != 1) return false;
    }
    return true;
}
}  // namespace

bool CHMIGraphDevice8::WriteBMP(CDataStreamRW& stream)
{
    constexpr uint32_t kColors = 256;
    const uint32_t unrounded = static_cast<uint32_t>(Height() * mRowBytes) + 54 + kColors * 4;
    const uint32_t fileSize = (unrounded + 3) & ~3u;
    // Pairs of value and byte count, written low byte first: 0x4D42 in 2 bytes comes out as "BM".
    const uint32_t header[] = {0x4D42, 2, fileSize, 4, 0, 4, kColors * 4 + 54, 4,
                               40, 4, static_cast<uint32_t>(Width()), 4, static_cast<uint32_t>(Height()), 4,
                               1, 2, 8, 2, 0, 4, 0, 4, 2834, 4, 2834, 4, kColors, 4, 0, 4};
    for (size_t i = 0; i < std::size(header); i += 2)
        if (!WriteLE(stream, header[i], static_cast<int>(header[i + 1]))) return false;
    for (uint32_t i = 0; i < kColors; ++i) {
        const CHMIColor c = IndexToColor(static_cast<int>(i));
        const uint8_t entry[4] = {c.blue, c.green, c.red, 0};
        for (uint8_t b : entry)
            if (stream.Write(&b, 1) != 1) return false;
    }
    // For 800 x 480 at 800 bytes a row, 385078 is rounded up to 385080, and the remainder 2 gives
    // the two padding bytes.
    return WriteRows(stream, static_cast<int>(unrounded % 4));
}
