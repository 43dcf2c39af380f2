// Project-file reader and writer over the shell's stream.
//
// A project file is one "DLPJ" chunk: the form "PROJ", then "INFO", "MIX ",
// "SYS ", "SCN ", "LIB " (eleven library packs), "PIBO" and "Vesk"; a "USER"
// section is read when present but never written.  Both sides work on a
// snapshot of the project: the writer serialises a copy taken when it
// starts; the reader fills a copy (prefilled with the current state, so that
// what a file lacks keeps its value) and the libraries' entries aside, and
// installs them only after the whole file was read.  A damaged or cut file
// changes nothing at all (a scene list that cannot be read is such damage),
// except that a damaged library pack costs only its own library (which keeps
// its entries), damage inside a scene memory or a library entry costs only
// what of it could not be read, and damage the records read on past (a
// chunk under a damaged tag or size, see CDataStreamChunk) costs what it
// held; the reader names each (GetDamagedParts).  What a file carries is
// validated: a value its parameter cannot hold takes the parameter's
// default.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Secret.h"
#include "console/runtime/DataBitMap.h"
#include "console/runtime/DataStream.h"
#include "console/runtime/RtmTask.h"
#include "console/widgets/message/CmdHandler.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/store/ProjPrm.h"
#include "console/project/format/DLPJInfoPrm.h"

class CDLPJConvLibPackBase;
class CDLPJConvProjScenePrm;

// Sections of a project file: the bits of the reader's load filter and
// failure set.
enum : int {
    kProjSectMixScene = 0,
    kProjSectSystem = 1,
    kProjSectScenes = 2,
    kProjSectLibFirst = 3,  // the library packs: 3..14 (11 unused)
    kProjSectLibLast = 14,
    kProjSectUser = 15,
    kProjSectQuillo = 16,
    kProjSectVesk = 17,
    kProjSectCount = 18,
};

// Reader results besides the stream's negative codes.
constexpr int kProjNoFile = -100;   // no "DLPJ" chunk
constexpr int kProjNotProject = 2;  // the form is not "PROJ"
constexpr int kProjNoInfo = 1;      // no INFO record

// The snapshot: the project record, the logged-in account (reader only),
// the personal-mixer unit image and the unit lists of both snake ports.
struct SProjSnapshot {
    static constexpr int kVeskListSize = 40;
    ProjDataBlock block;
    LSecretBytes<kUserRecordSize> account;  // holds a password
    uint8_t quillo[kPmmUnitImageSize];
    uint8_t vesk[2][kVeskListSize];
};

class CDataReadWrite : public CExceptionResult, public CCmdHolder {
public:
    // progress: the shell's progress counter (null: none).
    explicit CDataReadWrite(CDataStream* stream, CProgressCount* progress = nullptr);
    ~CDataReadWrite() override;
    CDataReadWrite(const CDataReadWrite&) = delete;
    CDataReadWrite& operator=(const CDataReadWrite&) = delete;

    // 0 on success.
    virtual int Execute() = 0;

    SProjSnapshot& GetSnapshot() { return *mSnapshot; }

protected:
    CDataStream* mStream;
    CDLPJConvInfoPrm mInfo;
    std::unique_ptr<SProjSnapshot> mSnapshot;
};

class CDataReadProj : public CDataReadWrite {
public:
    explicit CDataReadProj(CDataStream* stream, CProgressCount* progress = nullptr);
    ~CDataReadProj() override;

    // Reads the whole image, then installs what was read: 0, or kProjNoFile,
    // kProjNotProject, kProjNoInfo or a negative stream code (then nothing
    // changed).
    int Execute() override;

    // A set bit skips that section (bits 16 and 17 are always read).
    CDataBitMap& GetFilter() { return mFilter; }
    // The sections that were not read.
    CDataBitMap& GetFailures() { return mFailures; }
    // The library kinds whose packs were damaged (cut, or a list that does
    // not hold what its head says): they were left as they were and
    // everything else was read.
    const std::vector<int>& GetDamagedLibraries() const { return mDamagedLibraries; }
    // The library kinds (the scene memories' too) whose lists held an entry
    // number twice: the first entry of each was loaded.
    const std::vector<int>& GetDuplicatedLibraries() const { return mDuplicatedLibraries; }
    // What was loaded without its damaged parts, named as the user finds it,
    // each once in file order: "SCENE #005" (a scene memory), "FX LIBRARY"
    // (entries of that library), "CURRENT MIX", "SYSTEM SETTINGS", "SCENE
    // MEMORY" (the scenes' global recall settings), "USER SETTINGS",
    // "PERSONAL MIXER", "SNAKE UNITS".  What of them could not be read was
    // not loaded: in a scene memory or a library entry it is at its
    // defaults, elsewhere it keeps what it held before (or its defaults where
    // the section starts from them).
    const std::vector<std::string>& GetDamagedParts() const { return mDamagedParts; }

protected:
    std::vector<int> mDamagedLibraries;
    std::vector<int> mDuplicatedLibraries;
    std::vector<std::string> mDamagedParts;

private:
    int ReadSections(CDLPJDataStreamChunk* top);
    int ReadLibraries(CDLPJDataStreamChunk* top, bool* absent);
    void NoteDamagedPart(const std::string& name);
    // The section root read from the stream's position and, when absent,
    // once more from the mark.
    static int ReadSection(CDataStream* top, CDLPJPrm* root);
    bool Enabled(int bit) { return !mFilter.Test(bit); }
    void Fail(int bit) { mFailures.Set(bit); }
    // The installation (on the HMI task).
    int Install(ViaTaskParam*);

    CDataBitMap mFilter{kProjSectCount};
    CDataBitMap mFailures{kProjSectCount};
    std::unique_ptr<CDLPJConvProjScenePrm> mScenes;
    std::vector<std::pair<int, std::unique_ptr<CDLPJConvLibPackBase>>> mLibraries;  // bit, pack
};

class CDataWriteProj : public CDataReadWrite {
public:
    // stream: must accept writes (a read-only stream fails every save).
    explicit CDataWriteProj(CDataStream* stream, CProgressCount* progress = nullptr);

    // Writes the whole project: 0, or a negative result code.
    int Execute() override;

private:
    bool WriteSections(CDataStreamRW* top);
};
