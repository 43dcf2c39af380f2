/*
 * Holds the image a pane draws into and passes changed rectangles on to that pane. SetImageSize
 * replaces the image and resets the state tied to the old one, after which BeginWholeDraw maps the
 * new pages at most once.
 */
#include "host/ui/pane/LGraphPortOffScr.h"

#include <algorithm>

#include "host/ui/pane/LPane.h"

LGraphPortOffScr::LGraphPortOffScr(LPane* owner) : LGraphPortCGImage(&mOwnImage, false), mOwner(owner) {}

LGraphPortOffScr::~LGraphPortOffScr()
{
    // The context draws into the image, so it is released first.
    mContext.ReleaseContext();
    mOwnImage.Release();
}

void LGraphPortOffScr::InvalidateRect(const LRect& r)
{
    LRect moved = r;
    moved.Offset(-mOffset.x, -mOffset.y);
    if (mOwner) mOwner->Invalidate(moved, false);
}

LSize LGraphPortOffScr::GetSize() { return LSize{mOwnImage.IntWidth(), mOwnImage.IntHeight()}; }

void LGraphPortOffScr::SetImageSize(LSize size)
{
    size.width = std::max(size.width, 1);
    size.height = std::max(size.height, 1);
    // The context belongs to the old image and goes before it, and saved states go with it, hence
    // the depth of 0.
    mContext.ReleaseContext();
    mSaveDepth = 0;
    if (mShownByWindow)
        mOwnImage.CreateShown(float(size.width), float(size.height));
    else
        mOwnImage.Create(float(size.width), float(size.height));
    mMapped = false;
    SetPortRect(LRect{0, 0, size.width, size.height});
}

void LGraphPortOffScr::BeginWholeDraw()
{
    if (mMapped) return;
    mOwnImage.MapForWriting();
    mMapped = true;
}
