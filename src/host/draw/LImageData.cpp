/*
 * Finds pictures by numeric id and draws them through a graph port, reading their PNG files when
 * first needed. The bank picks a list by the low three bits of the id. Find waits for a prefetch
 * of that id, then loads missing pixels; GetImage falls back on an empty stand-by. Prefetch
 * decodes a batch on one worker thread, and until that is joined the pixels of its pictures must
 * not be touched.
 */
#include "host/draw/LImageData.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "host/core/LDataStream.h"
#include "host/draw/LGraphPort.h"
#include "host/os/os_resources.h"
#include "host/runtime/ResourceFaults.h"

namespace {

LCGImage gEmptyImage;  // no pixels: draws nothing

std::string& ResourceDirRef()
{
    static std::string dir = os::ResourceDir() + "/images";
    return dir;
}

// Images that a failed look-up made; kept apart from registered ones.
class LImageDataStandBy : public LImageData {
public:
    // Has no name and keeps the base Load, so it can't gain pixels and Find treats it as failed.
    explicit LImageDataStandBy(int id) : LImageData(id, nullptr) {}
};

}  // namespace

LImageData::LImageData(int id, const char* name) : mId(id), mName(name ? name : "") {}

LImageData::~LImageData() = default;

LCGImage* LImageData::GetImage() { return &gEmptyImage; }

LSize LImageData::GetSize()
{
    LCGImage* image = GetImage();
    return LSize{image->IntWidth(), image->IntHeight()};
}

void LImageData::Draw(LGraphPort* port, const LRect& dest, const LRect* src)
{
    if (!port) return;
    const LSize size = GetSize();
    const LRect s = src ? *src : LRect{0, 0, size.width, size.height};
    port->DrawImagePart(GetImage(), s, dest);
}

void LImageData::DrawAt(LGraphPort* port, const LRect* src, const LPoint* point)
{
    const LSize size = GetSize();
    // The destination takes the source's size, so nothing is stretched: source 10,0,30,16 at point
    // 5,5 fills 5,5,25,21.
    const LRect s = src ? *src : LRect{0, 0, size.width, size.height};
    const LPoint p = point ? *point : LPoint{};
    Draw(port, LRect{p.x, p.y, p.x + s.Width(), p.y + s.Height()}, &s);
}

bool LImageDataRGB::Load()
{
    const char* name = reinterpret_cast<const char*>(Name().GetData());
    if (!name || !*name) return false;
    const std::string path = LImageBank::ResourceDir() + "/" + name;
    if (LoadFile(path)) return true;
    ReportResourceFault("picture", path, ResourceFileFault(path, "not a PNG picture this program reads"),
                        "its place stays blank");
    return false;
}

// --- references -----------------------------------------------------------------------

LImageDataRef::LImageDataRef(int id) : mImage(nullptr) { Bind(id); }

LImageDataRef::LImageDataRef(LDataStream& stream) : mImage(nullptr)
{
    uint8_t b[4] = {0, 0, 0, 0};
    stream.ReadExact(b, 4);
    // Unsigned shifts keep a top byte of 0x80 or more from overflowing an int; the bytes 82 00 00
    // 00 (hex) give id 130.
    Bind(int(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24));
}

// The reference doesn't own the image. Binding goes through Find, so it may read a file or wait
// for the prefetch, and a reference bound to a stand-by keeps it until bound again.
void LImageDataRef::Bind(int id)
{
    static LImageData sDetached(0, nullptr);  // only without a bank (outside start-up..exit)
    LImageBank* bank = ImageBank();
    mImage = bank ? bank->GetImage(id) : &sDetached;
}

// --- the bank ---------------------------------------------------------------------------

LImageBank::~LImageBank()
{
    // The worker writes into images deleted below, and destroying a thread that is still joinable
    // ends the program.
    if (mPrefetch.joinable()) mPrefetch.join();
    for (auto& bucket : mBuckets)
        while (LImageData* image = bucket.GetTop()) delete image;  // leaves the list itself
}

// The bank owns the image from here on. Adding at the tail keeps an earlier image with the same id
// in front, where FirstWithId meets it. Id 130 goes to bucket 2.
void LImageBank::AddToBucket(LImageData* image) { mBuckets[image->Id() & 7].AddTail(image); }

void LImageBank::Register(int id, const char* name, bool plain)
{
    // Find may read the file of an image already under this id; an id not yet in the bank costs no
    // reading.
    if (Find(id)) return;
    AddToBucket(plain ? new LImageData(id, name) : new LImageDataRGB(id, name));
}

void LImageBank::Prefetch(const std::vector<int>& ids)
{
    // Assigning to a thread that is still joinable would end the program, and HasPixels below must
    // not race with the worker.
    if (mPrefetch.joinable()) mPrefetch.join();
    mPrefetchIds.clear();
    std::vector<std::pair<LImageDataRGB*, std::string>> work;
    for (int id : ids) {
        // Find would load the picture right here, so it isn't used. The cast drops unknown ids,
        // plain images and stand-bys.
        auto* rgb = dynamic_cast<LImageDataRGB*>(FirstWithId(id));
        const char* name = rgb ? reinterpret_cast<const char*>(rgb->Name().GetData()) : nullptr;
        if (rgb && !rgb->HasPixels() && name && *name) work.emplace_back(rgb, ResourceDir() + "/" + name);
    }
    if (work.empty()) return;
    std::vector<int> started;
    for (const auto& item : work) started.push_back(item.first->Id());
    try {
        mPrefetch = std::thread([work = std::move(work)] {
            // The result is ignored: a picture still without pixels is tried again by Find, whose
            // Load makes the report.
            for (const auto& [image, path] : work) image->LoadFile(path);
        });
    } catch (const std::system_error&) {
        return;  // no worker: each picture loads when first looked up
    }
    mPrefetchIds = std::move(started);
}

void LImageBank::WaitForPrefetch(int id)
{
    // Look-ups of other ids go on while the worker runs; one of its own ids waits for the whole
    // batch.
    if (!mPrefetch.joinable() || std::find(mPrefetchIds.begin(), mPrefetchIds.end(), id) == mPrefetchIds.end())
        return;
    mPrefetch.join();
    mPrefetchIds.clear();
}

LImageData* LImageBank::FirstWithId(int id)
{
    // Neither waits nor loads, so the worker must be done with this id before the caller looks at
    // pixels.
    for (LImageData* image = mBuckets[id & 7].GetTop(); image; image = image->GetNextObject())
        if (image->Id() == id) return image;
    return nullptr;
}

bool LImageBank::IsLoaded(int id)
{
    WaitForPrefetch(id);
    LImageData* image = FirstWithId(id);
    return image && image->GetImage()->HasPixels();
}

LImageData* LImageBank::Find(int id)
{
    WaitForPrefetch(id);
    LImageData* image = FirstWithId(id);  // the first image with the id decides
    // A failure isn't remembered: the next look-up calls Load again.
    return image && (image->GetImage()->HasPixels() || image->Load()) ? image : nullptr;
}

// The first image with the id may be a picture whose file failed, with its stand-by further back,
// so the loop searches past it.
LImageData* LImageBank::GetImage(int id)
{
    if (LImageData* image = Find(id)) return image;
    // One stand-by per id: a failed look-up reuses the one an earlier look-up made.
    for (LImageData* image = mBuckets[id & 7].GetTop(); image; image = image->GetNextObject())
        if (image->Id() == id && dynamic_cast<LImageDataStandBy*>(image)) return image;
    LImageData* standBy = new LImageDataStandBy(id);
    AddToBucket(standBy);
    return standBy;
}

int LImageBank::Count()
{
    int n = 0;
    for (auto& bucket : mBuckets)
        for (LImageData* image = bucket.GetTop(); image; image = image->GetNextObject()) ++n;
    return n;
}

// Affects paths built from now on: loaded pictures keep their pixels and a running prefetch
// already has its paths.
void LImageBank::SetResourceDir(const std::string& dir) { ResourceDirRef() = dir; }
const std::string& LImageBank::ResourceDir() { return ResourceDirRef(); }

void LImageBank::RegisterResourceImages()
{
    static const struct {
        int id;
        const char* name;
    } kImages[] = {
        {130, "ChStrip.png"},         {131, "FaderKnob.png"},         {133, "SinkFrame.png"},
        {134, "BtnPanelLayer.png"},   {135, "BtnScreen.png"},         {136, "BtnPUWindow.png"},
        {140, "BtnLedCyan16x18.png"}, {150, "VeskUnitMarvik.png"},    {151, "VeskUnitFenlo.png"},
        {152, "VeskUnitWexel.png"},   {155, "BtnOnline.png"},         {156, "BtnChMute.png"},
        {157, "BtnChSelect.png"},     {158, "BtnChSolo.png"},         {159, "BtnScenePrevNext.png"},
        {160, "BtnSceneRecallStore.png"}, {164, "BackgroundT.png"},   {165, "BackgroundB.png"},
        {166, "BackgroundC.png"},     {167, "BackgroundL.png"},       {168, "BackgroundR.png"},
        {170, "BackgroundRN.png"},    {172, "BackgroundRS.png"},      {180, "BtnHelp.png"},
        {181, "BtnScene.png"},        {182, "BtnSOF.png"},            {183, "VeskUnitNestro.png"},
        {184, "VeskUnitHulvin.png"},  {187, "VeskUnitOlvar.png"},     {188, "VeskUnitLumbo.png"},
        {189, "VeskUnitVelmar.png"},
    };
    // Registering comes first, since Prefetch skips ids it can't find in the buckets.
    for (const auto& image : kImages) Register(image.id, image.name);
    // They decode while the window and its toolkit widgets are built.
    Prefetch(MainWindowPictures());
}

const std::vector<int>& LImageBank::MainWindowPictures()
{
    static const std::vector<int> kIds = {167, 164, 168, 166, 155, 170, 135, 136, 181, 159,
                                          160, 182, 134, 172, 133, 130, 157, 158, 156, 131};
    return kIds;
}
