#pragma once

namespace host
{

// One joystick position: axes on 0..65535 (centre 32767 or 32768), buttons as
// bits 1, 2, 4 and 8 for the first four buttons.
struct JoystickPosition
{
    unsigned x = 0;
    unsigned y = 0;
    unsigned z = 0;
    unsigned buttons = 0;
};

class Joystick
{
public:
    Joystick() = default;
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;
    ~Joystick();

    // Number of attached devices; starts the joystick subsystem on first use.
    static int deviceCount();

    bool open(int index);
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    // False when the device is gone or was never opened.
    bool read(JoystickPosition& out);

    static constexpr unsigned kAxisMin = 0;
    static constexpr unsigned kAxisMax = 65535;

private:
    void* handle_ = nullptr;
    bool started_ = false;
};

} // namespace host
