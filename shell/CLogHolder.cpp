#include "shell/CLogHolder.h"

#include <ctime>
#include <string>

#include "platform/Afx.h"
#include "platform/CLogFile.h"

namespace {

constexpr char kLogParent[] = "LOG";
constexpr char kLogFolder[] = "LOG\\PMRClog";

}  // namespace

CLogHolder::CLogHolder() = default;

CLogHolder::~CLogHolder() = default;

bool CLogHolder::WriteLog(CString text, CString fileName)
{
    // The parent first: a folder is created one level at a time.
    CreateDirectory(kLogParent, nullptr);
    CreateDirectory(kLogFolder, nullptr);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);

    // A name that holds a path must not lead the file out of the log folder.
    const std::string& name = fileName.str();
    const std::size_t slash = name.find_last_of("\\/");
    const std::string leaf = slash == std::string::npos ? name : name.substr(slash + 1);

    CString path = kLogFolder;
    path += "/";
    path += leaf.c_str();
    path.AppendFormat(" %02d%02d%02d.log", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);

    CLogFile log;
    log.SetFilePath(path);
    return log.WriteLog(text) != FALSE;
}
