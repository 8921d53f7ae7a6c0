// CLogFile: the service library's log file: appends lines of text to one file.
//
// SetFilePath names the file (relative to the current directory unless absolute; '\' and '/'
// both separate folders, so "LOG\PMRClog/x.log" is LOG/PMRClog/x.log); WriteLog appends the text
// as one line, prefixed with the local time ("HH:MM:SS "), creating the file when needed but no
// folder. The file is open only during WriteLog. Nothing else is kept; any thread may use its own
// object, though the client writes from the UI thread only.
#pragma once

#include <string>

#include "platform/WinTypes.h"

class CLogFile {
public:
    CLogFile() = default;

    void SetFilePath(LPCSTR path);
    const std::string& GetFilePath() const { return mPath; }

    // Appends text (null: an empty line); FALSE when no path is set or the file cannot be written.
    BOOL WriteLog(LPCSTR text);

private:
    std::string mPath;  // with '/' separators
};
