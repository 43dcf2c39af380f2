// The INFO record: the name of the program that wrote a project file and its
// version, and the root of every record tree, whose acceptance rule decides
// which missing records a file may lack.
#pragma once

#include <cstdint>
#include <string>

#include "console/project/format/DLPJPrm.h"

class CModelInfo;

// Body: u8 name length, the name, then a block of two u16 big-endian words,
// version and revision, read as far as the body holds it.
class CDLPJInfoPrm : public CDLPJPrm {
public:
    explicit CDLPJInfoPrm(CDLPJPrm* parent = nullptr);

    // Blanks the name (keeping its length) and zeroes both words.
    void Clear() override;
    void SwapOrder() override;
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    struct SBlock {
        uint16_t mVersion;
        uint16_t mRevision;
    };
    static_assert(sizeof(SBlock) == 4);

    std::string mName;
    SBlock mBlock{};
};

// Binds the INFO record to the console's model information.  Saving writes
// the model name followed by "Yubo" and the model's version; loading tells
// by the name who wrote the file: the console itself (the model name alone)
// or this program (the model name followed by "Yubo").
class CDLPJConvInfoPrm : public CDLPJInfoPrm {
public:
    // model null: the global model information (a Velmar one when there is none).
    explicit CDLPJConvInfoPrm(const CModelInfo* model = nullptr);

    void Import() override;
    void Export() override;
    // A missing record (1) counts as read when it is optional for the file's
    // version, or the file was written by this program or by a writer other
    // than the console; then only 0 is accepted.
    bool AcceptResult(int result, CDLPJPrm* record) override;

    bool IsConsoleWriter() const { return mConsoleWriter; }
    bool IsOwnWriter() const { return mOwnWriter; }

private:
    const CModelInfo* Model() const;

    const CModelInfo* mModel;
    bool mConsoleWriter = false;
    bool mOwnWriter = false;
};

// The name this program writes after the model name.
inline constexpr const char* kDLPJOwnWriterSuffix = "Yubo";
