// CHANNEL COPY: copies chosen parts of the selected channel's settings to
// other channels of its family (inputs to inputs; AUX, MTX, MAIN and MAIN C
// to outputs).  The source is captured like a channel library store and
// each destination receives it like a recall whose filter keeps the parts
// not chosen; the input patch and the DCA and mute group memberships are
// copied as parameters.
#pragma once

#include <array>
#include <cstdint>

#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/data/library/LibChPrmWriter.h"
#include "console/data/library/LibEntryPrm.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/TargetCh.h"

class CHMIFKeyCmdr;

// The parts to copy, kept for the run.  Bit 0 "Patch", 2 "Polarity", 3
// "ATT", 4 "HPF", 5 "Gate", 6 "Comp", 7 "Limiter", 8 "EQ", 9 "Send", 11
// "To MAIN" (outputs), 12 "To MAIN" (inputs), 13 "Direct", 14 "Fader", 15
// "Pan", 16 "Balance", 17 "Group", 18 the channel's parameters 93 and 94
// (no button), 19 "Delay" (outputs).
inline constexpr uint32_t kChCopyInitialMask = 0x000BFFFE;
extern uint32_t gChCopyMask;

inline constexpr int kChCopyOutputs = 15;
// 1 = chosen; cleared after each paste of their layout.
extern int8_t gChCopyDestIn[kInputChannelCount];
// AUX 1-8, MTX 1-4, MAIN L and R, MAIN C.
extern int8_t gChCopyDestOut[kChCopyOutputs];
// The destination byte of an output channel (-1 for other kinds).
int ChCopyOutputSlot(int kind, int index);

enum : int { kChCopyLayoutInput = 0, kChCopyLayoutOutput = 1, kChCopyLayoutNone = 2 };
int ChCopyLayoutOf(int kind);

// The copy mask without the parts a source of section mask `sections` lacks.
uint32_t ChCopyMaskFor(uint32_t mask, uint32_t sections);
// The recall filters of a paste (a set item keeps the destination's own).
void ChCopyInputFilter(uint32_t mask, CChLibManagerBase::CFilter& filter);
void ChCopyOutputFilter(uint32_t mask, CChLibManagerBase::CFilter& filter);

class CLCDWinPopupChCopy : public CLCDWindowPopup, public CTargetChListener {
public:
    CLCDWinPopupChCopy(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    const CHMIScript* GetChildScript() const override;
    // Same layout: nothing; none: closes; else retitled and rebuilt.
    void OnTargetChChanged() override;

    int GetLayout() const { return mLayout; }
    // The paste of the selected channel to the chosen destinations; the
    // chosen destinations are cleared.
    void Paste();

private:
    void PasteInput(const CTargetCh& source, uint32_t mask);
    void PasteOutput(const CTargetCh& source, uint32_t mask);
    void SaveGroups(const CTargetCh& source);
    void WriteGroups(const CTargetCh& destination);

    uint8_t mLayout = kChCopyLayoutNone;
    const char* mTitleText = nullptr;
    std::array<int, 4> mMuteGroups{};
    std::array<int, 8> mDcaGroups{};
    SLibChPrm mInput{};
    SLibOutChPrm mOutput{};
};

// A parameter button available only when the selected channel has one of
// the sections of its mask; otherwise blanked and not selectable.
// Script: position, control, caption, section mask (32 bits), width.
class CChCopyCrsSelBtnSrc : public CLCDCrsSelBtnBlue, public CTargetChListener {
public:
    CChCopyCrsSelBtnSrc(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    virtual bool IsCopyItemAvailable() const;
    void OnTargetChChanged() override;

    bool IsOffered() const { return mAvailable; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control,
                            const char* caption, uint32_t sections, int width)
    {
        CLCDCrsSelBtnBlue::WriteScript(w, position, control, caption);
        w.Word(sections).U8(static_cast<uint8_t>(width));
    }

protected:
    uint32_t mSections = 0;
    int mWidth = 0;
    bool mAvailable = true;
};

// Output "To MAIN": only AUX channels have it; "(AUX ONLY)" follows its caption.
class CChCopyCrsSelBtnSrcAuxOnly : public CChCopyCrsSelBtnSrc {
public:
    using CChCopyCrsSelBtnSrc::CChCopyCrsSelBtnSrc;
    void DrawTitle(CHMIGraphPort& port) override;
};

// "Limiter", read "Comp" while the output dynamics (prm 62) is a compressor.
class CChCopyCrsSelBtnSrcLimiter : public CChCopyCrsSelBtnSrc, public CPrmListener {
public:
    CChCopyCrsSelBtnSrcLimiter(CDataStream& stream, CHMIPane* parent);
    void DrawTitle(CHMIGraphPort& port) override;
};

// A column of destination buttons.  Script: position, kind, first index, count.
class CChCopyPaneDestHolder : public CHMIPane {
public:
    CChCopyPaneDestHolder(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int kind, int first, int count)
    {
        w.Point(position).U8(static_cast<uint8_t>(kind)).U8(static_cast<uint8_t>(first)).U8(static_cast<uint8_t>(count));
    }

private:
    int mKind = 0, mFirst = 0, mCount = 0;
};

const CHMIScript& ChCopyPopupScript();
// COPY of the channel display.
bool OpenChCopyPopup(CHMIFKeyCmdr* command);
// PASTE: asks "Are you sure you want to paste?"; its OK pastes.
bool ConfirmPasteChCopy(int32_t user, CHMIFKeyCmdr* command);
int PasteChCopy(intptr_t popup, CHMIFKeyCmdr* command);
