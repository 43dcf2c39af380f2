/*
 * Runs a long command and shows its progress in a modal popup. OpenCmdProgressWindow builds the
 * window and ties the command and the info pane together with a pointer on each side; whichever is
 * destroyed first clears the other's pointer. Start then runs Execute, asks the window to close
 * and, by default, deletes the command. Sections opened through CCmdHolder fold their counts into
 * the command's position and scaled total, which the info pane copies to the bar. Cancelling only
 * raises a flag on a running command, so Execute has to poll it.
 */
#include "console/widgets/message/CmdHandler.h"

#include <algorithm>

#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/graph/HMITextUtil.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {
int gCmdInfoCount = 0;
constexpr const char* kDefaultProgressText = "Now Processing...";
}  // namespace

// ---- counters

void CProgressCount::SetTotal(int n)
{
    mSteps = mScaledTotal = n;
    mPosition = mStep;
    if (mParent && mParent->mSteps > 0 && n > 0) {
        mParent->mScaledTotal = mParent->mSteps * n;
        mParent->mPosition = mParent->mStep * n + mPosition;
        Propagate(mParent->mParent, mParent);
    }
}

// Returning to its own steps drops the finer scale that a section left behind: with 4 steps, 20 of
// 40 becomes 2 of 4 after SetPos(2), the same fraction.
void CProgressCount::SetPos(int n)
{
    mStep = mPosition = n;
    mScaledTotal = mSteps;
    Propagate(mParent, this);
}

// Folds the child's count into each ancestor in turn. A parent on step 1 of 4 with a child at 3 of
// 10 becomes 1 * 10 + 3 = 13 of 40. The walk ends at the first counter without a positive total,
// and the levels above it keep their old values.
void CProgressCount::Propagate(CProgressCount* parent, CProgressCount* child)
{
    while (parent && parent->mSteps > 0 && child->mScaledTotal > 0) {
        parent->mScaledTotal = parent->mSteps * child->mScaledTotal;
        parent->mPosition = parent->mStep * child->mScaledTotal + child->mPosition;
        child = parent;
        parent = parent->mParent;
    }
}

// Beginning again discards an open section without counting it as finished; call End first if the
// parent should show it complete.
void CCmdHolder::Begin(int n)
{
    delete mSection;
    mSection = new CProgressCount();
    mSection->mParent = mParent;
    mSection->mStep = 0;
    mSection->mSteps = mSection->mScaledTotal = n;
    mSection->mPosition = 0;
    CProgressCount::Propagate(mParent, mSection);
}

void CCmdHolder::Advance()
{
    if (!mSection) return;
    ++mSection->mStep;
    ++mSection->mPosition;
    mSection->mScaledTotal = mSection->mSteps;
    CProgressCount::Propagate(mParent, mSection);
}

// Counts the section as full even if it stopped early: 10 steps under step 1 of 4 leave the parent
// at 20 of 40. The parent's own mStep does not move, so the command still has to call SetPos. The
// destructor comes here too, so the parent counter must outlive the holder.
void CCmdHolder::End()
{
    if (!mSection) return;
    mSection->mPosition = mSection->mStep = mSection->mScaledTotal = mSection->mSteps;
    CProgressCount::Propagate(mParent, mSection);
    delete mSection;
    mSection = nullptr;
}

// ---- commands

CCmdHandler::~CCmdHandler()
{
    // Without this the pane's next tick would read a deleted command.
    if (mPane) mPane->Bind(nullptr);
}

// With the default Finish the command is already deleted when this returns, so it must come from
// new and the caller must not touch it afterwards.
void CCmdHandler::Start(intptr_t argument)
{
    mState = 1;
    mStop = 0;
    Run(argument);  // the command task runs its posted calls at once
}

void CCmdHandler::Run(intptr_t argument)
{
    const intptr_t result = Execute(argument);
    OnDone(result);
}

void CCmdHandler::OnDone(intptr_t result)
{
    // Cleared before Finish, which may delete the object; no member may be used after that call.
    mState = 0;
    Finish(result);
}

void CCmdHandler::Finish(intptr_t /*result*/)
{
    if (mPane) mPane->CloseWindow();
    delete this;
}

void CCmdHandler::SetProgressText(const char* text)
{
    if (!mPane) return;
    if (auto* message = dynamic_cast<CHMIPaneMessage*>(mPane->FindDescendant(kPaneIdMessage)))
        message->SetMessage(text);
}

void CCmdHandler::UpdateProgressBar()
{
    if (mPane) mPane->UpdateProgressBar();
}

// A running command only gets the flag and ends when its Execute returns. One that is not running
// is finished here with result 2 and by default deleted, so the caller must not use it after this
// call.
void CCmdHandler::RequestStop()
{
    mStop = 1;
    if (mState == 1) return;
    OnDone(2);
}

void PostCmdTaskText(CCmdHandler* command, const char* text)
{
    if (command) command->SetProgressText(text);
}

// ---- panes

CHMIPaneCmdInfo::CHMIPaneCmdInfo(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    SetId(kPaneIdCmdInfo);
    SetPeriod(50);
    Start();
    ++gCmdInfoCount;
}

// A command that outlives its window carries on with a null mPane, and its text and bar updates
// then do nothing.
CHMIPaneCmdInfo::~CHMIPaneCmdInfo()
{
    if (mCommand) mCommand->mPane = nullptr;
    --gCmdInfoCount;
}

int CHMIPaneCmdInfo::Count()
{
    return gCmdInfoCount;
}

// Keeps both pointers in step: the former command loses its pane before the new one gets it. Null
// just unbinds.
void CHMIPaneCmdInfo::Bind(CCmdHandler* command)
{
    if (mCommand && mCommand != command) mCommand->mPane = nullptr;
    mCommand = command;
    if (command) command->mPane = this;
}

void CHMIPaneCmdInfo::ShowDefaultText()
{
    if (auto* message = dynamic_cast<CHMIPaneMessage*>(FindDescendant(kPaneIdMessage)))
        message->SetMessage(kDefaultProgressText);
}

// Runs on each tick, but SetProgress ignores unchanged values, so a bar that stands still is not
// redrawn.
void CHMIPaneCmdInfo::UpdateProgressBar()
{
    if (!mCommand) return;
    if (auto* bar = dynamic_cast<CHMIProgressBar*>(FindDescendant(kPaneIdProgressBar)))
        bar->SetProgress(mCommand->mPosition, mCommand->mScaledTotal);
}

void CHMIPaneCmdInfo::CloseWindow()
{
    if (CHMIWindow* window = GetRootWindow()) window->RequestClose();
}

CHMIPaneMessage::CHMIPaneMessage(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent)
{
    SetId(kPaneIdMessage);
}

void CHMIPaneMessage::SetMessage(const char* text)
{
    mToShow = text ? text : "";
    Invalidate();
}

void CHMIPaneMessage::DrawSelf(CHMIGraphPort& port)
{
    port.SetForeColor(34);
    port.SetBackColor(67);
    port.SetFont(&gLCDTextFont14p);
    // The first draw has no earlier text to wipe, so the fill starts with the second.
    if (mHasShown) port.FillRect(GetLocalBounds());
    DrawText(port);
    mShown = mToShow;
    mHasShown = true;
}

void CHMIPaneMessage::DrawText(CHMIGraphPort& port)
{
    port.MoveTo(GetLocalBounds().Width() / 2, 0);
    port.DrawStringCentered(mToShow.c_str());
}

CHMIProgressBar::CHMIProgressBar(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), mTotal(HMIReadI32(stream))
{
    SetId(kPaneIdProgressBar);
    mBarWidth = GetSize().x;
}

void CHMIProgressBar::StepAnimation()
{
    ++mPhase;
    Invalidate();
}

void CHMIProgressBar::SetProgress(int position, int total)
{
    if (position == mPosition && total == mTotal) return;
    mPosition = position;
    mTotal = total;
    Invalidate();
}

// Scales the position to the bar width, rounding down: 13 of 40 on 300 pixels gives 3900 / 40 =
// 97. Positions outside 0 to the total are clamped. Totals above 0xFFFF are halved together with
// the position, which keeps the ratio: 150000 of 200000 becomes 37500 of 50000, or 225 pixels.
int CHMIProgressBar::FilledLength() const
{
    if (mTotal <= 0) return 0;
    int64_t pos = std::min(mPosition, mTotal);
    int64_t total = mTotal;
    while (total > 0xFFFF) {
        total /= 2;
        pos /= 2;
    }
    if (total == 0) return 0;
    return static_cast<int>(std::max<int64_t>(pos, 0) * mBarWidth / total);
}

void CHMIProgressBar::DrawSelf(CHMIGraphPort& port)
{
    DrawFrame(port);
    // Only a negative total counts as unknown; zero draws an empty bar.
    if (mTotal < 0)
        DrawUnknownTotal(port);
    else
        DrawDone(port, FilledLength());
}

namespace {
// Diagonal stripes, 16 pixels wide and 48 rows, repeating every 16 rows.
const CHMIBitmap* StripeBitmap()
{
    // Built on the first call and kept. The pattern repeats every 16 pixels both ways, so tiles
    // join without a seam and a vertical shift can wrap at 16.
    static const auto data = [] {
        CHMIBitmapData<48 * 4> d{};
        d.head.mFormat = static_cast<uint16_t>(kHMIBitmap1 | 16);
        d.head.mHeight = 48;
        const int rowBytes = GetImageRowBytes(d.head.mFormat);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 16; ++x)
                if (((x + y) & 15) < 8) HMISetImageBit1(d.rows, rowBytes, x, y);
        return d;
    }();
    return data.get();
}
}  // namespace

CLCDProgressBar::CLCDProgressBar(CDataStream& stream, CHMIPane* parent) : CHMIProgressBar(stream, parent)
{
    // Leaves out one pixel of frame on either side: a 302-pixel pane has a 300-pixel bar.
    mBarWidth = GetSize().x - 2;
}

void CLCDProgressBar::DrawFrame(CHMIGraphPort& port)
{
    port.SetForeColor(0);
    port.FrameRect(GetLocalBounds());
}

void CLCDProgressBar::DrawUnknownTotal(CHMIGraphPort& port)
{
    mPhase &= 15;
    CHMIRect inner = GetLocalBounds();
    inner.Inset(1, 1);
    // Shifted tiles stick out above and below and the last one on the right; the clip keeps them
    // off the frame.
    CHMIClipSaver clip(port, inner.OffsetBy(port.GetOrigin()));
    port.SetForeColor(15);
    port.SetBackColor(12);
    // Phase 0 gives 0, phase 1 gives -15 and phase 15 gives -1, so the stripes move down a pixel
    // per phase and the tile never starts below the top edge.
    const int y = -((16 - mPhase) % 16);
    for (int x = 1; x < mBarWidth + 1; x += 16) {
        port.MoveTo(x, y);
        port.DrawImage(StripeBitmap());
    }
}

void CLCDProgressBar::DrawDone(CHMIGraphPort& port, int length)
{
    CHMIRect inner = GetLocalBounds();
    inner.Inset(1, 1);
    // The whole inside is repainted first, so a bar that moves back leaves no old colour behind.
    port.SetForeColor(0);
    port.PaintRect(inner);
    if (length > 0) {
        port.SetForeColor(52);
        port.PaintRect(CHMIRect(inner.left, inner.top, inner.left + length, inner.bottom));
    }
}

// ---- window

CLCDProgressWindow::CLCDProgressWindow(CDataStream& stream, CHMIPane* parent) : CLCDWindowPopup(stream, parent)
{
    SetWindowId(kWinIdProgress);
    SetOpenFlags(GetOpenFlags() | kOpenModal);
}

// Scene recall and store are reported as handled without acting, so they have no effect from this
// window. Only key 1922 reaches the popup base class; the remaining keys are reported as not
// handled.
bool CLCDProgressWindow::OnKey(int key)
{
    if (key == 1922) return CLCDWindowPopup::OnKey(key);
    if (key == kUIKeySceneRecall || key == kUIKeySceneStore) return true;
    // The cursor and dial keys are swallowed.
    int direction = 0;
    CHMIKeyManager& keys = HMIKeyManager();
    if (keys.GetCursorDirection(key, direction) || keys.GetDialStep(key) != 0) return true;
    return false;
}

// Finds the command from the pressed key by way of its window's info pane. With no command bound
// there is nothing to stop, so the window is closed directly.
bool CLCDProgressWindow::CancelCommand(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    CHMIPane* pane = command ? command->GetOwnerPane() : nullptr;
    CHMIWindow* window = pane ? pane->GetRootWindow() : nullptr;
    if (!window) return true;
    auto* info = dynamic_cast<CHMIPaneCmdInfo*>(window->FindDescendant(kPaneIdCmdInfo));
    if (!info) return true;
    if (CCmdHandler* cmd = info->GetCommand())
        cmd->RequestStop();
    else
        window->RequestClose();
    return true;
}

CHMIPane* CreateLCDProgressWindowItem(CDataStream& stream, CHMIPane* parent)
{
    return CLCDWindowPopup::ScriptFactory<CLCDProgressWindow>(stream, parent);
}

// Goes through mCancel, so a window can be given its own cancel behaviour; a null callback leaves
// the key without effect, and the callback's result is dropped.
bool ProgressCancelFKeyAction(int32_t user, CHMIFKeyCmdr* command)
{
    CHMIPane* pane = command ? command->GetOwnerPane() : nullptr;
    auto* window = pane ? dynamic_cast<CLCDProgressWindow*>(pane->GetRootWindow()) : nullptr;
    if (window && window->mCancel) window->mCancel(user, command);
    return false;
}

const CHMIScript& ProgressWindowBody()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
            f.Add<CHMIPaneCmdInfo>(HMIPt(1, 45)).Children([](CHMIScriptBuilder& k) {
                k.Add<CHMIPaneMessage>(HMIPt(0, 0), HMISz(700, 20));
                // The total of -1 starts the bar as striped, matching a command that has not
                // called SetTotal. Its centre, 199 + 151 = 350, lies under the centre of the
                // 700-pixel message.
                k.Add<CLCDProgressBar>(HMIPt(199, 34), HMISz(302, 20), -1);
            });
        });
        return b.Build();
    }();
    return script;
}

const CHMIScript& ProgressWindowScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDProgressWindow>(HMIPt(-1, -1), HMISz(-1, 183), nullptr, nullptr).Include(ProgressWindowBody());
        return b.Build();
    }();
    return script;
}

const CHMIScript& ProgressWindowCancelScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDProgressWindow>(HMIPt(-1, -1), HMISz(-1, 183), nullptr, nullptr).Include(ProgressWindowBody());
        b.Add<CLCDFKeyCmdr>(6, "CANCEL", &ProgressCancelFKeyAction, 0);
        return b.Build();
    }();
    return script;
}

CLCDProgressWindow* OpenCmdProgressWindow(const CHMIScript* script, const char* title, CCmdHandler* command,
                                          CHMIPane* owner, bool cancellable)
{
    // The cancellable flag matters only here; a script passed in brings its own keys.
    if (!script) script = cancellable ? &ProgressWindowCancelScript() : &ProgressWindowScript();
    CHMIWindow* built = BuildWindowScript(script, owner);
    auto* window = dynamic_cast<CLCDProgressWindow*>(built);
    if (!window) {
        delete built;
        return nullptr;
    }
    if (title) window->SetTitle(title);
    if (auto* info = dynamic_cast<CHMIPaneCmdInfo*>(window->FindDescendant(kPaneIdCmdInfo))) {
        // Bound and given its text before Open. A window without an info pane still opens, but
        // shows no progress.
        info->Bind(command);
        info->ShowDefaultText();
    }
    window->Open();
    return window;
}
