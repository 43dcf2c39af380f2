// Panes: the tree of rectangles that the console software draws on its LCD.
//
// A pane has a rectangle in its parent's client coordinates, an absolute
// origin on the device, a shown flag (its own wish) and a visible flag (shown
// and every ancestor visible), a graph port and possibly an attached cursor
// that draws over it.  It draws itself and then its children in list order.
// Panes are built from pane scripts; a pane reads its own fields from the
// script stream in its stream constructor.  Main thread only.
#pragma once

#include <cstdint>

#include "console/runtime/DataStream.h"
#include "console/runtime/ObjList.h"
#include "console/graph/HMIGeometry.h"
#include "console/graph/HMIGraphPort.h"
#include "console/hmi/pane/HMIGeometryOps.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/notify/PrmListener.h"

class CHMICursor;
class CHMICrsGroup;
class CHMIWindow;
class CHMIPane;

// The panes whose constructor is running.  A pane joins its parent in its
// base's constructor, before the constructors of the classes derived from it
// have run: until it is whole it must not draw.  A parent that draws passes
// over such a child, and Invalidate (a request to draw again what shows) does
// nothing on it; a Draw of it, or of a pane below it, is a fault of the
// constructor that asked for it: a debug build stops there, so that the test
// that reaches the constructor finds it, and an optimised build leaves the
// pane to be drawn with its window.  The script factories mark the pane they
// build: a mark made before `new` is taken by the first pane constructed
// under it.
class CHMIPaneBuild {
public:
    CHMIPaneBuild();
    ~CHMIPaneBuild();
    CHMIPaneBuild(const CHMIPaneBuild&) = delete;
    CHMIPaneBuild& operator=(const CHMIPaneBuild&) = delete;

    // From CHMIPane's constructors: the innermost mark not taken yet takes it.
    static void Claim(CHMIPane* pane);
    // True while `pane` itself is being constructed.
    static bool IsBuilding(const CHMIPane* pane);
    // True while `pane` or one of its ancestors is being constructed.
    static bool IsUnfinished(const CHMIPane* pane);
    // How many draws were refused so far (an optimised build goes on).
    static int GetRefusedDraws();
    static void RefuseDraw(const CHMIPane* pane);
};

class CHMIPane : public CObjLinker<CHMIPane>, public CPrmDrawTarget {
public:
    // Reads int16 x, int16 y: an empty rectangle at that point in the parent.
    // Joins the parent and becomes the current pane of the build.
    CHMIPane(CDataStream& stream, CHMIPane* parent);
    // A pane made by code at (0, 0) of the parent.
    explicit CHMIPane(CHMIPane* parent);
    // Leaves the parent's list; destroys every child, last child first.
    virtual ~CHMIPane();

    CHMIPane(const CHMIPane&) = delete;
    CHMIPane& operator=(const CHMIPane&) = delete;

    virtual void Erase();
    // Called by the script interpreter after construction.
    virtual void ReadRest(CDataStream& /*stream*/) {}
    // Called once the pane and its children are built.
    virtual void OnBuilt() {}
    virtual CHMICrsGroup* GetCrsGroup();
    virtual void DrawNow() { Draw(); }
    void Draw() override;
    virtual void DrawSelf(CHMIGraphPort& /*port*/) {}
    // Draws again what shows stale; a pane not whole yet shows nothing, and
    // draws with its window once it is.
    virtual void Invalidate();
    virtual void OnParentResized() { UpdateOrigin(); }
    virtual CHMIRect GetLocalRect() const { return GetLocalBounds(); }
    virtual CHMIPoint GetClientOffset() const;
    virtual CHMIPoint GetClientOrigin() const;
    virtual void SetGraphPort(CHMIGraphPort* port);
    virtual int GetBackColor() const;
    virtual int32_t GetContextValue() const;
    virtual const CHMIScript* GetChildScript() const { return nullptr; }
    virtual void Rebuild();
    virtual void BuildChildren();
    virtual void EraseForRebuild() { Erase(); }
    virtual void SetVisible(bool shown);

    // Geometry.
    void SetRect(const CHMIRect& rect);
    void MoveTo(CHMIPoint point);
    // Negative components are relative to the parent's local rectangle: -1
    // reaches its right (bottom) edge, -2 stops one pixel short.
    void SetSize(int width, int height);
    void UpdateOrigin();
    const CHMIRect& GetRect() const { return mRect; }
    CHMIPoint GetSize() const { return CHMIPoint(mRect.Width(), mRect.Height()); }
    CHMIRect GetLocalBounds() const { return CHMIRect(0, 0, mRect.Width(), mRect.Height()); }
    CHMIPoint GetOrigin() const { return mOrigin; }
    CHMIRect GetGlobalRect() const { return HMIRectOriginSize(mOrigin, GetSize()); }
    CHMIRect GetRectInRoot();
    bool ContainsGlobal(CHMIPoint p) const { return GetGlobalRect().Contains(p); }

    // Tree.
    CHMIPane* GetParent() const { return mParent; }
    CHMIPane* GetRoot();
    // The root when it is a window, else null.
    CHMIWindow* GetRootWindow();
    CHMIPane* FindPane(int id, CHMIPane** parentOut = nullptr);
    CHMIPane* FindDescendant(int id, CHMIPane** parentOut = nullptr);
    CHMIPane* FindAncestor(int id);
    void InvalidateById(int id);
    CObjAnchor<CHMIPane>& GetChildren() { return mChildren; }
    CHMIPane* GetFirstChild() const { return mChildren.GetTop(); }
    CHMIPane* GetNextSibling() const { return next; }
    int GetChildCount() const { return mChildren.GetCount(); }
    void DestroyChildren();
    static void DestroyTree(CHMIPane* pane);

    // Visibility.
    void UpdateVisible(bool redraw);
    void BroadcastDraw();
    bool IsShown() const { return mShown != 0; }
    bool IsVisible() const { return mVisible != 0; }

    // Builds the script's list as children of this pane (the build context is
    // kept), renumbers the window's cursor group and hands the port down again.
    CHMIPane* AddChildrenFromScript(const CHMIScript* script);

    int GetId() const { return mId; }
    void SetId(int id) { mId = static_cast<int16_t>(id); }
    const char* GetText() const { return mText; }
    void SetText(const char* text) { mText = text; }
    CHMIGraphPort* GetGraphPort() const { return mPort; }
    CHMICursor* GetCursor() const { return mCursor; }
    void SetCursor(CHMICursor* cursor) { mCursor = cursor; }
    // The port to draw into: the pane's own with its origin at the pane.
    CHMIGraphPort& PreparePort();

    static CObjLinker<CHMIPane>* GetLinker(CHMIPane* p) { return p; }

    // Stream form of the pane's fields: int16 x, int16 y.
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position) { w.Point(position); }
    // The item function that builds a U from a script.
    template <class U>
    static CHMIPane* ScriptFactory(CDataStream& stream, CHMIPane* parent)
    {
        CHMIPaneBuild building;
        return new U(stream, parent);
    }

protected:
    void Attach(CHMIPane* parent);

    int16_t mId = -1;
    uint8_t mShown = 1;
    uint8_t mVisible = 1;
    const char* mText = nullptr;
    CHMIGraphPort* mPort;
    CHMIPane* mRootCache = nullptr;
    CHMIPane* mParent = nullptr;
    CHMIRect mRect;
    CHMIPoint mOrigin;
    CHMICursor* mCursor = nullptr;
    CObjAnchor<CHMIPane> mChildren;
};

class CHMIPaneRect : public CHMIPane {
public:
    // Pane fields, then int16 width, int16 height.
    CHMIPaneRect(CDataStream& stream, CHMIPane* parent);
    explicit CHMIPaneRect(CHMIPane* parent) : CHMIPane(parent) {}

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size) { w.Point(position).Point(size); }
};

// Draws a draw script over its port.
class CHMIPaneScript : public CHMIPane {
public:
    CHMIPaneScript(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const uint8_t* draw)
    {
        w.Point(position).Ref(draw);
    }

protected:
    // For a class whose draw script is fixed: reads only the pane fields.
    CHMIPaneScript(CDataStream& stream, CHMIPane* parent, const uint8_t* draw);

    const uint8_t* mDrawScript = nullptr;
};

class CHMIPaneFrameScript : public CHMIPaneRect {
public:
    CHMIPaneFrameScript(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    virtual void DrawFrame(CHMIGraphPort& /*port*/) {}

    void SetFill(bool fill) { mFill = fill ? 1 : 0; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size,
                            const uint8_t* draw)
    {
        w.Point(position).Point(size).Ref(draw);
    }

protected:
    uint8_t mFill = 0;
    const uint8_t* mDrawScript = nullptr;
};

class CHMIPaneBitMap : public CHMIPane {
public:
    CHMIPaneBitMap(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const CHMIBitmap* bitmap)
    {
        w.Point(position).Ref(bitmap);
    }

protected:
    const CHMIBitmap* mBitmap = nullptr;
};

class CHMIPaneBitMap1 : public CHMIPaneBitMap {
public:
    CHMIPaneBitMap1(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const CHMIBitmap* bitmap, uint8_t fore,
                            uint8_t back)
    {
        w.Point(position).Ref(bitmap).U8(fore).U8(back);
    }

protected:
    uint8_t mFore = 0;
    uint8_t mBack = 0;
};

// Draw procedure of a CHMIPaneGen: (pane, port, user value).
using HMIPaneDrawProc = void(CHMIPane* pane, CHMIGraphPort& port, int32_t user);

class CHMIPaneDrawProc {
public:
    HMIPaneDrawProc* mDrawProc = nullptr;
    int32_t mUserValue = 0;
};

class CHMIPaneGen : public CHMIPane, public CHMIPaneDrawProc {
public:
    CHMIPaneGen(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, HMIPaneDrawProc* proc, int32_t user)
    {
        w.Point(position).Function(proc).I32(user);
    }
};

// Narrows a port's clip to a pane's rectangle on the device, and restores it.
class CHMIPaneClipSaver : public CHMIClipSaver {
public:
    CHMIPaneClipSaver(CHMIGraphPort& port, const CHMIPane& pane) : CHMIClipSaver(port, pane.GetGlobalRect()) {}
};
