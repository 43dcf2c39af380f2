// The pane tree: rectangular nodes that draw themselves into a graph port,
// lay out their children, take part in hit testing through a coordinate
// bridge, and are built from pane tables.
//
// Pane table format (every multi-byte value little-endian):
//   1 include   {4-byte RefRegistry index of an LPaneTable}
//   2 pane      {4-byte index of a PaneFactory}, then the pane's parameters
//               (x, y, width, height as int16, then the class's own fields)
//   3 children  the children's items, then their end byte
//   4 attribute {4-byte index of a PaneAttribute}, then its parameters
//   0 (or anything else) end of the level
// Main thread only.
#pragma once

#include <cstdint>

#include "host/core/LDataStream.h"
#include "host/core/LObjAnchor.h"
#include "host/draw/LGeometry.h"
#include "host/draw/LGraphPort.h"
#include "host/draw/LImageData.h"

class LPane;
class LPaneRoot;
class LCoodinateBridge;
class LCocoaViewHolder;
class LCrsGroup;
class LValueCtrl;

using PaneFactory = LPane*(LDataStream& stream, LPane* parent);
using PaneAttribute = void(LDataStream& stream, LPane* pane);

// A pane table: static bytes in the format above, ended by its end byte.
struct LPaneTable {
    const uint8_t* bytes;
};

// A reader of pane tables: a script stream over the table's bytes.
class LDataStreamPane : public LDataStreamScript {
public:
    explicit LDataStreamPane(const void* table) : LDataStreamScript(table) {}
};

// Little-endian readers that pane constructors use for their fields.
int16_t ReadPaneInt16(LDataStream& stream);
int32_t ReadPaneInt32(LDataStream& stream);
uint8_t ReadPaneUInt8(LDataStream& stream);

class LMouseHandler : public LObjLinker<LMouseHandler> {
public:
    // Joins the handler list of the pane's coordinate bridge, at the head.
    explicit LMouseHandler(LPane* pane);
    ~LMouseHandler() override;

    virtual bool HitTest(const LPoint& p);
    virtual bool AcceptsMouseDown(int flags, const LPoint& local) { (void)flags, (void)local; return false; }
    virtual bool AcceptsMouseDownRepeat(int flags, const LPoint& local) { return AcceptsMouseDown(flags, local); }
    virtual bool HandleMouseUp(int flags, const LPoint& local);
    virtual void OnMouseDown(int flags, const LPoint& local) { (void)flags, (void)local; }
    virtual void OnMouseDrag(int flags, const LPoint& local) { (void)flags, (void)local; }
    virtual void OnMouseUp(int flags, const LPoint& local) { (void)flags, (void)local; }
    virtual void OnTrackingCancel() {}
    virtual void OnTrackingEnd() {}
    virtual bool AcceptsMouse(int flags, const LPoint& local) { return AcceptsMouseDown(flags, local); }
    virtual void OnReleaseLater(bool) {}

    // A point of the window's pane coordinates in the handler's local ones.
    LPoint ToLocal(const LPoint& p);
    // Takes the mouse capture and reports the press.
    void StartTracking(int flags, const LPoint& local);
    // Ends any capture with OnTrackingCancel and OnTrackingEnd.
    static void EndCapture();
    // Ends any capture with OnMouseUp and OnTrackingEnd.
    static void ReleaseCapture(int flags, const LPoint& local);
    static LMouseHandler* Capture();

    LPane* HandlerPane() const { return mPane; }
    LPoint mDownPoint;

protected:
    LPane* mPane;
};

class LCoodinateBridge {
public:
    explicit LCoodinateBridge(LPane* pane) : mBridgePane(pane) {}
    virtual ~LCoodinateBridge() = default;
    // Converts a point of the outermost view's pane coordinates into this bridge's.
    virtual void ConvertPoint(LPoint& p);
    virtual LCoodinateBridge* GetOuterBridge() { return nullptr; }
    virtual void OnMouseEnter() {}
    virtual void MouseDown(int flags, const LPoint& p);
    virtual void MouseDownRepeat(int flags, const LPoint& p);
    virtual void MouseUp(int flags, const LPoint& p);
    virtual void MouseDragged(int flags, const LPoint& p);
    virtual bool ScrollWheel(int flags, double delta, const LPoint& p)
    {
        (void)flags, (void)delta, (void)p;
        return false;
    }

    LMouseHandler* FindMouseHandler(const LPoint& p);
    LPane* BridgePane() const { return mBridgePane; }
    LObjAnchor<LMouseHandler> mHandlers;

private:
    LPane* mBridgePane;
};

class LPane : public LObjLinker<LPane> {
public:
    // Reads x, y, width, height (int16 each) from the stream.
    LPane(LDataStream& stream, LPane* parent);
    // A top pane without parent.
    explicit LPane(const LRect& rect);
    ~LPane() override;

    virtual void AdjustSize(LDataStream& stream);
    virtual void OnCreate(LDataStream& stream) { (void)stream; }
    virtual void Destroy();
    virtual void OnSize(bool redraw) { (void)redraw; }
    virtual void BroadcastToChildren(LSize oldSize);
    virtual void OnBroadcast(LSize parentOldSize) { (void)parentOldSize; }
    virtual void UpdateOrigin();
    virtual LPoint GetOrigin() { return mOrigin; }
    virtual LRect GetFrame() { return mLocal; }
    virtual void Invalidate(const LRect& r, bool withParent);
    // Redraws what this pane draws under its transparent children in `r`
    // (this pane's coordinates).  A plain pane need not cover its rectangle
    // (a group of keys draws nothing of its own), so its parent first redraws
    // what lies under it: a child is never painted over its own last picture.
    virtual void RedrawUnder(const LRect& r);
    virtual LGraphPort* GetGraphPort() { return mPort; }
    virtual LPoint GetClientOffset() { return LPoint{}; }
    virtual LRect GetBounds() { return mLocal; }
    virtual void Update();
    virtual void Refresh() { DrawNow(); }
    virtual void DrawNow();
    virtual void OnDraw(LGraphPort* port) { (void)port; }
    virtual bool IsVisible() { return mFlags == 0; }
    virtual LCoodinateBridge* GetCoordinateBridge() { return mBridge; }
    virtual LCocoaViewHolder* GetViewHolder() { return mParent ? mParent->GetViewHolder() : nullptr; }
    virtual void EmptyHook() {}
    virtual void RebuildSubPanes() {}
    virtual LPane* FindAncestorById(int id);
    virtual LCrsGroup* GetCrsGroup() { return mParent ? mParent->GetCrsGroup() : nullptr; }
    virtual LValueCtrl* FindValueCtrl(int controlId);
    virtual bool SetCtrlValue(int controlId, int value);
    // Where the pane's (0,0) lies in `port` (its own origin; an off-screen pane
    // answers (0,0) for its own image port).
    virtual LPoint OriginInPort(LGraphPort* port) { (void)port; return mOrigin; }

    void SetFrame(const LRect& r, bool redraw);
    void MoveTo(const LPoint& p, bool redraw);
    void SetSize(int width, int height, bool redraw);
    LRect GetRect();
    LPoint GetPosition() { return GetRect().TopLeft(); }
    LSize GetSize() const { return LSize{mLocal.Width(), mLocal.Height()}; }
    LRect GetRootRect();
    LPane* FindPaneById(int id);
    void Show(bool show);
    void SetGraphPort(LGraphPort* port);
    LPane* BuildFromTable(const LPaneTable* table);
    static LPane* BuildPanes(LDataStream& stream, LPane* parent, LPane* last);

    LPane* Parent() const { return mParent; }
    LPaneRoot* Root() const { return mRoot; }
    LCoodinateBridge* Bridge() const { return mBridge; }
    const LRect& Frame() const { return mFrame; }
    const LRect& BridgeRect() const { return mBridgeRect; }
    LObjAnchor<LPane>& Children() { return mChildren; }
    bool IsTransparent() const { return mTransparent; }
    void SetTransparent(bool t) { mTransparent = t; }
    long UserValue() const { return mUserValue; }

    // The process-wide building context value and nesting count.
    static int sBuildingContextValue;
    static int sBuildNestCount;

    int mId = -1;

protected:
    void CommonConstruct(LPane* parent, const LRect& r);
    void UpdateOriginTree();
    bool AncestorHidden();

    long mUserValue = 0;
    LObjAnchor<LPane> mChildren;
    LPane* mParent = nullptr;
    LCoodinateBridge* mBridge = nullptr;
    LPaneRoot* mRoot = nullptr;
    LGraphPort* mPort = nullptr;
    LSize mInitialSize;
    LRect mLocal;
    LRect mFrame;
    LRect mBridgeRect;
    LPoint mOrigin;
    uint8_t mFlags = 0;  // bit 0 hidden, bit 1 an ancestor hidden
    bool mTransparent = false;
};

// Raises the building nesting count; the outermost guard updates its pane once.
class _LBuildPanesNestCount {
public:
    _LBuildPanesNestCount() { ++LPane::sBuildNestCount; }
    virtual ~_LBuildPanesNestCount() { --LPane::sBuildNestCount; }
};

class LBuildPanesNestCount : public _LBuildPanesNestCount {
public:
    explicit LBuildPanesNestCount(LPane* pane) : mPane(pane) {}
    ~LBuildPanesNestCount() override;

private:
    LPane* mPane;
};

// Lets drawing happen inside a building level.
class LBuildPanesNestSaver {
public:
    LBuildPanesNestSaver() : mSaved(LPane::sBuildNestCount) { LPane::sBuildNestCount = 0; }
    ~LBuildPanesNestSaver() { LPane::sBuildNestCount = mSaved; }

private:
    int mSaved;
};

// A pane that draws an image of the bank (its size when the table gives none).
class LPaneImage : public LPane {
public:
    LPaneImage(LDataStream& stream, LPane* parent, int imageId);
    void OnDraw(LGraphPort* port) override;

protected:
    LImageDataRef mImage;
};

// A transparent pane whose children come from a pane table it may rebuild.
class LPaneSubPanesBuilder : public LPane {
public:
    LPaneSubPanesBuilder(LDataStream& stream, LPane* parent);
    void AdjustSize(LDataStream& stream) override;
    void RebuildSubPanes() override;
    virtual const LPaneTable* GetPaneTable() { return mTable; }

protected:
    const LPaneTable* mTable = nullptr;
};

// The pane-id attribute: reads a 32-bit id into the pane.
void PaneIdAttribute(LDataStream& stream, LPane* pane);
