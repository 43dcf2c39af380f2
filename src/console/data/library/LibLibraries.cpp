// The library objects of the program and the factory preset tables.
//
// A preset row (LibPresetTables) is the kind's structure at its descriptor
// defaults with the row's own values laid over it, written as an entry body
// with the row name.
#include <cstring>
#include <memory>
#include <vector>

#include "console/data/library/LibData.h"
#include "console/data/library/LibPresetTables.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmStorage.h"

namespace {

// Sets the walked values of a structure that match a row's values.
class CPresetValues : public CLibValueCtrl {
public:
    explicit CPresetValues(const std::vector<SLibPresetValue>& values) : mValues(values) {}
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override
    {
        for (const SLibPresetValue& v : mValues)
            if (v.prm == prm && v.element == element && desc && location)
                WritePrmValue(desc, location, v.value);
    }

private:
    const std::vector<SLibPresetValue>& mValues;
};

struct SPresetTable {
    std::vector<std::vector<uint8_t>> bodies;
    std::vector<CLibDataInfoPreset::SRow> rows;
    std::unique_ptr<CLibDataInfoPreset> info;

    void Finish()
    {
        for (const auto& b : bodies) rows.push_back({static_cast<uint32_t>(b.size()), b.data()});
        info = std::make_unique<CLibDataInfoPreset>(rows.data(), static_cast<int>(rows.size()));
    }
};

// The body of one row: the structure (host order) written with its name.
std::vector<uint8_t> Serialized(CLibData& kind, void* structure, const char* name)
{
    CLibDataStream stream(static_cast<CLibDataInfo*>(nullptr), -1);
    std::vector<uint8_t> body;
    if (stream.OpenWrite() && kind.Serialize(stream, structure, name, nullptr))
        body.assign(stream.GetWritten(), stream.GetWritten() + stream.GetSize());
    stream.Discard();
    return body;
}

// Rows of a channel kind: defaults, then the row's values.
template <class T, class Kind>
void AddChannelRows(SPresetTable& table, Kind& kind, const std::vector<SLibPresetRow>& rows)
{
    for (const SLibPresetRow& r : rows) {
        T structure{};
        CLibValueCtrlInit defaults;
        kind.EnumPrms(&structure, defaults);
        CPresetValues row(r.values);
        kind.EnumPrms(&structure, row);
        table.bodies.push_back(Serialized(kind, &structure, r.name));
    }
    table.Finish();
}

// --- the objects ---------------------------------------------------------------

struct SLibraries {
    // The user libraries.
    CLibDataScene scene{GetLibDataInfoMemory(kLibStoreScene)};
    CLibDataFx fx{GetLibDataInfoMemory(kLibStoreFx)};
    CLibDataGeq geq{GetLibDataInfoMemory(kLibStoreFx)};
    CLibDataCh ch{GetLibDataInfoMemory(kLibStoreCh)};
    CLibDataOutCh outCh{GetLibDataInfoMemory(kLibStoreOutCh)};
    CLibDataGate gate{GetLibDataInfoMemory(kLibStoreGate)};
    CLibDataComp comp{GetLibDataInfoMemory(kLibStoreComp)};
    CLibDataOutComp outComp{GetLibDataInfoMemory(kLibStoreComp)};
    CLibDataLmt lmt{GetLibDataInfoMemory(kLibStoreLmt)};
    CLibDataFltEq fltEq{GetLibDataInfoMemory(kLibStoreFltEq)};
    CLibDataOutEq outEq{GetLibDataInfoMemory(kLibStoreOutEq)};
    CLibDataInPb inPb{GetLibDataInfoMemory(kLibStoreInPb)};
    CLibDataOutPb outPb{GetLibDataInfoMemory(kLibStoreOutPb)};
    CLibDataQuillo quillo{GetLibDataInfoMemory(kLibStoreQuillo)};

    // The preset tables and their objects.
    SPresetTable fxTable, chTable, outChTable, compTable, fltEqTable, gateTable, lmtTable, inPbTable, outPbTable;
    std::unique_ptr<CLibDataFx> fxPreset;
    std::unique_ptr<CLibDataGeq> geqPreset;
    std::unique_ptr<CLibDataCh> chPreset;
    std::unique_ptr<CLibDataOutCh> outChPreset;
    std::unique_ptr<CLibDataGate> gatePreset;
    std::unique_ptr<CLibDataComp> compPreset;
    std::unique_ptr<CLibDataOutComp> outCompPreset;
    std::unique_ptr<CLibDataLmt> lmtPreset;
    std::unique_ptr<CLibDataFltEq> fltEqPreset;
    std::unique_ptr<CLibDataInPb> inPbPreset;
    std::unique_ptr<CLibDataOutPb> outPbPreset;

    SLibraries();
    CLibData* Get(int kind);
};

// An effect unit: the algorithm, then its parameters read with its own
// descriptors (for the GEQ algorithm, each half's by its TYPE).
// The first element of each GEQ half holds that half's TYPE.
bool IsHalfTypeElement(int element) { return !(element % kFxAlgoHalfSize); }

void BuildFxRows(SPresetTable& table, CLibDataFx& kind)
{
    for (const SLibPresetRow& r : GetFxPresetRows()) {
        SLibFxPrm unit{};
        int algo = -1;
        int halfType[2] = {0, 0};
        for (const SLibPresetValue& v : r.values) {
            if (v.prm == 1)
                algo = v.value;
            else if (v.prm == 2 && algo == kFxAlgoGeq && IsHalfTypeElement(v.element))
                halfType[v.element / kFxAlgoHalfSize] = v.value;
        }
        for (const SLibPresetValue& v : r.values) {
            const int half = v.prm == 2 && v.element >= kFxAlgoHalfSize ? halfType[1] : halfType[0];
            const int descAlgo = v.prm == 2 ? algo : -1;
            WritePrmValue(GetFxPrmDesc(v.prm, v.element, descAlgo, half),
                          LocateFxPrm(unit.mBytes, v.prm, v.element, descAlgo, half), v.value);
        }
        table.bodies.push_back(Serialized(kind, &unit, r.name));
    }
    table.Finish();
}

SLibraries::SLibraries()
{
    BuildFxRows(fxTable, fx);
    AddChannelRows<SLibChPrm>(chTable, ch, GetChPresetRows());
    AddChannelRows<SLibOutChPrm>(outChTable, outCh, GetOutChPresetRows());
    AddChannelRows<SLibCompPrm>(compTable, comp, GetCompPresetRows());
    AddChannelRows<SLibFltEqPrm>(fltEqTable, fltEq, GetFltEqPresetRows());
    AddChannelRows<SLibGatePrm>(gateTable, gate, GetGatePresetRows());
    AddChannelRows<SLibLmtPrm>(lmtTable, lmt, GetLmtPresetRows());

    // Patchbays: the values of the patch parameters.
    auto inRow = [&](const char* name, const int* patches) {
        SLibInPbPrm pb{};
        for (int i = 0; i < 32; ++i) pb.mBytes[i] = static_cast<uint8_t>(patches[i]);
        inPbTable.bodies.push_back(Serialized(inPb, &pb, name));
    };
    int in[32];
    for (int i = 0; i < 24; ++i) in[i] = 80 + i;
    for (int i = 24; i < 30; ++i) in[i] = 110 + i - 24;
    in[30] = 104, in[31] = 105;
    inRow("Default", in);
    int clear[32];
    for (int& v : clear) v = 255;
    inRow("All Clear", clear);
    for (int i = 0; i < 24; ++i) in[i] = 8 + i;
    inRow("Monitor", in);
    inPbTable.Finish();

    auto outRow = [&](const char* name, const int* patches) {
        SLibOutPbPrm pb{};
        for (int i = 0; i < 100; ++i) {
            const uint16_t v = static_cast<uint16_t>(patches[i]);
            std::memcpy(pb.mBytes + 2 * i, &v, 2);
        }
        outPbTable.bodies.push_back(Serialized(outPb, &pb, name));
    };
    int out[100];
    for (int i = 0; i < 6; ++i) out[i] = 7 + i;
    out[6] = 0, out[7] = 1;
    for (int i = 8; i < 40; ++i) out[i] = 23 + i - 8;
    for (int i = 40; i < 80; ++i) out[i] = 0xFFFF;
    for (int i = 80; i < 88; ++i) out[i] = 7 + i - 80;
    out[88] = 21, out[89] = 22;
    for (int i = 90; i < 96; ++i) out[i] = (i - 90) & 1;
    for (int i = 96; i < 100; ++i) out[i] = 0xFFFF;
    outRow("Default", out);
    for (int& v : out) v = 0xFFFF;
    // The console's own row keeps these two ports: a recall mirrored to it
    // must give the same patch.
    out[98] = 0x0000, out[99] = 0x00AF;
    outRow("All Clear", out);
    outPbTable.Finish();

    fxPreset = std::make_unique<CLibDataFx>(fxTable.info.get());
    geqPreset = std::make_unique<CLibDataGeq>(fxTable.info.get());
    chPreset = std::make_unique<CLibDataCh>(chTable.info.get());
    outChPreset = std::make_unique<CLibDataOutCh>(outChTable.info.get());
    gatePreset = std::make_unique<CLibDataGate>(gateTable.info.get());
    compPreset = std::make_unique<CLibDataComp>(compTable.info.get());
    outCompPreset = std::make_unique<CLibDataOutComp>(compTable.info.get());
    lmtPreset = std::make_unique<CLibDataLmt>(lmtTable.info.get());
    fltEqPreset = std::make_unique<CLibDataFltEq>(fltEqTable.info.get());
    inPbPreset = std::make_unique<CLibDataInPb>(inPbTable.info.get());
    outPbPreset = std::make_unique<CLibDataOutPb>(outPbTable.info.get());
}

CLibData* SLibraries::Get(int kind)
{
    switch (kind) {
    case 0: return &scene;
    case 2:
    case 28: return &fx;
    case 34:
    case 60: return fxPreset.get();
    case 4: return &geq;
    case 36: return geqPreset.get();
    case 6: return &ch;
    case 38: return chPreset.get();
    case 8: return &outCh;
    case 40: return outChPreset.get();
    case 10: return &gate;
    case 42: return gatePreset.get();
    case 12: return &comp;
    case 44: return compPreset.get();
    case 26: return &outComp;
    case 58: return outCompPreset.get();
    case 14: return &lmt;
    case 46: return lmtPreset.get();
    case 16: return &fltEq;
    case 48: return fltEqPreset.get();
    case 18: return &outEq;
    case 20: return &inPb;
    case 52: return inPbPreset.get();
    case 22: return &outPb;
    case 54: return outPbPreset.get();
    case 24: return &quillo;
    default: return nullptr;
    }
}

SLibraries* gLibraries = nullptr;

}  // namespace

CLibData* GetLibData(int libraryKind) { return gLibraries ? gLibraries->Get(libraryKind) : nullptr; }

void CreateLibraries()
{
    if (!gLibraries && GetLibDataMemory())
        gLibraries = new SLibraries;
}

void DestroyLibraries()
{
    delete gLibraries;
    gLibraries = nullptr;
}
