/*
 * Holds a selection of port, unit, source and group, turns it into parameter ids, and tells
 * listeners when the global selection changes. The setters of CTargetQuillo check and store a
 * value; the server overrides them to notify its listeners after an accepted change. Listeners
 * attach themselves to the server that exists when they are constructed, so it has to be created
 * before them. CTargetQuilloList keeps no list of its own: each query goes to the port's unit list
 * and corrects the index for a hidden unit.
 */
#include "console/data/pmm/TargetQuillo.h"

#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/QuilloPrmSync.h"

namespace {
bool InRange(int v, int max) { return v >= 0 && v <= max; }

// The unit takes bits 20 to 26 and the port bit 19, so unit 5 on port 1 gives 0x00580000. A unit
// should be selected first: -1 would be masked to 127.
uint32_t UnitBits(const CTargetQuillo& t)
{
    return static_cast<uint32_t>(t.GetUnit() & 0x7F) << 20 | static_cast<uint32_t>(t.GetPort() & 1) << 19;
}
// Below the unit bits come index (bits 13 to 18), element (7 to 12) and prm (0 to 6). The block
// values are multiples of 0x08000000, which lies above the highest unit bit. For unit 5 on port 1,
// source 3, prm 2, element 1 gives 0x08586082. Fields are masked, not checked: index 64 would come
// out as 0.
PrmId Compose(uint32_t block, uint32_t unitBits, int index, int prm, int element)
{
    return static_cast<PrmId>(block | unitBits | static_cast<uint32_t>(index & 0x3F) << 13 |
                              static_cast<uint32_t>(element & 0x3F) << 7 | static_cast<uint32_t>(prm & 0x7F));
}
}  // namespace

bool CTargetQuillo::SetPortUnit(int port, int unit)
{
    if (!InRange(port, 1))
        return false;
    mPort = static_cast<int8_t>(port);
    // The result of SetUnit is ignored: once the port is valid the answer is true, even if the
    // unit was refused or unchanged. A negative unit keeps the present one.
    if (unit >= 0)
        SetUnit(unit);
    return true;
}

bool CTargetQuillo::SetUnit(int unit)
{
    if (!InRange(unit, 127) || unit == mUnit)
        return false;
    mUnit = static_cast<int16_t>(unit);
    return true;
}

bool CTargetQuillo::SetSource(int source)
{
    if (!InRange(source, kQuilloSourceCount - 1) || source == mSource)
        return false;
    mSource = static_cast<int8_t>(source);
    return true;
}

bool CTargetQuillo::SetGroup(int group)
{
    if (!InRange(group, kQuilloGroupCount - 1) || group == mGroup)
        return false;
    mGroup = static_cast<int8_t>(group);
    return true;
}

PrmId CTargetQuillo::GetUnitPrmId(int prm, int element) const { return Compose(0x50000000u, UnitBits(*this), 0, prm, element); }
PrmId CTargetQuillo::GetSourcePrmId(int source, int prm, int element) const
{
    return Compose(0x08000000u, UnitBits(*this), source, prm, element);
}
PrmId CTargetQuillo::GetGroupPrmId(int group, int prm, int element) const
{
    return Compose(0x30000000u, UnitBits(*this), group, prm, element);
}
PrmId CTargetQuillo::GetAssignPrmId(int source, int prm, int element) const
{
    return Compose(0x38000000u, UnitBits(*this), source, prm, element);
}

void CTargetQuillo::SendIndicator(int value) const
{
    if (gQuilloTransmitter)
        gQuilloTransmitter->SendQuilloUnitParam(mPort, mUnit, 4, value);
}

void CTargetQuillo::GetGroupName(int group, char* buffer) const
{
    // Each character is one element of the group's parameter 0; without a current store the name
    // is read as blanks.
    for (int k = 0; k < kQuilloGroupNameSize; ++k)
        buffer[k] = static_cast<char>(gQuilloCurStore ? gQuilloCurStore->Get(GetGroupPrmId(group, 0, k)) : ' ');
    buffer[kQuilloGroupNameSize] = '\0';
    // Cutting stops at index 1, so "AB" with four blanks becomes "AB", while six blanks leave a
    // single blank rather than an empty string.
    for (int k = kQuilloGroupNameSize - 1; k >= 1 && buffer[k] == ' '; --k)
        buffer[k] = '\0';
}

int CTargetQuillo::GetListIndex() const
{
    return CTargetQuilloList(mPort).IndexOf(mUnit);
}

// --- listeners ------------------------------------------------------------------------

CTargetQuilloListener::CTargetQuilloListener() : mServer(gTargetQuilloServer)
{
    // A listener built while there is no server stays unattached; creating the server later does
    // not pick it up.
    if (mServer)
        mServer->mListeners.AddTail(this);
}

CTargetQuilloListener::~CTargetQuilloListener()
{
    if (mServer)
        mServer->mListeners.Remove(this);
}

CQuilloIndicatorListener::CQuilloIndicatorListener() : mServer(gTargetQuilloServer)
{
    if (mServer)
        mServer->mIndicators.AddTail(this);
}

CQuilloIndicatorListener::~CQuilloIndicatorListener()
{
    if (mServer)
        mServer->mIndicators.Remove(this);
}

// --- the server ---------------------------------------------------------------------------

CTargetQuilloServer* gTargetQuilloServer = nullptr;

CTargetQuilloServer::~CTargetQuilloServer()
{
    // Listeners that outlive the server must not reach it.
    for (CTargetQuilloListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) {
        mListeners.Remove(l);
        // The listener's destructor tests this pointer, so null keeps it from calling Remove on an
        // anchor that is gone.
        l->mServer = nullptr;
    }
    for (CQuilloIndicatorListener* l = mIndicators.GetFirst(); l; l = mIndicators.GetNext()) {
        mIndicators.Remove(l);
        l->mServer = nullptr;
    }
}

void CTargetQuilloServer::NotifyUnitChanged()
{
    // GetNext takes no argument, so the anchor itself holds the place of the walk.
    for (CTargetQuilloListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext())
        l->OnUnitChanged();
}

bool CTargetQuilloServer::SetPortUnit(int port, int unit)
{
    if (!InRange(port, 1))
        return false;
    mPort = static_cast<int8_t>(port);
    // Written directly instead of through SetUnit, so that listeners are told once, after both
    // port and unit are in place, and also when just the port differs. A unit out of range leaves
    // the old one selected.
    if (InRange(unit, 127))
        mUnit = static_cast<int16_t>(unit);
    NotifyUnitChanged();
    return true;
}

bool CTargetQuilloServer::SetUnit(int unit)
{
    // Choosing the unit that is already selected is refused here and tells nobody, unlike
    // SetPortUnit.
    if (!CTargetQuillo::SetUnit(unit))
        return false;
    NotifyUnitChanged();
    return true;
}

bool CTargetQuilloServer::SetSource(int source)
{
    if (!CTargetQuillo::SetSource(source))
        return false;
    for (CTargetQuilloListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext())
        l->OnSourceChanged();
    return true;
}

bool CTargetQuilloServer::SetGroup(int group)
{
    if (!CTargetQuillo::SetGroup(group))
        return false;
    for (CTargetQuilloListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext())
        l->OnGroupChanged();
    return true;
}

void CTargetQuilloServer::OnIndicator(int port, int unit, int value)
{
    // Values are passed on for whatever port and unit they came from; a listener that wants one
    // unit has to compare them itself.
    for (CQuilloIndicatorListener* l = mIndicators.GetFirst(); l; l = mIndicators.GetNext())
        l->OnIndicator(port, unit, value);
}

void CreateTargetQuilloServer()
{
    if (!gTargetQuilloServer)
        gTargetQuilloServer = new CTargetQuilloServer;
}

void DestroyTargetQuilloServer()
{
    // The global still points to the server while its destructor detaches the listeners; once it
    // is null, new listeners stay unattached.
    delete gTargetQuilloServer;
    gTargetQuilloServer = nullptr;
}

// --- the list of a port -----------------------------------------------------------------------

namespace {
const CVeskSplitUnitInfoQuillo* UnitsOf(int port)
{
    CVeskSplitDevInfoManager* manager = GetVeskSplitDevInfoManager(port);
    return manager ? &manager->GetQuilloUnits() : nullptr;
}
}  // namespace

// The result is an index into the full unit list, not into the shortened one that callers of this
// class see.
int CTargetQuilloList::HiddenIndex() const
{
    const CVeskSplitUnitInfoQuillo* units = UnitsOf(mPort);
    if (mPort != 1 || !units)
        return -1;
    const int monitor = gLocalSysPrmRW->Get(SysPrmId(kSysPrmEngMonDevId));
    return monitor >= 0 ? units->IndexOfUnit(monitor) : -1;
}

int CTargetQuilloList::GetCount() const
{
    const CVeskSplitUnitInfoQuillo* units = UnitsOf(mPort);
    if (!units)
        return 0;
    return units->GetCount() - (HiddenIndex() >= 0 ? 1 : 0);
}

int CTargetQuilloList::GetUnit(int index) const
{
    const CVeskSplitUnitInfoQuillo* units = UnitsOf(mPort);
    if (!units || index < 0)
        return -1;
    const int h = HiddenIndex();
    // Indexes from the hidden one upward shift by one. With units 4, 9, 2, 7 and unit 9 hidden, h
    // is 1: index 0 gives 4, index 1 gives 2 and index 2 gives 7.
    return units->GetUnitAt(h >= 0 && index >= h ? index + 1 : index);
}

int CTargetQuilloList::IndexOf(int unit) const
{
    const CVeskSplitUnitInfoQuillo* units = UnitsOf(mPort);
    if (!units)
        return -1;
    const int i = units->IndexOfUnit(unit);
    const int h = HiddenIndex();
    // The reverse of GetUnit: in the list 4, 9, 2, 7 with 9 hidden, unit 4 stays at 0, unit 2 goes
    // from 2 to 1, and 9 itself counts as absent.
    if (i < 0 || h < 0 || i < h)
        return i;
    return i == h ? -1 : i - 1;
}

int CTargetQuilloList::GetNext(int unit) const
{
    const int i = IndexOf(unit);
    // Both steps use the shortened list, so the neighbour is never the hidden unit: after 4 comes
    // 2 in the example above.
    return i >= 0 ? GetUnit(i + 1) : -1;
}

int CTargetQuilloList::GetPrev(int unit) const
{
    const int i = IndexOf(unit);
    return i > 0 ? GetUnit(i - 1) : -1;
}

bool CTargetQuilloList::MoveUnit(int toIndex, int unit) const
{
    CVeskSplitDevInfoManager* manager = GetVeskSplitDevInfoManager(mPort);
    if (!manager)
        return false;
    CVeskSplitUnitInfoQuillo& units = manager->GetQuilloUnits();
    const int h = HiddenIndex();
    if (h >= 0 && units.IndexOfUnit(unit) == h)
        return false;
    const int from = units.IndexOfUnit(unit);
    if (from < 0)
        return false;
    // The caller's target index is for the shortened list and is shifted as in GetUnit, while from
    // already belongs to the full list. Note the order: position first, then target, the opposite
    // of this method's own parameters.
    return units.MoveUnit(from, h >= 0 && toIndex >= h ? toIndex + 1 : toIndex);
}
