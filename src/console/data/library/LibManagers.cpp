// The library managers of the program: one per user library and preset
// library, with the previews their classes share.
#include <cstring>
#include <memory>
#include <vector>

#include "console/data/library/LibData.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/QuilloLibManager.h"
#include "console/params/store/SceneRW.h"

// Effect and GEQ units also hand the console the current unit's data.
class CFxLibManager : public CLibManagerServer {
public:
    using CLibManagerServer::CLibManagerServer;
    // Fails without touching out when UnitData finds no record, so a caller must check the result
    // before using the bytes.
    bool WriteCurrentLibData(int unit, std::vector<uint8_t>& out) const override
    {
        return UnitData(kPrmBlockFx, unit, out);
    }

protected:
    // Shared by the effect and GEQ classes, which differ only in the block they pass.
    static bool UnitData(int block, int unit, std::vector<uint8_t>& out)
    {
        // The tests run left to right, so the scene image is read only when a current scene exists
        // and the unit is 0 to 3; unit 4 or -1 gives a null record.
        const uint8_t* record = gCurSceneRW && unit >= 0 && unit < 4
                                    ? GetSceneRecord(gCurSceneRW->GetImage(), block, unit)
                                    : nullptr;
        if (!record)
            return false;
        // Replaces whatever out held with a copy of kUnitDataSize bytes, so the result does not
        // follow later edits of the scene.
        out.assign(record, record + kUnitDataSize);
        return true;
    }
};
// Inherits the override unchanged, so its current data also comes from the kPrmBlockFx block, not
// kPrmBlockGeq.
class CFxGeqLibManager : public CFxLibManager {
public:
    using CFxLibManager::CFxLibManager;
};
class CGeqLibManager : public CFxLibManager {
public:
    using CFxLibManager::CFxLibManager;
    bool WriteCurrentLibData(int unit, std::vector<uint8_t>& out) const override
    {
        return UnitData(kPrmBlockGeq, unit, out);
    }
};

// The last semicolon is left to the place of use; the inherited constructors let SManagers::Add
// build each class with the same four arguments.
#define YUBO_LIB_MANAGER(Name)                      \
    class Name : public CLibManagerServer {         \
    public:                                         \
        using CLibManagerServer::CLibManagerServer; \
    }
YUBO_LIB_MANAGER(CGateLibManager);
YUBO_LIB_MANAGER(CCompLibManager);
YUBO_LIB_MANAGER(CEqLibManager);
YUBO_LIB_MANAGER(COutEqLibManager);
YUBO_LIB_MANAGER(CLmtLibManager);
YUBO_LIB_MANAGER(CInPbLibManager);
YUBO_LIB_MANAGER(COutPbLibManager);
// Whole channels (their recall filter is CChLibManagerBase::CFilter).
YUBO_LIB_MANAGER(CChLibManager);
YUBO_LIB_MANAGER(COutChLibManager);
#undef YUBO_LIB_MANAGER

CQuilloLibManager::CFilter& CQuilloLibManager::GetFilter()
{
    // Built on the first call and shared by every later caller; it is not part of SManagers, so
    // DestroyLibManagers leaves it alone.
    static CFilter filter;
    return filter;
}

namespace {

struct SManagers {
    // One preview per class of managers.
    SLibPreview fx, geq, gate, comp, eq, outEq, lmt, ch, outCh;
    // Owns the managers. Growth moves only the unique_ptrs, so the plain pointers Add returns stay
    // valid until their entry is popped.
    std::vector<std::unique_ptr<CLibManager>> all;  // construction order

    template <class T>
    CLibManager* Add(int kind, SLibPreview* preview, CLibManager* presets = nullptr)
    {
        all.push_back(std::make_unique<T>(GetLibData(kind), preview, kind, presets));
        return all.back().get();
    }
};
std::unique_ptr<SManagers> sAllManagers;

}  // namespace

// Preset managers come first because each user manager is given a pointer to its preset
// counterpart.
void CreateLibManagers()
{
    sAllManagers = std::make_unique<SManagers>();
    SManagers& m = *sAllManagers;
    CLibManager* fx = m.Add<CFxLibManager>(kLibKindFx + kLibKindPreset, &m.fx);
    CLibManager* geq = m.Add<CGeqLibManager>(kLibKindGeq + kLibKindPreset, &m.geq);
    // Shares the effect preview with the plain effect managers, as the output compressor below
    // shares the compressor's.
    CLibManager* fxGeq = m.Add<CFxGeqLibManager>(kLibKindFxGeq + kLibKindPreset, &m.fx);
    CLibManager* gate = m.Add<CGateLibManager>(kLibKindGate + kLibKindPreset, &m.gate);
    CLibManager* comp = m.Add<CCompLibManager>(kLibKindComp + kLibKindPreset, &m.comp);
    CLibManager* eq = m.Add<CEqLibManager>(kLibKindEq + kLibKindPreset, &m.eq);
    CLibManager* lmt = m.Add<CLmtLibManager>(kLibKindLmt + kLibKindPreset, &m.lmt);
    CLibManager* outComp = m.Add<CCompLibManager>(kLibKindOutComp + kLibKindPreset, &m.comp);
    CLibManager* inPb = m.Add<CInPbLibManager>(kLibKindInPb + kLibKindPreset, nullptr);
    CLibManager* outPb = m.Add<COutPbLibManager>(kLibKindOutPb + kLibKindPreset, nullptr);
    CLibManager* ch = m.Add<CChLibManager>(kLibKindCh + kLibKindPreset, &m.ch);
    CLibManager* outCh = m.Add<COutChLibManager>(kLibKindOutCh + kLibKindPreset, &m.outCh);
    m.Add<CFxLibManager>(kLibKindFx, &m.fx, fx);
    m.Add<CGeqLibManager>(kLibKindGeq, &m.geq, geq);
    m.Add<CFxGeqLibManager>(kLibKindFxGeq, &m.fx, fxGeq);
    m.Add<CGateLibManager>(kLibKindGate, &m.gate, gate);
    m.Add<CCompLibManager>(kLibKindComp, &m.comp, comp);
    m.Add<CEqLibManager>(kLibKindEq, &m.eq, eq);
    // The one section kind here with no preset manager, so presets stays null.
    m.Add<COutEqLibManager>(kLibKindOutEq, &m.outEq);
    m.Add<CLmtLibManager>(kLibKindLmt, &m.lmt, lmt);
    m.Add<CCompLibManager>(kLibKindOutComp, &m.comp, outComp);
    m.Add<CInPbLibManager>(kLibKindInPb, nullptr, inPb);
    m.Add<COutPbLibManager>(kLibKindOutPb, nullptr, outPb);
    m.Add<CChLibManager>(kLibKindCh, &m.ch, ch);
    m.Add<COutChLibManager>(kLibKindOutCh, &m.outCh, outCh);
    m.Add<CQuilloLibManager>(kLibKindQuillo, nullptr);
}

// Pops from the back, the reverse of construction, so user managers go before the preset managers
// they were given.
void DestroyLibManagers()
{
    // Makes a call before creation, or a second call, do nothing.
    if (!sAllManagers)
        return;
    while (!sAllManagers->all.empty()) sAllManagers->all.pop_back();
    // The previews go only now, after every manager that was handed a pointer to one.
    sAllManagers.reset();
}
