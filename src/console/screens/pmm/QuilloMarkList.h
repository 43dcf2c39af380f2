// The units of the selected port with a mark each: the list the "Pimbo COPY"
// popup chooses its destinations in, the watchers that popups opened from it
// keep on its marks, and the key that clears them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "console/runtime/DataBitMap.h"
#include "console/runtime/ObjList.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "console/params/target/TargetCh.h"
#include "console/data/pmm/QuilloPrmComManager.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"

class CLCDCrsQuilloMarkList;

// Hears every change of a mark list's marks.
class CUIQuilloMarkListener : public CObjLinker<CUIQuilloMarkListener> {
public:
    CUIQuilloMarkListener() = default;
    virtual ~CUIQuilloMarkListener() { Attach(nullptr); }
    CUIQuilloMarkListener(const CUIQuilloMarkListener&) = delete;
    CUIQuilloMarkListener& operator=(const CUIQuilloMarkListener&) = delete;

    // Leaves the list it listens to and joins `list` (null: none).
    void Attach(CLCDCrsQuilloMarkList* list);
    virtual void OnMarksChanged() {}
    CLCDCrsQuilloMarkList* GetMarkList() const { return mList; }

private:
    CLCDCrsQuilloMarkList* mList = nullptr;
};

class CLCDCrsQuilloMarkList : public CLCDCrsScrollListV,
                              public CTargetQuilloListener,
                              public CUIVeskStatusListener,
                              public CQuilloUnitMarks {
public:
    static constexpr int kMarkColumn = 43;  // a click left of it toggles the mark

    CLCDCrsQuilloMarkList(CDataStream& stream, CHMIPane* parent);
    ~CLCDCrsQuilloMarkList() override;

    // The visible rows and the mark map (null: the list's own).
    void ReadRest(CDataStream& stream) override;
    void DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
    void DrawEmptyItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
    void OnScrollChanged() override;
    using CHMIPaneScrollList::OnEnter;
    bool OnEnter() override { return ToggleCursorMark(); }
    bool OnKeyEvent(int code) override;
    bool OnMouseDown(int button, CHMIPoint point) override;
    void OnUnitChanged() override { RefreshPort(); }
    void OnVeskStatusChanged() override { RefreshPort(); }
    void OnVeskUnitChanged(int port) override
    {
        if (port == mPort) RefreshPort();
    }
    void ClearMarks(CVeskSplitDevMap& units) override;

    // Toggles the mark of the cursor row's unit.
    virtual bool ToggleCursorMark();
    // The port becomes the selected unit's again, then the list is refreshed.
    virtual void RefreshPort();

    // -1: every listed unit; else that unit.  Then redraw, the F-key bar
    // and the listeners.
    void MarkQuilloUnits(int unit);
    void UnmarkQuilloUnits(int unit);
    // Count, cursor, marks of units no longer listed, listeners, rows.
    void RefreshQuilloMarkList();
    void NotifyQuilloMarkListeners();
    // The lowest marked unit; without marks the cursor row's unit (-1: none).
    int GetQuilloPasteTarget();

    bool IsMarked(int unit) { return unit >= 0 && mMarks->Test(unit); }
    bool HasMarks() const { return mMarks->GetSetCount() > 0; }
    CDataBitMap& GetMarks() { return *mMarks; }
    int GetPort() const { return mPort; }
    // The unit of a list index, -1 when none.
    int UnitAt(int index) const;
    int GetRows() const { return mRows; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int rows,
                            uint8_t* marks = nullptr)
    {
        CLCDPaneScrollListV::WriteScript(w, position, size);
        w.U8(static_cast<uint8_t>(rows)).Ref(marks);
    }

private:
    friend class CUIQuilloMarkListener;
    void Rebind();
    void Changed();

    int mPort = 0;
    int mRows = 10;
    std::unique_ptr<CDataBitMap> mMarks;
    std::vector<std::unique_ptr<CPrmListenerQuilloName>> mNames;
    CObjAnchor<CUIQuilloMarkListener> mListeners;
    bool mReady = false;
};

// Shows nothing: closes the popup it lies in when the marks it was opened for
// go away.  Entry: the id of the mark list in the window that opened the
// popup.
class CLCDPaneQuilloMarkCheck : public CHMIPane, public CUIQuilloMarkListener {
public:
    CLCDPaneQuilloMarkCheck(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort&) override {}
    void OnMarksChanged() override;
    CDataBitMap& GetSnapshot() { return mSnapshot; }

    static void WriteScript(CHMIScriptWriter& w, int listId) { w.I16(static_cast<int16_t>(listId)); }

private:
    CDataBitMap mSnapshot{CVeskSplitDevMap::kUnitsPerPort};
};

// "CLEAR\rMARKS": lit while any unit of the mark list (entry: its pane id,
// after the control) is marked; a press clears every mark.
class CLCDFKeyCmdrQuilloClearMark : public CLCDFKeyCmdrCtrl {
public:
    explicit CLCDFKeyCmdrQuilloClearMark(CDataStream& stream);
    bool IsOn() override;
    bool Execute() override;
    CLCDCrsQuilloMarkList* FindList() const;

    static void WriteScript(CHMIScriptWriter& w, int key, const SHMICtrlFields& control, const char* label, int listId)
    {
        CLCDFKeyCmdrCtrl::WriteScript(w, key, control, label);
        w.I16(static_cast<int16_t>(listId));
    }

private:
    int mListId;
};
