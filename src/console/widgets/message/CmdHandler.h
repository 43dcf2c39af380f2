// Long commands with nested progress counters, and the progress window that
// shows them: a modal LCD popup (id 500) whose command-info pane binds it to
// the command and copies the progress into its bar every 50 ms.
#pragma once

#include <cstdint>
#include <string>

#include "console/runtime/Periodical.h"
#include "console/hmi/window/LCDWindow.h"

class CHMIPaneCmdInfo;

// Sets pixel (x, y) of 1-bit image rows: 16-bit little-endian units, the
// leftmost pixel in the unit's top bit.
inline void HMISetImageBit1(uint8_t* rows, int rowBytes, int x, int y)
{
    const uint16_t bit = static_cast<uint16_t>(0x8000u >> (x & 15));
    uint8_t* unit = rows + y * rowBytes + 2 * (x / 16);
    unit[0] = static_cast<uint8_t>(unit[0] | (bit & 0xFF));
    unit[1] = static_cast<uint8_t>(unit[1] | (bit >> 8));
}

// A counter of steps; a parent with an active child holds the overall
// progress as position / scaled total.
class CProgressCount {
public:
    CProgressCount() = default;
    virtual ~CProgressCount() = default;
    CProgressCount(const CProgressCount&) = delete;
    CProgressCount& operator=(const CProgressCount&) = delete;

    void SetTotal(int n);
    void SetPos(int n);
    static void Propagate(CProgressCount* parent, CProgressCount* child);

    CProgressCount* mParent = nullptr;
    int mPosition = 0;
    int mScaledTotal = -1;
    int mStep = 0;
    int mSteps = -1;
};

class CCmdHandler : public CProgressCount {
public:
    CCmdHandler() = default;
    ~CCmdHandler() override;

    virtual void Start(intptr_t argument);
    virtual intptr_t Execute(intptr_t argument) { return argument; }
    virtual void Finish(intptr_t result);
    virtual void Run(intptr_t argument);
    virtual void OnDone(intptr_t result);
    virtual void SetProgressText(const char* text);
    virtual void UpdateProgressBar();

    void RequestStop();
    bool IsStopRequested() const { return mStop != 0; }
    bool IsRunning() const { return mState == 1; }

    CHMIPaneCmdInfo* mPane = nullptr;
    uint8_t mStop = 0;
    int mState = 0;
};

// A section of a command's progress; the open section is a child counter.
class CCmdHolder {
public:
    CCmdHolder(CProgressCount* parent, const uint8_t* state) : mParent(parent), mState(state) {}
    virtual ~CCmdHolder() { End(); }
    CCmdHolder(const CCmdHolder&) = delete;
    CCmdHolder& operator=(const CCmdHolder&) = delete;

    virtual bool IsStopRequested() const { return mState && *mState != 0; }
    void Begin(int n);
    void Advance();
    void End();

private:
    CProgressCount* mParent = nullptr;
    CProgressCount* mSection = nullptr;
    const uint8_t* mState = nullptr;
};

// Binds the progress window to its command.
class CHMIPaneCmdInfo : public CHMIPane, public CHMIPeriodical {
public:
    CHMIPaneCmdInfo(CDataStream& stream, CHMIPane* parent);
    ~CHMIPaneCmdInfo() override;
    void OnPeriodical() override { UpdateProgressBar(); }

    virtual void ShowDefaultText();
    virtual void UpdateProgressBar();
    virtual void CloseWindow();

    void Bind(CCmdHandler* command);
    CCmdHandler* GetCommand() const { return mCommand; }
    // How many command-info panes exist: a command is running.
    static int Count();

private:
    CCmdHandler* mCommand = nullptr;
};

// One centred message line.
class CHMIPaneMessage : public CHMIPaneRect {
public:
    CHMIPaneMessage(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    virtual void DrawText(CHMIGraphPort& port);
    void SetMessage(const char* text);
    const std::string& GetShown() const { return mShown; }

private:
    std::string mShown;
    bool mHasShown = false;
    std::string mToShow;
};

class CHMIProgressBar : public CHMIPaneRect, public CHMIPeriodical {
public:
    // Pane fields, then the 32-bit scaled total (negative: none known).
    CHMIProgressBar(CDataStream& stream, CHMIPane* parent);
    void OnPeriodical() override { StepAnimation(); }
    void DrawSelf(CHMIGraphPort& port) override;

    virtual void StepAnimation();
    virtual void DrawFrame(CHMIGraphPort& /*port*/) {}
    virtual void DrawUnknownTotal(CHMIGraphPort& port) = 0;
    virtual void DrawDone(CHMIGraphPort& port, int length) = 0;

    void SetProgress(int position, int total);
    // The filled length for the position and total.
    int FilledLength() const;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int32_t total)
    {
        w.Point(position).Point(size).I32(total);
    }

    int mPosition = 0;
    int mTotal = -1;
    int mPhase = 0;
    int mBarWidth = 0;
};

class CLCDProgressBar : public CHMIProgressBar {
public:
    CLCDProgressBar(CDataStream& stream, CHMIPane* parent);
    void DrawFrame(CHMIGraphPort& port) override;
    void DrawUnknownTotal(CHMIGraphPort& port) override;
    void DrawDone(CHMIGraphPort& port, int length) override;
};

// Cancel callback of the progress window: (user value, command) -> taken.
using ProgressCancelProc = bool(int32_t user, CHMIFKeyCmdr* command);

class CLCDProgressWindow : public CLCDWindowPopup {
public:
    CLCDProgressWindow(CDataStream& stream, CHMIPane* parent);
    bool OnKey(int key) override;
    static bool CancelCommand(int32_t user, CHMIFKeyCmdr* command);
    ProgressCancelProc* mCancel = &CancelCommand;
};

// Script item: a progress window built and created.
CHMIPane* CreateLCDProgressWindowItem(CDataStream& stream, CHMIPane* parent);

// The CANCEL key's action: the window's cancel callback; never taken.
bool ProgressCancelFKeyAction(int32_t user, CHMIFKeyCmdr* command);

// The frame with the command's message and progress bar, under a progress window.
const CHMIScript& ProgressWindowBody();
const CHMIScript& ProgressWindowScript();
const CHMIScript& ProgressWindowCancelScript();

// Builds the progress window (the default script when none is given), gives it
// the title, binds it to the command and opens it.
CLCDProgressWindow* OpenCmdProgressWindow(const CHMIScript* script, const char* title, CCmdHandler* command,
                                          CHMIPane* owner, bool cancellable = false);
void PostCmdTaskText(CCmdHandler* command, const char* text);

constexpr int kPaneIdCmdInfo = 0xFF08;
constexpr int kPaneIdMessage = 0xFF09;
constexpr int kPaneIdProgressBar = 0xFF0A;
