#include "console/project/DataProj.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/data/library/LibData.h"
#include "console/data/library/LibSynchronizer.h"
#include "console/data/library/SceneManager.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/ConfigPrm.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"
#include "console/params/system/VeskInfoPrms.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/project/sections/LibPackPrm.h"
#include "console/project/sections/ProjRootPrm.h"
#include "console/project/sections/SysPrm.h"

namespace {

// The personal mixer a project carries: unit 1 of port 0, the offline unit.
constexpr int kProjQuilloPort = 0, kProjQuilloUnit = 1;

// User groups from here on are preferences; the ones below (name,
// password, administrator flag, date, access switches) only an
// administrator may take from a file.
constexpr int kUserFirstPreferenceGroup = 15;

// The system parameters of the scene global scope.
constexpr int kSceneGlobalFirstPrm = 12, kSceneGlobalLastPrm = 25;

void TakeSnapshot(SProjSnapshot& snapshot)
{
    if (gProjPrm && gProjPrm->GetCurrentBlock()) snapshot.block = *gProjPrm->GetCurrentBlock();
    if (gQuilloCurStore)
        if (const uint8_t* image = gQuilloCurStore->GetUnitImage(kProjQuilloPort, kProjQuilloUnit))
            std::memcpy(snapshot.quillo, image, sizeof snapshot.quillo);
    for (int port = 0; port < 2; ++port)
        std::memcpy(snapshot.vesk[port], GetVeskInfo(port).GetBytes(), SProjSnapshot::kVeskListSize);
}

const uint8_t* ConfigBlock() { return gConfigPrm ? gConfigPrm->GetBuffer() : nullptr; }

void ResetSceneDefaults(SceneImage* image) { ApplyScenePrmOp(image, kPrmOpReset, kSceneFailInBrd | kSceneFailCh); }

// Values a file gives that their parameter cannot hold take its default,
// as in any loaded scene (the scene image itself passes LoadScene).
void ValidateSnapshot(SProjSnapshot& s)
{
    ApplySystemPartOp(s.block.GetSystemPart(), kPrmOpValidate);
    ApplySysRecordOp(s.block.GetSysRecord(), kPrmOpValidate);
    CUserPrm::Init(s.account.data(), kPrmOpValidate, "USER", 1);
    ProcessQuilloUnitImage(s.quillo, kPrmOpValidate);
}

}  // namespace

// ---- common -------------------------------------------------------------------------------------

CDataReadWrite::CDataReadWrite(CDataStream* stream, CProgressCount* progress)
    : CCmdHolder(progress, nullptr), mStream(stream), mSnapshot(std::make_unique<SProjSnapshot>())
{
}

CDataReadWrite::~CDataReadWrite() = default;

// ---- writing ------------------------------------------------------------------------------------

CDataWriteProj::CDataWriteProj(CDataStream* stream, CProgressCount* progress) : CDataReadWrite(stream, progress) {}

bool CDataWriteProj::WriteSections(CDataStreamRW* top)
{
    SProjSnapshot& s = *mSnapshot;
    if (!CDLPJPrm::Save(&mInfo, top)) return false;
    {
        CDLPJConvProjMixPrm mix(&mInfo, &s.block);
        if (!CDLPJPrm::Save(&mix, top)) return false;
    }
    Advance();
    {
        CDLPJConvSysPrm sys(&mInfo, s.block.GetSysRecord());
        if (!CDLPJPrm::Save(&sys, top)) return false;
    }
    {
        CDLPJConvProjScenePrm scenes(&mInfo, &s.block);
        if (!CDLPJPrm::Save(&scenes, top)) return false;
    }
    {
        CDLPJDataStreamChunk lib(top, "LIB ");
        bool ok = lib.OpenWrite();
        for (const SDLPJLibKind& kind : kDLPJLibKinds) {
            if (!ok) break;
            std::unique_ptr<CDLPJConvLibPackBase> pack = MakeLibPack(&mInfo, kind);
            ok = !pack || CDLPJPrm::Save(pack.get(), &lib);
        }
        lib.Close();
        if (!ok || !lib.IsOK()) return false;
    }
    Advance();
    {
        CDLPJConvProjQuilloPrm quillo(&mInfo, s.quillo);
        if (!CDLPJPrm::Save(&quillo, top)) return false;
    }
    {
        CDLPJConvProjVeskPrm vesk(&mInfo, s.vesk[0], ConfigBlock());
        if (!CDLPJPrm::Save(&vesk, top)) return false;
    }
    Advance();
    return true;
}

int CDataWriteProj::Execute()
{
    auto* stream = dynamic_cast<CDataStreamRW*>(mStream);
    if (!stream) return kStreamShortWrite;
    TakeSnapshot(*mSnapshot);
    CDLPJDataStreamChunk top(stream, "DLPJ");
    if (!top.OpenWrite() || !top.WriteFull("PROJ", 4)) {
        top.Close();
        return top.GetResult() != 0 ? top.GetResult() : kStreamShortWrite;
    }
    CLibManager* scenes = gSceneManager ? gSceneManager->GetLibrary() : nullptr;
    Begin((scenes ? scenes->GetLibData()->GetEntryCount() : 0) + 3);
    const bool written = WriteSections(&top);
    End();
    top.Close();
    if (written && top.IsOK()) return 0;
    return top.GetResult() != 0 ? top.GetResult() : kStreamShortWrite;
}

// ---- reading ------------------------------------------------------------------------------------

CDataReadProj::CDataReadProj(CDataStream* stream, CProgressCount* progress) : CDataReadWrite(stream, progress) {}

CDataReadProj::~CDataReadProj() = default;

int CDataReadProj::ReadSection(CDataStream* top, CDLPJPrm* root)
{
    int result = CDLPJPrm::Load(root, top);
    top->ClearResult();
    if (result != kDLPJNotFound) return result;
    top->RestoreMark();
    result = CDLPJPrm::Load(root, top);
    top->ClearResult();
    top->RestoreMark();
    return result;
}

void CDataReadProj::NoteDamagedPart(const std::string& name)
{
    if (std::find(mDamagedParts.begin(), mDamagedParts.end(), name) == mDamagedParts.end())
        mDamagedParts.push_back(name);
}

int CDataReadProj::ReadLibraries(CDLPJDataStreamChunk* top, bool* absent)
{
    // Found from the position or, failing that, from the mark; without it
    // no library changes.
    *absent = false;
    CDLPJDataStreamChunk lib(top, "LIB ");
    bool open = lib.OpenRead();
    if (!open && !lib.IsDamaged()) {
        top->ClearResult();
        top->RestoreMark();
        open = lib.OpenRead();
    }
    if (!open) {
        const int code = lib.IsDamaged() ? StreamFailure(&lib) : 0;
        *absent = code == 0;
        top->ClearResult();
        top->RestoreMark();
        return code;
    }
    lib.SetMark();
    for (const SDLPJLibKind& kind : kDLPJLibKinds) lib.NoteKnownTag(kind.tag);
    std::vector<int> unfound;
    for (const SDLPJLibKind& kind : kDLPJLibKinds) {
        if (!Enabled(kind.bit)) continue;
        std::unique_ptr<CDLPJConvLibPackBase> pack = MakeLibPack(&mInfo, kind);
        if (!pack) {
            Fail(kind.bit);
            continue;
        }
        const int met = CDataStreamChunk::DamageMet();
        const int result = ReadSection(&lib, pack.get());
        if (result < 0) {
            // A damaged pack (cut, or a list that does not hold what its
            // head says) costs its own library only: it keeps its entries,
            // the next pack is looked for from the mark.
            Fail(kind.bit);
            mDamagedLibraries.push_back(kind.kind);
            lib.ClearResult();
            lib.RestoreMark();
            Advance();
            continue;
        }
        if (result == kDLPJNotFound) unfound.push_back(kind.kind);
        if (result != 0 || !pack->GetPending().IsComplete()) {
            Fail(kind.bit);
        } else {
            if (pack->HadDuplicates()) mDuplicatedLibraries.push_back(kind.kind);
            if (CDataStreamChunk::DamageMet() != met)
                NoteDamagedPart(CCmdPrmSynchronizer::LibraryTextOfKind(kind.kind));
            mLibraries.emplace_back(kind.bit, std::move(pack));
        }
        Advance();
    }
    // A pack not found beside a chunk that is no pack: its tag is damaged,
    // and its library keeps its entries as a damaged one does.
    if (!unfound.empty() && lib.HoldsStrayChunk())
        mDamagedLibraries.insert(mDamagedLibraries.end(), unfound.begin(), unfound.end());
    lib.Close();
    top->ClearResult();
    return 0;
}

namespace {

constexpr const char* kPartCurrentMix = "CURRENT MIX";
constexpr const char* kPartSystem = "SYSTEM SETTINGS";
constexpr const char* kPartScenes = "SCENE MEMORY";
constexpr const char* kPartUser = "USER SETTINGS";
constexpr const char* kPartQuillo = "PERSONAL MIXER";
constexpr const char* kPartVesk = "SNAKE UNITS";

std::string SceneMemoryName(int number)
{
    char name[24];
    std::snprintf(name, sizeof name, "SCENE #%03d", number);
    return name;
}

}  // namespace

int CDataReadProj::ReadSections(CDLPJDataStreamChunk* top)
{
    SProjSnapshot& s = *mSnapshot;
    // The roots of bits 0, 1 and 2 pass their result through the INFO rule.
    auto accepted = [this](int result, CDLPJPrm* root) { return mInfo.AcceptResult(result, root) ? 0 : result; };
    auto settle = [this](int bit, int result) {
        if (result != 0) Fail(bit);
        return result < 0 ? result : 0;
    };
    // A section whose read met damage that it read on past is named.
    auto tell = [this](int met, const char* part) {
        if (CDataStreamChunk::DamageMet() != met) NoteDamagedPart(part);
    };
    // Sections not found, and whether the libraries were not: damage when
    // the file holds a chunk that is no section (checked at the end).
    std::vector<const char*> absent;
    bool librariesAbsent = false;
    for (const char* tag : {"INFO", "MIX ", "SYS ", "SCN ", "LIB ", "USER", "PIBO", "Vesk"}) top->NoteKnownTag(tag);

    if (Enabled(kProjSectMixScene)) {
        // What the mixer scene lacks of the input board and the channels is
        // at its defaults, never what the project open before held.
        ResetSceneDefaults(s.block.GetSceneImage());
        CDLPJConvProjMixScenePrm mix(&mInfo, &s.block);
        const int met = CDataStreamChunk::DamageMet();
        const int read = ReadSection(top, &mix);
        // Without any mixer scene the current one stays as it is.
        if (read == kDLPJNotFound) {
            absent.push_back(kPartCurrentMix);
            if (gProjPrm && gProjPrm->GetCurrentBlock())
                std::memcpy(s.block.GetSceneImage(), gProjPrm->GetCurrentBlock()->GetSceneImage(), sizeof(SceneImage));
        }
        const int result = settle(kProjSectMixScene, accepted(read, &mix));
        top->RestoreMark();
        if (result < 0) return result;
        tell(met, kPartCurrentMix);
    }
    top->RestoreMark();
    if (Enabled(kProjSectSystem)) {
        const int met = CDataStreamChunk::DamageMet();
        CDLPJConvProjMixSysPrm mix(&mInfo, &s.block);
        const int mixRead = ReadSection(top, &mix);
        int result = accepted(mixRead, &mix);
        bool found = mixRead != kDLPJNotFound;
        if (result >= 0) {
            CDLPJConvSysPrm sys(&mInfo, s.block.GetSysRecord());
            const int sysRead = ReadSection(top, &sys);
            found = found && sysRead != kDLPJNotFound;
            const int sysResult = accepted(sysRead, &sys);
            if (result == 0 || sysResult < 0) result = sysResult;
        }
        if (const int r = settle(kProjSectSystem, result); r < 0) return r;
        if (!found) absent.push_back(kPartSystem);
        tell(met, kPartSystem);
    }
    if (Enabled(kProjSectScenes)) {
        const int met = CDataStreamChunk::DamageMet();
        mScenes = std::make_unique<CDLPJConvProjScenePrm>(&mInfo, &s.block);
        const int read = ReadSection(top, mScenes.get());
        const int result = accepted(read, mScenes.get());
        // A scene list that cannot be read (kDLPJBadList) is damage: the
        // whole open is refused.
        if (const int r = settle(kProjSectScenes, result); r < 0) return r;
        if (read == kDLPJNotFound) absent.push_back(kPartScenes);
        // Scene memories whose entries failed stay as they were.
        if (CLibPending* pending = mScenes->GetPending(); pending && pending->IsFailed()) {
            Fail(kProjSectScenes);
        } else {
            if (mScenes->HadDuplicates()) mDuplicatedLibraries.push_back(kLibKindScene);
            // Scene memories loaded in part by number; other damage (the
            // global recall settings) as the scene memory.
            int inEntries = 0;
            if (const CDLPJLibPackPrm* pack = mScenes->GetScenePack()) {
                for (int number : pack->GetDamagedEntries()) NoteDamagedPart(SceneMemoryName(number));
                inEntries = pack->GetEntryDamage();
            }
            if (CDataStreamChunk::DamageMet() - met > inEntries) NoteDamagedPart(kPartScenes);
        }
        Advance();
    }
    bool anyLibrary = false;
    for (int bit = kProjSectLibFirst; bit <= kProjSectLibLast; ++bit) anyLibrary = anyLibrary || Enabled(bit);
    if (anyLibrary)
        if (const int result = ReadLibraries(top, &librariesAbsent); result < 0) return result;
    if (Enabled(kProjSectUser) || Enabled(kProjSectSystem)) {
        const int met = CDataStreamChunk::DamageMet();
        CDLPJConvProjUserPrm user(&mInfo);
        const int result = ReadSection(top, &user);
        if (result == 0) std::memcpy(s.account.data(), user.GetAccount(), kUserRecordSize);
        if (const int r = settle(kProjSectUser, result); r < 0) return r;
        tell(met, kPartUser);
    }
    {
        const int met = CDataStreamChunk::DamageMet();
        CDLPJConvProjQuilloPrm quillo(&mInfo, s.quillo);
        int result = ReadSection(top, &quillo);
        if (result == kDLPJNotFound) absent.push_back(kPartQuillo);
        if (!mInfo.IsOwnWriter() && result > 0) result = 0;
        if (result != 0) Fail(kProjSectQuillo);
        if (result < 0) return result;
        tell(met, kPartQuillo);
    }
    {
        const int met = CDataStreamChunk::DamageMet();
        CDLPJConvProjVeskPrm vesk(&mInfo, s.vesk[0], ConfigBlock());
        const int result = ReadSection(top, &vesk);
        // Damage ends the read like anywhere else: nothing may be installed
        // from a damaged file.
        if (result != 0) Fail(kProjSectVesk);
        if (result < 0) return result;
        if (result == kDLPJNotFound) absent.push_back(kPartVesk);
        tell(met, kPartVesk);
    }
    // A section not found beside a chunk that is no section: its tag is
    // damaged, and what it holds keeps its values (libraries as damaged ones).
    if ((!absent.empty() || librariesAbsent) && top->HoldsStrayChunk()) {
        for (const char* part : absent) NoteDamagedPart(part);
        if (librariesAbsent)
            for (const SDLPJLibKind& kind : kDLPJLibKinds)
                if (Enabled(kind.bit)) mDamagedLibraries.push_back(kind.kind);
    }
    return 0;
}

int CDataReadProj::Execute()
{
    mFilter.Reset(kProjSectQuillo);
    mFilter.Reset(kProjSectVesk);
    mFailures.ClearAll();
    mScenes.reset();
    mLibraries.clear();
    mDamagedLibraries.clear();
    mDuplicatedLibraries.clear();
    mDamagedParts.clear();

    int steps = Enabled(kProjSectScenes) ? 1 : 0;
    for (int bit = kProjSectLibFirst; bit <= kProjSectLibLast; ++bit) steps += Enabled(bit) ? 1 : 0;
    if (steps) Begin(steps);

    CDLPJDataStreamChunk top(mStream, "DLPJ");
    if (!top.OpenRead()) {
        // Absent, or an image too short or cut before the project ends.
        End();
        return kProjNoFile;
    }
    int result = 0;
    char form[4];
    if (!top.ReadFull(form, 4)) {
        result = StreamFailure(&top);
    } else if (std::memcmp(form, "PROJ", 4) != 0) {
        result = kProjNotProject;
    } else {
        // Prefill: what the file lacks keeps its current value.
        SProjSnapshot& s = *mSnapshot;
        TakeSnapshot(s);
        if (Enabled(kProjSectUser) && gSysUserPrm) {
            CSysRecBinding sys(s.block.GetSysRecord());
            int user = 0;
            sys.Read(kSysPrmLoggedInAccount, 0, &user);
            if (const uint8_t* account = gSysUserPrm->GetUserAccount(user))
                std::memcpy(s.account.data(), account, kUserRecordSize);
        }
        result = CDLPJPrm::Load(&mInfo, &top);
        top.ClearResult();
        if (result == 0) {
            top.SetMark();
            result = ReadSections(&top);
        }
    }
    top.Close();
    End();
    if (result != 0) return result;
    ValidateSnapshot(*mSnapshot);
    // The file was read whole: install it.
    ViaTaskPacket<CDataReadProj> packet(this, &CDataReadProj::Install);
    CallViaTask(nullptr, packet);
    return 0;
}

int CDataReadProj::Install(ViaTaskParam*)
{
    SProjSnapshot& s = *mSnapshot;
    auto installs = [this](int bit) { return Enabled(bit) && !mFailures.Test(bit); };

    if (installs(kProjSectVesk)) {
        CVeskInfo::SetPending(0, s.vesk[0]);
        CVeskInfo::SetPending(1, s.vesk[1]);
    }
    if (installs(kProjSectScenes)) {
        if (gPrmSysPrmRW) {
            CSysRecBinding sys(s.block.GetSysRecord());
            for (int prm = kSceneGlobalFirstPrm; prm <= kSceneGlobalLastPrm; ++prm) {
                const SPrmDesc* desc = GetSysPrmDesc(prm);
                for (int e = 0; desc && e < desc->mCount; ++e) {
                    int value = 0;
                    if (sys.Read(prm, e, &value)) gPrmSysPrmRW->SetChecked(SysPrmId(prm, 0, e), value, kPrmWriteSet);
                }
            }
        }
        if (CLibPending* pending = mScenes ? mScenes->GetPending() : nullptr) pending->Install();
    }
    if (installs(kProjSectMixScene) && gCurSceneRW) gCurSceneRW->LoadScenePart(s.block.GetSceneImage());
    if (installs(kProjSectSystem)) {
        if (gPrmSysPrmRW) CPrmSysPrmRW::LoadSystemRecord(gPrmSysPrmRW, s.block.GetSysRecord());
        if (gCurSceneRW) gCurSceneRW->LoadSystemPart(s.block.GetSystemPart());
    }
    if (installs(kProjSectUser) && gPrmUsrPrmRW) {
        // Rights travel only to an administrator: anyone else takes the
        // preferences alone.
        const bool admin = gPrmUsrPrmRW->Get(UserPrmId(2)) != 0;
        CUsrPrmRW account(s.account.data());
        for (int group = 0; group < kUserGroupCount; ++group) {
            if (!admin && group < kUserFirstPreferenceGroup) continue;
            const SPrmDesc* desc = GetUserPrmDesc(group);
            for (int e = 0; desc && e < desc->mCount; ++e) {
                const PrmId id = UserPrmId(group, e);
                gPrmUsrPrmRW->SetChecked(id, account.Get(id), kPrmWriteSet);
            }
        }
        if (gSysUserPrmManager && gPrmSysPrmRW)
            gSysUserPrmManager->SaveAccount(gPrmSysPrmRW->Get(SysPrmId(kSysPrmLoggedInAccount)),
                                            gPrmUsrPrmRW->GetRecord());
    }
    if (installs(kProjSectQuillo) && gQuilloCurStore) {
        // Validated: values out of range never reach a unit.
        gQuilloCurStore->SetUnitImage(kProjQuilloPort, kProjQuilloUnit, s.quillo);
    }
    for (auto& [bit, pack] : mLibraries)
        if (installs(bit)) pack->GetPending().Install();
    if (gSceneManager) gSceneManager->CheckCurrentSceneEdited();
    return 0;
}
