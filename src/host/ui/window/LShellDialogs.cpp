/*
 * Passes alerts and file choosers on to the os layer and takes paths apart by plain string work.
 * ShowAlert keeps no state and hands back what os::RunAlert answers, while a FileDialog holds the
 * chosen path after Run for its caller. The path helpers look at the text alone and do not touch
 * the disk.
 */
#include "host/ui/window/LShellDialogs.h"

#include <cstring>
#include <string>

#include "host/os/os_dialog.h"

int ShowAlert(const char* text, int style, const char* title)
{
    os::AlertContent alert;
    const std::string all = text ? text : "";
    // Only the first blank line splits: "A\n\nB\n\nC" gives the message "A" and the informative
    // text "B\n\nC". Without one, split is npos and substr takes the whole text.
    const size_t split = all.find("\n\n");
    alert.message = all.substr(0, split);
    if (split != std::string::npos) alert.informative = all.substr(split + 2);
    if (title) alert.title = title;
    // Independent of the buttons: 0x34 is critical here, and its low digit 4 still asks Yes or No.
    alert.critical = (style >= 0x10 && style <= 0x1F) || (style >= 0x30 && style <= 0x3F);
    switch (style & 0xF) {
    case 1:
        alert.buttons = {{"_OK", IDOK}, {"_Cancel", IDCANCEL}};
        alert.closeCode = IDCANCEL;
        break;
    case 3:
        alert.buttons = {{"_Yes", IDYES}, {"_No", IDNO}, {"_Cancel", IDCANCEL}};
        alert.closeCode = IDCANCEL;
        break;
    case 4:
        alert.buttons = {{"_Yes", IDYES}, {"_No", IDNO}};
        break;
    default:
        alert.buttons = {{"_OK", IDOK}};
        alert.closeCode = IDOK;
        break;
    }
    return os::RunAlert(alert);
}

FileDialog::FileDialog(bool open, const char* fileType, const char* initialName) : mOpen(open), mFileType(fileType)
{
    (void)initialName;
}

int FileDialog::Run()
{
    std::string path;
    const std::string type = mOpen ? std::string() : std::string(mFileType.CStr());
    if (!os::RunFileChooser(!mOpen, type, &path)) return 2;
    mPath.SetString(path.c_str());
    return 1;
}

namespace {

void CopyOut(char* out, const std::string& text)
{
    if (!out) return;
    const size_t n = text.size() < 1023 ? text.size() : 1023;
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

}  // namespace

void SplitPath(const char* path, char* directory, char* name, char* extension)
{
    const std::string p = path ? path : "";
    const size_t slash = p.rfind('/');
    // A slash at position 0 is the root itself: "/a" gives "/", where substr would give an empty
    // directory.
    const std::string dir = slash == std::string::npos ? std::string() : (slash == 0 ? std::string("/") : p.substr(0, slash));
    const std::string last = slash == std::string::npos ? p : p.substr(slash + 1);
    // A leading dot names a hidden file, not an extension.
    const size_t dot = last.rfind('.');
    // ".profile" has its last dot at 0 and stays whole; "a.tar.gz" splits at the last dot into
    // "a.tar" and "gz".
    const bool hasExtension = dot != std::string::npos && dot > 0;
    CopyOut(directory, dir);
    CopyOut(name, hasExtension ? last.substr(0, dot) : last);
    CopyOut(extension, hasExtension ? last.substr(dot + 1) : std::string());
}

void GetFileName(const char* path, LVariString& out)
{
    const char* slash = path ? std::strrchr(path, '/') : nullptr;
    out.SetString(slash ? slash + 1 : path);
}
