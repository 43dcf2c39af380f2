// The channel edit popups' common parts: the popup that follows the selected
// channel and closes itself when the new channel lacks its section, the
// gate and compressor overviews whose cursor stays on the selected channel,
// the panel keys that open a popup (and, with SHIFT, switch its section on
// or off), and an invisible pane that closes its window on a new selection.
// Main thread only.
#pragma once

#include <cstdint>

#include "console/hmi/input/TargetChCrsSync.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UIKeyManager.h"

// Window flag of a window that follows the selected channel: while one is
// open a selection does not call up the channel display.
constexpr int kWinFlagFollowsSelCh = 8;

// Section bits of the channel kinds that the channel edit screens test.
enum : uint32_t {
    kChSectionHpf = 0x10,
    kChSectionGate = 0x20,
    kChSectionComp = 0x40,
    kChSectionEq = 0x100,
    kChSectionOutDyn = 0x200,
    kChSectionAuxSends = 0x400,
    kChSectionMtxSends = 0x20000,
};

// A channel edit popup.  Script: the popup's fields, then the int32 section
// mask and the int16 LED lit while the popup is open.
class CLCDWinPopupChEdit : public CLCDWindowPopup, public CTargetChListener {
public:
    CLCDWinPopupChEdit(CDataStream& stream, CHMIPane* parent);

    // Closes the popup when the new channel shares no section bit with it.
    void OnTargetChChanged() override;

    uint32_t GetSectionMask() const { return mSectionMask; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const char* title,
                            const uint8_t* background, uint32_t sectionMask, int led)
    {
        CLCDWindowPopup::WriteScript(w, position, size, title, background);
        w.Word(sectionMask).I16(static_cast<int16_t>(led));
    }

protected:
    uint32_t mSectionMask = 0;
};

// The gate and compressor overviews: 32 cells, one per input channel, in two
// rows of 16 (CH 1-16 below, CH 17-32 above).  Moving the cursor selects
// the cell's channel; selecting a channel moves the cursor to its cell.
class CLCDWinPopupGCOvView : public CLCDWindowPopup, public CUITargetChCrsSync {
public:
    static constexpr int kCells = 32;

    CLCDWinPopupGCOvView(CDataStream& stream, CHMIPane* parent);

    void NotifyUser(CHMICursor* cursor) override;
    // The LED, then the focus memo on the selected channel's cell.
    void OnOpened() override;

    virtual int GetCellCount() const { return kCells; }
    virtual CHMIPoint GetCellPos(int cell) const;
    virtual CHMIRect GetCellRect(int cell) const;
    virtual CTargetCh GetCellTarget(int cell) const { return CTargetCh(kTargetChCh, cell); }

    int GetItemCount() override { return GetCellCount(); }
    CHMIRect GetItemRect(int item) override { return GetCellRect(item); }
    CTargetCh GetItemTarget(int item) override { return GetCellTarget(item); }
    // The first cell holding the rectangle's top-left corner.
    CTargetCh GetTargetAt(const CHMIRect& rect) override;
};

// A panel key that opens its channel edit popup when the selected channel
// has one of the popup's sections; else the key passes on.
class CUIPUWKeyChEdit : public CUIPUWKeyHandler {
public:
    CUIPUWKeyChEdit(int code, const CHMIScript* popup, uint32_t sectionMask)
        : CUIPUWKeyHandler(code, popup), mSectionMask(sectionMask)
    {
    }

    // An open popup closes; else, with the section, the windows 201..400
    // close and the popup opens.  Without the section the key is not taken.
    bool OnKeyAction(int code) override;
    bool CanOpen(uint8_t flags) const override;
    bool HasSection() const;

    uint32_t GetSectionMask() const { return mSectionMask; }

protected:
    uint32_t mSectionMask;
};

// The same key with SHIFT switches the section on the selected channel.
class CUIPUWKeyChEditWithSW : public CUIPUWKeyChEdit, public CLCDSubDispDrawSelChSW {
public:
    CUIPUWKeyChEditWithSW(int code, const CHMIScript* popup, uint32_t sectionMask, int switchPrm, const char* title,
                          int lockInput, int lockOutput);

    bool OnKeyDown(int code) override;

    int GetSwitchPrm() const { return mSwitchPrm; }

protected:
    int mSwitchPrm;
    uint8_t mLockInput;
    uint8_t mLockOutput;
};

// The output channels' dynamics key: titled "COMP" while the channel's
// dynamics type (prm 62) is the compressor, else "LIMITER".
class CUIPUWKeyChLmtEditWithSW : public CUIPUWKeyChEditWithSW {
public:
    CUIPUWKeyChLmtEditWithSW(int code, const CHMIScript* popup, uint32_t sectionMask, int switchPrm,
                             int lockInput, int lockOutput);
    void DrawTitle(CHMIGraphPort& port) override;
    // The title the key shows for the selected channel.
    const char* GetTitle() const;

    const char* mTitleLimiter = "LIMITER";
    const char* mTitleComp = "COMP";
};

// Draws nothing; closes its window once another channel is selected than
// the one selected when it was built.  Script: position only.
class CChEditPaneWinCloserChg : public CHMIPane, public CTargetChListener {
public:
    CChEditPaneWinCloserChg(CDataStream& stream, CHMIPane* parent);
    void OnTargetChChanged() override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position) { w.Point(position); }

private:
    CTargetCh mBuiltFor;
};
