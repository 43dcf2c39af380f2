// The patchbay libraries' popups, which the PATCHBAY screens' LIBRARY keys
// open: "INPUT PATCHBAY LIBRARY" and "OUTPUT PATCHBAY LIBRARY".  A stored
// patchbay that routes a port an external insert (EXT FX) holds at the
// moment asks first whether the insert is to lose it (DISABLE) or keep it
// (DON'T DISABLE: the rest is recalled, that port keeps its routing).
#pragma once

#include <cstdint>
#include <vector>

#include "console/kit/library/LibList.h"

class CHMIFKeyCmdr;

// A patchbay list: its recall reads the entry first and asks the EXT FX
// question when the entry takes an insert's port.
class CLCDCrsPbLibList : public CLCDCrsLibList {
public:
    static constexpr int kFilterBits = 118;

    using CLCDCrsLibList::CLCDCrsLibList;
    // The script's filter gives way to the list's own.
    void ReadRest(CDataStream& stream) override;
    // The entry's read result when it is not 1, -1 while the question is
    // open, else the recall's result.
    int ExecRecall(const uint32_t* mask) override;

    // The whole entry.
    int RecallPatchbay();
    // Everything but the ports of the inserts that are on.
    int RecallPatchbayKeepExtFx();

    // The inserts (bits 0..3) that are on and whose port the entry routes.
    virtual int GetExtFxConflicts(const uint8_t* entry) = 0;
    // The filter keeps exactly the ports of the inserts that are on.
    virtual void MarkExtFxPorts(const uint8_t* entry, CLibRecallFilter* filter) = 0;
    // The question's first line.
    virtual const char* GetExtFxText() = 0;

protected:
    // The inserts that are on (bits 0..3).
    static int GetExtFxOnBits();

    std::vector<uint8_t> mEntryBuffer;
    CLibRecallFilter mOwnFilter{kFilterBits};
};

// Input patchbay: the channels' sources; an insert's return is its port.
class CLCDCrsInPbLibList : public CLCDCrsPbLibList {
public:
    using CLCDCrsPbLibList::CLCDCrsPbLibList;
    CLibManager* GetLibManager() override { return mManager ? mManager : CLibManagerServer::GetManager(kLibKindInPb); }
    int GetExtFxConflicts(const uint8_t* entry) override;
    void MarkExtFxPorts(const uint8_t* entry, CLibRecallFilter* filter) override;
    const char* GetExtFxText() override { return "CONSOLE IN are used for EXT FX."; }
};

// Output patchbay: the output ports' sources; an insert's send is its port.
class CLCDCrsOutPbLibList : public CLCDCrsPbLibList {
public:
    using CLCDCrsPbLibList::CLCDCrsPbLibList;
    CLibManager* GetLibManager() override { return mManager ? mManager : CLibManagerServer::GetManager(kLibKindOutPb); }
    int GetExtFxConflicts(const uint8_t* entry) override;
    void MarkExtFxPorts(const uint8_t* entry, CLibRecallFilter* filter) override;
    const char* GetExtFxText() override { return "CONSOLE OUT are used for EXT FX."; }
};

// The question's answers (the key's window is the question): it closes,
// the list of the library popup under it recalls, the result is shown and
// the popup closes when the recall worked.
int DisableExtFxAction(intptr_t user, CHMIFKeyCmdr* key);
bool KeepExtFxAction(int32_t user, CHMIFKeyCmdr* key);

// The popups and their opening (user value ignored; true when one opened).
const CHMIScript& InPbLibPopupScript();
const CHMIScript& OutPbLibPopupScript();
bool OpenInPbLibrary(int32_t user, CHMIFKeyCmdr* key);
bool OpenOutPbLibrary(int32_t user, CHMIFKeyCmdr* key);
