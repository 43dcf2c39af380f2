/*
 * Stores one image per port and unit, and beside them a map of parameter values by identifier;
 * writing one never changes the other. Whole images and sections are copied out by CopyPart and in
 * by WritePart, with only offset and size differing. Reading a unit without an image fails, while
 * writing creates the image. Units outside 0..127 are refused.
 */
#include "pmm/model/QuilloPrmRW.h"

#include <array>
#include <cstring>
#include <map>

namespace {
std::map<int, std::array<uint8_t, kQuilloImageSize>>& Images()
{
    static std::map<int, std::array<uint8_t, kQuilloImageSize>> images;
    return images;
}
std::map<PrmId, int>& Values()
{
    static std::map<PrmId, int> values;
    return values;
}
// Port 1, unit 5 gives 261. The mask would fold unit 256 onto unit 0, so the callers check the
// range first.
int Key(int port, int unit) { return (port ? 1 : 0) << 8 | (unit & 0xFF); }

bool CopyPart(int port, int unit, int offset, int size, uint8_t* out)
{
    const uint8_t* image = CEveryQuilloPrmRW::GetUnitImage(port, unit);
    if (!image || !out)
        return false;
    // offset + size must stay within kQuilloImageSize; the unit section ends exactly there, at
    // 2010 + 32 = 2042.
    std::memcpy(out, image + offset, static_cast<size_t>(size));
    return true;
}

void WritePart(int port, int unit, int offset, int size, const uint8_t* in)
{
    if (unit < 0 || unit > 127 || !in)
        return;
    // A missing image is created filled with zeros, so a first section write leaves the other
    // section zero.
    std::memcpy(Images()[Key(port, unit)].data() + offset, in, static_cast<size_t>(size));
}
}  // namespace

uint8_t* CEveryQuilloPrmRW::GetUnitImage(int port, int unit)
{
    if (unit < 0 || unit > 127)
        return nullptr;
    const auto it = Images().find(Key(port, unit));
    // The pointer leads into the stored image and stays valid until that image is removed or Clear
    // runs; adding other units does not move it.
    return it == Images().end() ? nullptr : it->second.data();
}

void CEveryQuilloPrmRW::SetUnitImageVersion(int port, int unit, int version)
{
    if (unit < 0 || unit > 127)
        return;
    if (version < 0) {
        Images().erase(Key(port, unit));
        return;
    }
    auto& image = Images()[Key(port, unit)];
    const uint16_t word = static_cast<uint16_t>(version);
    // Only the low 16 bits are stored, in host byte order. Offset 2012 lies in the unit section,
    // so WriteUnitSection replaces this word too.
    std::memcpy(image.data() + kQuilloImageVersionOffset, &word, sizeof word);
}

bool CEveryQuilloPrmRW::CopyUnitImage(int port, int unit, uint8_t out[kQuilloImageSize])
{
    return CopyPart(port, unit, 0, kQuilloImageSize, out);
}

bool CEveryQuilloPrmRW::CopyMemorySection(int port, int unit, uint8_t out[kQuilloMemorySize])
{
    return CopyPart(port, unit, 0, kQuilloMemorySize, out);
}

bool CEveryQuilloPrmRW::CopyUnitSection(int port, int unit, uint8_t out[kQuilloUnitSectionSize])
{
    return CopyPart(port, unit, kQuilloUnitSectionOffset, kQuilloUnitSectionSize, out);
}

void CEveryQuilloPrmRW::WriteUnitImage(int port, int unit, const uint8_t image[kQuilloImageSize])
{
    WritePart(port, unit, 0, kQuilloImageSize, image);
}

void CEveryQuilloPrmRW::WriteMemorySection(int port, int unit, const uint8_t section[kQuilloMemorySize])
{
    WritePart(port, unit, 0, kQuilloMemorySize, section);
}

void CEveryQuilloPrmRW::WriteUnitSection(int port, int unit, const uint8_t section[kQuilloUnitSectionSize])
{
    WritePart(port, unit, kQuilloUnitSectionOffset, kQuilloUnitSectionSize, section);
}

int CEveryQuilloPrmRW::Get(PrmId id)
{
    const auto it = Values().find(id);
    return it == Values().end() ? 0 : it->second;
}

void CEveryQuilloPrmRW::Clear()
{
    Images().clear();
    Values().clear();
}

void WriteQuilloPrmFromUnit(PrmId id, int value) { Values()[id] = value; }

void ProcessQuilloUnitImage(uint8_t*, int) {}
void ProcessQuilloUnitSection(uint8_t*, int) {}
void ProcessQuilloMemorySection(uint8_t*, int) {}
