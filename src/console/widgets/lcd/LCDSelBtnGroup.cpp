/*
 * Links members and groups in both directions: a list entry in the group and a back pointer in the
 * member. Whichever side is destroyed first undoes the link, so neither is left pointing at the
 * other. Boxes also record themselves as the last one built, which lets a later script item adjust
 * the label.
 */
#include "console/widgets/lcd/LCDSelBtnGroup.h"

#include "console/graph/LCDGraph.h"
#include "console/hmi/script/HMIPaneStream.h"

namespace {
CLCDPaneSelBtnBox* gLastBox = nullptr;
}  // namespace

CLCDSelBtnCtrl::CLCDSelBtnCtrl(CHMIPane* owner) : mOwner(owner)
{
    // The search starts at the parent, so an inner group joins the group around it and not itself.
    CHMIPane* parent = owner ? owner->GetParent() : nullptr;
    if (CLCDPaneSelBtnGroup* group = CLCDPaneSelBtnGroup::FindFor(parent)) {
        mGroup = group;
        group->mMembers.AddTail(this);
    }
}

CLCDSelBtnCtrl::~CLCDSelBtnCtrl()
{
    if (mGroup) mGroup->mMembers.Remove(this);
}

CLCDPaneSelBtnGroup::CLCDPaneSelBtnGroup(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CLCDSelBtnCtrl(this)
{
    SetId(kPaneId);
}

CLCDPaneSelBtnGroup::~CLCDPaneSelBtnGroup()
{
    // The members (child panes) go after this part: they must not reach the list.
    while (CLCDSelBtnCtrl* member = mMembers.GetTop()) {
        mMembers.Remove(member);
        // With the pointer null, the member's own destructor skips Remove on a list that no longer
        // exists.
        member->mGroup = nullptr;
    }
}

void CLCDPaneSelBtnGroup::Select()
{
    // GetNext takes no position, so the list holds the walk's place; inner groups walk their own
    // lists and do not disturb it.
    for (CLCDSelBtnCtrl* m = mMembers.GetFirst(); m; m = mMembers.GetNext()) m->Select();
}

void CLCDPaneSelBtnGroup::Deselect()
{
    for (CLCDSelBtnCtrl* m = mMembers.GetFirst(); m; m = mMembers.GetNext()) m->Deselect();
}

CLCDPaneSelBtnGroup* CLCDPaneSelBtnGroup::FindFor(CHMIPane* pane)
{
    // The cast is needed because ids are int16 and 0xFF01 becomes -255. A pane with this id but
    // another type is passed over and the climb goes on.
    for (CHMIPane* p = pane; p; p = p->GetParent())
        if (p->GetId() == static_cast<int16_t>(kPaneId))
            if (auto* group = dynamic_cast<CLCDPaneSelBtnGroup*>(p)) return group;
    return nullptr;
}

CLCDPaneSelBtnBox::CLCDPaneSelBtnBox(CDataStream& stream, CHMIPane* parent) : CLCDPaneSelBtnGroup(stream, parent)
{
    // The read order must match WriteScript: size, then label.
    const int width = HMIReadI16(stream);
    const int height = HMIReadI16(stream);
    SetSize(width, height);
    SetText(HMIReadRef<const char>(stream));
    gLastBox = this;
}

CLCDPaneSelBtnBox::~CLCDPaneSelBtnBox()
{
    // A box built later keeps its place when an older one goes.
    if (gLastBox == this) gLastBox = nullptr;
}

void CLCDPaneSelBtnBox::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(kBackColor);
    port.FillRect(GetLocalBounds());
    SetLCDTextStyle(port);
    DrawLabel(port);
}

void CLCDPaneSelBtnBox::DrawLabel(CHMIGraphPort& port)
{
    port.MoveTo(mLabelPos.x, mLabelPos.y);
    if (GetText()) port.DrawString(GetText());
}

void CLCDPaneSelBtnBoxCT::DrawLabel(CHMIGraphPort& port)
{
    port.MoveTo(GetSize().x / 2, mLabelPos.y);
    if (GetText()) port.DrawStringCentered(GetText());
}

CHMIPane* CLCDPaneSelBtnBox::ScriptSetLabelPos(CDataStream& stream, CHMIPane* /*parent*/)
{
    // Both numbers are read even without a box, so the stream stays in step for the next item.
    const int x = HMIReadI16(stream);
    const int y = HMIReadI16(stream);
    if (gLastBox) gLastBox->SetLabelPos(CHMIPoint(x, y));
    return nullptr;
}
