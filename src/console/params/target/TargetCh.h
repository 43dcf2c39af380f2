// Target channels: a channel named by kind and index, and the selected
// channel that every channel-bound control follows.
//
// CTargetChServer keeps the offset sources whose offsets are the base ids of
// the selected channel, its stereo partner and the groups; controls hold
// SPrmRef references relative to those sources, so one selection change
// retargets every bound control at once.
#pragma once

#include "console/runtime/ObjList.h"
#include "console/graph/HMIGeometry.h"
#include "console/params/notify/PrmListener.h"

class CDataStream;
class CHMIGraphPort;
class CHMITextFont;

enum TargetChKind : int {
    kTargetChNone = -1,
    kTargetChCh = 0,
    kTargetChAux = 1,
    kTargetChMain = 2,
    kTargetChDca = 3,
    kTargetChMute = 4,
    kTargetChMtx = 5,
    kTargetChMainC = 6,
};

class CTargetCh {
public:
    CTargetCh() = default;
    CTargetCh(int kind, int index);
    virtual ~CTargetCh() = default;
    CTargetCh(const CTargetCh&) = default;
    CTargetCh& operator=(const CTargetCh&) = default;

    // A kind out of range becomes -1; the index is clamped into the kind's
    // channels (-1 for no kind).  True when nothing had to change.
    virtual bool Normalize(int& kind, int& index) const;
    // False when the pair needed normalising or is the current target; else
    // stores it, OnTargetChanged and, when the kind changed, OnKindChanged.
    virtual bool Select(int kind, int index);
    // The same without the two calls.
    virtual bool SelectQuiet(int kind, int index);
    // "CH1", "MAIN L", "MAIN C", "DCA8" (buffer of at least 16 bytes).
    virtual void GetName(char* buffer) const;
    virtual void GetNumberText(char* buffer) const;
    virtual void GetLabel(char* buffer) const { GetName(buffer); }
    virtual void DrawChName(CHMIGraphPort& port, const CHMIRect& rect, CHMIPoint point, const CHMITextFont* font) const;
    virtual void OnKindChanged() {}
    virtual void OnTargetChanged() {}
    // Parameter (prm, sub) of channel index of this kind; 0 for no target.
    virtual PrmId GetPrmId(int index, int prm, int sub) const;
    // This channel's assignment switch in DCA group (groupKind 3) or mute
    // group (4) `group`; 0 for other kinds.
    virtual PrmId GetGrpAsgnPrmId(int groupKind, int group, bool pair) const;
    virtual bool IsInputCh() const { return mKind == kTargetChCh; }
    virtual bool IsOutputCh() const;
    virtual bool IsStereoLinked() const;
    virtual int GetReserved() const { return 0; }
    virtual int GetKindCount() const { return 7; }
    virtual int GetChCount(int kind) const;

    int GetKind() const { return mKind; }
    int GetIndex() const { return mIndex; }
    bool IsNone() const { return mKind == kTargetChNone; }
    bool operator==(const CTargetCh& o) const { return mKind == o.mKind && mIndex == o.mIndex; }

    int GetPairIndex() const;
    // Kind -1 with both notifications; false when already none.
    bool Clear();
    bool ClearQuiet();
    // Kind byte, index byte, then Select.
    bool Read(CDataStream& stream);
    int GetColorGlyph() const;
    int GetSectionMask() const;
    int GetBusSendMask() const;
    // Kind word, a blank for the MAIN kinds, then the number text.
    void DrawLongName(CHMIGraphPort& port) const;
    void GetLongName(char* buffer) const;
    // The name in the 14-pixel font centred on the rectangle, 5 pixels above
    // its vertical centre.
    void DrawChNameCentred(CHMIGraphPort& port, const CHMIRect& rect) const;
    int GetMeterNumber() const;

    static int ChCountOf(int kind);

protected:
    // Normalises and stores the pair; false when it needed normalising or is current.
    bool Assign(int kind, int index);

    int mKind = kTargetChNone;
    int mIndex = -1;
};

// Kind word ("CH", "AUX", "MAIN", "DCA", "MUTE", "MTX", "MAIN"); null for other kinds.
const char* GetTargetChKindName(int kind);
// The channel's six name characters (7-byte buffer) with trailing blanks
// removed; false and empty when the kind has no name.
bool GetTargetChName(int kind, int index, char* buffer);
// Pads the name to six characters and writes each through the current scene store.
void SetTargetChName(const char* name, int kind, int index);
// Meter numbers: MAIN L (MAIN R is the next) and the monitor pair's left
// meter (its right is the next).
inline constexpr int kMainMeterNumber = 35;
inline constexpr int kMonitorMeterNumber = 38;

int GetPanelMeterNumber(int kind, int index);
// The target a select key chooses: MAIN steps L -> R -> C -> none; any
// other request gives none when it is the current target, else the request.
CTargetCh CycleTargetCh(const CTargetCh& request, const CTargetCh& current);
// The console's test mode never runs in this program.
inline bool IsTestMode() { return false; }

class CTargetChServer;

class CTargetChListener : public CObjLinker<CTargetChListener> {
public:
    explicit CTargetChListener(CTargetChServer* server);
    virtual ~CTargetChListener();
    CTargetChListener(const CTargetChListener&) = delete;
    CTargetChListener& operator=(const CTargetChListener&) = delete;

    virtual void OnTargetKindChanged() {}
    virtual void OnTargetChChanged() {}
    virtual void OnTargetLinkChanged() {}
    virtual void OnTargetPatchChanged() {}
    // The server is being destroyed and has let go of this listener already;
    // nothing of the server may be reached here.
    virtual void OnServerGone() {}

    // Null once the server is gone.
    CTargetChServer* GetServer() const { return mServer; }
    // Leaves the old server's list and joins the new one's (null: none).
    void SetServer(CTargetChServer* server);

private:
    friend class CTargetChServer;
    CTargetChServer* mServer;
};

// The offset sources of the mode-dependent controls: gate (5 sources, mode
// prm 17) and limiter (6 sources, mode prm 62).
class CPrmOffsetsTargetChMode : public CPrmListener {
public:
    CPrmOffsetsTargetChMode(CTargetChServer* server, int modePrm, int count, const int (*table)[6], int modes);

    void Bind();
    void InvalidateAll();
    void OnChange() override;
    CPrmOffset* GetSource(int n) { return &mSources[n]; }

private:
    void Recompute();

    CTargetChServer* mServer;
    int mModePrm;
    int mCount;
    const int (*mTable)[6];
    int mModes;
    CPrmOffset mSources[6];
};

class CTargetChServer : public CTargetCh, public CPrmListener {
public:
    enum Source : int {
        kSrcChannel,
        kSrcPairEven,
        kSrcPairOdd,
        kSrcLinked,
        kSrcOutputLinked,
        kSrcInputPatch,
        kSrcInputPort,
        kSrcMuteGrp,
        kSrcDcaGrp,
        kSrcCount
    };

    CTargetChServer();
    ~CTargetChServer() override;

    using CTargetCh::GetPrmId;
    using CPrmListener::GetPrmId;

    void OnKindChanged() override;
    void OnTargetChanged() override;
    bool IsStereoLinked() const override { return mLinked; }

    virtual void UpdateOffsets();
    void OnChange() override;
    void OnSubChange(CPrmListener* sub) override;
    virtual CPrmOffset* GetOffsetSource(int prm);

    // The reference a control uses for (prm, sub) of whatever is selected.
    SPrmRef GetPrmRef(int prm, int sub = 0);
    // The same without the mode tables: (prm, sub) itself.
    SPrmRef GetDirectPrmRef(int prm, int sub = 0);
    int GetInputPortPrm() const { return mPortKind; }
    int GetPatchedSource() const { return mPatched; }
    CPrmOffset* GetSource(Source s) { return &mSources[s]; }
    CPrmOffset* GetLinkOffset() { return &mLinkOffset; }
    CPrmOffsetsTargetChMode& GetGate() { return mGate; }
    CPrmOffsetsTargetChMode& GetLimiter() { return mLimiter; }
    CObjAnchor<CTargetChListener>& GetListeners() { return mListeners; }

private:
    friend class CTargetChListener;
    bool RereadInputPort();
    template <class F>
    void ForEachListener(F f)
    {
        for (CTargetChListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) f(l);
    }

    CObjAnchor<CTargetChListener> mListeners;
    CPrmListenerSub mPatchListener;
    CPrmListenerSub mPortListener;
    int mPatched = -1;
    int mPortKind = 0;
    CPrmOffset mSources[kSrcCount];
    CPrmOffsetsTargetChMode mGate;
    CPrmOffsetsTargetChMode mLimiter;
    CPrmOffset mLinkOffset;
    bool mLinked = false;
};

// The selected channel; null outside CreateTargetChServers .. DestroyTargetChServers.
extern CTargetChServer* gSelTargetCh;
// The second server (the channel a strip of the overview screens edits).
extern CTargetChServer* gTargetChV;
void CreateTargetChServers();
void DestroyTargetChServers();

// Snake-status listeners: refresh their listener when the snake status or a
// unit changes.  They join the list the HMI task keeps.
class CUIVeskStatusListener : public CObjLinker<CUIVeskStatusListener> {
public:
    explicit CUIVeskStatusListener(CPrmListener* listener);
    virtual ~CUIVeskStatusListener();
    CUIVeskStatusListener(const CUIVeskStatusListener&) = delete;
    CUIVeskStatusListener& operator=(const CUIVeskStatusListener&) = delete;

    virtual void OnVeskStatusChanged();
    virtual void OnVeskUnitChanged(int value);

private:
    CPrmListener* mListener;
};
CObjAnchor<CUIVeskStatusListener>& GetVeskStatusListeners();
