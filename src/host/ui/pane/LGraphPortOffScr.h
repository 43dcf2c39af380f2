// The off-screen port of a pane: an image the pane draws into, whose changes
// invalidate the owning pane.
#pragma once

#include "host/draw/LCGImage.h"
#include "host/draw/LGraphPort.h"

class LPane;

class LGraphPortOffScr : public LGraphPortCGImage {
public:
    explicit LGraphPortOffScr(LPane* owner);
    ~LGraphPortOffScr() override;

    void InvalidateRect(const LRect& r) override;
    LPane* GetOwnerPane() override { return mOwner; }
    LSize GetSize() override;

    // Recreates the image (transparent), each dimension at least 1.
    void SetImageSize(LSize size);
    // The image is what a window shows (the root's): it is made in memory the
    // display reads without a copy where it can (LCGImage::CreateShown).
    void SetShownByWindow() { mShownByWindow = true; }
    // The whole image is about to be drawn: a new image's pages are mapped
    // in one step (an image never drawn, a hidden pane's, takes no memory).
    void BeginWholeDraw();
    LPoint mOffset;  // where the image's (0,0) lies in the owner's coordinates

private:
    LPane* mOwner;
    LCGImageARGB mOwnImage;
    bool mMapped = false;  // the image's pages are mapped in
    bool mShownByWindow = false;
};
