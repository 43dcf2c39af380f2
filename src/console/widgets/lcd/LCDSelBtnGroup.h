// Select-button groups: boxes that gather check-box style select buttons so
// that one ALL or CLR button selects or clears all of them.  A button (or an
// inner group) joins the group of the nearest enclosing group pane when it is
// built; a group's Select and Deselect reach every member in joining order,
// inner groups passing them on.
#pragma once

#include "console/runtime/ObjList.h"
#include "console/hmi/pane/HMIPane.h"

class CLCDPaneSelBtnGroup;

// The membership of a select button or an inner group.
class CLCDSelBtnCtrl : public CObjLinker<CLCDSelBtnCtrl> {
public:
    // Joins the group of the first ancestor of the owner's parent with the
    // group id; without one it joins nothing.
    explicit CLCDSelBtnCtrl(CHMIPane* owner);
    virtual ~CLCDSelBtnCtrl();
    CLCDSelBtnCtrl(const CLCDSelBtnCtrl&) = delete;
    CLCDSelBtnCtrl& operator=(const CLCDSelBtnCtrl&) = delete;

    virtual void Select() {}
    virtual void Deselect() {}

    CHMIPane* GetOwnerPane() const { return mOwner; }
    CLCDPaneSelBtnGroup* GetSelGroup() const { return mGroup; }

private:
    friend class CLCDPaneSelBtnGroup;
    CHMIPane* mOwner;
    CLCDPaneSelBtnGroup* mGroup = nullptr;
};

class CLCDPaneSelBtnGroup : public CHMIPane, public CLCDSelBtnCtrl {
public:
    static constexpr int kPaneId = 0xFF01;

    // The pane's position; an empty member list.
    CLCDPaneSelBtnGroup(CDataStream& stream, CHMIPane* parent);
    ~CLCDPaneSelBtnGroup() override;

    void Select() override;
    void Deselect() override;

    // From the pane up through its parents, the first group pane, or null.
    static CLCDPaneSelBtnGroup* FindFor(CHMIPane* pane);

    CObjAnchor<CLCDSelBtnCtrl>& GetMembers() { return mMembers; }

private:
    friend class CLCDSelBtnCtrl;
    CObjAnchor<CLCDSelBtnCtrl> mMembers;
};

// A group drawn as a box filled with colour 63 and a label.
class CLCDPaneSelBtnBox : public CLCDPaneSelBtnGroup {
public:
    static constexpr int kBackColor = 63;

    // Group fields, int16 width, int16 height, label reference; label at
    // (24, 5); becomes the box built last.
    CLCDPaneSelBtnBox(CDataStream& stream, CHMIPane* parent);
    ~CLCDPaneSelBtnBox() override;

    int GetBackColor() const override { return kBackColor; }
    void DrawSelf(CHMIGraphPort& port) override;
    // The pen at the label position, the label drawn.
    virtual void DrawLabel(CHMIGraphPort& port);

    CHMIPoint GetLabelPos() const { return mLabelPos; }
    void SetLabelPos(CHMIPoint p) { mLabelPos = p; }

    // The item that moves the label of the box built last: int16 x, y.
    static CHMIPane* ScriptSetLabelPos(CDataStream& stream, CHMIPane* parent);

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const char* label)
    {
        w.Point(position).Point(size).Ref(label);
    }

protected:
    CHMIPoint mLabelPos{24, 5};
};

// The label centred on the box's width.
class CLCDPaneSelBtnBoxCT : public CLCDPaneSelBtnBox {
public:
    using CLCDPaneSelBtnBox::CLCDPaneSelBtnBox;
    void DrawLabel(CHMIGraphPort& port) override;
};

// Script form: Add<SelBtnBoxLabelPos>(x, y) straight after the box.
struct SelBtnBoxLabelPos {
    static constexpr HMIItemProc* kItem = &CLCDPaneSelBtnBox::ScriptSetLabelPos;
    static void WriteScript(CHMIScriptWriter& w, int x, int y) { w.Point(CHMIPoint(x, y)); }
};
