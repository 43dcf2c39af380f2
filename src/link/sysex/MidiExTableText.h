// The text form of the address-map tables, read at compile time: each table
// is written as tokens in address order: a parameter number, then ".e" for an
// element other than 0, ":n" when it takes n addresses and "/k" for a kind
// other than 1; "_n" stands for n addresses without a parameter.
//
//   MIDIEX_TABLE(Name, records, "text");
//
// defines the constant SMidiExTable Name, and fails to compile when the text
// does not describe exactly `records` addresses.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "link/sysex/MidiExAddressMap.h"

namespace midiex_text {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr int ReadInt(std::string_view s, size_t& i)
{
    int v = 0;
    while (i < s.size() && IsDigit(s[i])) v = v * 10 + (s[i++] - '0');
    return v;
}

struct Token {
    int number, element, size, kind;
};

constexpr Token ReadToken(std::string_view s, size_t& i)
{
    if (s[i] == '_') {
        ++i;
        return {-1, 0, ReadInt(s, i), 1};
    }
    Token t{ReadInt(s, i), 0, 1, 1};
    if (i < s.size() && s[i] == '.') t.element = ReadInt(s, ++i);
    if (i < s.size() && s[i] == ':') t.size = ReadInt(s, ++i);
    if (i < s.size() && s[i] == '/') t.kind = ReadInt(s, ++i);
    return t;
}

constexpr int CountRecords(std::string_view s)
{
    int n = 0;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == ' ') {
            ++i;
            continue;
        }
        n += ReadToken(s, i).size;
    }
    return n;
}

template <size_t N>
constexpr std::array<SMidiExRecord, N> ParseRecords(std::string_view s)
{
    std::array<SMidiExRecord, N> r{};
    size_t k = 0;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == ' ') {
            ++i;
            continue;
        }
        const Token t = ReadToken(s, i);
        for (int j = 0; j < t.size && k < N; ++j, ++k) {
            if (j == 0 && t.number >= 0)
                r[k] = {static_cast<int16_t>(t.number), static_cast<uint8_t>(t.size), static_cast<int8_t>(t.element),
                        static_cast<uint8_t>(t.kind)};
            else
                r[k] = {-1, 0, 0, 1};
        }
    }
    // A record without parameter knows the distance to the next named one.
    for (size_t a = 0; a < N; ++a) {
        if (r[a].number >= 0) continue;
        size_t b = a + 1;
        while (b < N && r[b].number < 0) ++b;
        r[a].size = static_cast<uint8_t>(b - a);
    }
    return r;
}

}  // namespace midiex_text

#define MIDIEX_TABLE(name, count, text)                                                \
    static_assert(midiex_text::CountRecords(text) == (count), #name " record count"); \
    constexpr auto name##Records = midiex_text::ParseRecords<(count)>(text);          \
    constexpr SMidiExTable name{name##Records.data(), (count)}
