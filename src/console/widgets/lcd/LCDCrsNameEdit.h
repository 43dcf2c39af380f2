// The name edit: a fixed-length field in which names (channels, scenes,
// library entries, ...) are typed on the LCD, with a character cursor moved
// by the cursor keys or a click, characters typed on the computer keyboard
// (key group 17), the character under the cursor stepped by the encoders,
// and the F-key actions of the screens' name-entry bars (history, insert,
// case, digit, delete), which act on the current name edit.  Screens derive
// their edits and supply LoadName and StoreName.  The password form hides
// what is typed; the frame pane draws the field's frame; the history keeps
// the names entered last.
#pragma once

#include <cstdint>
#include <vector>

#include "host/core/Secret.h"
#include "console/hmi/control/HMIControl.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/widgets/lcd/LCDMouse.h"

class CHMITextFont;
class CLCDCrsNameEdit;

// The characters of an edit: a password's are wiped when the field lets
// them go, so every field keeps its text in wiped memory.
using NameEditChars = std::vector<char, WipingAllocator<char>>;

// The names entered last, most recent first: entries 1 .. count of
// nameLength characters; entry 0 is scratch.  Every entry starts empty.
class CUINameEditHistory {
public:
    CUINameEditHistory(int nameLength, int count);

    // Makes the text (cut to the name length) entry 1: an equal entry among
    // 1 .. count - 1 is taken out, otherwise the oldest drops off.  An empty
    // or null text is ignored.
    void Add(const char* text);
    // Entry i (0 .. count), terminated; "" outside.
    const char* GetEntry(int i) const;
    int GetCount() const { return mCount; }
    int GetNameLength() const { return mEntrySize - 1; }

private:
    char* Entry(int i) { return mBuffer.data() + static_cast<size_t>(i) * mEntrySize; }

    int16_t mEntrySize;
    int16_t mCount;
    std::vector<char> mBuffer;
};

// The program's history: 16 names of 6 characters.
CUINameEditHistory& GetNameEditHistory();

// Steps the character under the cursor through the edit's character table
// (or through 32 .. 126 without one).
class CUIValueStepperNameEdit : public CHMIValueStepper {
public:
    explicit CUIValueStepperNameEdit(CLCDCrsNameEdit* owner) : mOwner(owner) {}
    // The index of the character in the table, -1 when absent; without a table, the character.
    int ValueToStep(int value) const override;
    int StepToValue(int position) const override;
    // (0, table length - 1) with a non-empty table, else the range.
    CHMIRange RangeToSteps(const CHMIRange& range) const override;

private:
    CLCDCrsNameEdit* mOwner;
};

class CLCDCrsNameEdit : public CHMIPane, public CHMICtrlHolder, public CLCDMouseCommander, public CHMICursor {
public:
    static constexpr int kPaneId = 0xFF06;
    static constexpr int kTextColor = 15;
    static constexpr int kCursorFocusedColor = 147;
    static constexpr int kCursorColor = 37;

    // The pane's position; a name of `length` characters, all blanks.
    // Becomes the current name edit when none is.
    CLCDCrsNameEdit(CDataStream& stream, CHMIPane* parent, int length);
    // A changed name goes to the attached history; clears the current name
    // edit when it is this one.
    ~CLCDCrsNameEdit() override;

    // Size (length x the font's cell width, the font's height); the name is
    // loaded and becomes the saved copy.
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    // Pane and cursor draw the same: the field.
    void Draw() override { CHMIPane::Draw(); }
    // Focuses the cursor and moves the position to the clicked character.
    bool OnMouseDown(int button, CHMIPoint point) override;

    // Limited to 0 .. length - 1; answers whether it moved (then redraws).
    virtual bool SetCharPos(int position);
    // LoadName, padded with blanks and terminated.
    virtual void ReloadName();
    virtual void LoadName(char* /*buffer*/, int /*length*/) {}
    virtual void StoreName(const char* /*buffer*/, int /*length*/) {}
    // Characters of key group 17, the left and right cursor keys (130, 131),
    // everything else to the cursor's key handling.
    bool OnKeyEvent(int code) override;
    // StoreName, then the field is drawn.
    void Update(int position) override;
    void DrawFocus() override;
    // Copies up to `size` characters; answers the count.
    virtual int GetName(char* destination, int size);
    virtual void InsertBlank();
    virtual void DeleteChar();
    virtual void Clear();
    // The 9-pixel fixed font.
    virtual const CHMITextFont* GetFont();

    // Unless locked: the text (up to the length) padded with blanks, then Update.
    void SetName(const char* text);
    // The saved copy becomes the name; the history starts over.
    void CommitName();
    // The character under the cursor (the fill character when not allowed), then Update.
    void PutChar(int c);
    // A letter changes case; anything else becomes "A".
    void ToggleCase();
    // Loads the next history entry that differs from the name.
    void HistoryStep();

    // The descendant of the pane with the name-edit id, or null.
    static CLCDCrsNameEdit* FindInPane(CHMIPane* pane);
    static CLCDCrsNameEdit* FindForFKeyCmdr(CHMIFKeyCmdr* command);
    // The edit the F-key actions act on; null while no name edit is open.
    static CLCDCrsNameEdit* GetCurrent();

    // The F-key actions ("HISTORY", "INSERT", "A/a", "NUM", "DELETE"):
    // false without a current name edit.
    static bool FKeyHistory(int32_t user, CHMIFKeyCmdr* command);
    static bool FKeyInsert(int32_t user, CHMIFKeyCmdr* command);
    static bool FKeyCase(int32_t user, CHMIFKeyCmdr* command);
    static bool FKeyNum(int32_t user, CHMIFKeyCmdr* command);
    static bool FKeyDelete(int32_t user, CHMIFKeyCmdr* command);

    // Allowed: in the table when there is one, else 32 .. 126.
    bool IsAllowed(int c) const;
    const char* GetBuffer() const { return mBuffer.data(); }
    const char* GetSavedCopy() const { return mSaved.data(); }
    int GetLength() const { return mLength; }
    int GetPosition() const { return mPosition; }
    int GetCharWidth() const { return mCharWidth; }
    const char* GetCharTable() const { return mCharTable; }
    void SetCharTable(const char* table) { mCharTable = table; }
    void SetFillChar(char c) { mFill = c; }
    void SetHistory(CUINameEditHistory* history) { mHistory = history; }
    CHMIControl* GetCharControl() const { return GetControl(); }

    using CHMIPane::GetId;
    using CHMIPane::GetRect;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position) { w.Point(position); }

protected:
    // Asks the control's lock; true (after the notice) when it refuses.
    bool IsLocked();
    void PutCharUnchecked(int c);
    void InsertBlankUnchecked();
    void DeleteCharUnchecked();
    int CursorColor() const;

    CUIValueStepperNameEdit mStepper;
    int32_t mLength;
    NameEditChars mBuffer;  // length + 2
    NameEditChars mSaved;   // length + 1
    int32_t mPosition = 0;
    const char* mCharTable = nullptr;
    char mFill = ' ';
    uint8_t mHistoryPos = 0;
    CUINameEditHistory* mHistory = nullptr;
    uint8_t mTextColor = kTextColor;
    uint8_t mCursorFocused = kCursorFocusedColor;
    uint8_t mCursorUnfocused = kCursorColor;
    int32_t mCharWidth = 9;
};

// The password edit: starts empty, shows "*" for every typed character and,
// only while focused, the character under the cursor; the cursor never
// passes the entered length.  Its screen reads the text with GetName.
class CLCDCrsNameEditPW : public CLCDCrsNameEdit {
public:
    CLCDCrsNameEditPW(CDataStream& stream, CHMIPane* parent, int length);
    // What was typed never reaches a name history.
    ~CLCDCrsNameEditPW() override;

    void DrawSelf(CHMIGraphPort& port) override;
    bool SetCharPos(int position) override;
    void ReloadName() override;
    // Grows the entered length when the character was typed at its end; never stores.
    void Update(int position) override;
    int GetName(char* destination, int size) override;
    void InsertBlank() override;
    void DeleteChar() override;
    void Clear() override;

    int GetEnteredLength() const { return mEntered; }

private:
    int32_t mEntered = 0;
};

// The frame of a name field: the blue frame with one inner line, and the
// inside filled with the background colour 0.
class CLCDPaneNameEditFrame : public CHMIPaneRect {
public:
    using CHMIPaneRect::CHMIPaneRect;
    int GetBackColor() const override { return 0; }
    void DrawSelf(CHMIGraphPort& port) override;
};
