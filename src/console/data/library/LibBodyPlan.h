// Entry bodies of one fixed layout.
//
// A kind whose writer lays out the same chunks, of the same sizes, whatever
// the values (a scene: every section, each bus in the output-channel form)
// writes the same headers every time, and each value's bytes at the same
// place.  A plan records that once, by running the writer over marked
// sources (as CLibSwapPlan does): which body bytes are chunk and element
// headers and which come from which source byte.  It then writes a body by
// copying byte runs, and reads one by comparing the header bytes and copying
// the runs back; a body whose headers differ anywhere (another version, an
// unknown chunk, damage) is left to the chunk reader.
//
// The plan cannot see a layout that changes with the values: only a writer
// whose chunks never depend on them may be planned.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class CLibByteStream;

class CLibBodyPlan {
public:
    // Writes a body from the sources, handed to it back to back in one
    // buffer (it must leave them as they are); false when it failed.
    using Writer = std::function<bool(CLibByteStream& stream, uint8_t* sources)>;

    // sizes: the size of each source (together at most 65,536 bytes).  A
    // writer that fails, writes bodies of different lengths or a byte that
    // is neither the same every time nor a copy of one source byte gives no
    // plan.
    CLibBodyPlan(std::vector<int> sizes, Writer writer);

    bool IsPlanned() const { return mPlanned; }
    int GetLength() const { return mLength; }
    // Whether every byte of the source appears in the body.
    bool Covers(int source) const;
    // Where the source's byte at offset lands in the body (-1 nowhere).
    int BodyOffsetOf(int source, int offset) const;

    // Writes GetLength() bytes of body from the sources (one per size).
    void Write(const uint8_t* const* sources, uint8_t* body) const;
    // When the first GetLength() bytes of the body (length bytes long) hold
    // this layout's headers, the sources take their bytes and true is
    // returned; else nothing is written.
    bool Read(const uint8_t* body, int length, uint8_t* const* sources) const;

private:
    struct SCopy {
        uint16_t mBody;
        uint16_t mSource;  // offset inside its source
        uint16_t mLength;
        uint8_t mIndex;  // the source
    };
    struct SFixed {
        uint16_t mBody;
        uint16_t mLength;
        uint32_t mAt;  // in mFixedBytes
    };

    std::vector<int> mSizes;
    std::vector<SCopy> mCopies;
    std::vector<SFixed> mFixed;
    std::vector<uint8_t> mFixedBytes;
    // Per source byte (all sources back to back): its body offset, or -1.
    std::vector<int> mBodyOf;
    int mLength = 0;
    bool mPlanned = false;
};
