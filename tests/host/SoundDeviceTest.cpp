/*
 * Checks the sound device over SDL audio: a closed device gives no buffers, the disk driver writes
 * a playing buffer's samples to a file, and Open and Close may each be repeated. Close drops every
 * buffer the device's mixer held.
 */
#include "host/SoundDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

host::WaveFormat Mono16()
{
    host::WaveFormat f;
    f.channels = 1;
    f.samplesPerSec = 44100;
    f.bitsPerSample = 16;
    f.blockAlign = 2;
    f.avgBytesPerSec = 88200;
    return f;
}

} // namespace

TEST(SoundDevice, ClosedDeviceCreatesNoBuffers)
{
    host::SoundDevice device;
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.CreateBuffer(Mono16(), 1024, false), nullptr);
}

TEST(SoundDevice, DiskDriverPlaysABufferToTheFile)
{
    const auto path =
        std::filesystem::temp_directory_path() / ("sound_device_test_" + std::to_string(::getpid()) + ".raw");
    std::filesystem::remove(path);
    // Set before Open so that SDL's audio start picks the disk driver and the file it writes to.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    {
        host::SoundDevice device;
        ASSERT_TRUE(device.Open());
        host::SoundBuffer* buffer = device.CreateBuffer(Mono16(), 44100 * 2, false);
        ASSERT_NE(buffer, nullptr);
        host::SoundBuffer::Region region;
        ASSERT_TRUE(buffer->Lock(0, buffer->Size(), region));
        // Each 16-bit sample is written low byte first as 0x3000, giving the high byte that the
        // file check below looks for.
        for (uint32_t i = 0; i < region.firstBytes; i += 2)
        {
            region.first[i] = 0x00;
            region.first[i + 1] = 0x30;
        }
        buffer->Unlock(region);
        buffer->Play(true);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Polls for up to five seconds until the cursor passes 8192 bytes, so the driver has taken
        // data.
        while (buffer->GetPosition() < 8192 && std::chrono::steady_clock::now() < until)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GE(buffer->GetPosition(), 8192u);
        device.Close();
        EXPECT_FALSE(device.IsOpen());
        EXPECT_EQ(device.Mixer().BufferCount(), 0u);
    }
    // Later tests in this process get the dummy driver again.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 4096u);
    bool heard = false;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        heard = heard || (static_cast<uint8_t>(bytes[i + 1]) == 0x30);
    }
    EXPECT_TRUE(heard);
    std::filesystem::remove(path);
}

TEST(SoundDevice, DummyDriverOpensAndCloses)
{
    host::SoundDevice device;
    ASSERT_TRUE(device.Open());
    // A second Open of an open device still succeeds, as does the second Close.
    EXPECT_TRUE(device.Open());
    host::SoundBuffer* buffer = device.CreateBuffer(Mono16(), 4096, false);
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(buffer->Play(false));
    device.ReleaseBuffer(buffer);
    device.Close();
    device.Close();
}
