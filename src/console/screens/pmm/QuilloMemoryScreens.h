// The personal-mixer memory screens: the popup "Pimbo MEMORY" with its
// SELECTED UNIT and ALL UNITS pages, the window "Pimbo MEMORY LIST", and the
// popups "NAME EDIT" and "Pimbo MEMORY STORE".  The names of the selected
// unit's memories are fetched one at a time, top to bottom, and again every
// 5 seconds.
#pragma once

#include <cstdint>

#include "console/runtime/Periodical.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/data/pmm/QuilloMemory.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/kit/panes/NameEdit.h"

// The memory a name or store popup is about: the port, the unit (-1: every
// unit of the port) and the memory, set when the popup opens.
struct SQuilloMemoryTarget {
    int port = 0;
    int unit = -1;
    int memory = 0;
};
extern SQuilloMemoryTarget gQuilloMemoryTarget;

// 16 rows of memory numbers.  Fields: position, size, the visible rows and
// the place that keeps the scroll position (null: none).
class CLCDCrsQuilloMemoryListBase : public CLCDCrsScrollListV,
                                    public CTargetQuilloListener,
                                    public CQuilloMemoryNameListener {
public:
    CLCDCrsQuilloMemoryListBase(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    void DrawItemText(CHMIGraphPort& port, int n) override;
    // The unit the page is about (-1: every unit of the port).
    virtual int GetPageUnit() const = 0;
    virtual void DrawName(CHMIGraphPort&, int) {}
    int GetPagePort() const { return gTargetQuilloServer ? gTargetQuilloServer->GetPort() : 0; }
    int GetMemory() const { return mList.GetCurrent(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int rows,
                            SHMIScrollPosition* store)
    {
        CLCDPaneScrollListV::WriteScript(w, position, size);
        w.U8(static_cast<uint8_t>(rows)).Ref(store);
    }

protected:
    int mRows = 10;
};

// The selected unit's memories with their names; the unit's current memory
// is highlighted.
class CLCDCrsQuilloMemoryList : public CLCDCrsQuilloMemoryListBase, public CHMIPeriodical {
public:
    static constexpr int kRefreshMs = 5000;

    CLCDCrsQuilloMemoryList(CDataStream& stream, CHMIPane* parent);
    ~CLCDCrsQuilloMemoryList() override;

    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void DrawName(CHMIGraphPort& port, int n) override;
    int GetPageUnit() const override { return mUnit.GetUnit(); }
    void OnUnitChanged() override;
    void OnMemoryNameChanged(int memory) override;
    void OnPeriodical() override;

    uint16_t GetAskedRows() const { return mAsked; }

private:
    void TakeUnit();
    // The first visible row not yet asked for.
    void RequestNext();
    void Request(int memory);

    CTargetQuillo mUnit;
    CPrmListenerQuillo mCurrentMemory;
    uint16_t mAsked = 0;
    int mPending = -1;
};

// Every unit of the port: numbers only.
class CLCDCrsQuilloMemoryListAll : public CLCDCrsQuilloMemoryListBase {
public:
    using CLCDCrsQuilloMemoryListBase::CLCDCrsQuilloMemoryListBase;
    int GetPageUnit() const override { return -1; }
};

// The name of gQuilloMemoryTarget's memory (16 characters): the cached name,
// else the default name.
class CLCDCrsQuilloMemoryNameEdit : public CLCDCrsNameEditGen {
public:
    CLCDCrsQuilloMemoryNameEdit(CDataStream& stream, CHMIPane* parent) : CLCDCrsNameEditGen(stream, parent, 16) {}
    void LoadName(char* buffer, int length) override;
};

// The two pages and their memorizer, the list window, and the popups.
CUITabWindowMemorizer& QuilloMemoryTabs();
const CHMIScript& QuilloMemorySelectedPage();
const CHMIScript& QuilloMemoryAllPage();
const CHMIScript& QuilloMemoryListWindow();
const CHMIScript& QuilloMemoryNameEditPopup();
const CHMIScript& QuilloMemoryStorePopup();
// The memory screens as the program starts them: the first page, each list
// on its first row.
void ResetQuilloMemoryScreens();
// The memory screens on the page shown last.
bool OpenQuilloMemoryScreens(CHMIPane* owner);
// The scene screens' "MEMORY\rLIST": the list window while the link is up
// and the selected port lists a unit; otherwise nothing.
bool OpenQuilloMemoryListWindow(CHMIPane* owner);
// The confirmation texts of the keys.
void FormatQuilloMemoryText(const char* format, int memory, char* out, int size);
