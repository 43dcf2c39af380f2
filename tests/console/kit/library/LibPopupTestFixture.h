// Fixture of the library popup tests: the channel edit popups' task with
// fresh libraries, recall and store allowed, no recall question; the open
// library popup, its list and the message box over it.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/data/library/LibManager.h"
#include "console/params/store/UserPrm.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "console/kit/library/LibList.h"
#include "support/LibraryStorage.h"

namespace libtest {

constexpr PrmId kRecallAllowed = static_cast<PrmId>(0x1800090C);
constexpr PrmId kStoreAllowed = static_cast<PrmId>(0x1800080C);
// The library popups' keys.
constexpr int kFKeyPreview = 1, kFKeyRecall = 3, kFKeyStore = 4;
// The question's keys.
constexpr int kFKeyOK = 7;

class LibPopupTest : public chedittest::ChEditTest {
protected:
    void SetUp() override
    {
        ChEditTest::SetUp();
        test::MakeLibraries();
        if (HasFatalFailure()) return;
        SetUser(kRecallAllowed, 1);
        SetUser(kStoreAllowed, 1);
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmRecall), 0);
    }
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        Ticks(2);
        test::DropLibraries();
        ChEditTest::TearDown();
    }

    // The library popup (the window holding a library list) and its list.
    static CHMIWindow* Library()
    {
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
            if (FindLibList(w)) return w;
        return nullptr;
    }
    static CLCDCrsLibList* List() { return Library() ? FindLibList(Library()) : nullptr; }
    static std::string Title() { return Library() && Library()->GetTitle() ? Library()->GetTitle() : ""; }
    static std::string RowName(int row)
    {
        char name[32] = {};
        List()->GetRowName(row, name);
        return name;
    }
    // The message box in front, null for none.
    static CLCDWindowPopupMsg* Message()
    {
        return dynamic_cast<CLCDWindowPopupMsg*>(GetLCDWindowGroup()->GetFocusWindow());
    }
    static std::string MessageText(int line)
    {
        const char* text = Message() ? (line == 0 ? Message()->GetText() : Message()->GetText2()) : nullptr;
        return text ? text : "";
    }
    // Stores user entry n of a library from the unit (kind, index), named.
    static void StoreFrom(int libKind, int n, int kind, int index, const char* name)
    {
        uint8_t record[12];
        std::fill(std::begin(record), std::end(record), ' ');
        std::copy(name, name + std::min<size_t>(12, strlen(name)), record);
        ASSERT_EQ(CLibManagerServer::GetManager(libKind)->Store(n, kind, index, record, kLibFlagsLocal), kLibDone);
    }
    void SelectRow(int row)
    {
        List()->GetList().SetCurrent(row);
        Ticks(4);
    }
    void RecallUser(int n)
    {
        SelectRow(List()->GetPresetCount() + n);
        FKey(kFKeyRecall);
    }
    static int Rows() { return List()->GetList().GetCount(); }
};

}  // namespace libtest
