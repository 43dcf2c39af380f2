// Transfers to and from many personal mixers at once: pasting one unit's
// settings into the marked units, and sending or receiving the memories of
// the marked units for a project.  A manager walks its unit map one unit at a
// time, waits up to 10 s for each unit's reply, sends once more, shows its
// progress and ends with a message box.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "console/widgets/message/CmdHandler.h"
#include "console/params/target/TargetCh.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/QuilloPrmSync.h"
#include "console/data/pmm/VeskSplitDevMap.h"

class CHMIPane;

// The list a transfer was started from; its marks of the units that were
// served are cleared at the end.
class CQuilloUnitMarks {
public:
    virtual ~CQuilloUnitMarks() = default;
    // Unmarks every unit of `units` and redraws.
    virtual void ClearMarks(CVeskSplitDevMap& units) = 0;
};

// What a project holds for the personal mixers: one unit image, the 16
// memories it sends, and the memories received from each unit while saving.
class CQuilloProjData {
public:
    static constexpr int kMemories = 16;

    void SetUnitImage(const uint8_t* image);
    // False when the project holds no image.
    bool GetUnitImage(uint8_t* out) const;
    // Memory m (0..15), 2010 bytes; false outside the range.
    bool SetMemory(int m, const uint8_t* data);
    bool GetMemory(int m, uint8_t* out) const;
    bool SetUnitMemory(int port, int unit, int m, const uint8_t* data);
    bool GetUnitMemory(int port, int unit, int m, uint8_t* out) const;

private:
    std::vector<uint8_t> mImage;
    std::vector<uint8_t> mMemories[kMemories];
    std::vector<std::vector<uint8_t>> mUnitMemories;  // (port * 128 + unit) * 16 + m
};

class CQuilloPrmComManager {
public:
    class CTimeoutWatcher : public CQuilloPrmSyncTimer {
    public:
        explicit CTimeoutWatcher(CQuilloPrmComManager* owner)
            : CQuilloPrmSyncTimer(kQuilloAnswerTimeoutMs), mOwner(owner)
        {
        }
        void OnTimer(int count) override { mOwner->OnTimeout(count); }

    private:
        CQuilloPrmComManager* mOwner;
    };

    CQuilloPrmComManager() = default;
    virtual ~CQuilloPrmComManager();
    CQuilloPrmComManager(const CQuilloPrmComManager&) = delete;
    CQuilloPrmComManager& operator=(const CQuilloPrmComManager&) = delete;

    virtual void Finish(int result) = 0;
    // count: the watcher's earlier expiries in this wait.
    virtual void OnTimeout(int count) = 0;
    virtual const char* GetTitle() const = 0;
    virtual const char* GetVerb() const = 0;
    // Ends the operation: the progress window closes and every unit still in
    // the map hears the end of the transfer.
    virtual void Reset();

    // Reset; false when `units` marks no unit, else the operation's map and
    // owner are taken and a stopped watcher made.
    bool Begin(CVeskSplitDevMap& units, CQuilloUnitMarks* owner);

    // The snake link was lost: "Vesk connection was broken." and Reset.
    void OnLinkBroken();

    // A list or window that goes away while the operation runs is no longer
    // told about its end.
    void Forget(CQuilloUnitMarks* owner, CHMIPane* parent)
    {
        if (mOwner == owner) mOwner = nullptr;
        if (parent && mParent == parent) mParent = nullptr;
    }

    bool IsIdle() const { return mCommand == nullptr; }
    CCmdHandler* GetCommand() const { return mCommand; }
    CVeskSplitDevMap* GetUnitMap() const { return mUnits.get(); }
    int GetCounter() const { return mCounter; }

protected:
    // Makes the progress command and opens its window under `parent`.
    void OpenProgress(CHMIPane* parent, int total);
    void SetProgressText(const char* text);
    void AdvanceProgress();
    void StartWatcher();
    void StopWatcher();
    // A message box over the parent window: the title, two lines, "CLOSE".
    void ShowMessage(const char* text, const char* text2 = nullptr);
    // "Some units were not <verb> correctly." with the checkmark line.
    void ShowFailure();
    // "Sending MEMORY 01..." and its kin: "%02d", "%03d" from 100 on.
    static void FormatMemoryText(char* out, int size, const char* verb, int m);

    CCmdHandler* mCommand = nullptr;
    std::unique_ptr<CVeskSplitDevMap> mUnits;
    CQuilloUnitMarks* mOwner = nullptr;
    CHMIPane* mParent = nullptr;
    int mCounter = 0;
    std::unique_ptr<CTimeoutWatcher> mWatcher;
};

// Sends current data, then memories, to the marked units in turn.
class CQuilloPrmTxManager : public CQuilloPrmComManager {
public:
    void Reset() override;
    void OnTimeout(int count) override;
    void Finish(int result) override;
    // The unit's data for (port, unit) into a 2042-byte buffer.
    virtual bool BuildUnitData(int port, int unit, uint8_t* buffer);
    // Memory `index` (2010 bytes).
    virtual bool GetMemory(int index, uint8_t* buffer);
    virtual void SendNextCurrent();
    virtual void SendNextMemory();

    // A unit answered a transfer: result -1 for a whole image, else the
    // memory number.  Ignored while idle and for a port or unit out of range.
    void OnUnitReply(int port, int unit, int result = -1);

    int GetCurrentIndex() const { return mCurrent; }
    bool IsMemoryPhase() const { return mMemoryPhase; }

protected:
    void SendCurrent(int port, int unit);
    void SendMemory(int port, int unit, int m);

    int mCurrent = -1;  // port * 128 + unit
    bool mMemoryPhase = false;
};

// Pastes sections of one unit's image into each marked unit's own image.
class CQuilloCopyManager : public CQuilloPrmTxManager {
public:
    // Nothing happens when no unit is marked.
    void Start(const uint8_t* source, int mask, CVeskSplitDevMap& units, CQuilloUnitMarks* owner, CHMIPane* parent);
    void Reset() override;
    const char* GetTitle() const override { return "Pimbo COPY"; }
    const char* GetVerb() const override { return "copied"; }
    bool BuildUnitData(int port, int unit, uint8_t* buffer) override;
    // A copy has no memories: the copy ends.
    void SendNextMemory() override { Finish(0); }

private:
    std::unique_ptr<QuilloUnitImage> mSource;
    int mMask = 0;
};

// Sends a project's unit image (keeping each unit's format, versions and,
// unless asked, name) and its 16 memories to the marked units.
class CQuilloProjLoadManager : public CQuilloPrmTxManager {
public:
    void Start(CQuilloProjData* project, bool loadUnitNames, CVeskSplitDevMap& units, CQuilloUnitMarks* owner,
               CHMIPane* parent);
    void Reset() override;
    const char* GetTitle() const override { return "Pimbo LOAD"; }
    const char* GetVerb() const override { return "loaded"; }
    bool BuildUnitData(int port, int unit, uint8_t* buffer) override;
    bool GetMemory(int index, uint8_t* buffer) override;

private:
    CQuilloProjData* mProject = nullptr;
    bool mLoadUnitNames = false;
};

// Fetches the 16 memories of every marked unit into a project, memory by
// memory.
class CQuilloProjSaveManager : public CQuilloPrmComManager {
public:
    void Start(CQuilloProjData* project, CVeskSplitDevMap& units, CQuilloUnitMarks* owner, CHMIPane* parent);
    void Reset() override;
    void OnTimeout(int count) override;
    void Finish(int result) override;
    const char* GetTitle() const override { return "Pimbo SAVE"; }
    const char* GetVerb() const override { return "saved"; }
    // Memory `memory` of a unit arrived (kinds 1 and 5).  Taken only while
    // active, for the present memory, from a unit asked for it, with exactly
    // 2010 bytes.
    void OnUnitImageReceived(int port, int unit, int memory, const uint8_t* data, size_t length);

private:
    void RequestMemory();
    void NextMemory();

    CQuilloProjData* mProject = nullptr;
    std::unique_ptr<CVeskSplitDevMap> mAnswered;
    int mStartCount = 0;
};

// Ends a manager's operation when the snake network's status changes.
class CQuilloPrmComCanceler : public CUIVeskStatusListener {
public:
    explicit CQuilloPrmComCanceler(CQuilloPrmComManager* manager) : CUIVeskStatusListener(nullptr), mManager(manager) {}
    void OnVeskStatusChanged() override;

private:
    CQuilloPrmComManager* mManager;
};

// The progress command of a transfer.
class CCmdQuilloCopyPrm : public CCmdHandler, public CQuilloPrmComCanceler {
public:
    explicit CCmdQuilloCopyPrm(CQuilloPrmComManager* manager) : CQuilloPrmComCanceler(manager) {}
};

// The three managers of the run, made by CreateQuilloTransferManagers; null
// outside Create .. Destroy.
CQuilloCopyManager* GetQuilloCopyManager();
CQuilloProjLoadManager* GetQuilloProjLoadManager();
CQuilloProjSaveManager* GetQuilloProjSaveManager();
void CreateQuilloTransferManagers();
// Ends what they do, then destroys them.
void DestroyQuilloTransferManagers();
