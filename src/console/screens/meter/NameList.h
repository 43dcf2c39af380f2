// NAME LIST, the third screen of the METER group: every channel's number,
// colour and name in framed groups (AUX, MTX, MAIN, DCA, MUTE, CH) with the
// stereo-link brackets of the linkable pairs.  Focusing a row selects its
// channel and makes it the screen's target; a channel selected elsewhere
// moves the cursor to its row.  F-keys act on the target: LINK, NAME EDIT
// and COPY.  Main thread only.
#pragma once

#include "console/frame/LCDScreen.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/params/target/TargetCh.h"
#include "console/kit/channel/ChEditFKeys.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

class CHMIScript;
class CNameListCrsChName;

// The channel the F-keys act on: the selected channel, or a DCA or MUTE
// whose row has the focus.  Null outside CreateNameListTarget ..
// DestroyNameListTarget.
extern CTargetChServer* sNameListTarget;
void CreateNameListTarget();
void DestroyNameListTarget();

inline constexpr int kNameListRowWidth = 92, kNameListRowHeight = 18;
inline constexpr int kNameListColumnPitch = 142, kNameListRowPitch = 20, kNameListRowsPerColumn = 8;
inline constexpr int kNameListLinkedColor = 34, kNameListUnlinkedColor = 76;

class CLCDScreenNameList : public CLCDScreen, public CTargetChListener {
public:
    // The name-list target takes the selected channel.
    CLCDScreenNameList(CDataStream& stream, CHMIPane* parent);

    void OnOpened() override;
    int OnScreenClose() override;
    void OnTargetChChanged() override { OnSelectedChChanged(); }
    // The row of the selected channel becomes current; the target follows.
    virtual void OnSelectedChChanged();
};

// The rows of one kind: count rows from the first index in columns of
// eight, with a link bracket on the even rows of CH, AUX and MTX.
// Script: position, kind, first index, count (one byte each).
class CNameListPaneGrpHolder : public CHMIPane {
public:
    CNameListPaneGrpHolder(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    virtual CNameListCrsChName* CreateRow(int kind, int index);

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int kind, int first, int count)
    {
        w.Point(position)
            .U8(static_cast<uint8_t>(kind))
            .U8(static_cast<uint8_t>(first))
            .U8(static_cast<uint8_t>(count));
    }
};

// A row (92 x 18): the number and the name with its colour mark.  Cursor id
// kind x 256 + index; focus (keys, dial or a click) selects its channel and
// makes it the name-list target.
class CNameListCrsChName : public CHMIPane, public CLCDCursorFrame, public CLCDMouseTracker, public CTargetChServer {
public:
    CNameListCrsChName(CHMIPane* parent, int kind, int index);

    void DrawSelf(CHMIGraphPort& port) override;
    int GetId() const override;
    void OnTargetChanged() override;
    bool OnMouseDown(int button, CHMIPoint point) override;
    void OnStateChanged() override;

    CPrmListenerChName& GetNameListener() { return mNameListener; }

    using CHMIPane::Draw;
    using CTargetChServer::GetPrmId;

private:
    CPrmListenerChName mNameListener;
};

// The link bracket of a pair (12 x 28, right of the even row): closed while
// linked, open otherwise.  A click links (after the question) or unlinks.
class CNameListPaneChLink : public CHMIPane, public CHMIMouseCommander, public CPrmListener {
public:
    explicit CNameListPaneChLink(CNameListCrsChName* row);

    void DrawSelf(CHMIGraphPort& port) override;
    bool OnMouseDown(int button, CHMIPoint point) override;
    bool IsLinked() { return GetPrmRW() && GetValue() != 0; }

    using CHMIPane::Draw;

private:
    CNameListCrsChName* mRow;
    CUICtrlLockTargetCh mLock;
};

// The LINK key's control: parameter 3 of the name-list target, locked by
// the channel rule on it.  Script: the parameter.
class CNameListCtrlPrmCrsCh : public CUICtrlPrmTargetCh, public CUICtrlLockTargetCh {
public:
    CNameListCtrlPrmCrsCh(CDataStream& stream, CHMICtrlHolder* holder);
};

// LINK on the name-list target (the question before linking a pair).
class CNameListFKeyCmdrLink : public CChEditFKeyCmdrLink {
public:
    // The script's server is replaced by the name-list target.
    CNameListFKeyCmdrLink(CDataStream& stream, CTargetChServer* server);
};

// COPY: shown and usable for CH, AUX, MAIN, MTX and MAIN C targets.
class CNameListFKeyCmdrCopyLib : public CChEditFKeyCmdrCopyLib {
public:
    explicit CNameListFKeyCmdrCopyLib(CDataStream& stream) : CChEditFKeyCmdrCopyLib(stream, sNameListTarget) {}
};

const CHMIScript& NameListScreenScript();
