/*
 * Supplies the GEQ unit's version of the wide library list, its target box and the popup around
 * them. The drawing, the naming of the unit on a store and the reading of an entry's type come
 * from CLCDCrsWideLibList; the code here gives it the GEQ library, the selected GEQ unit and one
 * test, IsGeqRow, that decides greying, recall and preview alike.
 */
#include "console/kit/library/GeqLibPopup.h"

#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibManager.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/library/LibFrame.h"

namespace {

const CHMIScript* gGeqLibWord = nullptr;
// Kept apart from the effect popup's position, so scrolling in one library does not move the
// other.
SHMIScrollPosition gGeqPosition;

}  // namespace

CLCDCrsGeqLibList::CLCDCrsGeqLibList(CDataStream& stream, CHMIPane* parent) : CLCDCrsWideLibList(stream, parent) {}

CLibManager* CLCDCrsGeqLibList::GetLibManager()
{
    return mManager ? mManager : CLibManagerServer::GetManager(kLibKindGeq);
}

int CLCDCrsGeqLibList::GetTargetIndex() { return GetTargetGeqServer().GetUnit(); }

PrmId CLCDCrsGeqLibList::GetNamePrmId(int element) { return GetGeqPrmId(GetTargetIndex(), kUnitPrmName, element); }

bool CLCDCrsGeqLibList::IsGeqRow(int row)
{
    // An empty or unreadable row arrives as -1, so the type test has to refuse that value as well.
    return IsGeqTypeRecallable(GetRowInfo(row));
}

bool CLCDCrsGeqLibList::RequestRecall(const uint32_t* mask)
{
    // A refused row stops here without a message, and the base list is not called.
    return IsGeqRow(mList.GetCurrent()) && CLCDCrsWideLibList::RequestRecall(mask);
}

bool CLCDCrsGeqLibList::RequestPreview(const uint32_t* mask)
{
    return IsGeqRow(mList.GetCurrent()) && CLCDCrsWideLibList::RequestPreview(mask);
}

void CLCDCrsGeqLibList::OnTargetGeqChanged()
{
    EndListPreview();
    RequestFKeyUpdate();
}

void CLCDPaneFxLibTargetGeqInfo::DrawTarget(CHMIGraphPort& port)
{
    char text[24];
    std::snprintf(text, sizeof text, "%s%d", "GEQ", GetTargetGeqServer().GetUnit() + 1);
    port.DrawStringCentered(text);
}

const CHMIScript& GeqLibPopupScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDWinPopupGeqLib>(HMIPt(-1, -1), HMISz(-1, 333), "FX LIBRARY", nullptr);
        b.Children([](CHMIScriptBuilder& w) {
            w.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                // A plain pane stands where the effect popup has its switching block, at the same
                // 16, 7, since there is just the one view and no DETAIL key.
                f.Add<CHMIPane>(HMIPt(16, 7)).Children([](CHMIScriptBuilder& v) {
                    AddWideLibView<CLCDCrsGeqLibList, CLCDPaneFxLibTargetGeqInfo>(v, false, &gGeqPosition);
                });
            });
            AddStoreScriptWord(w, &gGeqLibWord, &script);
            w.Include(LibUserBar());
        });
        return b.Build();
    }();
    return script;
}

bool OpenGeqLibPopup(int32_t, CHMIPane* pane)
{
    return OpenLibraryPopup(LibPopupWord(&gGeqLibWord, GeqLibPopupScript()), pane);
}
