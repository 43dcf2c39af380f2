// Project-file bytes for the record tests: record chunks built by hand, and
// reading and writing records over memory streams.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/params/store/MemDataStream.h"
#include "console/params/system/ModelInfo.h"
#include "console/project/format/DLPJInfoPrm.h"
#include "console/project/format/DLPJPrm.h"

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

inline Bytes Be16(int v)
{
    return Bytes{static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

inline Bytes Be32(uint32_t v)
{
    return Bytes{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                 static_cast<uint8_t>(v)};
}

// A chunk: tag, big-endian size, body.
inline Bytes RawChunk(const char* tag, const Bytes& body)
{
    // Sized once and filled in place: growing an eight-byte head by insert()
    // trips a false -Warray-bounds of gcc 12 at -O3 in the inlined memmove.
    const auto n = static_cast<uint32_t>(body.size());
    Bytes b(8 + body.size());
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(tag[i]);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(n >> (24 - 8 * i));
    std::copy(body.begin(), body.end(), b.begin() + 8);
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

// An INFO record of a writer's name and version block.
inline Bytes InfoRecord(const std::string& name, const Bytes& block = {0x10, 0x21, 0x00, 0x00})
{
    return Rec("INFO", Cat({Bytes{static_cast<uint8_t>(name.size())}, Text(name), block}));
}

// The child chunks of a record chunk (after its version bytes, or from
// offset start), whole.
inline std::vector<Bytes> Children(const Bytes& record, std::size_t start = 10)
{
    std::vector<Bytes> children;
    std::size_t pos = start;
    while (pos + 8 <= record.size()) {
        const std::size_t size = static_cast<std::size_t>(record[pos + 4]) << 24 | record[pos + 5] << 16 |
                                 record[pos + 6] << 8 | record[pos + 7];
        const std::size_t end = pos + 8 + size < record.size() ? pos + 8 + size : record.size();
        children.emplace_back(record.begin() + static_cast<std::ptrdiff_t>(pos),
                              record.begin() + static_cast<std::ptrdiff_t>(end));
        pos = end;
    }
    return children;
}

inline std::string TagOf(const Bytes& chunk)
{
    return std::string(chunk.begin(), chunk.begin() + 4);
}

// The element chunks of a counted list (after its version bytes and count).
inline std::vector<Bytes> Items(const Bytes& list)
{
    return Children(list, 12);
}

// The u16 count of a counted list.
inline int CountOf(const Bytes& list)
{
    return list.size() < 12 ? -1 : list[10] << 8 | list[11];
}

// The first child chunk of a record with the tag (empty when there is none).
inline Bytes ChildOf(const Bytes& record, const std::string& tag)
{
    for (const Bytes& c : Children(record))
        if (TagOf(c) == tag)
            return c;
    return {};
}

inline std::vector<std::string> ChildTags(const Bytes& record)
{
    std::vector<std::string> tags;
    for (const Bytes& c : Children(record))
        tags.push_back(TagOf(c));
    return tags;
}

// The top-level sections of a project file (after "DLPJ", its version bytes
// and "PROJ"), and a project file of sections.
inline std::vector<Bytes> Sections(const Bytes& file)
{
    return Children(file, 14);
}
inline Bytes FileOf(const std::vector<Bytes>& sections)
{
    Bytes body = Text("PROJ");
    for (const Bytes& s : sections) body.insert(body.end(), s.begin(), s.end());
    return Rec("DLPJ", body);
}

// One step down a record tree: the child with a tag, or element n of a
// counted list; start is where the children of the chunk stepped into begin
// (10 after a record's version bytes, 12 in a list or a library entry, 14 in
// a library pack).
struct Step {
    std::size_t start;
    std::string tag;
    int index = -1;
};
inline Step Tag(const std::string& tag)
{
    return {10, tag};
}
inline Step Element(int n)
{
    return {12, "", n};
}
inline Step PackEntry(int n)
{
    return {14, "", n};
}
inline Step EntryChild(const std::string& tag)
{
    return {12, tag};
}

// The chunk with what edit makes of the chunk at the path.
inline Bytes EditAt(const Bytes& chunk, const std::vector<Step>& path, std::size_t depth,
                    const std::function<Bytes(const Bytes&)>& edit)
{
    if (depth == path.size()) return edit(chunk);
    const Step& step = path[depth];
    std::vector<Bytes> children = Children(chunk, step.start);
    auto at = static_cast<std::size_t>(step.index);
    if (step.index < 0)
        at = static_cast<std::size_t>(
            std::find_if(children.begin(), children.end(), [&](const Bytes& c) { return TagOf(c) == step.tag; }) -
            children.begin());
    EXPECT_LT(at, children.size()) << step.tag << step.index;
    if (at >= children.size()) return chunk;
    children[at] = EditAt(children[at], path, depth + 1, edit);
    Bytes body(chunk.begin() + 8, chunk.begin() + static_cast<std::ptrdiff_t>(step.start));
    for (const Bytes& c : children) body.insert(body.end(), c.begin(), c.end());
    return RawChunk(TagOf(chunk).c_str(), body);
}

// The project file with the section's chunk at the path edited.
inline Bytes EditFile(const Bytes& file, const std::string& section, const std::vector<Step>& path,
                      const std::function<Bytes(const Bytes&)>& edit)
{
    std::vector<Bytes> sections = Sections(file);
    for (Bytes& s : sections)
        if (TagOf(s) == section) s = EditAt(s, path, 0, edit);
    return FileOf(sections);
}

// The record again with its children in the given order.
inline Bytes Rebuild(const char* tag, const std::vector<Bytes>& children)
{
    Bytes body;
    for (const Bytes& c : children)
        body.insert(body.end(), c.begin(), c.end());
    return Rec(tag, body);
}

// The record with the child of a tag replaced (an empty replacement removes it).
inline Bytes ReplaceChild(const Bytes& record, const std::string& tag, const Bytes& replacement)
{
    std::vector<Bytes> children;
    for (const Bytes& c : Children(record)) {
        if (TagOf(c) != tag)
            children.push_back(c);
        else if (!replacement.empty())
            children.push_back(replacement);
    }
    return Rebuild(TagOf(record).c_str(), children);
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

// Records under the INFO root of a file written by a given writer
// ("Velmar": the console, "VelmarYubo": this program).
class InfoRootTest : public ::testing::Test {
protected:
    void Writer(const char* name) { ASSERT_EQ(LoadFrom(InfoRecord(name, {}), info), 0); }

    CModelInfo model;  // Velmar, version 0x1021
    CDLPJConvInfoPrm info{&model};
};

}  // namespace dlpjtest
