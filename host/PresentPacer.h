#pragma once
// Paces presents to the display when the swap interval asks to wait for it but the driver's swap
// returns at once (software OpenGL on a virtual display does): the host then waits out the rest of
// the refresh period itself, so that an idle screen is not redrawn hundreds of times a second.

#include <cstdint>
#include <functional>

namespace host
{
class PresentPacer
{
public:
    // Microseconds of a monotonic clock, and a wait of so many microseconds.
    using Clock = std::function<int64_t()>;
    using Sleep = std::function<void(int64_t)>;

    PresentPacer();
    PresentPacer(Clock clock, Sleep sleep);

    // The swap interval asked for (0: never wait) and the display's refresh rate in Hz (0 or
    // less: unknown, taken as 60). Forgets the last present.
    void Configure(int swapInterval, int refreshRate);

    // Called right after each swap: when it came back sooner than the driver would have let it had it
    // waited for the display, waits until a whole period has passed since the previous present.
    void AfterSwap();

    // The least time between presents, 0 when they are not paced.
    int64_t PeriodUs() const { return periodUs_; }

private:
    Clock clock_;
    Sleep sleep_;
    int64_t periodUs_ = 0;
    int64_t lastUs_ = -1;
};

// The swap interval the graphics device is created and reset with (1 at the start): the renderer sets
// it from the settings before it makes the device.
void SetPresentInterval(int interval);
int PresentInterval();
} // namespace host
