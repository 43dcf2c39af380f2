// The chunk sequences of every entry kind.  The structures are already in
// stored (big-endian) byte order when they are written and still are when
// they have been read.
#include <cstddef>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "console/data/library/LibBodyPlan.h"
#include "console/data/library/LibBusPlaces.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibSwapPlan.h"
#include "console/params/id/PrmStorage.h"
#include "console/data/pmm/QuilloPrmRW.h"

namespace {

using Stream = CLibByteStream;

// Section selectors: -2 the structure's byte 1, -1 every section, >= 0 one.
constexpr int kSelByType = -2;
constexpr int kSelAll = -1;

// Passes on the reader results 1, 0 and -2. A stored chunk shorter than length fills only the
// first bytes, so the rest of the field keeps what the caller had there.
int Fixed(Stream& s, int id, uint8_t* at, int length, int maxVersion = 0)
{
    return ReadLibFixedChunk(s, id, maxVersion, at, length);
}
// The version goes into the header as given. Raising it needs a matching maxVersion in the Fixed
// call that reads the chunk, which otherwise answers -2.
bool PutFixed(Stream& s, int id, const uint8_t* at, int length, int version = 0)
{
    return WriteLibFixedChunk(s, id, version, at, length);
}

// Runs the steps in order; the first that does not give 1 ends the read.
template <class... F>
int ReadSteps(F&&... steps)
{
    // The comma fold runs from left to right, and a step after a failed one is not called. A step
    // with nothing to read returns 1 so that the chain goes on. Whatever earlier steps have read
    // stays in the structure.
    int result = 1;
    ((result == 1 ? (result = steps(), 0) : 0), ...);
    return result;
}

// A container chunk: found (version 0), read inside, closed.
template <class F>
int ReadContainer(Stream& s, int id, F inside)
{
    // The destructor closes c and so moves s behind the whole container. Chunks that inside does
    // not ask for are passed over, and the next search starts in the right place.
    CLibDataStreamChunk c(&s, id);
    if (!c.OpenRead())
        return 0;
    if (c.GetVersion() != 0)
        return -2;
    return inside(c);
}
template <class F>
bool WriteContainer(Stream& s, int id, F inside)
{
    CLibDataStreamChunk c(&s, id);
    if (!c.OpenWrite() || !inside(c))
        return false;
    // The chunks made within inside are closed by now, so c holds their final bytes when its own
    // size is settled.
    c.Close();
    return c.IsOK();
}

// Element containers: one sub-container per element.
template <class F>
int ReadElements(Stream& s, int id, int capacity, uint8_t* first, int size, F element)
{
    // The sub-container of element i has id i, and its target is first + i * size, with the size
    // of the structure here and not the stored one. With 3 stored elements and a capacity of 4,
    // the fourth keeps its old bytes. A missing or failing element ends the read, while those
    // before it have already been filled.
    return ReadContainer(s, id, [&](Stream& c) {
        const int count = ReadLibElementHeader(c, capacity);
        if (count < 0)
            return 0;
        for (int i = 0; i < count; ++i) {
            const int r = ReadContainer(c, i, [&](Stream& e) { return element(e, first + i * size, i); });
            if (r != 1)
                return r;
        }
        return 1;
    });
}
template <class F>
bool WriteElements(Stream& s, int id, int count, const uint8_t* first, int size, F element)
{
    // The ids run from 0 to count - 1, as ReadElements expects them. An id is one byte in the
    // chunk header, so count must not go beyond 256.
    return WriteContainer(s, id, [&](Stream& c) {
        if (!WriteLibElementHeader(c, count, size))
            return false;
        for (int i = 0; i < count; ++i)
            if (!WriteContainer(c, i, [&](Stream& e) { return element(e, first + i * size, i); }))
                return false;
        return true;
    });
}

// --- sections ---------------------------------------------------------------

int ReadEq(Stream& s, uint8_t* eq)
{
    // The structure is 36 bytes long: a head of 4, then 4 elements of 8 bytes each. Both chunks
    // lie directly in s, so callers with chunk ids of their own must keep them apart from 1 and 2
    // or put this in a container.
    return ReadSteps([&] { return Fixed(s, 1, eq, 4); },
                     [&] { return ReadLibArrayChunk(s, 2, 0, eq + 4, 4, 8); });
}
bool WriteEq(Stream& s, const uint8_t* eq) { return PutFixed(s, 1, eq, 4) && WriteLibArrayChunk(s, 2, 0, eq + 4, 4, 8); }

// Gate chunks in the order 0, 2 (expander), 1 (gate), 3 (ducking), 4 (key-in).
int ReadGate(Stream& s, uint8_t* g, int sel)
{
    int r = Fixed(s, 0, g, 4);
    if (r != 1)
        return r;
    // This can only be decided after chunk 0 has been read, as that is what fills byte 1.
    if (sel == kSelByType)
        sel = g[1];
    const bool all = sel == kSelAll;
    // The steps must follow the writer's order, because the search only goes forward: asking for
    // chunk 1 first would pass chunk 2, and a later search for 2 would fail. A selector of 1 reads
    // chunks 0, 1 and 4 and leaves bytes 14 to 31 alone. One above 2 reads just 0 and 4.
    return ReadSteps([&] { return all || sel == 0 ? Fixed(s, 2, g + 14, 8) : 1; },
                     [&] { return all || sel == 1 ? Fixed(s, 1, g + 4, 10) : 1; },
                     [&] { return all || sel == 2 ? Fixed(s, 3, g + 22, 10) : 1; },
                     [&] { return Fixed(s, 4, g + 32, 8); });
}
bool WriteGate(Stream& s, const uint8_t* g, int sel)
{
    // The same byte goes out in chunk 0, so the reader arrives at the same choice of section.
    if (sel == kSelByType)
        sel = g[1];
    const bool all = sel == kSelAll;
    // A section that is not selected counts as written. With selector 1 the chunks 0, 1 and 4 go
    // out, which is 4 + 10 + 8 bytes and three headers of 4, 34 in all.
    return PutFixed(s, 0, g, 4) && (!(all || sel == 0) || PutFixed(s, 2, g + 14, 8)) &&
           (!(all || sel == 1) || PutFixed(s, 1, g + 4, 10)) && (!(all || sel == 2) || PutFixed(s, 3, g + 22, 10)) &&
           PutFixed(s, 4, g + 32, 8);
}

// Compressor: the section 42-48 only when the selector (byte 1) is 0 or below.
int ReadComp(Stream& s, uint8_t* c, int sel)
{
    int r = Fixed(s, 0, c, 4);
    if (r != 1)
        return r;
    if (sel == kSelByType)
        sel = c[1];
    // kSelAll is -1 and so also passes the test for 0 or below. With a selector of 1 or more,
    // bytes 4 to 15 keep their old content.
    return ReadSteps([&] { return sel <= 0 ? Fixed(s, 1, c + 4, 12) : 1; }, [&] { return Fixed(s, 2, c + 16, 8); });
}
bool WriteComp(Stream& s, const uint8_t* c, int sel)
{
    if (sel == kSelByType)
        sel = c[1];
    // The condition is the reverse of the one in ReadComp; the two have to change together, or the
    // reader will look for a chunk that was not written.
    return PutFixed(s, 0, c, 4) && (sel > 0 || PutFixed(s, 1, c + 4, 12)) && PutFixed(s, 2, c + 16, 8);
}

// Output dynamics: both sections carry id 1, the limiter's first.
int ReadLmt(Stream& s, uint8_t* d, int sel)
{
    int r = Fixed(s, 0, d, 4);
    if (r != 1)
        return r;
    if (sel == kSelByType)
        sel = d[1];
    const bool all = sel == kSelAll;
    // With kSelAll the first search takes the first chunk 1 and closes it, so the second search
    // finds the next one. With one section selected there is a single chunk 1, and the selector
    // alone tells whether it belongs at byte 4 or at byte 16.
    return ReadSteps([&] { return all || sel == 0 ? Fixed(s, 1, d + 4, 12) : 1; },
                     [&] { return all || sel == 1 ? Fixed(s, 1, d + 16, 12) : 1; });
}
bool WriteLmt(Stream& s, const uint8_t* d, int sel)
{
    if (sel == kSelByType)
        sel = d[1];
    const bool all = sel == kSelAll;
    // As the two chunks share an id, their order is the only thing that tells them apart when both
    // are written.
    return PutFixed(s, 0, d, 4) && (!(all || sel == 0) || PutFixed(s, 1, d + 4, 12)) &&
           (!(all || sel == 1) || PutFixed(s, 1, d + 16, 12));
}

// --- whole channels -----------------------------------------------------------

int ReadChChunks(Stream& s, uint8_t* b)
{
    // The 210 bytes of a channel are covered without a gap: 14, 10, 8, gate 40, compressor 24,
    // equalizer 36, then 8 * 6, 4 * 6 and 6. Gate, compressor and equalizer sit in containers
    // because their inner ids would clash with those of the channel. kSelAll takes every section,
    // whatever type is set.
    return ReadSteps([&] { return Fixed(s, 0, b, 14); }, [&] { return Fixed(s, 2, b + 14, 10); },
                     [&] { return Fixed(s, 3, b + 24, 8); },
                     [&] { return ReadContainer(s, 4, [&](Stream& c) { return ReadGate(c, b + 32, kSelAll); }); },
                     [&] { return ReadContainer(s, 5, [&](Stream& c) { return ReadComp(c, b + 72, kSelAll); }); },
                     [&] { return ReadContainer(s, 6, [&](Stream& c) { return ReadEq(c, b + 96); }); },
                     [&] { return ReadLibArrayChunk(s, 9, 0, b + 132, 8, 6); },
                     [&] { return ReadLibArrayChunk(s, 10, 0, b + 180, 4, 6); },
                     [&] { return Fixed(s, 11, b + 204, 6); });
}
bool WriteChChunks(Stream& s, const uint8_t* b)
{
    // The order of chunks is that of ReadChChunks, which finds nothing that lies behind it.
    return PutFixed(s, 0, b, 14) && PutFixed(s, 2, b + 14, 10) && PutFixed(s, 3, b + 24, 8) &&
           WriteContainer(s, 4, [&](Stream& c) { return WriteGate(c, b + 32, kSelAll); }) &&
           WriteContainer(s, 5, [&](Stream& c) { return WriteComp(c, b + 72, kSelAll); }) &&
           WriteContainer(s, 6, [&](Stream& c) { return WriteEq(c, b + 96); }) &&
           WriteLibArrayChunk(s, 9, 0, b + 132, 8, 6) && WriteLibArrayChunk(s, 10, 0, b + 180, 4, 6) &&
           PutFixed(s, 11, b + 204, 6);
}

int ReadOutChChunks(Stream& s, uint8_t* b)
{
    // An output channel fills 132 bytes: 14, 4, 10, equalizer 36, dynamics 28, 4 * 6, 12 and 4.
    // The scene uses this same form for its buses.
    return ReadSteps([&] { return Fixed(s, 0, b, 14); }, [&] { return Fixed(s, 1, b + 14, 4); },
                     [&] { return Fixed(s, 2, b + 18, 10); },
                     [&] { return ReadContainer(s, 7, [&](Stream& c) { return ReadEq(c, b + 28); }); },
                     [&] { return ReadContainer(s, 8, [&](Stream& c) { return ReadLmt(c, b + 64, kSelAll); }); },
                     [&] { return ReadLibArrayChunk(s, 10, 0, b + 92, 4, 6); },
                     [&] { return Fixed(s, 12, b + 116, 12); }, [&] { return Fixed(s, 13, b + 128, 4); });
}
bool WriteOutChChunks(Stream& s, const uint8_t* b)
{
    // The order of chunks must stay that of ReadOutChChunks. Both dynamics sections are written,
    // so the one that is not in use survives too.
    return PutFixed(s, 0, b, 14) && PutFixed(s, 1, b + 14, 4) && PutFixed(s, 2, b + 18, 10) &&
           WriteContainer(s, 7, [&](Stream& c) { return WriteEq(c, b + 28); }) &&
           WriteContainer(s, 8, [&](Stream& c) { return WriteLmt(c, b + 64, kSelAll); }) &&
           WriteLibArrayChunk(s, 10, 0, b + 92, 4, 6) && PutFixed(s, 12, b + 116, 12) && PutFixed(s, 13, b + 128, 4);
}

// Without a name no chunk is written, and that counts as success. Readers that start with another
// id pass over a name chunk, so both forms of body can be read.
bool WriteName(Stream& s, const char* name, int length) { return !name || WriteLibNameChunk(s, name, length); }

// The name field of a unit record (bytes 0-11) takes a given name.
void PutUnitName(uint8_t* unit, const char* name)
{
    if (!name)
        return;
    // A shorter name is filled up with blanks and a longer one is cut after 12 characters; no
    // closing zero is stored.
    std::memset(unit, ' ', 12);
    for (int i = 0; i < 12 && name[i]; ++i) unit[i] = static_cast<uint8_t>(name[i]);
}

int ReadUnit(Stream& s, uint8_t* unit)
{
    // Here the name is part of the record, so its chunk must be present: a body without it gives
    // 0. Together the two chunks fill 270 bytes.
    return ReadSteps([&] { return Fixed(s, kLibNameChunkId, unit, 12); }, [&] { return Fixed(s, 0, unit + 12, 258); });
}
bool WriteUnit(Stream& s, uint8_t* unit, const char* name)
{
    // This changes the caller's record, which is why unit is not const. With a null name the
    // record's own name is written.
    PutUnitName(unit, name);
    return PutFixed(s, kLibNameChunkId, unit, 12) && PutFixed(s, 0, unit + 12, 258);
}

}  // namespace

// --- the kinds ----------------------------------------------------------------

int CLibDataCh::ReadBody(CLibByteStream& s, void* d) { return ReadChChunks(s, static_cast<SLibChPrm*>(d)->mBytes); }
// The source is not changed here and the last argument is not used. A given name becomes the first
// chunk of the body.
bool CLibDataCh::WriteBody(CLibByteStream& s, void* src, const char* name, const uint8_t*)
{
    return WriteName(s, name, GetNameLength()) && WriteChChunks(s, static_cast<SLibChPrm*>(src)->mBytes);
}

int CLibDataOutCh::ReadBody(CLibByteStream& s, void* d)
{
    return ReadOutChChunks(s, static_cast<SLibOutChPrm*>(d)->mBytes);
}
bool CLibDataOutCh::WriteBody(CLibByteStream& s, void* src, const char* name, const uint8_t*)
{
    return WriteName(s, name, GetNameLength()) && WriteOutChChunks(s, static_cast<SLibOutChPrm*>(src)->mBytes);
}

int CLibDataGate::ReadBody(CLibByteStream& s, void* d)
{
    // The body holds just the section of its type, so the other sections of d keep whatever they
    // held before the call.
    return ReadGate(s, static_cast<SLibGatePrm*>(d)->mBytes, kSelByType);
}
bool CLibDataGate::WriteBody(CLibByteStream& s, void* src, const char* name, const uint8_t*)
{
    // Byte 1 of the source picks the section that is stored; the values of the other sections are
    // not in the entry.
    return WriteName(s, name, GetNameLength()) && WriteGate(s, static_cast<SLibGatePrm*>(src)->mBytes, kSelByType);
}

int CLibDataComp::ReadBody(CLibByteStream& s, void* d)
{
    return ReadComp(s, static_cast<SLibCompPrm*>(d)->mBytes, kSelByType);
}
bool CLibDataComp::WriteBody(CLibByteStream& s, void* src, const char* name, const uint8_t*)
{
    return WriteName(s, name, GetNameLength()) && WriteComp(s, static_cast<SLibCompPrm*>(src)->mBytes, kSelByType);
}

int CLibDataLmt::ReadBody(CLibByteStream& s, void* d)
{
    // Byte 1 from chunk 0 decides whether the one chunk 1 fills bytes 4 to 15 or bytes 16 to 27.
    return ReadLmt(s, static_cast<SLibLmtPrm*>(d)->mBytes, kSelByType);
}
bool CLibDataLmt::WriteBody(CLibByteStream& s, void* src, const char* name, const uint8_t*)
{
    return WriteName(s, name, GetNameLength()) && WriteLmt(s, static_cast<SLibLmtPrm*>(src)->mBytes, kSelByType);
}

// Read as the compressor section of an output channel: chunk 0, then the
// first chunk 1 into the compressor part; the type becomes compressor.
int CLibDataOutComp::ReadBody(CLibByteStream& s, void* d)
{
    uint8_t* b = static_cast<SLibLmtPrm*>(d)->mBytes;
    // This also takes a body written by WriteComp with type 0, as its chunks 0 and 1 have the same
    // ids and lengths. A body of another type has no chunk 1 and gives 0, though bytes 0 to 3 are
    // overwritten by then.
    const int r = ReadSteps([&] { return Fixed(s, 0, b, 4); }, [&] { return Fixed(s, 1, b + 16, 12); });
    // Chunk 0 has just brought in the stored type. Setting 1 makes ReadLmt and WriteLmt pick the
    // section at byte 16, where the values now lie.
    if (r == 1)
        b[1] = 1;
    return r;
}

// Written as a compressor entry: type byte 0, the section, and an input
// compressor's key-in filter at its defaults.
bool CLibDataOutComp::WriteBody(CLibByteStream& s, void* src, const char* name, const uint8_t*)
{
    const uint8_t* b = static_cast<SLibLmtPrm*>(src)->mBytes;
    uint8_t head[4];
    // The type is changed in a copy, so the source keeps its own. Type 0 is what makes ReadComp
    // look for chunk 1.
    std::memcpy(head, b, 4);
    head[1] = 0;
    // Scratch space that starts as zeros; only its bytes 16 to 23 are written to the entry.
    SLibCompPrm keyIn{};
    for (int prm = 49; prm <= 53; ++prm)
        WritePrmValueSwapped(GetChCompPrmDesc(prm), LocateCompRel(keyIn.mBytes, prm),
                             GetChCompPrmDesc(prm) ? GetChCompPrmDesc(prm)->mDefault : 0);
    // The same chunks, in the same order and lengths, as WriteComp gives for type 0, so ReadComp
    // can read this entry.
    return WriteName(s, name, GetNameLength()) && PutFixed(s, 0, head, 4) && PutFixed(s, 1, b + 16, 12) &&
           PutFixed(s, 2, keyIn.mBytes + 16, 8);
}

int CLibDataFltEq::ReadBody(CLibByteStream& s, void* d)
{
    uint8_t* b = static_cast<SLibFltEqPrm*>(d)->mBytes;
    // The equalizer's chunks 1 and 2 follow without a container, which works because this level
    // itself uses only id 0. The structure is 8 + 36 = 44 bytes long.
    return ReadSteps([&] { return Fixed(s, 0, b, 8); }, [&] { return ReadEq(s, b + 8); });
}
bool CLibDataFltEq::WriteBody(CLibByteStream& s, void* src, const char* name, const uint8_t*)
{
    const uint8_t* b = static_cast<SLibFltEqPrm*>(src)->mBytes;
    return WriteName(s, name, GetNameLength()) && PutFixed(s, 0, b, 8) && WriteEq(s, b + 8);
}

int CLibDataOutEq::ReadBody(CLibByteStream& s, void* d) { return ReadEq(s, static_cast<SLibOutEqPrm*>(d)->mBytes); }
bool CLibDataOutEq::WriteBody(CLibByteStream& s, void* src, const char* name, const uint8_t*)
{
    return WriteName(s, name, GetNameLength()) && WriteEq(s, static_cast<SLibOutEqPrm*>(src)->mBytes);
}

int CLibDataInPb::ReadBody(CLibByteStream& s, void* d)
{
    // An entry with fewer than 32 elements still reads well; the elements it lacks keep the bytes
    // they had in d.
    return ReadLibArrayChunk(s, 0, 0, static_cast<SLibInPbPrm*>(d)->mBytes, 32, 1);
}
bool CLibDataInPb::WriteBody(CLibByteStream& s, void* src, const char* name, const uint8_t*)
{
    return WriteName(s, name, GetNameLength()) && WriteLibArrayChunk(s, 0, 0, static_cast<SLibInPbPrm*>(src)->mBytes, 32, 1);
}

int CLibDataOutPb::ReadBody(CLibByteStream& s, void* d)
{
    return ReadLibArrayChunk(s, 0, 0, static_cast<SLibOutPbPrm*>(d)->mBytes, 100, 2);
}
bool CLibDataOutPb::WriteBody(CLibByteStream& s, void* src, const char* name, const uint8_t*)
{
    // The body of chunk 0 is 4 + 100 * 2 = 204 bytes. Two-byte elements are copied as they are, so
    // they must already be in stored order.
    return WriteName(s, name, GetNameLength()) &&
           WriteLibArrayChunk(s, 0, 0, static_cast<SLibOutPbPrm*>(src)->mBytes, 100, 2);
}

int CLibDataFx::ReadBody(CLibByteStream& s, void* d) { return ReadUnit(s, static_cast<SLibFxPrm*>(d)->mBytes); }
bool CLibDataFx::WriteBody(CLibByteStream& s, void* src, const char* name, const uint8_t*)
{
    // A given name is also put into the source record, as WriteUnit fills in the name before it
    // writes.
    return WriteUnit(s, static_cast<SLibFxPrm*>(src)->mBytes, name);
}

int CLibDataGeq::ReadBody(CLibByteStream& s, void* d) { return ReadUnit(s, static_cast<SLibGeqPrm*>(d)->mBytes); }
bool CLibDataGeq::WriteBody(CLibByteStream& s, void* src, const char* name, const uint8_t*)
{
    return WriteUnit(s, static_cast<SLibGeqPrm*>(src)->mBytes, name);
}

// The name field (bytes 2-17) takes a given name; the name chunk is its
// first 12 characters.  The unit section (chunk 0) precedes the memory.
bool CLibDataQuillo::WriteBody(CLibByteStream& s, void* src, const char* name, const uint8_t*)
{
    uint8_t* b = static_cast<SLibQuilloPrm*>(src)->mBytes;
    const int length = GetNameLength();
    if (name) {
        // The whole field is blanked first, although no more than length characters are copied, so
        // nothing of an older, longer name is left behind them.
        std::memset(b + kQuilloNameOffset, ' ', kQuilloNameSize);
        for (int i = 0; i < length && name[i]; ++i) b[kQuilloNameOffset + i] = static_cast<uint8_t>(name[i]);
    }
    // The name is taken from the record, so it is written even when no name was given. This comes
    // after the field is updated, so that the name chunk and the record agree.
    return WriteLibNameChunk(s, reinterpret_cast<const char*>(b + kQuilloNameOffset), length) &&
           PutFixed(s, 0, b + kQuilloUnitSectionOffset, kQuilloUnitSectionSize) && PutFixed(s, 1, b, kQuilloMemorySize);
}

int CLibDataQuillo::ReadBody(CLibByteStream& s, void* d)
{
    uint8_t* b = static_cast<SLibQuilloPrm*>(d)->mBytes;
    // The search for chunk 0 passes over the name chunk in front of it.
    return ReadSteps([&] { return Fixed(s, 0, b + kQuilloUnitSectionOffset, kQuilloUnitSectionSize); },
                     [&] { return Fixed(s, 1, b, kQuilloMemorySize); });
}

// --- scenes -----------------------------------------------------------------

namespace {

// The place of one kind of bus within the scene image: record i starts at offset + i * size. The
// field bus selects the descriptors, the byte order and the plan for the form.
struct SBusPlace {
    int offset;
    int count;
    int size;
    int bus;
};
// The auxes start at 10588, which leaves 372 bytes here, 124 for each of the 3 records. In the
// same way the auxes have 1024 / 8 = 128 each, and the matrices 384 / 4 = 96 up to 11996.
constexpr SBusPlace kMains{10216, 3, kMainRecordSize, kLibBusMain};
constexpr SBusPlace kAuxes{10588, 8, kAuxRecordSize, kLibBusAux};
constexpr SBusPlace kMtxes{11612, 4, kMtxRecordSize, kLibBusMtx};

// Walks the output-channel form with a control (every parameter of it).
void WalkOutCh(uint8_t* outCh, CLibValueCtrl& control)
{
    // Numbers without a descriptor are left out. The first element's descriptor tells how many
    // elements there are, and each one is then looked up by itself.
    for (int prm = 0; prm < 102; ++prm) {
        const SPrmDesc* first = GetOutChPrmDesc(prm, 0);
        for (int e = 0; first && e < first->mCount; ++e)
            control.Apply(GetOutChPrmDesc(prm, e), LocateOutChPrm(outCh, prm, e), prm, e);
    }
}

// The moves between a bus record and the output-channel form (both in host
// order), in the order the walk over the form makes them: the places and
// descriptors of a bus and of the form do not depend on the values, so the
// walk with its look-ups per value runs once per bus kind.
class CBusFormPlan {
public:
    explicit CBusFormPlan(int bus);
    // mDefaults and mConverted hold addresses inside mMoves, so a copy made member by member would
    // point into the other plan.
    CBusFormPlan(const CBusFormPlan&) = delete;
    CBusFormPlan& operator=(const CBusFormPlan&) = delete;
    // What CLibValueCtrlBus does over the walk: every value of the form from
    // the bus, or its default where the bus lacks it.
    void ToForm(const uint8_t* record, uint8_t* form) const;
    // What CLibValueCtrlBusBuf does: the values the bus has, from the form.
    void ToRecord(const uint8_t* form, uint8_t* record) const;

private:
    // The descriptors are held by value, so carrying out a move needs no look-up. Exactly one of
    // three cases applies: same is set, the bus lacks the value, or the value is converted.
    struct SMove {
        SPrmDesc form;
        SPrmDesc bus;
        uint16_t formAt;
        uint16_t busAt;
        bool onBus;  // the bus has the value
        // Bytes moved as they are: a value read and written in the same
        // storage type keeps its bytes (0: converted through its value).
        uint8_t same;
        // The form's default as stored, for a value the bus lacks.
        uint8_t defaultSize;
        // Room for the widest stored value, so a form type of more than 4 bytes must not get here.
        uint8_t defaultBytes[4];
    };
    // Must be complete before the groups are filled, as growing the vector would move the elements
    // they point to.
    std::vector<SMove> mMoves;
    // The same moves by kind, when no two write the same byte (the order
    // then does not matter): the values that keep their bytes, the
    // defaults and the conversions.
    struct SBytes {
        uint16_t formAt;
        uint16_t busAt;
        uint8_t size;
    };
    std::vector<SBytes> mSame;
    std::vector<const SMove*> mDefaults, mConverted;
    // While false, both directions go through mMoves in walk order, so that of two moves to one
    // byte the later wins.
    bool mGrouped = false;
};

// Notes the walk's places (relative to the form) and the bus's.
class CLibValueCtrlBusPlan : public CLibValueCtrl {
public:
    CLibValueCtrlBusPlan(int bus, uint8_t* form, uint8_t* record,
                         std::vector<std::tuple<const SPrmDesc*, int, const SPrmDesc*, int>>& out)
        : mBus(bus), mForm(form), mRecord(record), mOut(out)
    {
    }
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override
    {
        if (!desc || !location) return;
        const SPrmDesc* bus = GetLibBusDesc(mBus, prm, element);
        // A value counts as present on the bus only when it has both a descriptor and a place;
        // otherwise null and -1 are noted together.
        const uint8_t* source = bus ? LocateLibBusPrm(mBus, mRecord, prm, element) : nullptr;
        // Places are noted as distances from the start of each buffer, which makes them valid for
        // other records of the same kind.
        mOut.emplace_back(desc, static_cast<int>(location - mForm), source ? bus : nullptr,
                          source ? static_cast<int>(source - mRecord) : -1);
    }

private:
    int mBus;
    uint8_t* mForm;
    uint8_t* mRecord;
    std::vector<std::tuple<const SPrmDesc*, int, const SPrmDesc*, int>>& mOut;
};

CBusFormPlan::CBusFormPlan(int bus)
{
    // Both buffers are scratch that only lends its addresses to the walk. The record has the size
    // of an aux record and must hold one of any bus kind.
    SLibOutChPrm form{};
    uint8_t record[kAuxRecordSize] = {};
    std::vector<std::tuple<const SPrmDesc*, int, const SPrmDesc*, int>> walked;
    CLibValueCtrlBusPlan note(bus, form.mBytes, record, walked);
    WalkOutCh(form.mBytes, note);
    for (const auto& [formDesc, formAt, busDesc, busAt] : walked) {
        // A missing place of -1 becomes 0, since busAt is unsigned; onBus has to be asked before
        // busAt is used.
        SMove move{*formDesc,
                   busDesc ? *busDesc : SPrmDesc{},
                   static_cast<uint16_t>(formAt),
                   static_cast<uint16_t>(busAt < 0 ? 0 : busAt),
                   busDesc != nullptr,
                   0,
                   0,
                   {}};
        const int size = PrmStorageSize(move.form.mType);
        if (move.onBus && move.bus.mType == move.form.mType) move.same = static_cast<uint8_t>(size);
        if (!move.onBus) {
            // The default is turned into its stored bytes once here, so ToForm only has to copy
            // them.
            WritePrmValue(&move.form, move.defaultBytes, move.form.mDefault);
            move.defaultSize = static_cast<uint8_t>(size);
        }
        mMoves.push_back(move);
    }
    std::vector<bool> formUsed(sizeof form.mBytes), busUsed(sizeof record);
    bool apart = true;
    // Marks each byte a value covers, and clears apart if one is taken already or lies outside the
    // buffer. A 2-byte value at 10 takes 10 and 11, so another value at 11 forces the plan to keep
    // the walk order.
    auto claim = [&](std::vector<bool>& used, int at, int size) {
        for (int i = at; i < at + size; ++i) {
            if (i >= static_cast<int>(used.size()) || used[size_t(i)])
                apart = false;
            else
                used[size_t(i)] = true;
        }
    };
    for (const SMove& m : mMoves) {
        const int size = PrmStorageSize(m.form.mType);
        claim(formUsed, m.formAt, size);
        // The record is checked as well as the form, because ToRecord writes to it and needs the
        // same freedom of order.
        if (m.onBus) claim(busUsed, m.busAt, PrmStorageSize(m.bus.mType));
        if (m.same)
            mSame.push_back({m.formAt, m.busAt, m.same});
        else if (!m.onBus)
            mDefaults.push_back(&m);
        else
            mConverted.push_back(&m);
    }
    mGrouped = apart;
}

namespace {

// A value's bytes, one to four of them.
void MoveValue(uint8_t* to, const uint8_t* from, int size)
{
    // A memcpy with a constant size can become a single move, which the usual sizes 1, 2 and 4
    // make use of. The two ranges must not overlap.
    switch (size) {
    case 1: *to = *from; break;
    case 2: std::memcpy(to, from, 2); break;
    case 4: std::memcpy(to, from, 4); break;
    default: std::memcpy(to, from, static_cast<size_t>(size)); break;
    }
}

}  // namespace

void CBusFormPlan::ToForm(const uint8_t* record, uint8_t* form) const
{
    // No two moves share a byte in this case, so going group by group gives the same form as the
    // walk order would. Bytes that no parameter covers are not touched.
    if (mGrouped) {
        for (const SBytes& b : mSame) MoveValue(form + b.formAt, record + b.busAt, b.size);
        for (const SMove* m : mDefaults) MoveValue(form + m->formAt, m->defaultBytes, m->defaultSize);
        for (const SMove* m : mConverted)
            WritePrmValue(&m->form, form + m->formAt, ReadPrmValue(&m->bus, record + m->busAt));
        return;
    }
    // Here the order counts: a later move may write over the bytes of an earlier one.
    for (const SMove& m : mMoves) {
        if (m.same)
            std::memcpy(form + m.formAt, record + m.busAt, m.same);
        else if (!m.onBus)
            std::memcpy(form + m.formAt, m.defaultBytes, m.defaultSize);
        else
            WritePrmValue(&m.form, form + m.formAt, ReadPrmValue(&m.bus, record + m.busAt));
    }
}

void CBusFormPlan::ToRecord(const uint8_t* form, uint8_t* record) const
{
    // mDefaults is left out on purpose, as those values have no place in the record.
    if (mGrouped) {
        for (const SBytes& b : mSame) MoveValue(record + b.busAt, form + b.formAt, b.size);
        for (const SMove* m : mConverted)
            WritePrmValue(&m->bus, record + m->busAt, ReadPrmValue(&m->form, form + m->formAt));
        return;
    }
    for (const SMove& m : mMoves) {
        if (m.same)
            std::memcpy(record + m.busAt, form + m.formAt, m.same);
        else if (m.onBus)
            WritePrmValue(&m.bus, record + m.busAt, ReadPrmValue(&m.form, form + m.formAt));
    }
}

const CBusFormPlan& GetBusFormPlan(int bus)
{
    // All three plans are built at the first call and kept from then on; the language makes this
    // initialization run once even with several threads. Any bus other than aux or matrix gets the
    // plan of the mains.
    static const CBusFormPlan aux(kLibBusAux), main(kLibBusMain), mtx(kLibBusMtx);
    return bus == kLibBusAux ? aux : bus == kLibBusMtx ? mtx : main;
}

// A stored-order bus record in the output-channel form, stored order too.
void BusToOutCh(int bus, const uint8_t* record, int size, SLibOutChPrm& out)
{
    // Holds a record of any bus kind, so size must not exceed kAuxRecordSize. Working on a copy
    // leaves the source record in stored order.
    uint8_t host[kAuxRecordSize];
    std::memcpy(host, record, static_cast<size_t>(size));
    GetBusSwapPlan(bus).Apply(host);
    // ToForm writes parameters only; without this, bytes between them would carry old content into
    // the written body.
    std::memset(out.mBytes, 0, sizeof out.mBytes);
    GetBusFormPlan(bus).ToForm(host, out.mBytes);
    GetOutChSwapPlan().Apply(out.mBytes);
}

// The reverse: the parameters the bus has, into the stored-order record.
void OutChToBus(int bus, SLibOutChPrm& in, uint8_t* record, int size)
{
    uint8_t host[kAuxRecordSize];
    // Starts from the present record, so bytes the form does not supply come through unchanged.
    std::memcpy(host, record, static_cast<size_t>(size));
    const CLibSwapPlan& busOrder = GetBusSwapPlan(bus);
    busOrder.Apply(host);
    // Swapped in place, so the form is in host order afterwards and must not be used as a
    // stored-order form again.
    GetOutChSwapPlan().Apply(in.mBytes);
    GetBusFormPlan(bus).ToRecord(in.mBytes, host);
    // The same plan turns the record back, since swapping twice restores the byte order.
    busOrder.Apply(host);
    std::memcpy(record, host, static_cast<size_t>(size));
}

// The bus records of a scene image in the output-channel form, stored
// order: the mains, the auxes, the matrices.
constexpr SBusPlace kSceneBuses[] = {kMains, kAuxes, kMtxes};
constexpr int kSceneBusCount = kMains.count + kAuxes.count + kMtxes.count;
using SceneBusForms = SLibOutChPrm[kSceneBusCount];

void SceneBusesToForms(const uint8_t* image, SceneBusForms& forms)
{
    // One running index over all kinds: mains 0 to 2, auxes 3 to 10, matrices 11 to 14.
    // WriteSceneChunks counts on this order when it picks the first form of each kind.
    int n = 0;
    for (const SBusPlace& place : kSceneBuses)
        for (int i = 0; i < place.count; ++i)
            BusToOutCh(place.bus, image + place.offset + i * place.size, place.size, forms[n++]);
}

void SceneFormsToBuses(SceneBusForms& forms, uint8_t* image)
{
    // Takes the forms in the same order as SceneBusesToForms filled them, and uses them up, as
    // OutChToBus swaps each one in place.
    int n = 0;
    for (const SBusPlace& place : kSceneBuses)
        for (int i = 0; i < place.count; ++i)
            OutChToBus(place.bus, forms[n++], image + place.offset + i * place.size, place.size);
}

// Each bus in its form (first: the kind's first form).
bool WriteBuses(Stream& s, int id, const SBusPlace& place, const SLibOutChPrm* first)
{
    return WriteContainer(s, id, [&](Stream& c) {
        // The header gives the size of the bus record, while each element holds the larger set of
        // output channel chunks. ReadElements does not use that size, so the two need not agree.
        if (!WriteLibElementHeader(c, place.count, place.size)) return false;
        for (int i = 0; i < place.count; ++i)
            if (!WriteContainer(c, i, [&](Stream& e) { return WriteOutChChunks(e, first[i].mBytes); })) return false;
        return true;
    });
}

int ReadBuses(Stream& s, int id, const SBusPlace& place, uint8_t* image)
{
    return ReadElements(s, id, place.count, image + place.offset, place.size, [&](Stream& e, uint8_t* record, int) {
        SLibOutChPrm form;
        // The form begins with the record's present values, so a chunk stored shorter than
        // expected changes only the bytes it has.
        BusToOutCh(place.bus, record, place.size, form);
        // The record is changed only after its whole form has been read. A failure leaves this bus
        // as it was, but buses before it are already updated.
        const int r = ReadOutChChunks(e, form.mBytes);
        if (r == 1)
            OutChToBus(place.bus, form, record, place.size);
        return r;
    });
}

bool WriteSceneUnits(Stream& s, int id, int size, int extras, const uint8_t* first)
{
    return WriteElements(s, id, 4, first, size, [&](Stream& e, const uint8_t* unit, int) {
        // A unit is its name, 258 bytes, 2 bytes and then extras elements of 6. With 2 extras that
        // makes 272 + 12 = 284 bytes, with 1 it makes 278.
        return PutFixed(e, kLibNameChunkId, unit, 12) && PutFixed(e, 0, unit + 12, 258) &&
               PutFixed(e, 1, unit + 270, 2) && WriteLibArrayChunk(e, 2, 0, unit + 272, extras, 6);
    });
}

int ReadSceneUnits(Stream& s, int id, int size, int extras, uint8_t* first)
{
    return ReadElements(s, id, 4, first, size, [&](Stream& e, uint8_t* unit, int) {
        // The same four chunks as in WriteSceneUnits; the name is taken as raw bytes and has to be
        // there.
        return ReadSteps([&] { return Fixed(e, kLibNameChunkId, unit, 12); },
                         [&] { return Fixed(e, 0, unit + 12, 258); }, [&] { return Fixed(e, 1, unit + 270, 2); },
                         [&] { return ReadLibArrayChunk(e, 2, 0, unit + 272, extras, 6); });
    });
}

// The scene body's chunks from the structure and its bus forms.
bool WriteSceneChunks(Stream& s, const SLibScenePrm* scene, const SLibOutChPrm* forms)
{
    // The offsets follow from the tables before them: 104 * 16 = 1664, plus 100 * 16 = 3264, plus
    // 32 = 3296, plus 200 = 3496, and 32 channels of 210 bytes end at 10216, where the mains
    // begin. A change to one table moves all later ones, here and in ReadBody.
    const uint8_t* im = scene->mImage.mBytes;
    return WriteLibNameChunk(s, scene->mName, 16) && PutFixed(s, 0, scene->mStatus, 16) &&
           WriteLibArrayChunk(s, 1, 0, im, 104, 16) && WriteLibArrayChunk(s, 2, 0, im + 1664, 100, 16) &&
           WriteLibArrayChunk(s, 3, 0, im + 3264, 32, 1) && WriteLibArrayChunk(s, 4, 0, im + 3296, 100, 2) &&
           WriteElements(s, 5, 32, im + 3496, kChRecordSize,
                         [](Stream& e, const uint8_t* ch, int) { return WriteChChunks(e, ch); }) &&
           WriteBuses(s, 6, kMains, forms) && WriteBuses(s, 7, kAuxes, forms + kMains.count) &&
           WriteBuses(s, 8, kMtxes, forms + kMains.count + kAuxes.count) &&
           WriteContainer(s, 9,
                          [&](Stream& c) {
                              // Chunk 1 carries version 1 and needs the maximum of 1 that ReadBody
                              // gives for it. The three chunks end at byte 12020 and the next
                              // table starts at 12022, so byte 12021 is not in the body.
                              return PutFixed(c, 0, im + 11996, 4) && PutFixed(c, 1, im + 12000, 6, 1) &&
                                     PutFixed(c, 2, im + 12006, 15);
                          }) &&
           WriteElements(
               s, 10, 4, im + 12022, kMuteGrpRecordSize,
               [](Stream& e, const uint8_t* g, int) { return PutFixed(e, 0, g, 9) && PutFixed(e, 1, g + 9, 47); }) &&
           WriteElements(
               s, 11, 8, im + 12246, kDcaGrpRecordSize,
               [](Stream& e, const uint8_t* g, int) { return PutFixed(e, 0, g, 12) && PutFixed(e, 1, g + 12, 47); }) &&
           WriteSceneUnits(s, 12, kFxRecordSize, 2, im + 12726) &&
           WriteSceneUnits(s, 13, kGeqRecordSize, 1, im + 13862) && WriteLibArrayChunk(s, 14, 0, im + 14974, 4, 8) &&
           WriteContainer(s, 15, [&](Stream& c) { return WriteLibArrayChunk(c, 0, 0, im + 15006, 2, 4); }) &&
           PutFixed(s, 16, im + 15014, 4);
}

// The scene body by its recorded layout: the structure and the bus forms
// are the sources.  The name chunk takes the name up to its first zero,
// blanks after it, which the plan (a copy) does not: those bytes are set
// apart.  Reading needs every form byte in the body, as the chunk reader
// fills each form whole before turning it back into its bus.
class CSceneBodyPlan {
public:
    CSceneBodyPlan()
        : mPlan({static_cast<int>(sizeof(SLibScenePrm)), static_cast<int>(sizeof(SceneBusForms))},
                [](Stream& s, uint8_t* sources) {
                    return WriteSceneChunks(s, reinterpret_cast<const SLibScenePrm*>(sources),
                                            reinterpret_cast<const SLibOutChPrm*>(sources + sizeof(SLibScenePrm)));
                })
    {
        // If any check here fails, the scene is still written and read, only chunk by chunk.
        mUsable = mPlan.IsPlanned() && mPlan.Covers(1);
        for (int i = 0; i < kNameSize; ++i) {
            // Write needs the place of each name byte in the body to set blanks there, so a name
            // byte without a place rules the plan out.
            mNameAt[i] = mPlan.BodyOffsetOf(0, static_cast<int>(offsetof(SLibScenePrm, mName)) + i);
            mUsable = mUsable && mNameAt[i] >= 0;
        }
        // The bus records change only through their forms, after the rest.
        for (const SBusPlace& place : kSceneBuses)
            for (int at = place.offset; at < place.offset + place.count * place.size; ++at)
                mUsable = mUsable && mPlan.BodyOffsetOf(0, at) < 0;
    }
    bool IsUsable() const { return mUsable; }
    int GetLength() const { return mPlan.GetLength(); }

    void Write(const SLibScenePrm& scene, const SceneBusForms& forms, uint8_t* body) const
    {
        // The order has to be that of the sizes given to mPlan: the structure is source 0 and the
        // row of forms source 1.
        const uint8_t* sources[] = {reinterpret_cast<const uint8_t*>(&scene), forms[0].mBytes};
        mPlan.Write(sources, body);
        const void* zero = std::memchr(scene.mName, 0, kNameSize);
        // For a name with its first zero at index 4, the body bytes of index 4 and up become
        // blanks, just as WriteLibNameChunk would store them. Without a zero nothing is changed.
        const int blankFrom = zero ? static_cast<int>(static_cast<const char*>(zero) - scene.mName) : kNameSize;
        for (int i = blankFrom; i < kNameSize; ++i) body[mNameAt[i]] = ' ';
    }
    bool Read(const uint8_t* body, int length, SLibScenePrm& scene, SceneBusForms& forms) const
    {
        uint8_t* sources[] = {reinterpret_cast<uint8_t*>(&scene), forms[0].mBytes};
        // Fills the structure and the forms only; the caller still has to turn the forms back into
        // bus records.
        return mPlan.Read(body, length, sources);
    }

private:
    static constexpr int kNameSize = static_cast<int>(sizeof(SLibScenePrm::mName));
    CLibBodyPlan mPlan;
    int mNameAt[kNameSize] = {};
    bool mUsable = false;
};

const CSceneBodyPlan& GetSceneBodyPlan()
{
    // Built at the first scene read or written and shared by all later ones.
    static const CSceneBodyPlan plan;
    return plan;
}

}  // namespace

bool CLibDataScene::WriteBody(CLibByteStream& s, void* src, const char* name, const uint8_t* status)
{
    auto* scene = static_cast<SLibScenePrm*>(src);
    // A given name or status is stored in the caller's structure as well as in the body.
    if (name) {
        std::memset(scene->mName, ' ', sizeof scene->mName);
        for (size_t i = 0; i < sizeof scene->mName && name[i]; ++i) scene->mName[i] = name[i];
    }
    if (status) {
        // A given record is in host order: its word at 2-3 is stored big-endian.
        std::memcpy(scene->mStatus, status, sizeof scene->mStatus);
        std::swap(scene->mStatus[2], scene->mStatus[3]);
    }
    // Buses are written as output channels, so they are converted first; the records in the image
    // stay as they are.
    SceneBusForms forms;
    SceneBusesToForms(scene->mImage.mBytes, forms);
    const CSceneBodyPlan& plan = GetSceneBodyPlan();
    if (!plan.IsUsable()) return WriteSceneChunks(s, scene, forms);
    // The stream has already counted these bytes as written, so the plan must fill all of them.
    if (uint8_t* at = s.WritePointer(plan.GetLength())) {
        plan.Write(*scene, forms, at);
        return true;
    }
    // For a stream that gives no direct access, such as a chunk, the body is made here and sent in
    // one write.
    std::vector<uint8_t> body(static_cast<size_t>(plan.GetLength()));
    plan.Write(*scene, forms, body.data());
    return s.Write(body.data(), plan.GetLength()) == plan.GetLength();
}

int CLibDataScene::ReadBody(CLibByteStream& s, void* d)
{
    auto* scene = static_cast<SLibScenePrm*>(d);
    uint8_t* im = scene->mImage.mBytes;
    const CSceneBodyPlan& plan = GetSceneBodyPlan();
    // The plan needs the bytes in memory. Without them, or when it does not accept this body, the
    // chunks are searched one by one below.
    if (const uint8_t* body = s.ReadPointer(); body && plan.IsUsable()) {
        SceneBusForms forms;
        if (plan.Read(body, s.GetSize() - s.GetPosition(), *scene, forms)) {
            // Reading through the pointer did not move the stream, so it is moved here to where
            // the chunk readers would have left it.
            s.Skip(plan.GetLength());
            SceneFormsToBuses(forms, im);
            return 1;
        }
    }
    // These steps accept what a fixed layout cannot, such as shorter tables or extra chunks, and
    // tell a newer version (-2) from a missing chunk (0). They fill the caller's scene directly,
    // so a failure part of the way leaves the earlier sections already replaced.
    return ReadSteps(
        [&] { return ReadLibNameChunk(s, scene->mName, 16); }, [&] { return Fixed(s, 0, scene->mStatus, 16); },
        [&] { return ReadLibArrayChunk(s, 1, 0, im, 104, 16); },
        [&] { return ReadLibArrayChunk(s, 2, 0, im + 1664, 100, 16); },
        [&] { return ReadLibArrayChunk(s, 3, 0, im + 3264, 32, 1); },
        [&] { return ReadLibArrayChunk(s, 4, 0, im + 3296, 100, 2); },
        [&] {
            return ReadElements(s, 5, 32, im + 3496, kChRecordSize,
                                [](Stream& e, uint8_t* ch, int) { return ReadChChunks(e, ch); });
        },
        [&] { return ReadBuses(s, 6, kMains, im); }, [&] { return ReadBuses(s, 7, kAuxes, im); },
        [&] { return ReadBuses(s, 8, kMtxes, im); },
        [&] {
            return ReadContainer(s, 9, [&](Stream& c) {
                // The middle chunk may be version 0 or 1 and is read the same way for both.
                return ReadSteps([&] { return Fixed(c, 0, im + 11996, 4); },
                                 [&] { return Fixed(c, 1, im + 12000, 6, 1); },
                                 [&] { return Fixed(c, 2, im + 12006, 15); });
            });
        },
        [&] {
            return ReadElements(s, 10, 4, im + 12022, kMuteGrpRecordSize, [](Stream& e, uint8_t* g, int) {
                return ReadSteps([&] { return Fixed(e, 0, g, 9); }, [&] { return Fixed(e, 1, g + 9, 47); });
            });
        },
        [&] {
            // Each record takes 12 + 47 = 59 bytes, while the 8 records have 480 bytes of room, 60
            // each; the last byte is not stored and keeps its value.
            return ReadElements(s, 11, 8, im + 12246, kDcaGrpRecordSize, [](Stream& e, uint8_t* g, int) {
                return ReadSteps([&] { return Fixed(e, 0, g, 12); }, [&] { return Fixed(e, 1, g + 12, 47); });
            });
        },
        [&] { return ReadSceneUnits(s, 12, kFxRecordSize, 2, im + 12726); },
        [&] { return ReadSceneUnits(s, 13, kGeqRecordSize, 1, im + 13862); },
        [&] { return ReadLibArrayChunk(s, 14, 0, im + 14974, 4, 8); },
        [&] { return ReadContainer(s, 15, [&](Stream& c) { return ReadLibArrayChunk(c, 0, 0, im + 15006, 2, 4); }); },
        [&] { return Fixed(s, 16, im + 15014, 4); });
}
