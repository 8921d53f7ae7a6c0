#include "platform/src/Timers.h"

#include <algorithm>

namespace platform {

namespace {

// True when a is at or after b on the wrapping millisecond clock.
bool AtOrAfter(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) >= 0; }

}  // namespace

void TimerService::Set(ZRKHgeWindow* window, unsigned id, uint32_t now, unsigned ms)
{
    Kill(window, id);
    // On the wrapping clock a delay of half its range or more would read as already due.
    const uint32_t delay = std::min<uint32_t>(ms, kMaxDelay);
    mTimers.push_back(Timer{window, id, now + delay, mNextOrder++});
}

void TimerService::Kill(ZRKHgeWindow* window, unsigned id)
{
    mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(),
                                 [&](const Timer& t) { return t.window == window && t.id == id; }),
                  mTimers.end());
}

void TimerService::KillAll(ZRKHgeWindow* window)
{
    mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(), [&](const Timer& t) { return t.window == window; }),
                  mTimers.end());
}

bool TimerService::TakeDue(uint32_t now, uint64_t round, Timer& timer)
{
    auto best = mTimers.end();
    for (auto it = mTimers.begin(); it != mTimers.end(); ++it) {
        if (it->order >= round || !AtOrAfter(now, it->due)) {
            continue;
        }
        if (best == mTimers.end() || AtOrAfter(best->due, it->due + 1) ||
            (best->due == it->due && it->order < best->order)) {
            best = it;
        }
    }
    if (best == mTimers.end()) {
        return false;
    }
    timer = *best;
    mTimers.erase(best);
    return true;
}

}  // namespace platform
