// TimerService: the one-shot timers of ZRKHgeWindow objects on the platform clock.
//
// A timer is (window, id); arming it again moves its due time and its place among ties. TakeDue
// hands out due timers one at a time, earliest due first, ties in arming order, and removes each;
// a timer armed after the round began (by a handler) waits for the next round.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ZRKHgeWindow;

namespace platform {

class TimerService {
public:
    struct Timer {
        ZRKHgeWindow* window = nullptr;
        unsigned id = 0;
        uint32_t due = 0;
        uint64_t order = 0;
    };

    // The longest delay, about 24.8 days; longer ones are cut to it.
    static constexpr uint32_t kMaxDelay = 0x7FFFFFFF;

    TimerService() { mTimers.reserve(64); }

    void Set(ZRKHgeWindow* window, unsigned id, uint32_t now, unsigned ms);
    void Kill(ZRKHgeWindow* window, unsigned id);
    void KillAll(ZRKHgeWindow* window);

    // Starts a round of firing; returns its mark for TakeDue.
    uint64_t BeginRound() const { return mNextOrder; }
    // The next timer due at now and armed before the round, removed; false when none.
    bool TakeDue(uint32_t now, uint64_t round, Timer& timer);

private:
    std::vector<Timer> mTimers;
    uint64_t mNextOrder = 0;
};

}  // namespace platform
