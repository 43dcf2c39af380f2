/*
 * Names channels by kind and index and keeps controls bound to the selected one. CTargetCh checks
 * such pairs, builds ids from the kind table and reads the scene. CTargetChServer adds the live
 * part: Select stores the pair, then OnTargetChanged runs UpdateOffsets to move the offset sources
 * before it calls OnTargetChChanged. The server itself listens to the pair's link switch, two
 * sub-listeners to the input patch and its port, and the gate and limiter helpers to their mode
 * parameters; a change in one of these moves the sources that depend on it.
 */
#include "console/params/target/TargetCh.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "console/runtime/DataStream.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/params/id/PrmId.h"
#include "console/params/store/SceneRW.h"

namespace {

struct KindInfo {
    const char* word;
    int count;
    int block;
    int sectionMask;
    int busSendMask;
};

// Rows stand in the order of TargetChKind, because Info uses the kind as the index; a moved row
// would give another kind's block and channel count.
constexpr KindInfo kTargetChKinds[7] = {
    {"CH", 32, kPrmBlockCh, 0x1B6DFF, 0x77},
    {"AUX", 8, kPrmBlockAux, 0x6F38B, 0x25},
    {"MAIN", 2, kPrmBlockMain, 0x6738B, 0x24},
    {"DCA", 8, kPrmBlockDcaGrp, 1, 0},
    {"MUTE", 4, kPrmBlockMuteGrp, 1, 0},
    {"MTX", 4, kPrmBlockMtx, 0x4738B, 0},
    {"MAIN", 1, kPrmBlockMainC, 0x6738B, 0x24},
};

const KindInfo* Info(int kind) { return kind >= 0 && kind < 7 ? &kTargetChKinds[kind] : nullptr; }

constexpr int kColorGlyphs[8] = {0x28, 0x29, 0x2A, 0x2B, 0x1B, 0x1C, 0x1D, 0x2F};

bool IsMainKind(int kind) { return kind == kTargetChMain || kind == kTargetChMainC; }
// Kinds that have a name parameter (prm 0, six characters).
bool HasName(int kind) { return kind >= 0 && kind < 7; }
// Kinds whose channels have link, gate and limiter parameters.
bool IsBusOrChannel(int kind)
{
    return kind == kTargetChCh || kind == kTargetChAux || kind == kTargetChMain || kind == kTargetChMtx ||
           kind == kTargetChMainC;
}

CPrmRW* SceneStore() { return gCurSceneRW ? static_cast<CPrmRW*>(gCurSceneRW) : &GetNullPrmRW(); }

// Mode tables of the mode-dependent controls (-1: no parameter).
constexpr int kGateTable[3][6] = {
    {24, 27, 28, -1, -1, -1},
    {19, 21, 22, 20, 23, -1},
    {29, 31, 32, 30, 33, -1},
};
// Columns match the source numbers in CTargetChServer::GetPrmRef: column 1 serves prm 67, which
// stays 67 in mode 0 and becomes 45 in mode 1.
constexpr int kLimiterTable[2][6] = {
    {64, 67, 68, -1, 66, -1},
    {42, 45, 46, 43, 44, 47},
};

}  // namespace

// ---------------------------------------------------------------------------
// CTargetCh

CTargetCh::CTargetCh(int kind, int index)
{
    // Unlike Select, the constructor takes the corrected pair: (AUX, 9) becomes AUX index 7, and
    // an unknown kind becomes (-1, -1).
    Normalize(kind, index);
    mKind = kind;
    mIndex = index;
}

int CTargetCh::ChCountOf(int kind)
{
    const KindInfo* k = Info(kind);
    return k ? k->count : 0;
}

int CTargetCh::GetChCount(int kind) const { return ChCountOf(kind); }

bool CTargetCh::Normalize(int& kind, int& index) const
{
    const int k0 = kind, i0 = index;
    if (kind < 0 || kind >= GetKindCount())
        kind = kTargetChNone;
    // For kTargetChNone the count is 0, so last is -1 and the index ends at -1 too. For CH last is
    // 31: index 40 becomes 31 and -5 becomes 0.
    const int last = GetChCount(kind) - 1;
    if (index > last) index = last;
    if (index < 0) index = last < 0 ? -1 : 0;
    return kind == k0 && index == i0;
}

// Only stores the pair. On a server the offset sources and mLinked stay with the old channel until
// UpdateOffsets runs.
bool CTargetCh::SelectQuiet(int kind, int index) { return Assign(kind, index); }

bool CTargetCh::Assign(int kind, int index)
{
    // A pair that had to be corrected is refused, not stored, so (CH, 40) leaves the target as it
    // was. (-1, -1) passes unchanged and can clear the target.
    if (!Normalize(kind, index) || (kind == mKind && index == mIndex))
        return false;
    mKind = kind;
    mIndex = index;
    return true;
}

bool CTargetCh::Select(int kind, int index)
{
    const int oldKind = mKind;
    if (!Assign(kind, index))
        return false;
    // Target first, kind second: the server moves its offset sources in the first call, so kind
    // listeners already find them on the new channel.
    OnTargetChanged();
    if (oldKind != mKind)
        OnKindChanged();
    return true;
}

bool CTargetCh::ClearQuiet()
{
    if (mKind == kTargetChNone)
        return false;
    mKind = kTargetChNone;
    mIndex = -1;
    return true;
}

bool CTargetCh::Clear()
{
    if (!ClearQuiet())
        return false;
    OnTargetChanged();
    OnKindChanged();
    return true;
}

bool CTargetCh::Read(CDataStream& stream)
{
    int8_t kind = -1, index = 0;
    if (stream.Read(&kind, 1) != 1 || stream.Read(&index, 1) != 1)
        return false;
    return Select(kind, index);
}

void CTargetCh::GetNumberText(char* buffer) const
{
    buffer[0] = 0;
    switch (mKind) {
    case kTargetChCh:
    case kTargetChAux:
    case kTargetChDca:
    case kTargetChMute:
    case kTargetChMtx:
        // In GetLongName's 16-byte buffer the limit of 12 fits exactly behind MUTE, the longest
        // word that takes a number: 4 + 12.
        std::snprintf(buffer, 12, "%d", (mIndex + 1) & 0xFF);
        break;
    case kTargetChMain:
        std::strcpy(buffer, mIndex == 0 ? "L" : mIndex == 1 ? "R" : "?");
        break;
    case kTargetChMainC:
        std::strcpy(buffer, "C");
        break;
    default:
        break;
    }
}

void CTargetCh::GetLongName(char* buffer) const
{
    buffer[0] = 0;
    const char* word = GetTargetChKindName(mKind);
    if (!word)
        return;
    std::strcpy(buffer, word);
    if (IsMainKind(mKind))
        std::strcat(buffer, " ");
    GetNumberText(buffer + std::strlen(buffer));
}

void CTargetCh::GetName(char* buffer) const { GetLongName(buffer); }

void CTargetCh::DrawLongName(CHMIGraphPort& port) const
{
    char text[16];
    GetLongName(text);
    port.DrawString(text);
}

void CTargetCh::DrawChName(CHMIGraphPort& port, const CHMIRect& rect, CHMIPoint point, const CHMITextFont* font) const
{
    port.SetBackColor(GetColorGlyph());
    port.FillRect(rect);
    char name[8];
    if (HasName(mKind) && GetTargetChName(mKind, mIndex, name)) {
        port.SetFont(font);
        port.MoveTo(point.x, point.y);
        port.DrawStringCentered(name);
    }
}

void CTargetCh::DrawChNameCentred(CHMIGraphPort& port, const CHMIRect& rect) const
{
    char name[8];
    if (!GetTargetChName(mKind, mIndex, name))
        return;
    port.SetFont(&gLCDTextFont14pl);
    port.MoveTo((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 - 5);
    port.DrawStringCentered(name);
}

PrmId CTargetCh::GetPrmId(int index, int prm, int sub) const
{
    const KindInfo* k = Info(mKind);
    if (!k)
        return 0;
    if (mKind == kTargetChMainC)
        index = 0;
    return ScenePrmId::Make(k->block, index, sub, prm);
}

// Each group block has one parameter per member kind, starting at 6 for DCA and 4 for mute, and
// the channel goes into sub. AUX index 5 in a DCA group gives prm 8, sub 5, or sub 4 when pair is
// set and the channels are linked. MAIN L and R share sub 0.
PrmId CTargetCh::GetGrpAsgnPrmId(int groupKind, int group, bool pair) const
{
    int block, prm;
    if (groupKind == kTargetChDca) {
        block = kPrmBlockDcaGrp;
        prm = 6;
    } else if (groupKind == kTargetChMute) {
        block = kPrmBlockMuteGrp;
        prm = 4;
    } else {
        return 0;
    }
    int sub = mIndex;
    switch (mKind) {
    case kTargetChCh: break;
    case kTargetChMain: prm += 1, sub = 0; break;
    case kTargetChAux: prm += 2; break;
    case kTargetChMtx: prm += 3; break;
    case kTargetChMainC: prm += 4, sub = 0; break;
    default: return 0;
    }
    if (pair && !IsMainKind(mKind) && IsStereoLinked())
        sub &= ~1;
    return ScenePrmId::Make(block, group, sub, prm);
}

bool CTargetCh::IsOutputCh() const
{
    return mKind == kTargetChAux || mKind == kTargetChMain || mKind == kTargetChMtx || mKind == kTargetChMainC;
}

bool CTargetCh::IsStereoLinked() const
{
    if (mKind == kTargetChMain)
        return true;
    if (mKind == kTargetChNone)
        return false;
    // The link switch is read from the even channel, so both partners give the same answer: 4 and
    // 5 read channel 4.
    return SceneStore()->Get(GetPrmId(mIndex & ~1, 3, 0)) != 0;
}

int CTargetCh::GetPairIndex() const { return IsStereoLinked() ? (mIndex & ~1) : mIndex; }

int CTargetCh::GetColorGlyph() const
{
    const int v = mKind == kTargetChNone ? 0 : SceneStore()->Get(GetPrmId(mIndex, 1, 0));
    return kColorGlyphs[v >= 0 && v < 8 ? v : 0];
}

int CTargetCh::GetSectionMask() const
{
    const KindInfo* k = Info(mKind);
    if (!k)
        return 0;
    // Bit 12 stays only for a linked channel: the AUX mask 0x6F38B becomes 0x6E38B when unlinked.
    // The CH mask lacks the bit, so linking changes nothing there.
    return IsStereoLinked() ? k->sectionMask : (k->sectionMask & ~(1 << 12));
}

int CTargetCh::GetBusSendMask() const
{
    const KindInfo* k = Info(mKind);
    return k ? k->busSendMask : 0;
}

int CTargetCh::GetMeterNumber() const
{
    switch (mKind) {
    case kTargetChCh: return mIndex + 48;
    case kTargetChAux: return mIndex + 40;
    case kTargetChMain: return mIndex + kMainMeterNumber;
    case kTargetChMtx: return mIndex + 307;
    case kTargetChMainC: return 37;
    default: return -1;
    }
}

// Differs from GetMeterNumber only for the MAIN kinds: L, R and C are 31, 32 and 33 here, against
// 35, 36 and 37 there.
int GetPanelMeterNumber(int kind, int index)
{
    switch (kind) {
    case kTargetChMain: return index + 31;
    case kTargetChMainC: return 33;
    case kTargetChCh: return index + 48;
    case kTargetChAux: return index + 40;
    case kTargetChMtx: return index + 307;
    default: return -1;
    }
}

const char* GetTargetChKindName(int kind)
{
    const KindInfo* k = Info(kind);
    return k ? k->word : nullptr;
}

bool GetTargetChName(int kind, int index, char* buffer)
{
    buffer[0] = 0;
    if (!HasName(kind))
        return false;
    // Building a CTargetCh clamps the index, so AUX index 20 reads the name of index 7.
    const CTargetCh t(kind, index);
    CPrmRW* store = SceneStore();
    for (int k = 0; k < 6; ++k) {
        const int c = store->Get(t.GetPrmId(t.GetIndex(), 0, k));
        buffer[k] = static_cast<char>(c >= 32 && c <= 127 ? c : ' ');
    }
    int n = 6;
    while (n > 0 && buffer[n - 1] == ' ') --n;
    buffer[n] = 0;
    return true;
}

void SetTargetChName(const char* name, int kind, int index)
{
    if (!HasName(kind) || !gCurSceneRW)
        return;
    const CTargetCh t(kind, index);
    bool ended = name == nullptr;
    for (int k = 0; k < 6; ++k) {
        // Once the terminator is met, name is not read again and blanks fill the rest: a
        // three-letter name writes three letters and three blanks, a null name six blanks.
        const char c = ended ? ' ' : name[k];
        if (c == 0) ended = true;
        gCurSceneRW->SetChecked(t.GetPrmId(t.GetIndex(), 0, k), ended ? ' ' : c, kPrmWriteEdit);
    }
}

// Only works out the result; selecting it is left to the caller. The index of a MAIN request is
// ignored, since the step depends on current alone. The empty CTargetCh is (-1, -1), a pair that
// Select accepts and that clears the target.
CTargetCh CycleTargetCh(const CTargetCh& request, const CTargetCh& current)
{
    if (request.GetKind() == kTargetChMain) {
        if (current.GetKind() == kTargetChMain)
            return current.GetIndex() == 0 ? CTargetCh(kTargetChMain, 1) : CTargetCh(kTargetChMainC, 0);
        if (current.GetKind() == kTargetChMainC)
            return CTargetCh();
        return CTargetCh(kTargetChMain, 0);
    }
    if (request == current)
        return CTargetCh();
    return request;
}

// ---------------------------------------------------------------------------
// Listeners

CTargetChListener::CTargetChListener(CTargetChServer* server) : mServer(server)
{
    if (mServer)
        mServer->mListeners.AddTail(this);
}

CTargetChListener::~CTargetChListener()
{
    SetServer(nullptr);
}

void CTargetChListener::SetServer(CTargetChServer* server)
{
    if (server == mServer)
        return;
    if (mServer)
        mServer->mListeners.Remove(this);
    mServer = server;
    if (mServer)
        mServer->mListeners.AddTail(this);
}

CPrmOffsetsTargetChMode::CPrmOffsetsTargetChMode(CTargetChServer* server, int modePrm, int count,
                                                 const int (*table)[6], int modes)
    : mServer(server), mModePrm(modePrm), mCount(count), mTable(table), mModes(modes)
{
}

// Reaches the mode parameter through its offset source, so UpdateOffsets has to set the sources
// before it calls this.
void CPrmOffsetsTargetChMode::Bind()
{
    const SPrmRef ref = mServer->GetPrmRef(mModePrm);
    InitPrm(ref.mId, ref.mOffset);
    Recompute();
}

void CPrmOffsetsTargetChMode::InvalidateAll()
{
    ClearPrm();
    for (int n = 0; n < mCount; ++n) mSources[n].Invalidate();
}

void CPrmOffsetsTargetChMode::OnChange()
{
    Recompute();
    CPrmListener::OnChange();
}

void CPrmOffsetsTargetChMode::Recompute()
{
    const int mode = GetValue();
    // A mode beyond the table, or no mode parameter, invalidates the sources instead of reading
    // outside the table.
    const bool known = GetPrmId() != kNoPrmId && mode >= 0 && mode < mModes;
    for (int n = 0; n < mCount; ++n) {
        const int prm = known ? mTable[mode][n] : -1;
        if (prm < 0) {
            mSources[n].Invalidate();
            continue;
        }
        // The stored parameter itself: GATE mode's 19..23 and the limiter's
        // 64.. name the very sources computed here.
        const SPrmRef ref = mServer->GetDirectPrmRef(prm);
        // The full id becomes the offset, which is why GetPrmRef pairs these sources with id 0. In
        // gate mode 2 source 1 is set to prm 31, so a control bound to prm 21 then reaches prm 31.
        const PrmId id = ref.GetId();
        if (id == kNoPrmId)
            mSources[n].Invalidate();
        else
            mSources[n].SetOffset(id);
    }
}

// ---------------------------------------------------------------------------
// CTargetChServer

CTargetChServer* gSelTargetCh = nullptr;
CTargetChServer* gTargetChV = nullptr;

CTargetChServer::CTargetChServer()
    : mPatchListener(this),
      mPortListener(this),
      mGate(this, 17, 5, kGateTable, 3),
      mLimiter(this, 62, 6, kLimiterTable, 2)
{
}

CTargetChServer::~CTargetChServer()
{
    // Listeners that outlive the server no longer point at it.
    while (CTargetChListener* l = mListeners.GetTop()) {
        // Removing first shortens the list on each pass, which ends the loop; the null pointer
        // then keeps the listener's destructor away from this server.
        mListeners.Remove(l);
        l->mServer = nullptr;
        l->OnServerGone();
    }
}

void CTargetChServer::OnTargetChanged()
{
    // UpdateOffsets can itself send OnTargetPatchChanged, so that notice comes before
    // OnTargetChChanged.
    UpdateOffsets();
    ForEachListener([](CTargetChListener* l) { l->OnTargetChChanged(); });
}

void CTargetChServer::OnKindChanged()
{
    ForEachListener([](CTargetChListener* l) { l->OnTargetKindChanged(); });
}

// Picks the base that a parameter is counted from. The choice depends on the kind selected now and
// the reference keeps that source, so one taken under a DCA or mute group does not follow a later
// CH selection.
CPrmOffset* CTargetChServer::GetOffsetSource(int prm)
{
    if (mKind == kTargetChDca)
        return &mSources[kSrcDcaGrp];
    if (mKind == kTargetChMute)
        return &mSources[kSrcMuteGrp];
    switch (prm) {
    case 3: return &mSources[kSrcPairEven];
    case 9: return &mSources[kSrcOutputLinked];
    // Kept per channel even in a linked pair, such as the name (0) and the colour (1); the default
    // below goes to the even channel when linked.
    case 0:
    case 1:
    case 4:
    case 18:
    case 41:
    case 73:
    case 78:
    case 87: return &mSources[kSrcChannel];
    default: return &mSources[kSrcLinked];
    }
}

SPrmRef CTargetChServer::GetPrmRef(int prm, int sub)
{
    // sub is ignored for these parameters, as the source already holds a complete id.
    switch (prm) {
    case 19: return SPrmRef(0, mGate.GetSource(0));
    case 21: return SPrmRef(0, mGate.GetSource(1));
    case 22: return SPrmRef(0, mGate.GetSource(2));
    case 20: return SPrmRef(0, mGate.GetSource(3));
    case 23: return SPrmRef(0, mGate.GetSource(4));
    case 64: return SPrmRef(0, mLimiter.GetSource(0));
    case 67: return SPrmRef(0, mLimiter.GetSource(1));
    case 68: return SPrmRef(0, mLimiter.GetSource(2));
    case 66: return SPrmRef(0, mLimiter.GetSource(4));
    default: break;
    }
    return GetDirectPrmRef(prm, sub);
}

SPrmRef CTargetChServer::GetDirectPrmRef(int prm, int sub)
{
    // The id relative to the channel base is the same for every kind, so a
    // reference taken while nothing is selected still names (prm, sub).
    return SPrmRef(ScenePrmId::Make(0, 0, sub, prm), GetOffsetSource(prm));
}

bool CTargetChServer::RereadInputPort()
{
    const int oldPatched = mPatched, oldKind = mPortKind;
    mPatched = mPatchListener.GetPrmId() == kNoPrmId ? -1 : mPatchListener.GetValue();
    if (mPatched < 0) {
        mPortKind = 0;
        mSources[kSrcInputPort].Invalidate();
        mPortListener.ClearPrm();
    } else {
        // The patch value is an index into the kPrmBlockInBrd block, and parameter 0 there becomes
        // mPortKind. The mask keeps the index within its byte.
        const PrmId port = ScenePrmId::Make(kPrmBlockInBrd, mPatched & 0xFF, 0, 0);
        mSources[kSrcInputPort].SetOffset(port);
        mPortListener.InitPrm(port);
        mPortKind = mPortListener.GetValue();
    }
    return mPatched != oldPatched || mPortKind != oldKind;
}

// Order matters: the link switch is read first, mLinked then picks the sources, and gate and
// limiter bind after them because their mode parameter is reached through those sources. For AUX
// index 5, kSrcLinked points at index 4 when linked and at 5 when not.
void CTargetChServer::UpdateOffsets()
{
    const int k = mKind, i = mIndex;
    mPatchListener.ClearPrm();
    const PrmId own = GetPrmId(i, 0, 0);
    mLinked = false;

    auto invalidate = [this](std::initializer_list<Source> list) {
        for (Source s : list) mSources[s].Invalidate();
    };

    if (IsBusOrChannel(k)) {
        const int even = i & ~1;
        InitPrm(GetPrmId(even, 3, 0), nullptr);
        // MAIN L and R count as linked whatever the stored value.
        mLinked = k == kTargetChMain || GetCachedValue() != 0;
        mSources[kSrcChannel].SetOffset(own);
        mSources[kSrcPairEven].SetOffset(GetPrmId(even, 0, 0));
        // The index byte starts at bit 16, so this adds one channel.
        mSources[kSrcPairOdd].SetOffset(GetPrmId(even, 0, 0) + (1 << 16));
        mSources[kSrcLinked].SetOffset(mLinked ? GetPrmId(even, 0, 0) : own);
        mSources[kSrcOutputLinked].SetOffset(IsOutputCh() ? GetPrmId(even, 0, 0) : own);
        invalidate({kSrcMuteGrp, kSrcDcaGrp});
        mGate.Bind();
        mLimiter.Bind();
        if (k == kTargetChCh) {
            const PrmId patch = ScenePrmId::Make(kPrmBlockInPb, i, 0, 0);
            mPatchListener.InitPrm(patch);
            mSources[kSrcInputPatch].SetOffset(patch);
            if (RereadInputPort())
                ForEachListener([](CTargetChListener* l) { l->OnTargetPatchChanged(); });
        } else {
            // Tells listeners once when an input's patch is lost, not on each move from bus to
            // bus.
            const bool had = mPatched != -1;
            mSources[kSrcInputPatch].Invalidate();
            mPatched = -1;
            mPortKind = 0;
            mPortListener.ClearPrm();
            mSources[kSrcInputPort].Invalidate();
            if (had)
                ForEachListener([](CTargetChListener* l) { l->OnTargetPatchChanged(); });
        }
    } else {
        ClearPrm();
        invalidate({kSrcChannel, kSrcPairEven, kSrcPairOdd, kSrcLinked, kSrcOutputLinked, kSrcInputPort,
                    kSrcMuteGrp, kSrcDcaGrp});
        mPortListener.ClearPrm();
        mGate.InvalidateAll();
        mLimiter.InvalidateAll();
        if (k == kTargetChDca || k == kTargetChMute) {
            mSources[kSrcInputPatch].Invalidate();
            mSources[k == kTargetChDca ? kSrcDcaGrp : kSrcMuteGrp].SetOffset(own);
        }
        // With no target the input-patch source keeps its last value.
    }
    // One step in the sub byte: index 5 gives 0x100 when unlinked and 0 when linked; an even index
    // gives 0.
    mLinkOffset.SetOffset(mLinked ? 0 : (i & 1) << 8);
}

void CTargetChServer::OnChange()
{
    // The link switch of the selected pair changed.
    UpdateOffsets();
    ForEachListener([](CTargetChListener* l) { l->OnTargetLinkChanged(); });
}

void CTargetChServer::OnSubChange(CPrmListener*)
{
    // Either sub-listener may have fired, and a new patch also means another port to listen to, so
    // both are read again. The result is dropped: listeners are told each time.
    RereadInputPort();
    ForEachListener([](CTargetChListener* l) { l->OnTargetPatchChanged(); });
}

void CreateTargetChServers()
{
    if (!gSelTargetCh) gSelTargetCh = new CTargetChServer;
    if (!gTargetChV) gTargetChV = new CTargetChServer;
}

void DestroyTargetChServers()
{
    // The globals are cleared after the delete, so they still hold the old address while
    // OnServerGone runs; null lets CreateTargetChServers build new servers.
    delete gTargetChV;
    gTargetChV = nullptr;
    delete gSelTargetCh;
    gSelTargetCh = nullptr;
}

// ---------------------------------------------------------------------------

namespace {
CObjAnchor<CUIVeskStatusListener> gVeskStatusListeners;
}

CObjAnchor<CUIVeskStatusListener>& GetVeskStatusListeners() { return gVeskStatusListeners; }

// Keeps a plain pointer that it does not own, so the listener has to outlive this object.
CUIVeskStatusListener::CUIVeskStatusListener(CPrmListener* listener) : mListener(listener)
{
    gVeskStatusListeners.AddTail(this);
}

CUIVeskStatusListener::~CUIVeskStatusListener() { gVeskStatusListeners.Remove(this); }

void CUIVeskStatusListener::OnVeskStatusChanged()
{
    if (mListener) mListener->OnChange();
}

void CUIVeskStatusListener::OnVeskUnitChanged(int)
{
    if (mListener) mListener->OnChange();
}
