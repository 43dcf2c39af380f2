// The library objects of the program and the factory preset tables.
//
// A preset row (LibPresetTables) is the kind's structure at its descriptor
// defaults with the row's own values laid over it, written as an entry body
// with the row name.
#include <cstring>
#include <functional>
#include <vector>

#include "console/data/library/LibData.h"
#include "console/data/library/LibPresetTables.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmStorage.h"

namespace {

// Sets the walked values of a structure that match a row's values.
class CPresetValues : public CLibValueCtrl {
public:
    // Keeps a reference to the row's value list, so the list must outlive this object;
    // AddChannelRows builds one inside the loop over the rows.
    explicit CPresetValues(const std::vector<SLibPresetValue>& values) : mValues(values) {}
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override
    {
        // Scans the whole list for each walked value. A prm and element with no match keep what
        // the structure already holds, and of two matches the later one wins.
        for (const SLibPresetValue& v : mValues)
            if (v.prm == prm && v.element == element && desc && location)
                WritePrmValue(desc, location, v.value);
    }

private:
    const std::vector<SLibPresetValue>& mValues;
};

// A factory preset library's rows, made by build when it is first read:
// nothing reads them before the window shows.
struct SPresetTable {
    // The row records point into these buffers, so the bodies have to stay unchanged once rows is
    // filled.
    std::vector<std::vector<uint8_t>> bodies;
    std::vector<CLibDataInfoPreset::SRow> rows;
    CLibDataInfoPreset info;

    explicit SPresetTable(std::function<void(SPresetTable&)> build)
        : info([this, build = std::move(build)](const CLibDataInfoPreset::SRow*& first, int& count) {
              // Build and the loop after it both append, so this must run once per table; a second
              // run would repeat the rows. The address of rows is taken last, because push_back
              // may move the array.
              build(*this);
              for (const auto& b : bodies) rows.push_back({static_cast<uint32_t>(b.size()), b.data()});
              first = rows.data();
              count = static_cast<int>(rows.size());
          })
    {
    }
    // The callback inside info holds this object's address, and a copy would still fill the
    // original table.
    SPresetTable(const SPresetTable&) = delete;
    SPresetTable& operator=(const SPresetTable&) = delete;
};

// The body of one row: the structure (host order) written with its name.
std::vector<uint8_t> Serialized(CLibData& kind, void* structure, const char* name)
{
    // No library info stands behind this stream; the body is picked up from its written bytes
    // instead.
    CLibDataStream stream(static_cast<CLibDataInfo*>(nullptr), -1);
    std::vector<uint8_t> body;
    // If opening or serializing fails, the body stays empty. Callers still add it, so later rows
    // keep their index.
    if (stream.OpenWrite() && kind.Serialize(stream, structure, name, nullptr))
        body.assign(stream.GetWritten(), stream.GetWritten() + stream.GetSize());
    // Comes after the copy above, which no longer depends on the stream, and also runs when
    // writing failed.
    stream.Discard();
    return body;
}

// Rows of a channel kind: defaults, then the row's values.
template <class T, class Kind>
void AddChannelRows(SPresetTable& table, Kind& kind, const std::vector<SLibPresetRow>& rows)
{
    // Walks the same structure twice, and the order matters: the defaults pass run second would
    // overwrite the row's own values.
    for (const SLibPresetRow& r : rows) {
        // Zeroed first, so bytes that neither walk reaches are the same in each row.
        T structure{};
        CLibValueCtrlInit defaults;
        kind.EnumPrms(&structure, defaults);
        CPresetValues row(r.values);
        kind.EnumPrms(&structure, row);
        table.bodies.push_back(Serialized(kind, &structure, r.name));
    }
}

// --- the objects ---------------------------------------------------------------

struct SLibraries {
    // The user libraries.
    CLibDataScene scene{GetLibDataInfoMemory(kLibStoreScene)};
    CLibDataFx fx{GetLibDataInfoMemory(kLibStoreFx)};
    // Shares the store of fx, as outComp shares that of comp; a change in one store is a matter
    // for both kinds.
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
    // The preset objects hold pointers into the tables, so they are declared after them: built
    // later and destroyed earlier.
    CLibDataFx fxPreset{&fxTable.info};
    CLibDataGeq geqPreset{&fxTable.info};
    CLibDataCh chPreset{&chTable.info};
    CLibDataOutCh outChPreset{&outChTable.info};
    CLibDataGate gatePreset{&gateTable.info};
    CLibDataComp compPreset{&compTable.info};
    CLibDataOutComp outCompPreset{&compTable.info};
    CLibDataLmt lmtPreset{&lmtTable.info};
    CLibDataFltEq fltEqPreset{&fltEqTable.info};
    CLibDataInPb inPbPreset{&inPbTable.info};
    CLibDataOutPb outPbPreset{&outPbTable.info};

    SLibraries();
    CLibData* Get(int kind);
};

// An effect unit: the algorithm, then its parameters read with its own
// descriptors (for the GEQ algorithm, each half's by its TYPE).
// The first element of each GEQ half holds that half's TYPE.
bool IsHalfTypeElement(int element) { return !(element % kFxAlgoHalfSize); }

void BuildFxRows(SPresetTable& table, CLibDataFx& kind)
{
    // The unit starts as zeros and no defaults pass runs here, so a parameter that a row leaves
    // out stays zero.
    for (const SLibPresetRow& r : GetFxPresetRows()) {
        SLibFxPrm unit{};
        int algo = -1;
        int halfType[2] = {0, 0};
        // First pass: finds what the descriptor lookup below depends on. The algorithm (prm 1)
        // must precede the TYPE values in a row, or the GEQ test fails and the half types stay 0.
        for (const SLibPresetValue& v : r.values) {
            if (v.prm == 1)
                algo = v.value;
            else if (v.prm == 2 && algo == kFxAlgoGeq && IsHalfTypeElement(v.element))
                halfType[v.element / kFxAlgoHalfSize] = v.value;
        }
        for (const SLibPresetValue& v : r.values) {
            // Elements from kFxAlgoHalfSize up belong to the second half. Outside the GEQ
            // algorithm both half types are 0, so the choice makes no difference.
            const int half = v.prm == 2 && v.element >= kFxAlgoHalfSize ? halfType[1] : halfType[0];
            // Just prm 2 is looked up by algorithm; other prms pass -1.
            const int descAlgo = v.prm == 2 ? algo : -1;
            WritePrmValue(GetFxPrmDesc(v.prm, v.element, descAlgo, half),
                          LocateFxPrm(unit.mBytes, v.prm, v.element, descAlgo, half), v.value);
        }
        table.bodies.push_back(Serialized(kind, &unit, r.name));
    }
}

// Patchbays: the values of the patch parameters.
void BuildInPbRows(SPresetTable& table, CLibDataInPb& kind)
{
    // Reads 32 patches and stores each in one byte, so values must lie in 0-255.
    auto inRow = [&](const char* name, const int* patches) {
        SLibInPbPrm pb{};
        for (int i = 0; i < 32; ++i) pb.mBytes[i] = static_cast<uint8_t>(patches[i]);
        table.bodies.push_back(Serialized(kind, &pb, name));
    };
    int in[32];
    // Channels 0-23 get 80-103, 24-29 get 110-115, and the last two 104 and 105.
    for (int i = 0; i < 24; ++i) in[i] = 80 + i;
    for (int i = 24; i < 30; ++i) in[i] = 110 + i - 24;
    in[30] = 104, in[31] = 105;
    inRow("Default", in);
    int clear[32];
    for (int& v : clear) v = 255;
    inRow("All Clear", clear);
    // Replaces the first 24 values with 8-31; channels 24-31 keep their patches from the Default
    // row.
    for (int i = 0; i < 24; ++i) in[i] = 8 + i;
    inRow("Monitor", in);
}

void BuildOutPbRows(SPresetTable& table, CLibDataOutPb& kind)
{
    auto outRow = [&](const char* name, const int* patches) {
        SLibOutPbPrm pb{};
        // 100 ports of two bytes fill the 200-byte record. The values go in host order, as
        // Serialize is given them, and memcpy avoids an unaligned 16-bit write.
        for (int i = 0; i < 100; ++i) {
            const uint16_t v = static_cast<uint16_t>(patches[i]);
            std::memcpy(pb.mBytes + 2 * i, &v, 2);
        }
        table.bodies.push_back(Serialized(kind, &pb, name));
    };
    int out[100];
    // Ports 0-5 get 7-12, and further down ports 8-39 get 23-54.
    for (int i = 0; i < 6; ++i) out[i] = 7 + i;
    out[6] = 0, out[7] = 1;
    for (int i = 8; i < 40; ++i) out[i] = 23 + i - 8;
    for (int i = 40; i < 80; ++i) out[i] = 0xFFFF;
    for (int i = 80; i < 88; ++i) out[i] = 7 + i - 80;
    out[88] = 21, out[89] = 22;
    // Alternates 0 and 1: port 90 gets 0, port 91 gets 1, and so on to port 95.
    for (int i = 90; i < 96; ++i) out[i] = (i - 90) & 1;
    for (int i = 96; i < 100; ++i) out[i] = 0xFFFF;
    outRow("Default", out);
    // Overwrites the whole Default patch, so it has to run before the two ports below are set.
    for (int& v : out) v = 0xFFFF;
    // The console's own row keeps these two ports: a recall mirrored to it
    // must give the same patch.
    out[98] = 0x0000, out[99] = 0x00AF;
    outRow("All Clear", out);
}

// The builders are only stored here and run at the first read. They serialize through the user
// library objects, which gives preset bodies the same form as user entries.
SLibraries::SLibraries()
    : fxTable([this](SPresetTable& t) { BuildFxRows(t, fx); }),
      chTable([this](SPresetTable& t) { AddChannelRows<SLibChPrm>(t, ch, GetChPresetRows()); }),
      outChTable([this](SPresetTable& t) { AddChannelRows<SLibOutChPrm>(t, outCh, GetOutChPresetRows()); }),
      compTable([this](SPresetTable& t) { AddChannelRows<SLibCompPrm>(t, comp, GetCompPresetRows()); }),
      fltEqTable([this](SPresetTable& t) { AddChannelRows<SLibFltEqPrm>(t, fltEq, GetFltEqPresetRows()); }),
      gateTable([this](SPresetTable& t) { AddChannelRows<SLibGatePrm>(t, gate, GetGatePresetRows()); }),
      lmtTable([this](SPresetTable& t) { AddChannelRows<SLibLmtPrm>(t, lmt, GetLmtPresetRows()); }),
      inPbTable([this](SPresetTable& t) { BuildInPbRows(t, inPb); }),
      outPbTable([this](SPresetTable& t) { BuildOutPbRows(t, outPb); })
{
}

CLibData* SLibraries::Get(int kind)
{
    // A preset kind is its user kind plus 32: 6 is ch and 38 is chPreset. Kinds 0, 18 and 24 have
    // no preset, so 32, 50 and 56 give null.
    switch (kind) {
    case 0: return &scene;
    case 2:
    // A second number for the same object; its preset counterpart is 60.
    case 28: return &fx;
    case 34:
    case 60: return &fxPreset;
    case 4: return &geq;
    case 36: return &geqPreset;
    case 6: return &ch;
    case 38: return &chPreset;
    case 8: return &outCh;
    case 40: return &outChPreset;
    case 10: return &gate;
    case 42: return &gatePreset;
    case 12: return &comp;
    case 44: return &compPreset;
    case 26: return &outComp;
    case 58: return &outCompPreset;
    case 14: return &lmt;
    case 46: return &lmtPreset;
    case 16: return &fltEq;
    case 48: return &fltEqPreset;
    case 18: return &outEq;
    case 20: return &inPb;
    case 52: return &inPbPreset;
    case 22: return &outPb;
    case 54: return &outPbPreset;
    case 24: return &quillo;
    default: return nullptr;
    }
}

SLibraries* gLibraries = nullptr;

}  // namespace

// Gives null before CreateLibraries, after DestroyLibraries and for an unknown kind, so callers
// must check.
CLibData* GetLibData(int libraryKind) { return gLibraries ? gLibraries->Get(libraryKind) : nullptr; }

void CreateLibraries()
{
    // Does nothing without the library memory, which the user libraries are built on; a later call
    // can still succeed. Repeated calls keep the existing objects.
    if (!gLibraries && GetLibDataMemory())
        gLibraries = new SLibraries;
}

void DestroyLibraries()
{
    // Pointers handed out by GetLibData end here, along with the preset bodies. Clearing the
    // pointer lets CreateLibraries build a new set.
    delete gLibraries;
    gLibraries = nullptr;
}
