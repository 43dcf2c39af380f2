// Library entry bodies from outside: the first byte picks the kind, the rest
// is a body for that kind's reader (into a structure of exactly its size);
// the same bytes are then stored as a raw entry of that kind's user library
// and read back, renamed, inserted and deleted.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "console/data/library/LibData.h"

namespace {

struct SKind {
    int storage;
    std::unique_ptr<CLibData> (*make)(CLibDataInfo*);
};

template <class T>
std::unique_ptr<CLibData> Make(CLibDataInfo* info)
{
    return std::make_unique<T>(info);
}

const SKind kKinds[] = {
    {kLibStoreCh, Make<CLibDataCh>},       {kLibStoreOutCh, Make<CLibDataOutCh>},
    {kLibStoreGate, Make<CLibDataGate>},   {kLibStoreComp, Make<CLibDataComp>},
    {kLibStoreComp, Make<CLibDataOutComp>}, {kLibStoreLmt, Make<CLibDataLmt>},
    {kLibStoreFltEq, Make<CLibDataFltEq>}, {kLibStoreOutEq, Make<CLibDataOutEq>},
    {kLibStoreFx, Make<CLibDataFx>},       {kLibStoreFx, Make<CLibDataGeq>},
    {kLibStoreInPb, Make<CLibDataInPb>},   {kLibStoreOutPb, Make<CLibDataOutPb>},
    {kLibStoreScene, Make<CLibDataScene>}, {kLibStoreQuillo, Make<CLibDataQuillo>},
};
constexpr size_t kKindCount = sizeof kKinds / sizeof kKinds[0];

volatile unsigned gSink = 0;

CLibDataMemory* Storage()
{
    static CLibDataMemory* index = [] {
        CreateEmuFlashMemory();
        auto* m = new CLibDataMemory;
        m->Open();
        return m;
    }();
    return index;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 70001)
        return 0;
    const SKind& k = kKinds[data[0] % kKindCount];
    const uint8_t* body = data + 1;
    const int length = static_cast<int>(size - 1);

    CLibDataMemory* index = Storage();
    index->Format();
    CLibDataInfoMemory info(k.storage, index);
    std::unique_ptr<CLibData> kind = k.make(&info);
    const size_t structure = static_cast<size_t>(kind->GetDataSize());

    {
        std::vector<uint8_t> bytes(body, body + length);
        CLibDataStream stream(bytes.data(), length);
        std::unique_ptr<uint8_t[]> out(new uint8_t[structure]());
        if (stream.OpenRead())
            gSink = gSink + static_cast<unsigned>(kind->Deserialize(stream, out.get()));
    }

    // As a raw entry: header and body as the console sends them.
    std::vector<uint8_t> raw(body, body + length);
    if (kind->WriteRawEntry(1, raw.data(), length)) {
        std::unique_ptr<uint8_t[]> out(new uint8_t[structure]());
        gSink = gSink + static_cast<unsigned>(kind->ReadEntry(1, out.get()));
        char name[17];
        kind->GetName(1, name, true);
        kind->RenameEntry(1, "Fuzz");
        std::vector<uint8_t> back(static_cast<size_t>(kind->GetRawSize(1)));
        if (!back.empty() && kind->ReadRawEntry(1, back.data()))
            gSink = gSink + back[0];
        uint8_t info[CLibData::kEntryInfoMax] = {};
        kind->GetEntryInfo(1, info);
        kind->SetProtect(1, true);
    }
    kind->InsertRawEntry(0, raw.data(), length);
    kind->DeleteEntry(0);
    kind->ClearAllEntries(true);
    return 0;
}
