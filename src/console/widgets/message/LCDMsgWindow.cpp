/*
 * Shows message, caution, error and confirmation boxes and composes the question texts for them. A
 * request object holds the texts, callbacks and a sub script; its Open builds an empty popup and
 * hands itself to SetRequest, which copies the texts and adds the icon and keys from the script. A
 * key press then travels through MsgBoxFKeyAction to OnOK or OnCancel and on to the request's
 * callback. The window id takes a side route through a global, because the window's constructor
 * needs it before the request arrives.
 */
#include "console/widgets/message/LCDMsgWindow.h"

#include <cmath>
#include <cstring>

#include "console/graph/LCDGraph.h"
#include "console/widgets/message/CmdHandler.h"
#include "console/graph/LCDTextFont.h"
#include "console/graph/HMITextUtil.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/lcd/LCDPaneFrame.h"

// Set by CUIMsgWinRequest::Open just for the time the window is being built; -1 makes the
// constructor take the default id.
int32_t gPendingMsgWinId = -1;

namespace {
constexpr const char* kConfirmPrefix = "Are you sure you want to ";
// Pixels allowed for the verb, name and extension together; the fixed opening words are not
// counted in it.
constexpr int kQuestionWidth = 234;

// A 1-bit icon drawn from a predicate over its pixels.
struct MsgIcon {
    // Starts zeroed, so only pixels inside the shape need setting. A 34-pixel row uses three
    // 16-bit units, 6 bytes, which fit in the 8 per row; a larger icon needs a larger array.
    CHMIBitmapData<34 * 8> data{};
    template <class F>
    MsgIcon(int width, int height, F inside)
    {
        data.head.mFormat = static_cast<uint16_t>(kHMIBitmap1 | width);
        data.head.mHeight = static_cast<uint16_t>(height);
        const int rowBytes = GetImageRowBytes(data.head.mFormat);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (inside(x, y)) HMISetImageBit1(data.rows, rowBytes, x, y);
    }
};

bool Ring(int x, int y)
{
    const double d = std::hypot(x - 16.5, y - 16.5);
    return d <= 16.5 && d >= 13.5;
}
}  // namespace

const CHMIBitmap* MsgIconQuestion()
{
    static const MsgIcon icon(34, 34, [](int x, int y) {
        if (Ring(x, y)) return true;
        const double d = std::hypot(x - 16.5, y - 12.5);
        // A smaller ring with its lower left quarter cut away forms the curve of the question
        // mark.
        const bool hook = d <= 6.5 && d >= 3.5 && !(x < 16 && y > 12);
        const bool stem = x >= 15 && x <= 18 && y >= 17 && y <= 21;
        const bool dot = x >= 15 && x <= 18 && y >= 24 && y <= 27;
        return hook || stem || dot;
    });
    return icon.data.get();
}

const CHMIBitmap* MsgIconError()
{
    static const MsgIcon icon(34, 34, [](int x, int y) {
        if (Ring(x, y)) return true;
        const bool inner = x >= 9 && x <= 24 && y >= 9 && y <= 24;
        // Two diagonals of the square from 9 to 24, each 3 pixels wide in a row; on the falling
        // one x equals y, on the rising one x + y is 9 + 24 = 33.
        return inner && (std::abs(x - y) <= 1 || std::abs(x + y - 33) <= 1);
    });
    return icon.data.get();
}

const CHMIBitmap* MsgIconCaution()
{
    static const MsgIcon icon(32, 34, [](int x, int y) {
        // A triangle with its apex at the top centre, 2 pixels thick, and a "!".
        const double half = (y + 1) * 15.5 / 33.0;
        // The sides spread from the centre line as y grows. At row 16 half is about 7.98, so they
        // cover columns 7 to 9 and 22 to 24; rows 32 and 33 form the base.
        const double left = 15.5 - half, right = 15.5 + half;
        const bool edge = (x >= left - 1 && x <= left + 1.5) || (x >= right - 1.5 && x <= right + 1) || y >= 32;
        const bool inside = x >= left - 1 && x <= right + 1;
        const bool bang = x >= 15 && x <= 16 && ((y >= 11 && y <= 23) || (y >= 26 && y <= 28));
        return inside && (edge || bang);
    });
    return icon.data.get();
}

// ---- scripts

const CHMIScript& MsgWindowScript()
{
    // Holds no children of its own; SetRequest adds them from the request's scripts.
    static const CHMIScript script =
        CHMIScriptBuilder().Add<CLCDWindowPopupMsg>(HMIPt(-1, -1), HMISz(-1, 184), nullptr, nullptr).Build();
    return script;
}

namespace {
void AddFrame(CHMIScriptBuilder& b)
{
    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr);
}
}  // namespace

const CHMIScript& MsgSubScriptMessage()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        AddFrame(b);
        // Wired to FKeyCloseWindow and not to MsgBoxFKeyAction, the action that leads to a
        // request's callbacks.
        b.Add<CLCDFKeyCmdr>(7, "OK", &FKeyCloseWindow, 0).Add<FKeyActive>();
        return b.Build();
    }();
    return script;
}

const CHMIScript& MsgSubScriptConfirm()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        AddFrame(b);
        b.Add<CHMIPaneBitMap1>(HMIPt(82, 47), MsgIconQuestion(), 14, 255);
        // The last argument is the user value by which MsgBoxFKeyAction tells the keys apart: 0
        // for cancel, nonzero for OK.
        b.Add<CLCDFKeyCmdr>(6, "CANCEL", &MsgBoxFKeyAction, 0);
        b.Add<CLCDFKeyCmdrPopupMsgOK>(7, "OK", &MsgBoxFKeyAction, 1);
        return b.Build();
    }();
    return script;
}

const CHMIScript& MsgSubScriptCaution()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        AddFrame(b);
        b.Add<CHMIPaneBitMap1>(HMIPt(82, 47), MsgIconCaution(), 14, 255);
        b.Add<CLCDFKeyCmdr>(6, "CANCEL", &MsgBoxFKeyAction, 0);
        b.Add<CLCDFKeyCmdrPopupMsgOK>(7, "OK", &MsgBoxFKeyAction, 1);
        return b.Build();
    }();
    return script;
}

const CHMIScript& MsgSubScriptCautionOK()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        AddFrame(b);
        b.Add<CHMIPaneBitMap1>(HMIPt(82, 47), MsgIconCaution(), 14, 255);
        b.Add<CLCDFKeyCmdrPopupMsgOK>(7, "OK", &MsgBoxFKeyAction, 1);
        return b.Build();
    }();
    return script;
}

const CHMIScript& MsgSubScriptError()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        AddFrame(b);
        b.Add<CHMIPaneBitMap1>(HMIPt(82, 47), MsgIconError(), 14, 255);
        // Despite its label this is the OK key with value 1, so closing an error box runs the
        // request's mOnOK.
        b.Add<CLCDFKeyCmdrPopupMsgOK>(7, "CLOSE", &MsgBoxFKeyAction, 1);
        return b.Build();
    }();
    return script;
}

const CHMIScript& MsgSubScriptConfirmSelCh()
{
    static const CHMIScript script =
        CHMIScriptBuilder().Include(MsgSubScriptConfirm()).Add<CLCDPaneWinCloseSelCh>(HMIPt(0, 0)).Build();
    return script;
}

// ---- the box

int MsgBoxCloseWindow(intptr_t /*argument*/, CHMIFKeyCmdr* command)
{
    // Takes the arguments and gives the int result that the box uses for mOnOK and mOnCancel, so a
    // request can name it as a callback that just closes the box.
    return FKeyCloseWindow(0, command) ? 1 : 0;
}

CLCDWindowPopupMsg::CLCDWindowPopupMsg(CDataStream& stream, CHMIPane* parent) : CLCDWindowPopupX(stream, parent)
{
    SetWindowId(gPendingMsgWinId == -1 ? kWinIdMessage : gPendingMsgWinId);
    mCloseRange = -2;
}

// Null and empty text both give null, so a null test is enough to tell whether a line exists. The
// box owns the copies and does not depend on the request's strings afterwards.
std::unique_ptr<char[]> CLCDWindowPopupMsg::CopyText(const char* text)
{
    if (!text || !*text) return nullptr;
    const size_t n = std::strlen(text) + 1;
    auto copy = std::make_unique<char[]>(n);
    std::memcpy(copy.get(), text, n);
    return copy;
}

// Replaces the whole content of the box. Old texts and children go first, so no key of an earlier
// request remains. The new texts are in place before the scripts run, since the OK key reads its
// label from the box.
void CLCDWindowPopupMsg::SetRequest(const CUIMsgWinRequest& request)
{
    mTitle.reset();
    mText.reset();
    mText2.reset();
    mBtnLabel.reset();
    mOnOK = mOnCancel = nullptr;
    mUserData = 0;
    SetTitle(nullptr);
    DestroyChildren();
    // Names this box as key handler while the child scripts are built; it is cleared below so that
    // later builds do not pick it up.
    gHMIBuild.fkeyHandler = this;
    mTitle = CopyText(request.mTitle);
    mText = CopyText(request.mText);
    mText2 = CopyText(request.mText2);
    mBtnLabel = CopyText(request.mBtnLabel);
    SetTitle(mTitle.get());
    mOnOK = request.mOnOK;
    mOnCancel = request.mOnCancel;
    mUserData = request.mUserData;
    mLineOffset[0] = request.mLineOffset[0];
    mLineOffset[1] = request.mLineOffset[1];
    if (request.mSubScript) AddChildrenFromScript(request.mSubScript);
    if (request.mExtraScript) AddChildrenFromScript(request.mExtraScript);
    gHMIBuild.fkeyHandler = nullptr;
    Draw();
    if (gHMIFKeyManager) gHMIFKeyManager->RequestUpdate();
}

// Gives -1 for a line that has no text. The offsets apply only when both lines exist; a single
// line stays in the middle. In a rectangle from 0 to 184, y is 92 - 8 = 84, and offsets of -12 and
// 12 would give 72 and 96.
void CLCDWindowPopupMsg::GetLineYs(int& first, int& second) const
{
    const CHMIRect c = GetLocalRect();
    const int y = (c.top + c.bottom) / 2 - 8;
    first = second = -1;
    if (mText && mText2) {
        first = y + mLineOffset[0];
        second = y + mLineOffset[1];
    } else if (mText) {
        first = y;
    } else if (mText2) {
        second = y;
    }
}

void CLCDWindowPopupMsg::DrawSelf(CHMIGraphPort& port)
{
    CHMIWindow::DrawSelf(port);
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont20pl);
    const CHMIRect c = GetLocalRect();
    const int cx = (c.left + c.right) / 2;
    int first = 0, second = 0;
    GetLineYs(first, second);
    // A value of 0 or more also proves that the text pointer is not null.
    if (first >= 0) {
        port.MoveTo(cx, first);
        port.DrawStringCentered(mText.get());
    }
    if (second >= 0) {
        port.MoveTo(cx, second);
        port.DrawStringCentered(mText2.get());
    }
}

// Passes on the request's user data instead of the key's value. Closing the window is left to the
// callback; without one, nothing happens.
int CLCDWindowPopupMsg::OnOK(intptr_t /*argument*/, CHMIFKeyCmdr* command)
{
    return mOnOK ? mOnOK(mUserData, command) : 0;
}

// Unlike OnOK this forwards its argument, which is 0 when it comes from MsgBoxFKeyAction, and not
// mUserData.
int CLCDWindowPopupMsg::OnCancel(intptr_t argument, CHMIFKeyCmdr* command)
{
    return mOnCancel ? mOnCancel(argument, command) : 0;
}

CLCDFKeyCmdrPopupMsgOK::CLCDFKeyCmdrPopupMsgOK(CDataStream& stream) : CLCDFKeyCmdr(stream)
{
    SetActive(true);
}

// Asks the box on each call, so the label written in the script applies only when the key sits in
// some other window.
const char* CLCDFKeyCmdrPopupMsgOK::GetLabel() const
{
    if (CHMIPane* pane = GetOwnerPane())
        if (auto* box = dynamic_cast<CLCDWindowPopupMsg*>(pane->GetRootWindow())) return box->GetBtnLabel();
    return CLCDFKeyCmdr::GetLabel();
}

// Returns false only when the key is not in a message box; the callback's result is ignored. The
// callback may close the box, so box is not used after the call.
bool MsgBoxFKeyAction(int32_t user, CHMIFKeyCmdr* command)
{
    CHMIPane* pane = command ? command->GetOwnerPane() : nullptr;
    auto* box = pane ? dynamic_cast<CLCDWindowPopupMsg*>(pane->GetRootWindow()) : nullptr;
    if (!box) return false;
    if (user != 0)
        box->OnOK(user, command);
    else
        box->OnCancel(0, command);
    return true;
}

// ---- requests

bool CUIMsgWinRequest::Open(CHMIPane* parent) const
{
    gPendingMsgWinId = mWinId;
    CHMIWindow* window = OpenWindowScriptWithArg(mScript, parent);
    // Reset even when the build failed, or the next box would inherit this id.
    gPendingMsgWinId = -1;
    if (!window) return false;
    // A script may build another window class; it still opens, but receives none of the request's
    // texts or keys.
    if (auto* box = dynamic_cast<CLCDWindowPopupMsg*>(window)) box->SetRequest(*this);
    window->SetUniWindowNumber(mUniWinNumber);
    return true;
}

CUIMsgWinReqMessage::CUIMsgWinReqMessage()
{
    mTitle = "MESSAGE";
    mSubScript = &MsgSubScriptMessage();
}

CUIMsgWinReqCaution::CUIMsgWinReqCaution() : CUIMsgWinReqCaution("Are you sure?", nullptr) {}
// The texts are copied only in SetRequest, so the caller's strings must stay valid until Open has
// been called.
CUIMsgWinReqCaution::CUIMsgWinReqCaution(const char* text, const char* text2)
{
    mTitle = "CAUTION";
    mText = text;
    mText2 = text2;
    mSubScript = &MsgSubScriptCaution();
}

CUIMsgWinReqCautionOK::CUIMsgWinReqCautionOK() : CUIMsgWinReqCautionOK("Are you sure?", nullptr) {}
CUIMsgWinReqCautionOK::CUIMsgWinReqCautionOK(const char* text, const char* text2)
{
    mTitle = "CAUTION";
    mText = text;
    mText2 = text2;
    mSubScript = &MsgSubScriptCautionOK();
}

CUIMsgWinReqError::CUIMsgWinReqError(const char* text, const char* text2)
{
    mTitle = "ERROR";
    mText = text;
    mText2 = text2;
    mSubScript = &MsgSubScriptError();
    // Needed besides the label in the script, because the key shows the box's label.
    mBtnLabel = "CLOSE";
}

CUIMsgWinReqConfirm::CUIMsgWinReqConfirm()
{
    mTitle = "CONFIRMATION";
    mText = "Are you sure?";
    mSubScript = &MsgSubScriptConfirm();
}

CUIMsgWinReqConfirmSelCh::CUIMsgWinReqConfirmSelCh()
{
    mSubScript = &MsgSubScriptConfirmSelCh();
}

// ---- question texts

int FindFileExtension(const char* name)
{
    // Gives the index just after the last dot: "mix.dat" gives 4. A name without a dot, or whose
    // only dot comes first, gives -1.
    if (!name) return -1;
    const char* dot = std::strrchr(name, '.');
    if (!dot || dot == name) return -1;
    return static_cast<int>(dot - name) + 1;
}

// Shortens a file name from the end of its stem and keeps the extension whole. If the prefix takes
// 60 pixels and the extension 34, the stem may use 234 - 94 = 140. At least one character of it
// stays, and the two dots appear only if the stem was too wide. With fit false the name is kept as
// it is.
CUIFileNameFormatter::CUIFileNameFormatter(const char* prefix, const char* name, bool fit) : mText(name ? name : "")
{
    if (!fit) return;
    const CHMITextFont& font = gLCDTextFont20pl;
    const int ext = FindFileExtension(mText.c_str());
    int width = font.GetStringWidth(prefix ? prefix : "");
    std::string extension;
    if (ext >= 0) {
        extension = mText.substr(static_cast<size_t>(ext - 1));
        width += font.GetStringWidth(extension.c_str());
        mText.resize(static_cast<size_t>(ext - 1));
    }
    if (font.GetStringWidth(mText.c_str()) > kQuestionWidth - width) {
        while (mText.size() > 1 && font.GetStringWidth(mText.c_str()) > kQuestionWidth - width) mText.pop_back();
        mText += "..";
    }
    mText += extension;
}

// Keeps the name as a pointer, so it must stay valid until Create; null is kept because it selects
// the question without a name.
CUIMsgConfirmCreator::CUIMsgConfirmCreator(const char* verb, const char* name, bool isFileName)
    : mVerb(verb ? verb : ""), mName(name), mIsFileName(isFileName)
{
}

// The verb "delete" with the name "a.txt" gives "Are you sure you want to delete a.txt?". The
// returned pointer belongs to this object and holds until the next Create or its destruction.
const char* CUIMsgConfirmCreator::Create()
{
    if (!mName) {
        mResult = std::string(kConfirmPrefix) + mVerb + "?";
        return mResult.c_str();
    }
    const CUIFileNameFormatter formatted(mVerb, mName, mIsFileName);
    // A limit by length that also covers names the formatter leaves alone because they are not
    // file names.
    mNameCopy = std::string(formatted.Get()).substr(0, 32);
    mResult = std::string(kConfirmPrefix) + mVerb + " " + mNameCopy + "?";
    return mResult.c_str();
}
