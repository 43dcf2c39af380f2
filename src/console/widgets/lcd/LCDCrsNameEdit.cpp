/*
 * Edits a fixed-length name in place, one character cell at a time, with a masked variant for
 * passwords. Keys, mouse and function keys change mBuffer at mPosition and then call Update, which
 * in the plain edit stores the whole name at once and redraws. mSaved holds the last loaded,
 * committed or recalled text, and a name that differs from it when the edit is destroyed goes into
 * the history. Function-key handlers have no edit of their own and act on gCurrentNameEdit, the
 * edit last drawn with the focus.
 */
#include "console/widgets/lcd/LCDCrsNameEdit.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "console/graph/HMITextUtil.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIKey.h"

namespace {

// Set by the first edit constructed while it is null and by any edit drawn with the focus; the
// destructor clears it if it still points to that edit. Not owned.
CLCDCrsNameEdit* gCurrentNameEdit = nullptr;

constexpr int kKeyGroupCharacter = 17;
constexpr int kCharDelete = 127;
constexpr int kCharBackDelete = 11;

// Bits 7 to 11 of a key code are its group and the low 7 bits its character: 2241 = 17 x 128 + 65
// is group 17, character 'A'.
int KeyGroup(int code)
{
    return (code >> 7) & 31;
}

// The character under the cursor as the control's value.
class CNameCharCtrl : public CHMICtrlChar {
public:
    // Holds references to the edit's buffer and cursor position, so the control follows the cursor
    // without being told, and must not be used after the edit is gone.
    CNameCharCtrl(CHMICtrlHolder* holder, NameEditChars& buffer, const int32_t& position)
        : CHMICtrlChar(holder), mBuffer(buffer), mPosition(position)
    {
        SetRange(32, 126);
    }
    // The cast through uint8_t keeps characters above 127 from reading as negative values.
    int GetValue() override { return static_cast<uint8_t>(mBuffer[static_cast<size_t>(mPosition)]); }
    // Changes the buffer only; storing and redrawing are left to the edit's Update.
    void PutValue(int value) override { mBuffer[static_cast<size_t>(mPosition)] = static_cast<char>(value); }

private:
    NameEditChars& mBuffer;
    const int32_t& mPosition;
};

}  // namespace

// ---- history

CUINameEditHistory::CUINameEditHistory(int nameLength, int count)
    : mEntrySize(static_cast<int16_t>(std::max(nameLength, 0) + 1)), mCount(static_cast<int16_t>(std::max(count, 1))),
      mBuffer(static_cast<size_t>(mCount + 1) * mEntrySize, '\0')
{
}

// Index 0 is the scratch entry of Add and 1 is the newest name. An index out of range gives an
// empty string, which callers can treat like an unused entry.
const char* CUINameEditHistory::GetEntry(int i) const
{
    if (i < 0 || i > mCount) return "";
    return mBuffer.data() + static_cast<size_t>(i) * mEntrySize;
}

// Puts the text at entry 1 and moves the others down, without keeping duplicates. With A, B, C
// stored, adding B finds it at 2, so only entries 0 and 1 move and the result is B, A, C. A new
// text moves everything and drops the oldest. Text longer than an entry is cut, and the cleared
// scratch keeps it terminated.
void CUINameEditHistory::Add(const char* text)
{
    if (!text || !*text) return;
    char* scratch = Entry(0);
    std::memset(scratch, 0, static_cast<size_t>(mEntrySize));
    std::strncpy(scratch, text, static_cast<size_t>(mEntrySize - 1));
    int last = mCount - 1;  // the entries that move down: 0 .. last
    for (int k = 1; k < mCount; ++k)
        if (std::strcmp(Entry(k), scratch) == 0) {
            last = k - 1;
            break;
        }
    // Runs from the bottom up so that no entry is overwritten before it is copied; the last copy
    // takes the scratch to entry 1.
    for (int i = last; i >= 0; --i) std::memcpy(Entry(i + 1), Entry(i), static_cast<size_t>(mEntrySize));
}

// One history of 16 names of up to 6 characters, built on the first call and shared by every
// caller.
CUINameEditHistory& GetNameEditHistory()
{
    static CUINameEditHistory history(6, 16);
    return history;
}

// ---- stepper

int CUIValueStepperNameEdit::ValueToStep(int value) const
{
    const char* table = mOwner->GetCharTable();
    if (!table) return value;
    // strchr would find the table's terminator for 0 and return a step past the last character.
    if (value == 0) return -1;
    const char* at = std::strchr(table, value);
    return at ? static_cast<int>(at - table) : -1;
}

// Steps outside the table stop at its ends: in "ABC", step 5 gives 'C'. Without a table, or with
// an empty one, steps are the values themselves.
int CUIValueStepperNameEdit::StepToValue(int position) const
{
    const char* table = mOwner->GetCharTable();
    if (!table) return position;
    const int n = static_cast<int>(std::strlen(table));
    if (n == 0) return position;
    return static_cast<uint8_t>(table[std::clamp(position, 0, n - 1)]);
}

// With a table the given range is ignored and the steps cover the whole table.
CHMIRange CUIValueStepperNameEdit::RangeToSteps(const CHMIRange& range) const
{
    const char* table = mOwner->GetCharTable();
    if (!table || !*table) return range;
    return CHMIRange{0, static_cast<int>(std::strlen(table)) - 1};
}

// ---- the edit

CLCDCrsNameEdit::CLCDCrsNameEdit(CDataStream& stream, CHMIPane* parent, int length)
    : CHMIPane(stream, parent), CLCDMouseCommander(this), CHMICursor(this, this), mStepper(this),
      mLength(std::max(length, 1)), mBuffer(static_cast<size_t>(mLength) + 2, ' '),
      mSaved(static_cast<size_t>(mLength) + 1, ' ')
{
    // The buffer has two bytes beyond the name, both zero, so code that looks one character ahead
    // or writes a terminator at mLength stays inside it.
    mBuffer[static_cast<size_t>(mLength)] = '\0';
    mBuffer[static_cast<size_t>(mLength) + 1] = '\0';
    mSaved[static_cast<size_t>(mLength)] = '\0';
    SetId(kPaneId);
    SetLinkedCursor(this);
    auto* control = new CNameCharCtrl(this, mBuffer, mPosition);
    control->SetStepper(&mStepper);
    SetControl(control);
    if (!gCurrentNameEdit) gCurrentNameEdit = this;
}

CLCDCrsNameEdit::~CLCDCrsNameEdit()
{
    const size_t n = static_cast<size_t>(mLength);
    // Only a name that differs from mSaved is recorded, so opening and closing an edit without a
    // change leaves the history alone.
    if (mHistory && std::memcmp(mBuffer.data(), mSaved.data(), n) != 0) {
        mBuffer[n] = '\0';
        mHistory->Add(mBuffer.data());
        std::memcpy(mSaved.data(), mBuffer.data(), n);
    }
    if (gCurrentNameEdit == this) gCurrentNameEdit = nullptr;
}

// The pane's size follows from its length and font, so it is set here after the base has read its
// part. The loaded name becomes the baseline in mSaved.
void CLCDCrsNameEdit::ReadRest(CDataStream& stream)
{
    CHMIPane::ReadRest(stream);
    const CHMITextFont* font = GetFont();
    mCharWidth = font ? font->GetCellWidth() : 9;
    SetSize(mLength * mCharWidth, font ? font->GetHeight() : 14);
    ReloadName();
    std::memcpy(mSaved.data(), mBuffer.data(), static_cast<size_t>(mLength));
    mHistoryPos = 0;
}

const CHMITextFont* CLCDCrsNameEdit::GetFont()
{
    return &gLCDTextFont14f;
}

void CLCDCrsNameEdit::ReloadName()
{
    LoadName(mBuffer.data(), mLength);
    // Terminated before padding so that the blanks start from a bounded string, and again
    // afterwards so that the field ends at mLength whatever the padding wrote.
    mBuffer[static_cast<size_t>(mLength)] = '\0';
    PadWithSpaces(mBuffer.data(), mLength);
    mBuffer[static_cast<size_t>(mLength)] = '\0';
}

bool CLCDCrsNameEdit::IsLocked()
{
    CHMIControl* control = GetControl();
    return control && CUICtrlLock::CheckLocked(*control->GetLock()) != 0;
}

// A character table, when set, replaces the printable ASCII range. Zero is excluded because strchr
// would match the table's terminator.
bool CLCDCrsNameEdit::IsAllowed(int c) const
{
    if (mCharTable) return c != 0 && std::strchr(mCharTable, c) != nullptr;
    return c >= 32 && c <= 126;
}

int CLCDCrsNameEdit::CursorColor() const
{
    return GetState() == kFocused ? mCursorFocused : mCursorUnfocused;
}

// Draws the whole name, then draws the cursor's character again over its cell with the background
// colour as text on the cursor colour. The cell's place is the width of the characters before it.
void CLCDCrsNameEdit::DrawSelf(CHMIGraphPort& port)
{
    if (GetState() == kFocused) gCurrentNameEdit = this;
    port.SetFont(GetFont());
    port.SetForeColor(mTextColor);
    port.SetBackColor(GetBackColor());
    port.MoveTo(0, 0);
    port.DrawStringField(mBuffer.data(), mLength);
    port.MoveTo(port.GetStringFieldWidth(mBuffer.data(), mPosition), 0);
    port.SetForeColor(GetBackColor());
    port.SetBackColor(CursorColor());
    port.DrawStringField(mBuffer.data() + mPosition, 1);
}

void CLCDCrsNameEdit::DrawFocus()
{
    if (GetState() == kFocused) gCurrentNameEdit = this;
    Draw();
}

bool CLCDCrsNameEdit::OnMouseDown(int /*button*/, CHMIPoint point)
{
    FocusCursor();
    if (mCharWidth > 0) SetCharPos(point.x / mCharWidth);
    return true;
}

// Returns whether the cursor really moved. Key handling relies on this: at either end the move
// fails and the key is passed on.
bool CLCDCrsNameEdit::SetCharPos(int position)
{
    position = std::clamp(position, 0, mLength - 1);
    if (position == mPosition) return false;
    mPosition = position;
    Draw();
    return true;
}

void CLCDCrsNameEdit::Update(int /*position*/)
{
    StoreName(mBuffer.data(), mLength);
    Draw();
}

// Character keys overwrite at the cursor and advance; other keys are tried as cursor moves and
// then go to CHMICursor. A locked edit refuses characters but still lets the cursor move.
bool CLCDCrsNameEdit::OnKeyEvent(int code)
{
    if (KeyGroup(code) == kKeyGroupCharacter) {
        const int c = code & 127;
        if (IsLocked()) return false;
        if (c == kCharDelete) {
            DeleteCharUnchecked();
            return true;
        }
        // At the first cell the cursor cannot step back, so nothing is deleted and the code goes
        // on to the ordinary character test.
        if (c == kCharBackDelete && SetCharPos(mPosition - 1)) {
            DeleteCharUnchecked();
            return true;
        }
        if (!IsAllowed(c)) return false;
        mBuffer[static_cast<size_t>(mPosition)] = static_cast<char>(c);
        // Must come before the cursor advances: the password edit's Update raises mEntered, the
        // limit its SetCharPos allows.
        Update(mPosition);
        SetCharPos(mPosition + 1);
        return true;
    }
    // The mask keeps the group and character bits and drops any higher ones before comparing with
    // the cursor keys.
    const int plain = code & 0xFFF;
    if (plain == kHMIKeyCursorLeft && SetCharPos(mPosition - 1)) return true;
    if (plain == kHMIKeyCursorRight && SetCharPos(mPosition + 1)) return true;
    return CHMICursor::OnKeyEvent(code);
}

// Copies at most `size` characters and returns how many. No terminator is written, and a null
// destination only gets the count.
int CLCDCrsNameEdit::GetName(char* destination, int size)
{
    const int n = std::clamp(std::min(mLength, size), 0, mLength);
    if (destination && n > 0) std::memcpy(destination, mBuffer.data(), static_cast<size_t>(n));
    return n;
}

// A character that is not allowed is stored as mFill instead of being refused. The cursor stays
// where it is.
void CLCDCrsNameEdit::PutCharUnchecked(int c)
{
    mBuffer[static_cast<size_t>(mPosition)] = static_cast<char>(IsAllowed(c) ? c : mFill);
    Update(mPosition);
}

void CLCDCrsNameEdit::PutChar(int c)
{
    if (IsLocked()) return;
    PutCharUnchecked(c);
}

// 'b' becomes 'B' and back; anything that is not a letter, such as '7', becomes 'A'. If a
// character table lacks the result, mFill is stored.
void CLCDCrsNameEdit::ToggleCase()
{
    if (IsLocked()) return;
    const int c = static_cast<uint8_t>(mBuffer[static_cast<size_t>(mPosition)]);
    int result = 'A';
    if (std::isupper(c))
        result = std::tolower(c);
    else if (std::islower(c))
        result = std::toupper(c);
    PutCharUnchecked(result);
}

void CLCDCrsNameEdit::InsertBlankUnchecked()
{
    // Shifts from the end so that no character is overwritten before it has moved. The last one is
    // lost: inserting at 2 in ABCDEF leaves AB, the fill, then CDE.
    for (int i = mLength - 2; i >= mPosition; --i)
        mBuffer[static_cast<size_t>(i) + 1] = mBuffer[static_cast<size_t>(i)];
    PutCharUnchecked(mFill);
}

void CLCDCrsNameEdit::InsertBlank()
{
    if (IsLocked()) return;
    InsertBlankUnchecked();
}

// Closes the gap from the right. The final step reads the terminator at mLength and stores mFill
// in its place, so the field keeps its length: deleting at 2 in ABCDEF leaves ABDEF and a fill.
void CLCDCrsNameEdit::DeleteCharUnchecked()
{
    for (int i = mPosition; i < mLength; ++i) {
        char next = mBuffer[static_cast<size_t>(i) + 1];
        if (next == '\0') next = mFill;
        mBuffer[static_cast<size_t>(i)] = next;
    }
    Update(mPosition);
}

void CLCDCrsNameEdit::DeleteChar()
{
    if (IsLocked()) return;
    DeleteCharUnchecked();
}

void CLCDCrsNameEdit::Clear()
{
    if (IsLocked()) return;
    std::fill_n(mBuffer.begin(), mLength, mFill);
    Update(mPosition);
}

// Text longer than the field is cut, shorter text is padded with blanks, and null clears the name.
// The characters are not checked against the table.
void CLCDCrsNameEdit::SetName(const char* text)
{
    if (IsLocked()) return;
    const size_t n = static_cast<size_t>(mLength);
    std::fill_n(mBuffer.begin(), n, ' ');
    if (text) std::memcpy(mBuffer.data(), text, std::min(std::strlen(text), n));
    mBuffer[n] = '\0';
    Update(mPosition);
}

// Makes the present text the baseline, so the destructor does not add it to the history unless it
// changes again, and restarts the history walk at the newest entry.
void CLCDCrsNameEdit::CommitName()
{
    std::memcpy(mSaved.data(), mBuffer.data(), static_cast<size_t>(mLength));
    mHistoryPos = 0;
}

// Each call recalls the next older name, wrapping to the newest after the oldest. Entries equal to
// the present text are skipped so that a press shows a change. Coming back to the starting
// position means there is nothing else to offer, and the name stays.
void CLCDCrsNameEdit::HistoryStep()
{
    if (!mHistory) return;
    const int count = mHistory->GetCount();
    const int start = mHistoryPos;
    int p = start;
    for (int tries = 0; tries <= count + 1; ++tries) {
        ++p;
        // Entries fill from 1 without gaps, so the first empty one ends the list.
        if (p > count || !*mHistory->GetEntry(p)) p = 0;
        if (p == start) return;
        if (p == 0) continue;
        // The entry as the field would hold it: padded with blanks.
        std::string entry(mHistory->GetEntry(p));
        entry.resize(static_cast<size_t>(mLength), ' ');
        if (std::memcmp(entry.data(), mBuffer.data(), static_cast<size_t>(mLength)) == 0) continue;
        mHistoryPos = static_cast<uint8_t>(p);
        SetName(entry.c_str());
        // A recalled name counts as saved; otherwise the destructor would add it again.
        std::memcpy(mSaved.data(), mBuffer.data(), static_cast<size_t>(mLength));
        return;
    }
}

// Finds the edit by the pane id its constructor sets; the cast gives null when the pane with that
// id is of another class.
CLCDCrsNameEdit* CLCDCrsNameEdit::FindInPane(CHMIPane* pane)
{
    if (!pane) return nullptr;
    return dynamic_cast<CLCDCrsNameEdit*>(pane->FindDescendant(kPaneId));
}

CLCDCrsNameEdit* CLCDCrsNameEdit::FindForFKeyCmdr(CHMIFKeyCmdr* command)
{
    return command ? FindInPane(command->GetOwnerPane()) : nullptr;
}

CLCDCrsNameEdit* CLCDCrsNameEdit::GetCurrent()
{
    return gCurrentNameEdit;
}

namespace {
// Runs the action on the current edit. False means there was no edit; true says only that one was
// asked, since a locked edit ignores the action.
template <class F>
bool OnCurrent(F&& action)
{
    CLCDCrsNameEdit* edit = CLCDCrsNameEdit::GetCurrent();
    if (!edit) return false;
    action(*edit);
    return true;
}
}  // namespace

bool CLCDCrsNameEdit::FKeyHistory(int32_t, CHMIFKeyCmdr*)
{
    return OnCurrent([](CLCDCrsNameEdit& e) { e.HistoryStep(); });
}

bool CLCDCrsNameEdit::FKeyInsert(int32_t, CHMIFKeyCmdr*)
{
    return OnCurrent([](CLCDCrsNameEdit& e) { e.InsertBlank(); });
}

bool CLCDCrsNameEdit::FKeyCase(int32_t, CHMIFKeyCmdr*)
{
    return OnCurrent([](CLCDCrsNameEdit& e) { e.ToggleCase(); });
}

// Writes '0' under the cursor without advancing, as a starting point for stepping through the
// digits.
bool CLCDCrsNameEdit::FKeyNum(int32_t, CHMIFKeyCmdr*)
{
    return OnCurrent([](CLCDCrsNameEdit& e) { e.PutChar('0'); });
}

bool CLCDCrsNameEdit::FKeyDelete(int32_t, CHMIFKeyCmdr*)
{
    return OnCurrent([](CLCDCrsNameEdit& e) { e.DeleteChar(); });
}

// ---- password

CLCDCrsNameEditPW::CLCDCrsNameEditPW(CDataStream& stream, CHMIPane* parent, int length)
    : CLCDCrsNameEdit(stream, parent, length)
{
}

// Runs before the base destructor, which would otherwise add the typed password to the history.
CLCDCrsNameEditPW::~CLCDCrsNameEditPW()
{
    mHistory = nullptr;
}

// Nothing is loaded: the edit starts empty, with mEntered counting the characters typed so far.
void CLCDCrsNameEditPW::ReloadName()
{
    mEntered = 0;
    std::fill(mBuffer.begin(), mBuffer.end(), '\0');
}

// The cursor may stand on a typed character or just behind the last one. The base also limits it
// to the last cell, so in a full field it stays on the final character.
bool CLCDCrsNameEditPW::SetCharPos(int position)
{
    return CLCDCrsNameEdit::SetCharPos(std::min(position, mEntered));
}

// A character put just behind the typed ones lengthens the password by one; one put further left
// replaces a character. Unlike the base, this never calls StoreName, so the text is fetched
// through GetName.
void CLCDCrsNameEditPW::Update(int /*position*/)
{
    if (mPosition == mEntered && mEntered < mLength) {
        ++mEntered;
        mBuffer[static_cast<size_t>(mEntered)] = '\0';
    }
    Draw();
}

int CLCDCrsNameEditPW::GetName(char* destination, int size)
{
    const int n = std::clamp(std::min(mEntered, size), 0, mLength);
    if (destination && n > 0) std::memcpy(destination, mBuffer.data(), static_cast<size_t>(n));
    return n;
}

void CLCDCrsNameEditPW::InsertBlank()
{
    // Needs room for one more character and a cursor inside the typed part. That also keeps the
    // Update called by InsertBlankUnchecked from raising mEntered, which is then raised once
    // below.
    if (IsLocked() || mEntered >= mLength || mPosition >= mEntered) return;
    InsertBlankUnchecked();
    ++mEntered;
    mBuffer[static_cast<size_t>(mEntered)] = '\0';
    // The insertion already drew, but with the old count; this draw shows the additional star.
    Draw();
}

void CLCDCrsNameEditPW::DeleteChar()
{
    if (IsLocked() || mPosition >= mEntered) return;
    // The last step copies the terminator behind the typed part, so deleting at 1 in "abcd" leaves
    // "acd" and mEntered becomes 3.
    for (int i = mPosition; i < mEntered; ++i) mBuffer[static_cast<size_t>(i)] = mBuffer[static_cast<size_t>(i) + 1];
    --mEntered;
    mBuffer[static_cast<size_t>(mEntered)] = '\0';
    Draw();
}

void CLCDCrsNameEditPW::Clear()
{
    if (IsLocked()) return;
    std::fill(mBuffer.begin(), mBuffer.end(), '\0');
    mEntered = 0;
    mPosition = 0;
    Draw();
}

// Shows a star for each typed character and blanks for the rest. Only a focused edit draws a
// cursor: an inverted cell on a typed character, or a bar two pixels high where the next one will
// go.
void CLCDCrsNameEditPW::DrawSelf(CHMIGraphPort& port)
{
    if (GetState() == kFocused) gCurrentNameEdit = this;
    port.SetFont(GetFont());
    port.SetForeColor(mTextColor);
    port.SetBackColor(GetBackColor());
    std::string shown(static_cast<size_t>(mLength), ' ');
    std::fill_n(shown.begin(), mEntered, '*');
    port.MoveTo(0, 0);
    port.DrawStringField(shown.c_str(), mLength);
    if (GetState() != kFocused) return;
    // Measured on the stars rather than the buffer, so the cursor lines up with what is drawn when
    // character widths differ.
    const int x = port.GetStringFieldWidth(shown.c_str(), mPosition);
    if (mPosition < mEntered) {
        port.MoveTo(x, 0);
        port.SetForeColor(GetBackColor());
        port.SetBackColor(CursorColor());
        port.DrawStringField(mBuffer.data() + mPosition, 1);
        return;
    }
    const CHMITextFont* font = GetFont();
    const int h = font ? font->GetHeight() : 14;
    const int w = font ? font->GetCharWidth('*') : mCharWidth;
    port.SetBackColor(CursorColor());
    port.FillRect(x, h - 2, x + w, h);
}

// ---- frame

void CLCDPaneNameEditFrame::DrawSelf(CHMIGraphPort& port)
{
    // The frame is drawn first, if its drawer exists, and the area two pixels inside it is then
    // filled with the background colour.
    const CHMIRect bounds = GetLocalBounds();
    if (gLCDFrameDrawBlueS[0]) gLCDFrameDrawBlueS[0]->Draw(port, bounds);
    CHMIRect inside = bounds;
    inside.Inset(2, 2);
    port.SetBackColor(GetBackColor());
    port.FillRect(inside);
}
