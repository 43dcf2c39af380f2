// Alerts, file choosers and path helpers of the shell.
#pragma once

#include "host/core/LVariString.h"

// Alert answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Runs an alert modally and answers the button pressed (1 OK, 2 Cancel,
// 6 Yes, 7 No).  style & 0xF chooses the buttons: 0 OK; 1 OK, Cancel;
// 3 Yes, No, Cancel; 4 Yes, No; anything else OK.  Styles 0x10-0x1F and
// 0x30-0x3F look critical, the others informational.  The text is split at
// its first "\n\n" into the message and the informative text; a title, when
// given, becomes the alert window's.  Closing the alert counts as Cancel when
// it has one, as OK when OK is its only button; Yes and No need a button.
int ShowAlert(const char* text, int style, const char* title = nullptr);

// A file chooser: an open chooser without filter, or a save chooser that
// requires the file type (added to a name without it).
class FileDialog {
public:
    // `fileType` without the dot; the initial name is not shown.
    FileDialog(bool open, const char* fileType, const char* initialName);
    // 1 when a file was chosen (its path is GetPath), 2 when cancelled.
    int Run();
    const LVariString& GetPath() const { return mPath; }

private:
    bool mOpen;
    LVariString mFileType;
    LVariString mPath;
};

// The directory part, the last component without its extension and the
// extension (without the dot) of a path, into whichever outputs are given,
// each at most 1023 bytes plus a terminator ("/a/b.dlpx" -> "/a", "b", "dlpx").
void SplitPath(const char* path, char* directory, char* name, char* extension);
// The last component of a path, with its extension.
void GetFileName(const char* path, LVariString& out);
