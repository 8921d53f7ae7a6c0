// Files of the current directory: folder creation and the log file.
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/Afx.h"
#include "platform/CLogFile.h"

namespace {

// '\' separates folders as '/' does.
std::string LocalPath(const char* path)
{
    // Null becomes an empty path, which CreateDirectory and WriteLog both refuse.
    std::string local = path != nullptr ? path : "";
    std::replace(local.begin(), local.end(), '\\', '/');
    return local;
}

}  // namespace

BOOL CreateDirectory(LPCSTR path, LPVOID)
{
    const std::string local = LocalPath(path);
    if (local.empty())
        return FALSE;
    // Makes one level only: a missing parent or a folder that already exists gives FALSE. The
    // process umask narrows the mode.
    return mkdir(local.c_str(), 0777) == 0 ? TRUE : FALSE;
}

void CLogFile::SetFilePath(LPCSTR path)
{
    mPath = LocalPath(path);
}

BOOL CLogFile::WriteLog(LPCSTR text)
{
    if (mPath.empty())
        return FALSE;
    // Opened in append mode and closed again for each line, so earlier lines are kept and no
    // handle stays open between calls.
    std::FILE* file = std::fopen(mPath.c_str(), "ab");
    if (file == nullptr)
        return FALSE;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S ", &local);
    const bool written = std::fputs(stamp, file) >= 0 && std::fputs(text != nullptr ? text : "", file) >= 0 &&
                         std::fputc('\n', file) != EOF;
    // Closed even after a failed write. Buffered text may reach the disk only now, so its errors
    // count too.
    const bool closed = std::fclose(file) == 0;
    return written && closed ? TRUE : FALSE;
}
