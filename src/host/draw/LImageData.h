// Images by numeric id: the global image bank maps ids to image data objects;
// LImageDataRGB holds its own ARGB pixels, loaded lazily from a PNG file of the
// application's images folder.  Panes hold an LImageDataRef and draw through a
// graph port.  Main thread only, but for the bank's prefetch worker, which
// touches nothing but the pictures it was given until a look-up waits for it.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "host/core/LObjAnchor.h"
#include "host/core/ScopedSetting.h"
#include "host/core/LVariString.h"
#include "host/draw/LCGImage.h"
#include "host/draw/LGeometry.h"

class LGraphPort;
class LDataStream;

class LImageData : public LObjLinker<LImageData> {
public:
    LImageData(int id, const char* name);
    ~LImageData() override;

    // The image to draw: the global empty image in the base.
    virtual LCGImage* GetImage();
    // Whether pixels could be loaded: false in the base.
    virtual bool Load() { return false; }
    virtual void EmptyHook() {}

    int Id() const { return mId; }
    const LVariString& Name() const { return mName; }
    LSize GetSize();
    // Draws the source part (default: the whole image) stretched into `dest`.
    void Draw(LGraphPort* port, const LRect& dest, const LRect* src);
    // Draws the source part (default: whole image) at `point` (default (0,0)).
    void DrawAt(LGraphPort* port, const LRect* src, const LPoint* point);

private:
    int mId;
    LVariString mName;
};

class LImageDataRGB : public LImageData, public LCGImageARGB {
public:
    LImageDataRGB(int id, const char* name) : LImageData(id, name) {}
    LCGImage* GetImage() override { return this; }
    // Reads the file of the images folder; one that can't be read is named
    // on standard error (once a run, ReportResourceFault).
    bool Load() override;
};

class LImageDataRef {
public:
    explicit LImageDataRef(int id);
    // Reads the id as a 4-byte little-endian value first.
    explicit LImageDataRef(LDataStream& stream);
    void Bind(int id);
    LImageData* operator->() const { return mImage; }
    LImageData* Get() const { return mImage; }

private:
    LImageData* mImage;
};

class LImageBank {
public:
    LImageBank() = default;
    ~LImageBank();
    LImageBank(const LImageBank&) = delete;
    LImageBank& operator=(const LImageBank&) = delete;

    // Registers an image file under an id (nothing when the id already has a
    // usable image).  `plain`: an LImageData that draws nothing.
    void Register(int id, const char* name, bool plain = false);
    // The first image with the id when it has or can load pixels, else null.
    LImageData* Find(int id);
    // Never null: an id without a usable image gets an empty stand-by image
    // (one per id, reused by later look-ups).
    LImageData* GetImage(int id);
    // Registers the application's panel and snake-unit pictures and starts
    // decoding those the main window shows when it opens (Prefetch).
    void RegisterResourceImages();
    // The pictures the main window shows as it opens, in the order it looks
    // them up.
    static const std::vector<int>& MainWindowPictures();
    // Decodes the registered pictures of `ids` that have no pixels yet on a
    // worker thread, in this order, while the caller goes on; a look-up of
    // one of them waits until the worker is done.  The file paths are taken
    // now.  Without a thread the pictures load when first looked up.
    void Prefetch(const std::vector<int>& ids);
    // Whether the id's image has pixels, without loading any (waits for a
    // prefetch of it).
    bool IsLoaded(int id);

    // Folder the PNG files are read from (default: the resources' images folder).
    static void SetResourceDir(const std::string& dir);
    static const std::string& ResourceDir();
    // A folder set for a scope (the folder before, again at its end).
    class ScopedResourceDir : public ScopedSetting<std::string, &SetResourceDir> {
    public:
        explicit ScopedResourceDir(const std::string& dir) : ScopedSetting(ResourceDir(), dir) {}
    };
    // Number of images in all buckets (for tests of the stand-by rule).
    int Count();

private:
    void AddToBucket(LImageData* image);
    LImageData* FirstWithId(int id);
    void WaitForPrefetch(int id);
    LObjAnchor<LImageData> mBuckets[9];
    std::thread mPrefetch;
    std::vector<int> mPrefetchIds;  // of the running worker
};

// The global bank (exists between StartHostDrawing and StopHostDrawing).
LImageBank* ImageBank();
