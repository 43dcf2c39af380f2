// Project-file bytes for the record tests: record chunks built by hand, and
// reading and writing records over memory streams.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "params/store/MemDataStream.h"
#include "project/format/DLPJPrm.h"

namespace dlpjtest {

using Bytes = std::vector<uint8_t>;

inline Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// A chunk: tag, big-endian size, body.
inline Bytes RawChunk(const char* tag, const Bytes& body)
{
    const auto n = static_cast<uint32_t>(body.size());
    Bytes b{static_cast<uint8_t>(tag[0]), static_cast<uint8_t>(tag[1]), static_cast<uint8_t>(tag[2]),
            static_cast<uint8_t>(tag[3]), static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
            static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// A record chunk: the version bytes 0, 0 before the body.
inline Bytes Rec(const char* tag, const Bytes& body)
{
    return RawChunk(tag, Cat({Bytes{0, 0}, body}));
}

// A counted list: u16 count, then the items.
inline Bytes List(const char* tag, uint16_t count, std::initializer_list<Bytes> items)
{
    Bytes body{static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)};
    for (const Bytes& i : items)
        body.insert(body.end(), i.begin(), i.end());
    return Rec(tag, body);
}

// The bytes a record's Save writes.
inline Bytes Saved(CDLPJPrm& record)
{
    CDataStreamBuffer out(256);
    out.OpenWrite();
    const bool ok = CDLPJPrm::Save(&record, &out);
    return ok ? Bytes(out.GetData(), out.GetData() + out.GetSize()) : Bytes{};
}

// Loads a record from bytes; the stream is left where the record ended.
struct Reader {
    explicit Reader(Bytes data) : bytes(std::move(data)), in(bytes.data(), static_cast<int>(bytes.size())) {}
    int Load(CDLPJPrm& record) { return CDLPJPrm::Load(&record, &in); }
    Bytes bytes;
    CDataStreamBuffer in;
};

inline int LoadFrom(const Bytes& bytes, CDLPJPrm& record)
{
    Reader r(bytes);
    return r.Load(record);
}

}  // namespace dlpjtest
