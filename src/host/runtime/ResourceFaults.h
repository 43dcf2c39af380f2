// Resource files the program can't use (pictures, help pages, window
// templates): each is named on standard error the first time it fails in a
// run, with why and what the program does instead, so that a damaged or
// incomplete installation says what is wrong instead of showing blanks.
#pragma once

#include <string>

// Why the file at `path` can't be used, as read from the file system:
// "missing", "not a file", "not readable: <reason>", else `content` (the
// file opens; what it holds is at fault).
std::string ResourceFileFault(const std::string& path, const std::string& content);

// "<program>: <kind> <path> can't be used (<why>); <outcome>" (without
// "; <outcome>" when it is empty) on standard error, the first time this run that `path` is reported; true when it was
// said now.  Safe from any thread.
bool ReportResourceFault(const std::string& kind, const std::string& path, const std::string& why,
                         const std::string& outcome);
