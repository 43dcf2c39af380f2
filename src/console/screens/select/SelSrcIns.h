// GEQ INSERT SELECT and EXT FX INSERT SELECT: the channel or bus on which the
// target GEQ or external insert is inserted; tabs "CH 1-32\rINSERT" and
// "BUS\rINSERT".  The external insert's popup closes when the insert is
// switched off.
#pragma once

#include "console/params/target/FxTarget.h"
#include "console/screens/select/SelSrc.h"
#include "console/screens/select/SrcSelectPopups.h"


class CLCDWinPopupSelSrcGeq : public CLCDWinPopupSelSrc {
public:
    CLCDWinPopupSelSrcGeq(CDataStream& stream, CHMIPane* parent);
    CTargetCh ValueToCh(int value) override { return SelSrcValueToTarget(value, false); }
    void AssignCh(const CTargetCh& pressed, bool same) override;
};

class CLCDPaneSelSrcGeq : public CLCDPaneSelSrc, public CTargetGeqListener {
public:
    using CLCDPaneSelSrc::CLCDPaneSelSrc;
    bool GetSourceCh(int& kind, int& index) override;
    void BindSource() override;
    void OnTargetGeqChanged() override;
};

// "GEQ INSERT" (nothing for none); "GEQ1".."GEQ4".
class CLCDPaneSelSrcInfoGeq : public CLCDPaneSelSrcInfo, public CTargetGeqListener {
public:
    using CLCDPaneSelSrcInfo::CLCDPaneSelSrcInfo;
    bool GetModeText(char* text) override;
    void DrawTarget(CHMIGraphPort& port, const CHMIRect& box) override;
    void BindInfo() override;
    void OnTargetGeqChanged() override;
};

class CLCDWinPopupSelSrcExtIns : public CLCDWinPopupSelSrc {
public:
    CLCDWinPopupSelSrcExtIns(CDataStream& stream, CHMIPane* parent);
    CTargetCh ValueToCh(int value) override { return SelSrcValueToTarget(value, false); }
    void AssignCh(const CTargetCh& pressed, bool same) override;
};

// AUX outputs 42..49 show their AUX here.
class CLCDPaneSelSrcExtIns : public CLCDPaneSelSrc, public CTargetExtInsListener {
public:
    using CLCDPaneSelSrc::CLCDPaneSelSrc;
    bool GetSourceCh(int& kind, int& index) override;
    void BindSource() override;
    void OnTargetExtInsChanged() override;
};

// Always "EXT INSERT" with the loop; "EXT FX1".."EXT FX4".  Its listener
// hears the insert's switch: off closes the popup.
class CLCDPaneSelSrcInfoExtIns : public CLCDPaneSelSrcInfo, public CTargetExtInsListener {
public:
    using CLCDPaneSelSrcInfo::CLCDPaneSelSrcInfo;
    bool GetModeText(char* text) override;
    void DrawTarget(CHMIGraphPort& port, const CHMIRect& box) override;
    void BindInfo() override;
    void OnTargetExtInsChanged() override;
    void OnChange() override;
};

PrmId SelSrcGeqPrmId();
PrmId SelSrcExtInsPrmId();
bool SelectNoneGeq(int32_t user, CHMIFKeyCmdr* command);
bool SelectNoneExtIns(int32_t user, CHMIFKeyCmdr* command);

// The tabs (0 CH 1-32 INSERT, 1 BUS INSERT).  The GEQ's start on BUS INSERT.
const CHMIScript& GeqSrcSelectPageScript(int tab);
const CHMIScript& ExtInsSrcSelectPageScript(int tab);
void ResetSelSrcInsPopups();
