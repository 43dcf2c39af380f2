// A record whose body is nothing but child records in a fixed order: each
// child is looked for after the previous one and, failing that, from the
// start of the body; the first child whose result the record refuses ends the
// read.  Absent (null) children are skipped both ways.
#pragma once

#include <array>
#include <initializer_list>

#include "console/project/format/DLPJPrm.h"

class CDLPJGroupPrm : public CDLPJPrm {
public:
    static constexpr int kMaxChildren = 12;

    CDLPJGroupPrm(CDLPJPrm* parent, const char* tag) : CDLPJPrm(parent, tag) {}

    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    // The children in file order (at most kMaxChildren; null: absent).
    void SetChildren(std::initializer_list<CDLPJPrm*> children);

private:
    std::array<CDLPJPrm*, kMaxChildren> mChildren{};
};

// A group that a file may lack.
class CDLPJOptionalGroupPrm : public CDLPJGroupPrm {
public:
    using CDLPJGroupPrm::CDLPJGroupPrm;
    bool IsRequired(uint16_t, int16_t) override { return false; }
};
