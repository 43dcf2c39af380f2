/*
 * Implements a tree of panes in which a parent owns its children and deletes them with itself.
 * Constructors read their fields from a stream, the base class first, so the field order follows
 * the class chain. Each pane caches its absolute origin and its effective visibility, and changes
 * to either are passed down to the children. Drawing runs from a pane to its cursor and then its
 * children, through a port handed down the tree. A stack of marks records panes under
 * construction, because a virtual DrawSelf must not run before the object is complete.
 */
#include "console/hmi/pane/HMIPane.h"

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/notify/PrmListener.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

CHMIPoint HMIReadPoint(CDataStream& stream)
{
    // Read in separate statements because the order in which function arguments are evaluated is
    // not fixed, and x comes first in the stream.
    const int16_t x = HMIReadI16(stream);
    const int16_t y = HMIReadI16(stream);
    return CHMIPoint(x, y);
}

namespace {
// The marks of CHMIPaneBuild, innermost last; null until a pane takes it.
std::vector<CHMIPane*>& PanesBuilding()
{
    // Created on first use, so panes built during static initialization find it ready.
    static std::vector<CHMIPane*> panes;
    return panes;
}
int gRefusedDraws = 0;
}  // namespace

CHMIPaneBuild::CHMIPaneBuild()
{
    PanesBuilding().push_back(nullptr);
}

CHMIPaneBuild::~CHMIPaneBuild()
{
    // Removes the innermost mark, so these objects must end in the reverse order of their
    // creation, as scoped objects do.
    PanesBuilding().pop_back();
}

void CHMIPaneBuild::Claim(CHMIPane* pane)
{
    std::vector<CHMIPane*>& panes = PanesBuilding();
    // The first pane constructed under a mark takes it. Panes created later under the same mark do
    // not replace it, and count as unfinished through their parents.
    if (!panes.empty() && !panes.back()) panes.back() = pane;
}

bool CHMIPaneBuild::IsBuilding(const CHMIPane* pane)
{
    const std::vector<CHMIPane*>& panes = PanesBuilding();
    return std::find(panes.begin(), panes.end(), pane) != panes.end();
}

bool CHMIPaneBuild::IsUnfinished(const CHMIPane* pane)
{
    if (PanesBuilding().empty()) return false;
    // A finished child of an unfinished pane counts as unfinished too.
    for (; pane; pane = pane->GetParent())
        if (IsBuilding(pane)) return true;
    return false;
}

int CHMIPaneBuild::GetRefusedDraws()
{
    return gRefusedDraws;
}

void CHMIPaneBuild::RefuseDraw(const CHMIPane* pane)
{
    // With NDEBUG the draw is just counted; otherwise the program stops here, while the call that
    // came too early is still on the stack.
    ++gRefusedDraws;
#ifndef NDEBUG
    const CHMIRect r = pane->GetGlobalRect();
    std::fprintf(stderr, "pane %d at (%d, %d, %d, %d) drawn before its constructor ended\n", pane->GetId(), r.left,
                 r.top, r.right, r.bottom);
    std::abort();
#else
    (void)pane;
#endif
}

CHMIPane::CHMIPane(CDataStream& stream, CHMIPane* parent) : mPort(&HMINullGraphPort())
{
    // Claimed before anything else, so a draw caused by the rest of the construction is recognized
    // as too early.
    CHMIPaneBuild::Claim(this);
    Attach(parent);
    stream.SetMark();
    const CHMIPoint p = HMIReadPoint(stream);
    // The rectangle starts with no size; a class such as CHMIPaneRect reads that from the stream
    // afterwards.
    mRect = CHMIRect(p.x, p.y, p.x, p.y);
    UpdateOrigin();
    gHMIBuild.pane = this;
}

CHMIPane::CHMIPane(CHMIPane* parent) : mPort(&HMINullGraphPort())
{
    CHMIPaneBuild::Claim(this);
    Attach(parent);
    UpdateOrigin();
}

void CHMIPane::Attach(CHMIPane* parent)
{
    mId = -1;
    mShown = 1;
    mVisible = 1;
    mText = nullptr;
    mPort = &HMINullGraphPort();
    mRootCache = nullptr;
    mCursor = nullptr;
    mParent = parent;
    if (parent) {
        // Added at the end, so siblings are drawn in the order of their creation and later ones
        // lie on top.
        parent->mChildren.AddTail(this);
        // mShown stays 1, so the pane appears once its parent becomes visible.
        if (!parent->IsVisible()) mVisible = 0;
    }
}

CHMIPane::~CHMIPane()
{
    // The cursor is told to forget the pane, so that it keeps no pointer to a destroyed object.
    if (mCursor && mCursor->GetPane() == this) mCursor->ForgetPane();
    DestroyChildren();
    if (mParent) mParent->mChildren.Remove(this);
    // Keeps the build state from pointing to a deleted pane.
    if (gHMIBuild.pane == this) gHMIBuild.pane = nullptr;
}

void CHMIPane::DestroyChildren()
{
    // Last child first; each child's destructor unlinks it.
    while (CHMIPane* child = mChildren.GetEnd()) delete child;
}

void CHMIPane::DestroyTree(CHMIPane* pane)
{
    delete pane;
}

CHMIGraphPort& CHMIPane::PreparePort()
{
    // Panes share a port, so the origin and state left by the previous one are replaced before
    // each draw.
    mPort->SetOrigin(mOrigin);
    mPort->Reset();
    return *mPort;
}

void CHMIPane::Erase()
{
    CHMIGraphPort& port = *mPort;
    CHMIGraphPortOriginSaver origin(port);
    CHMIGraphPortStateSaver state(port);
    port.SetOrigin(mOrigin);
    port.SetBackColor(GetBackColor());
    port.FillRect(GetLocalRect());
}

CHMICrsGroup* CHMIPane::GetCrsGroup()
{
    // The question goes up the tree until an override answers it; without one the result is null.
    return mParent ? mParent->GetCrsGroup() : nullptr;
}

void CHMIPane::Draw()
{
    if (!IsVisible()) return;
    if (CHMIPaneBuild::IsUnfinished(this)) {
        CHMIPaneBuild::RefuseDraw(this);
        return;
    }
    // The saver comes before PreparePort, which moves the origin, so the caller gets its own
    // origin back.
    CHMIGraphPortOriginSaver origin(*mPort);
    CHMIGraphPort& port = PreparePort();
    DrawSelf(port);
    if (mCursor) mCursor->Draw();
    for (CHMIPane* child = mChildren.GetTop(); child; child = child->next)
        if (!CHMIPaneBuild::IsBuilding(child)) child->Draw();
}

void CHMIPane::Invalidate()
{
    // Draws at once instead of queueing. An unfinished pane is skipped quietly here, whereas Draw
    // would count it as refused.
    if (!CHMIPaneBuild::IsUnfinished(this)) Draw();
}

CHMIPoint CHMIPane::GetClientOffset() const
{
    const CHMIRect local = GetLocalRect();
    return CHMIPoint(local.left, local.top);
}

CHMIPoint CHMIPane::GetClientOrigin() const
{
    return mOrigin.Add(GetClientOffset());
}

void CHMIPane::SetGraphPort(CHMIGraphPort* port)
{
    // Null is replaced by the null port, so mPort can be used without a check.
    mPort = port ? port : &HMINullGraphPort();
    for (CHMIPane* child = mChildren.GetTop(); child; child = child->next) child->SetGraphPort(port);
}

int CHMIPane::GetBackColor() const
{
    return mParent ? mParent->GetBackColor() : mPort->GetDefaultBack();
}

int32_t CHMIPane::GetContextValue() const
{
    return mParent ? mParent->GetContextValue() : 0;
}

void CHMIPane::Rebuild()
{
    // The old children go before the background is erased and the new ones are built.
    CHMIWindow* window = GetRootWindow();
    DestroyChildren();
    PreparePort();
    EraseForRebuild();
    BuildChildren();
    if (window) window->GetOwnGroup()->Renumber();
    // Attach gives new panes the null port, so they draw nothing real until they receive this
    // pane's port.
    SetGraphPort(mPort);
    if (window && window->IsOpen()) Invalidate();
}

void CHMIPane::BuildChildren()
{
    if (const CHMIScript* script = GetChildScript()) AddChildrenFromScript(script);
}

CHMIPane* CHMIPane::AddChildrenFromScript(const CHMIScript* script)
{
    CHMIPaneStream stream(script);
    CHMIPane* first = CHMIPaneStream::BuildPanes(stream, this, nullptr);
    if (CHMIWindow* window = GetRootWindow()) window->GetOwnGroup()->Renumber();
    SetGraphPort(mPort);
    return first;
}

void CHMIPane::SetVisible(bool shown)
{
    const uint8_t flag = shown ? 1 : 0;
    if (flag == mShown) return;
    // mShown is the pane's own setting, while mVisible also depends on the ancestors and is worked
    // out in UpdateVisible.
    mShown = flag;
    UpdateVisible(true);
}

void CHMIPane::SetRect(const CHMIRect& rect)
{
    mRect = rect;
    UpdateOrigin();
}

void CHMIPane::MoveTo(CHMIPoint p)
{
    SetRect(HMIRectOriginSize(p, GetSize()));
}

void CHMIPane::SetSize(int width, int height)
{
    if (mParent && (width < 0 || height < 0)) {
        const CHMIRect parentLocal = mParent->GetLocalRect();
        // A negative size is measured from the parent's far edge: with a parent 200 wide and left
        // 20, -1 gives 180 and reaches the edge, and -11 gives 170 and leaves 10 free. Without a
        // parent the value is used as it is.
        if (width < 0) width = parentLocal.Width() - mRect.left + width + 1;
        if (height < 0) height = parentLocal.Height() - mRect.top + height + 1;
    }
    SetRect(CHMIRect(mRect.left, mRect.top, mRect.left + width, mRect.top + height));
}

void CHMIPane::UpdateOrigin()
{
    const CHMIPoint base = mParent ? mParent->GetClientOrigin() : CHMIPoint();
    mOrigin = base.Add(CHMIPoint(mRect.left, mRect.top));
    // The children's origins build on this one, so they are told after it has changed.
    for (CHMIPane* child = mChildren.GetTop(); child; child = child->next) child->OnParentResized();
}

CHMIRect CHMIPane::GetRectInRoot()
{
    CHMIPane* root = GetRoot();
    if (!root) return CHMIRect();
    return GetGlobalRect().OffsetBy(CHMIPoint(-root->mOrigin.x, -root->mOrigin.y));
}

CHMIPane* CHMIPane::GetRoot()
{
    if (mRootCache) return mRootCache;
    CHMIPane* root = this;
    while (root->mParent) root = root->mParent;
    // Stores the root in each pane on the way up. Code that moved a pane to another parent would
    // have to clear this cache in its whole subtree.
    for (CHMIPane* p = this; p; p = p->mParent) p->mRootCache = root;
    return root;
}

CHMIWindow* CHMIPane::GetRootWindow()
{
    return dynamic_cast<CHMIWindow*>(GetRoot());
}

CHMIPane* CHMIPane::FindPane(int id, CHMIPane** parentOut)
{
    // The id is cut to 16 bits before comparing. Attach gives panes the id -1, so a search for -1
    // finds the first pane that has kept it.
    if (mId == static_cast<int16_t>(id)) {
        if (parentOut) *parentOut = mParent;
        return this;
    }
    return FindDescendant(id, parentOut);
}

CHMIPane* CHMIPane::FindDescendant(int id, CHMIPane** parentOut)
{
    // Searches depth first, so with duplicate ids the earlier branch wins.
    for (CHMIPane* child = mChildren.GetTop(); child; child = child->next)
        if (CHMIPane* found = child->FindPane(id, parentOut)) return found;
    return nullptr;
}

CHMIPane* CHMIPane::FindAncestor(int id)
{
    for (CHMIPane* p = this; p; p = p->mParent)
        if (p->mId == static_cast<int16_t>(id)) return p;
    return nullptr;
}

void CHMIPane::InvalidateById(int id)
{
    if (CHMIPane* pane = GetRoot()->FindPane(id)) pane->Invalidate();
}

void CHMIPane::UpdateVisible(bool redraw)
{
    const uint8_t now = (mShown && (!mParent || mParent->IsVisible())) ? 1 : 0;
    // If the result is unchanged, the children cannot be affected and the walk ends.
    if (now == mVisible) return;
    mVisible = now;
    // The children read this pane's new mVisible, so it is set first. They do not redraw
    // themselves, because the draw or erase below is done once from the top pane.
    for (CHMIPane* child = mChildren.GetTop(); child; child = child->next) child->UpdateVisible(false);
    if (redraw) {
        if (now)
            Invalidate();
        else
            Erase();
    }
    if (mCursor) {
        mCursor->RefreshAvailability();
        if (redraw) mCursor->Draw();
    }
}

void CHMIPane::BroadcastDraw()
{
    for (CHMIPane* child = mChildren.GetTop(); child; child = child->next)
        if (!CHMIPaneBuild::IsBuilding(child)) child->Draw();
}

// ---- simple panes

CHMIPaneRect::CHMIPaneRect(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    // The base constructor has already read the position, so the size comes next. SetSize resolves
    // negative values against the parent.
    const CHMIPoint size = HMIReadSize(stream);
    SetSize(size.x, size.y);
}

CHMIPaneScript::CHMIPaneScript(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), mDrawScript(HMIReadRef<const uint8_t>(stream))
{
}

CHMIPaneScript::CHMIPaneScript(CDataStream& stream, CHMIPane* parent, const uint8_t* draw)
    : CHMIPane(stream, parent), mDrawScript(draw)
{
}

void CHMIPaneScript::DrawSelf(CHMIGraphPort& port)
{
    if (mDrawScript) CHMIDrawScript::RunScript(gHMIDrawScript, port, mDrawScript);
}

CHMIPaneFrameScript::CHMIPaneFrameScript(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), mDrawScript(HMIReadRef<const uint8_t>(stream))
{
}

void CHMIPaneFrameScript::DrawSelf(CHMIGraphPort& port)
{
    // The order is fill, frame, script, so the script's output lies on top.
    if (mFill) {
        CHMIGraphPortStateSaver state(port);
        port.SetBackColor(GetBackColor());
        port.FillRect(GetLocalRect());
    }
    DrawFrame(port);
    if (mDrawScript) CHMIDrawScript::RunScript(gHMIDrawScript, port, mDrawScript);
}

CHMIPaneBitMap::CHMIPaneBitMap(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), mBitmap(HMIReadRef<const CHMIBitmap>(stream))
{
}

void CHMIPaneBitMap::DrawSelf(CHMIGraphPort& port)
{
    if (mBitmap) port.DrawImage(mBitmap);
}

CHMIPaneBitMap1::CHMIPaneBitMap1(CDataStream& stream, CHMIPane* parent) : CHMIPaneBitMap(stream, parent)
{
    // The two colours follow the bitmap reference that the base class has read.
    mFore = HMIReadU8(stream);
    mBack = HMIReadU8(stream);
}

void CHMIPaneBitMap1::DrawSelf(CHMIGraphPort& port)
{
    port.SetForeColor(mFore);
    port.SetBackColor(mBack);
    CHMIPaneBitMap::DrawSelf(port);
}

CHMIPaneGen::CHMIPaneGen(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    // The function comes before its value in the stream, and that value is passed back to it at
    // each draw.
    mDrawProc = HMIReadFunction<HMIPaneDrawProc>(stream);
    mUserValue = HMIReadI32(stream);
}

void CHMIPaneGen::DrawSelf(CHMIGraphPort& port)
{
    if (mDrawProc) mDrawProc(this, port, mUserValue);
}
