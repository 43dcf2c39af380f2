// A stand-in project-file format for the application's load and save, put in
// place of the project reader and writer while it lives: the writer writes
// `image` (its first four bytes last, after seeking back, as a writer fills
// in a length) or fails with `writeResult`; the reader keeps what it read
// and answers `readResult`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/glue/ProjectImage.h"
#include "console/project/DataProj.h"

namespace test {

class FakeProjectFile {
public:
    FakeProjectFile()
    {
        SetProjectFileClasses([this](CDataStream* s) { return std::make_unique<Reader>(s, this); },
                              [this](CDataStream* s) { return std::make_unique<Writer>(s, this); });
    }
    ~FakeProjectFile() { SetProjectFileClasses({}, {}); }
    FakeProjectFile(const FakeProjectFile&) = delete;
    FakeProjectFile& operator=(const FakeProjectFile&) = delete;

    std::string image = "DLPJ and the rest of a project";
    int writeResult = 0;
    int readResult = 0;
    std::vector<int> damaged;  // the library kinds a successful read reports damaged
    std::string read;  // what the last reader read
    int reads = 0;
    int writes = 0;

private:
    class Reader : public CDataReadProj {
    public:
        Reader(CDataStream* s, FakeProjectFile* f) : CDataReadProj(s), mFile(f) {}
        int Execute() override
        {
            ++mFile->reads;
            mDamagedLibraries = mFile->damaged;
            mFile->read.assign(size_t(mStream->GetSize()), '\0');
            mStream->OpenRead();
            if (!mFile->read.empty()) mStream->Read(mFile->read.data(), int(mFile->read.size()));
            return mStream->IsOK() ? mFile->readResult : mStream->GetResult();
        }

    private:
        FakeProjectFile* mFile;
    };

    class Writer : public CDataWriteProj {
    public:
        Writer(CDataStream* s, FakeProjectFile* f) : CDataWriteProj(s), mFile(f) {}
        int Execute() override
        {
            ++mFile->writes;
            if (mFile->writeResult) return mFile->writeResult;
            auto* out = dynamic_cast<CDataStreamRW*>(mStream);
            const std::string& image = mFile->image;
            if (!out || image.size() < 4) return -2;
            out->Write("????", 4);
            out->Write(image.data() + 4, int(image.size() - 4));
            out->Seek(0);
            out->Write(image.data(), 4);
            return out->GetResult();
        }

    private:
        FakeProjectFile* mFile;
    };
};

}  // namespace test
