// Project-file reader and writer over a console-software stream.
//
// stand-in: the project-file format (chunks, INFO record, sections, the
// snapshot and its installation) is not built yet; both operations refuse
// with kProjNotAvailable, so no load or save is ever reported as done.
#pragma once

class CDataStream;

// Result of a reader or writer that cannot handle project files yet.
constexpr int kProjNotAvailable = -1;

class CDataReadProj {
public:
    explicit CDataReadProj(CDataStream* stream) : mStream(stream) {}
    virtual ~CDataReadProj() = default;
    CDataReadProj(const CDataReadProj&) = delete;
    CDataReadProj& operator=(const CDataReadProj&) = delete;

    // Reads and installs the project; 0 on success.
    virtual int Execute();

protected:
    CDataStream* mStream;
};

class CDataWriteProj {
public:
    explicit CDataWriteProj(CDataStream* stream) : mStream(stream) {}
    virtual ~CDataWriteProj() = default;
    CDataWriteProj(const CDataWriteProj&) = delete;
    CDataWriteProj& operator=(const CDataWriteProj&) = delete;

    // Writes the project; 0 on success.
    virtual int Execute();

protected:
    CDataStream* mStream;
};
