/*
 * Builds the channel library popup from scripts made once and keeps its two recall filters, input
 * and output, for the whole run. OpenChannelLibrary prepares the filters, copies them into the
 * masks and hands the popup word to OpenLibraryPopup. While the popup is open, a RECALL PARAM
 * button works on a bit of a mask, and its callback carries that bit into the filter whose address
 * the list holds. The window and the blocks sort the kind of gSelTargetCh into input, output or
 * neither, so title, list and recall box change together; neither closes the window and leaves the
 * blocks without content.
 */
#include "console/kit/library/ChLibPopup.h"

#include <initializer_list>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/control/HMIControl.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/widgets/lcd/LCDPaneScrollFrame.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/data/library/LibManager.h"
#include "console/kit/library/LibFrame.h"
#include "console/kit/library/LibNameEdit.h"

uint32_t gChLibInputMask = 0;
uint32_t gChLibOutputMask = 0;
bool gChLibFirstOpening = true;

namespace {

// Covers bits 0 to 16, the highest being the output box's "Delay"; a recall item with a higher bit
// would be missed by MaskOf and by the first opening unless this grows with it.
constexpr int kFilterBits = 17;
// The parts the first recall restores: HPF, gate, compressor, EQ, limiter.
constexpr int kFirstRecalledBits[] = {5, 6, 7, 8, 9};

const CHMIScript* gChLibPopupWord = nullptr;
SHMIScrollPosition gInputListPosition;
SHMIScrollPosition gOutputListPosition;

// Kinds that are neither this nor IsOutputChKind, among them the kTargetChNone of a missing
// selection, belong to no library here.
bool IsInputKind(int kind)
{
    return kind == kTargetChCh;
}
int SelectedKind()
{
    return gSelTargetCh ? gSelTargetCh->GetKind() : kTargetChNone;
}

void SetFilterBit(CChLibManagerBase::CFilter& filter, CHMIControl* control, int value)
{
    auto* bit = dynamic_cast<CHMICtrlBit*>(control);
    // A null control, or one that is not a bit control, fails the cast and leaves the filter as it
    // was.
    if (!bit) return;
    if (value != 0)
        filter.Set(bit->GetBit());
    else
        filter.Reset(bit->GetBit());
}

// Bit n of the result is filter bit n: a filter with only bits 5 and 8 set gives 0x120.
uint32_t MaskOf(CChLibManagerBase::CFilter& filter)
{
    uint32_t mask = 0;
    for (int i = 0; i < kFilterBits; ++i)
        if (filter.Test(i)) mask |= 1u << i;
    return mask;
}

}  // namespace

CChLibManagerBase::CFilter& ChLibInputFilter()
{
    static CChLibManagerBase::CFilter filter;
    return filter;
}

CChLibManagerBase::CFilter& ChLibOutputFilter()
{
    static CChLibManagerBase::CFilter filter;
    return filter;
}

void SetInputRecallBit(CHMIControl* control, int value)
{
    SetFilterBit(ChLibInputFilter(), control, value);
}
void SetOutputRecallBit(CHMIControl* control, int value)
{
    SetFilterBit(ChLibOutputFilter(), control, value);
}

bool IsOutputChKind(int kind)
{
    return kind == kTargetChAux || kind == kTargetChMain || kind == kTargetChMtx || kind == kTargetChMainC;
}

// ---- window

CLCDWinPopupChLib::CLCDWinPopupChLib(CDataStream& stream, CHMIPane* parent)
    : CLCDWindowPopup2(stream, parent), CTargetChListener(gSelTargetCh), mInputTitle(GetTitle())
{
    // The base constructor has already taken the window's own fields, so this read must stay first
    // after it, in the order WriteScript uses. ChooseTitle below needs it when an output channel
    // is selected.
    mOutputTitle = HMIReadRef<const char>(stream);
    SetTitle(ChooseTitle());
}

// Null stands both for no selection and for a kind without a channel library; OnTargetChChanged
// takes it as the signal to close.
const char* CLCDWinPopupChLib::ChooseTitle() const
{
    const int kind = SelectedKind();
    if (IsInputKind(kind)) return mInputTitle;
    return IsOutputChKind(kind) ? mOutputTitle : nullptr;
}

void CLCDWinPopupChLib::OnTargetChChanged()
{
    const char* title = ChooseTitle();
    if (!title) {
        RequestClose();
        return;
    }
    SetTitle(title);
    CHMIPane::Invalidate();
}

// ---- blocks

CLCDPanePrmBlkChLib::CLCDPanePrmBlkChLib(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent), CTargetChListener(gSelTargetCh)
{
    mOutputScript = HMIReadRef<const CHMIScript>(stream);
}

// State 1 is input, 2 output and 0 neither. GetChildScript maps the same numbers to scripts, so
// the two must be changed together.
int CLCDPanePrmBlkChLib::GetBlockState() const
{
    const int kind = SelectedKind();
    return IsInputKind(kind) ? 1 : IsOutputChKind(kind) ? 2 : 0;
}

// Goes by the state stored in mState, not by a new look at the selection. A script given as null,
// as the EQ popup does for its output recall box, leaves the block empty in that state.
const CHMIScript* CLCDPanePrmBlkChLib::GetChildScript() const
{
    return mState == 1 ? mChildScript : mState == 2 ? mOutputScript : nullptr;
}

// ---- list

CLCDCrsChLibList::CLCDCrsChLibList(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsLibList(stream, parent),
      CTargetChListener(gSelTargetCh),
      mChannelLibrary(CLibManagerServer::GetManager(IsOutputChKind(SelectedKind()) ? kLibKindOutCh : kLibKindCh))
{
}

int CLCDCrsChLibList::GetTargetKind()
{
    return gSelTargetCh ? gSelTargetCh->GetKind() : kTargetChNone;
}
int CLCDCrsChLibList::GetTargetIndex()
{
    return gSelTargetCh ? gSelTargetCh->GetIndex() : -1;
}

// The library picked in the constructor is not looked up again here. In the popup, going from an
// input to an output channel changes the block's state, and with it the script, which holds a
// separate list.
void CLCDCrsChLibList::OnTargetChChanged()
{
    EndListPreview();
    RequestFKeyUpdate();
}

void CLCDCrsSelBtnBlueRevAuxOnly::DrawSelf(CHMIGraphPort& port)
{
    CLCDCrsSelBtnBlueRev::DrawSelf(port);
    if (!IsAvailable()) return;
    // Keeps the transparent background set for the tag from leaking into whatever is drawn next
    // through the same port.
    CHMIGraphPortStateSaver saved(port);
    port.SetBackTransparent();
    DrawAuxOnlyTag(port);
}

// ---- the popup

namespace {

// One RECALL PARAM item: its filter bit and caption; the output "To MAIN"
// is marked AUX-only.
struct SRecallItem {
    int bit;
    const char* caption;
    bool auxOnly = false;
};

// A RECALL PARAM box: a button a row for each item on the mask, each
// setting its filter bit through the callback, then ALL and CLR.
CHMIScript RecallBox(CHMIPoint at, CHMIPoint size, std::initializer_list<SRecallItem> items, uint32_t* mask,
                     HMICtrlCallback* callback)
{
    CHMIScriptBuilder b;
    b.Add<CLCDPaneSelBtnBox>(at, size, "RECALL PARAM").Add<SelBtnBoxLabelPos>(23, 5);
    b.Children([&](CHMIScriptBuilder& box) {
        int row = 0;
        for (const SRecallItem& item : items) {
            // Rows are 20 apart from y = 24, so the eleventh input item sits at 24 + 20 * 10 = 224
            // in a box 245 high. Another item needs a taller box.
            const CHMIPoint position = HMIPt(5, 24 + 20 * row++);
            if (item.auxOnly)
                box.Add<CLCDCrsSelBtnBlueRevAuxOnly>(position, HMICtrl<CHMICtrlBitLong>(mask, item.bit), item.caption);
            else
                box.Add<CLCDCrsSelBtnBlueRev>(position, HMICtrl<CHMICtrlBitLong>(mask, item.bit), item.caption);
            // Applies to the button just added, so it has to follow it directly. Without the
            // callback a press would change the mask but not the filter that the list uses.
            box.Add<CtrlCallback>(callback);
        }
        box.Add<CLCDCrsSelBtnAllRev>(HMIPt(112, 22), 0, "ALL");
        box.Add<CLCDCrsSelBtnAllRev>(HMIPt(112, 46), 1, "CLR");
    });
    return b.Build();
}

const CHMIScript& InputRecallBox()
{
    static const CHMIScript script = RecallBox(HMIPt(0, 0), HMISz(157, 245),
                                               {{3, "Polarity"},
                                                {4, "ATT"},
                                                {5, "HPF"},
                                                {6, "Gate"},
                                                {7, "Comp"},
                                                {8, "EQ"},
                                                {12, "Fader"},
                                                {13, "Pan"},
                                                {10, "AUX/MTX Send"},
                                                {14, "Direct Out"},
                                                {11, "To MAIN"}},
                                               &gChLibInputMask, &SetInputRecallBit);
    return script;
}

const CHMIScript& OutputRecallBox()
{
    // The bit numbers mean the same as in the input box, 12 being the fader in both, but mask and
    // callback are the output's own, so a choice made here does not alter the input recall.
    static const CHMIScript script = RecallBox(HMIPt(0, 43), HMISz(157, 185),
                                               {{4, "ATT"},
                                                {7, "COMP"},
                                                {8, "EQ"},
                                                {12, "Fader"},
                                                {13, "Balance"},
                                                {9, "Limiter"},
                                                {16, "Delay"},
                                                {11, "To MAIN", true}},
                                               &gChLibOutputMask, &SetOutputRecallBit);
    return script;
}

// The script keeps both pointers, so the filter and the position must live as long as the script;
// callers pass statics and globals. With a position for each group, the input and output lists do
// not share their scrolling.
CHMIScript ListGroup(CChLibManagerBase::CFilter* filter, SHMIScrollPosition* position)
{
    CHMIScriptBuilder b;
    b.Add<CLCDPaneScrollBarVwF>(HMIPt(293, 32), HMISz(CLCDPaneScrollBarVwF::kWidth, 190));
    b.Add<CLCDPaneScrollFrameTS>(HMIPt(0, 0), HMISz(292, 222), LibListColumnTitles());
    b.Add<CLCDCrsChLibList>(HMIPt(5, 37), HMISz(282, 185), 9, filter, nullptr, position);
    return b.Build();
}

const CHMIScript& InputListGroup()
{
    static const CHMIScript script = ListGroup(&ChLibInputFilter(), &gInputListPosition);
    return script;
}

const CHMIScript& OutputListGroup()
{
    static const CHMIScript script = ListGroup(&ChLibOutputFilter(), &gOutputListPosition);
    return script;
}

}  // namespace

const CHMIScript& ChLibPopupScript()
{
    // The initializer passes the address of the very object it is building. That is sound as long
    // as the address is only stored and nothing reads the script before Build returns.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDWinPopupChLib>(HMIPt(-1, -1), HMISz(-1, 315), "CHANNEL LIBRARY", nullptr, "AUX/MTX/MAIN LIBRARY");
        b.Children([](CHMIScriptBuilder& w) {
            w.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                f.Include(LibTargetChGroup());
                // The list block and the recall block below each listen to the selection by
                // themselves and apply the same kind test, which keeps the list and its filter
                // buttons on the same side.
                f.Add<CLCDPanePrmBlkChLib>(HMIPt(191, 30), HMISz(312, 222), &InputListGroup(), &OutputListGroup());
                f.Add<CLCDPanePrmBlkChLib>(HMIPt(522, 4), HMISz(157, 245), &InputRecallBox(), &OutputRecallBox());
            });
            AddStoreScriptWord(w, &gChLibPopupWord, &script);
            w.Include(LibUserBar());
            w.Add<CLCDFKeyCmdr>(2, "NAME\rEDIT", &LibNameEditKeyAction, HMIScriptUserValue(ChLibNameEditPopup()));
            w.Add<CLCDFKeyLibList>(4, "STORE", &LibRequestStoreKeyAction, HMIScriptUserValue(ChLibStorePopup()), 1);
        });
        return b.Build();
    }();
    return script;
}

const CHMIScript* const* ChLibPopupWord()
{
    // Fills the word on first use, since it starts null; callers get the address of the word, not
    // the script itself.
    if (!gChLibPopupWord) gChLibPopupWord = &ChLibPopupScript();
    return &gChLibPopupWord;
}

bool OpenChannelLibrary(int32_t, CHMIFKeyCmdr* key)
{
    // Runs once, so choices the user makes later survive closing and reopening the popup. All 17
    // bits are set and then 5 to 9 reset, which makes each mask 0x1FC1F.
    if (gChLibFirstOpening) {
        gChLibFirstOpening = false;
        for (CChLibManagerBase::CFilter* filter : {&ChLibInputFilter(), &ChLibOutputFilter()}) {
            for (int i = 0; i < kFilterBits; ++i) filter->Set(i);
            for (int bit : kFirstRecalledBits) filter->Reset(bit);
        }
    }
    // The masks must be refreshed before the popup opens, because the buttons show the masks and
    // not the filters.
    gChLibInputMask = MaskOf(ChLibInputFilter());
    gChLibOutputMask = MaskOf(ChLibOutputFilter());
    return OpenLibraryPopup(ChLibPopupWord(), FKeyCmdrWindow(key));
}
