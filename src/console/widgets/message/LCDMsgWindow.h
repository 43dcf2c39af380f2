// Message boxes: caution, error, confirmation and plain message popups docked
// to the bottom of the screen area, opened from any code through a request
// built on the caller's stack.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"

class CUIMsgWinRequest;

// The callbacks of the OK and cancel keys: (argument, command) -> result.
using UIMsgCallback = int(intptr_t argument, CHMIFKeyCmdr* command);

// The default callback: closes the command's window.
int MsgBoxCloseWindow(intptr_t argument, CHMIFKeyCmdr* command);

class CLCDWindowPopupMsg : public CLCDWindowPopupX {
public:
    CLCDWindowPopupMsg(CDataStream& stream, CHMIPane* parent);

    void DrawSelf(CHMIGraphPort& port) override;
    virtual int OnOK(intptr_t argument, CHMIFKeyCmdr* command);
    virtual int OnCancel(intptr_t argument, CHMIFKeyCmdr* command);

    void SetRequest(const CUIMsgWinRequest& request);
    const char* GetText() const { return mText.get(); }
    const char* GetText2() const { return mText2.get(); }
    const char* GetBtnLabel() const { return mBtnLabel.get(); }
    // Where the lines are drawn (y of each, -1 for a line not drawn).
    void GetLineYs(int& first, int& second) const;

    // A null or empty text gives null, any other a whole copy.
    static std::unique_ptr<char[]> CopyText(const char* text);

    UIMsgCallback* mOnOK = nullptr;
    UIMsgCallback* mOnCancel = nullptr;
    std::unique_ptr<char[]> mTitle;
    std::unique_ptr<char[]> mText;
    std::unique_ptr<char[]> mText2;
    intptr_t mUserData = 0;
    std::unique_ptr<char[]> mBtnLabel;
    int8_t mLineOffset[2] = {-19, 20};
};

// The OK key of the boxes: its caption is the window's button label.
class CLCDFKeyCmdrPopupMsgOK : public CLCDFKeyCmdr {
public:
    explicit CLCDFKeyCmdrPopupMsgOK(CDataStream& stream);
    const char* GetLabel() const override;
};


// F-key action of the box keys: a non-zero user value runs OnOK, 0 OnCancel.
bool MsgBoxFKeyAction(int32_t user, CHMIFKeyCmdr* command);

// Scripts of the boxes.
const CHMIScript& MsgWindowScript();
const CHMIScript& MsgSubScriptMessage();
const CHMIScript& MsgSubScriptConfirm();
const CHMIScript& MsgSubScriptCaution();
const CHMIScript& MsgSubScriptCautionOK();
const CHMIScript& MsgSubScriptError();
const CHMIScript& MsgSubScriptConfirmSelCh();
// The 1-bit icons.
const CHMIBitmap* MsgIconQuestion();
const CHMIBitmap* MsgIconCaution();
const CHMIBitmap* MsgIconError();

class CUIMsgWinRequest {
public:
    CUIMsgWinRequest() = default;
    virtual ~CUIMsgWinRequest() = default;

    // Builds, creates and opens the box; false when no window results.
    bool Open(CHMIPane* parent = nullptr) const;

    int32_t mWinId = -1;
    const char* mTitle = nullptr;
    const char* mText = nullptr;
    const char* mText2 = nullptr;
    intptr_t mUserData = 0;
    UIMsgCallback* mOnOK = &MsgBoxCloseWindow;
    UIMsgCallback* mOnCancel = &MsgBoxCloseWindow;
    const CHMIScript* mScript = &MsgWindowScript();
    const CHMIScript* mSubScript = nullptr;
    const CHMIScript* mExtraScript = nullptr;
    const char* mBtnLabel = "OK";
    int16_t mUniWinNumber = -1;
    int8_t mLineOffset[2] = {-19, 20};
};

class CUIMsgWinReqMessage : public CUIMsgWinRequest {
public:
    CUIMsgWinReqMessage();
};
class CUIMsgWinReqCaution : public CUIMsgWinRequest {
public:
    CUIMsgWinReqCaution();
    CUIMsgWinReqCaution(const char* text, const char* text2);
};
class CUIMsgWinReqCautionOK : public CUIMsgWinRequest {
public:
    CUIMsgWinReqCautionOK();
    CUIMsgWinReqCautionOK(const char* text, const char* text2);
};
class CUIMsgWinReqError : public CUIMsgWinRequest {
public:
    CUIMsgWinReqError(const char* text, const char* text2);
};
class CUIMsgWinReqConfirm : public CUIMsgWinRequest {
public:
    CUIMsgWinReqConfirm();
};
class CUIMsgWinReqConfirmSelCh : public CUIMsgWinReqConfirm {
public:
    CUIMsgWinReqConfirmSelCh();
};

// The window id the next message box takes (-1: 300).
extern int32_t gPendingMsgWinId;

class CUIMsgStringCreator {
public:
    virtual ~CUIMsgStringCreator() = default;
    virtual const char* Create() = 0;
};

// "Are you sure you want to <verb>?" or "... <verb> <name>?".
class CUIMsgConfirmCreator : public CUIMsgStringCreator {
public:
    CUIMsgConfirmCreator(const char* verb, const char* name, bool isFileName);
    const char* Create() override;

    const char* mVerb;
    const char* mName;
    std::string mNameCopy;
    std::string mResult;
    bool mIsFileName;
};

// A name fitted to the 234-pixel question width after a prefix, keeping its
// extension and marking a cut with "..".
class CUIFileNameFormatter {
public:
    CUIFileNameFormatter(const char* prefix, const char* name, bool fit);
    virtual ~CUIFileNameFormatter() = default;
    const char* Get() const { return mText.c_str(); }
    std::string mText;
};

// The position after the last '.', or -1 (no dot, only a leading dot, empty).
int FindFileExtension(const char* name);
