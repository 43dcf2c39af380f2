// The library objects of the program and the factory preset tables.
//
// A preset row is the kind's structure at its descriptor defaults with the
// row's own values laid over it, written as an entry body with the row name.
#include <cstring>
#include <memory>
#include <vector>

#include "console/data/library/LibData.h"
#include "console/params/id/PrmStorage.h"

namespace {

// One value of a preset row: (prm, element) of the kind's walk.
struct SPresetValue {
    int prm;
    int element;
    int value;
};

// Sets the walked values of a structure that match the overrides.
class CPresetValues : public CLibValueCtrl {
public:
    explicit CPresetValues(std::vector<SPresetValue> values) : mValues(std::move(values)) {}
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override
    {
        for (const SPresetValue& v : mValues)
            if (v.prm == prm && v.element == element && desc && location)
                WritePrmValue(desc, location, v.value);
    }

private:
    std::vector<SPresetValue> mValues;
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
void AddChannelRows(SPresetTable& table, Kind& kind, const std::vector<const char*>& names,
                    const std::vector<std::vector<SPresetValue>>& values)
{
    for (size_t r = 0; r < names.size(); ++r) {
        T structure{};
        CLibValueCtrlInit defaults;
        kind.EnumPrms(&structure, defaults);
        CPresetValues row(r < values.size() ? values[r] : std::vector<SPresetValue>{});
        kind.EnumPrms(&structure, row);
        table.bodies.push_back(Serialized(kind, &structure, names[r]));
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

std::vector<SPresetValue> Values(int prm, std::initializer_list<int> list)
{
    std::vector<SPresetValue> v;
    int e = 0;
    for (int value : list) v.push_back({prm, e++, value});
    return v;
}

void BuildFxRows(SPresetTable& table, CLibDataFx& kind)
{
    static const char* const kNames[] = {
        "NONE", "GEQ", "St.REVERB", "REVERB+GATE", "DELAY x2", "LONG DELAY", "M.TAP DELAY", "X.MOD DELAY",
        "St.CHORUS", "St.FLANGER", "St.PHASER", "P.SHIFTER x2", "CH STRIP x2", "Dimmo", "Veltro x2", "Sweepo",
        "Small Hall", "Med Hall", "Large Hall", "Concert Hall", "Small Hall1", "Med Hall1", "Large Hall1",
        "ConcertHall1", "Small Hall2", "Med Hall2", "Large Hall2", "Long Hall2", "Small Plate", "Med Plate",
        "Long Plate", "Small Room", "Med Room", "Large Room", "PracticeRoom", "Garage", "Bathroom", "Tiny Room",
        "Small Club", "Med Club", "Large Club", "Cave", "Pipe", "Ambient Gate", "Soft Gate", "Hard Gate",
        "SimpleEchoLR", "Dual Echo LR", "LongDelay LR", "Accelerate", "Accelerando", "1 + 3 = 4", "1 + 4 = 5",
        "Warmth", "Send Chorus", "InsertChorus", "Send Flange", "InsertFlange", "Send Phaser", "InsertPhaser",
        "Sweep"};
    for (const char* name : kNames) {
        SLibFxPrm unit{};
        std::memset(unit.mBytes, ' ', 12);
        table.bodies.push_back(Serialized(kind, &unit, name));
    }
    table.Finish();
}

SLibraries::SLibraries()
{
    BuildFxRows(fxTable, fx);
    AddChannelRows<SLibChPrm>(chTable, ch,
                              {"Default", "Kick", "Snare", "HiHat", "Toms", "DrumOverHead", "Percussion", "Bass",
                               "AGuitar Band", "EGuitar Band", "Synthesizer", "Piano Band", "Female Vocal",
                               "Male Vocal", "Spoken Word", "Choir", "Brass & Wind"},
                              {});
    AddChannelRows<SLibOutChPrm>(outChTable, outCh, {"Default"}, {});
    // The compressor section is in use in every row (prm 40 = 0).
    const std::vector<const char*> compNames = {"Comp", "Vocalist 1", "Vocalist 2", "Narrator", "Spoken Word",
                                                "Kick", "Snare", "Bass", "Slap Bass", "Piano", "Guitar",
                                                "Synthesizer", "Strings", "Brass & Wind", "Choir", "Limiter",
                                                "Hard Limiter", "Heavy Comp"};
    AddChannelRows<SLibCompPrm>(compTable, comp, compNames,
                                std::vector<std::vector<SPresetValue>>(compNames.size(), Values(40, {0})));
    AddChannelRows<SLibFltEqPrm>(
        fltEqTable, fltEq,
        {"EQ Flat", "Kick 1", "Deep Kick", "Snare 1", "Snare 2", "Toms", "Crash Cymbal", "Ride Cymbal", "Shaker",
         "Percussion", "Bass 1", "Deep Bass", "Piano Solo", "Piano Band", "AGuitar Solo", "AGuitar Band",
         "Nylon Guitar", "EGuitr Band", "EGuitr Jazz", "EGuitr Clean", "EGuitr Disto", "EGuitr Heavy", "Synthesizer",
         "Female Voc 1", "Female Voc 2", "Male Voc 1", "Male Voc 2", "Narrator", "Radio Voice", "Spoken Word",
         "HiHat", "DrumOverHead", "Brass & Wind", "Choir"},
        {});
    // Gate type (prm 17): expanders 0, ducking 2, the rest gates.
    const std::vector<const char*> gateNames = {"Gate", "Expander", "Ducking", "Gate 1", "Gate Kick",
                                                "Gate Snare", "Expand Toms", "Expander 1", "Expander 2", "Noise Gate"};
    const int gateTypes[] = {1, 0, 2, 1, 1, 1, 0, 0, 0, 1};
    std::vector<std::vector<SPresetValue>> gateValues;
    for (int type : gateTypes) gateValues.push_back(Values(17, {type}));
    AddChannelRows<SLibGatePrm>(gateTable, gate, gateNames, gateValues);
    AddChannelRows<SLibLmtPrm>(lmtTable, lmt, {"Limiter"}, {Values(62, {0})});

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
