#pragma once

#include "common/Singleton.h"
#include "platform/CString.h"

// The holder of the log writer; at most one lives at a time. Nothing in the game creates it.
class CLogHolder : public Singleton<CLogHolder> {
public:
    CLogHolder();
    ~CLogHolder();

    // Appends text as one line to the day's log file "LOG\PMRClog/<fileName> YYYYMMDD.log" below
    // the current directory, creating the two folders when missing. Only the last component of
    // fileName counts (after its last '\' or '/'), so that no name writes outside the log folder.
    // False when the file cannot be written.
    bool WriteLog(CString text, CString fileName);
};
