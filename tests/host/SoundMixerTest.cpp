/*
 * Checks the software mixer on its own. Buffers are made from a WaveFormat, filled with Lock and
 * Unlock and started with Play. Each Mix call writes the given number of interleaved stereo 16-bit
 * frames and moves every playing buffer's cursor, counted in bytes, at that buffer's own rate.
 */
#include "host/SoundMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using host::SoundBuffer;
using host::SoundMixer;
using host::WaveFormat;

namespace
{

// blockAlign and byte rate follow from the rest: 2 channels of 16 bits at 22050 Hz give 4 bytes a
// frame and 88200 a second.
WaveFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits)
{
    WaveFormat f;
    f.channels = channels;
    f.samplesPerSec = rate;
    f.bitsPerSample = bits;
    f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    f.avgBytesPerSec = rate * f.blockAlign;
    return f;
}

void Fill(SoundBuffer& buffer, const std::vector<uint8_t>& bytes)
{
    SoundBuffer::Region region;
    ASSERT_TRUE(buffer.Lock(0, static_cast<uint32_t>(bytes.size()), region));
    std::memcpy(region.first, bytes.data(), region.firstBytes);
    buffer.Unlock(region);
}

// A 16-bit mono buffer holding one constant value.
SoundBuffer* Constant(SoundMixer& mixer, int16_t value, uint32_t frames)
{
    SoundBuffer* buffer = mixer.CreateBuffer(Pcm(1, 44100, 16), frames * 2, false);
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < frames; ++i)
    {
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    Fill(*buffer, bytes);
    return buffer;
}

std::vector<int16_t> Pull(SoundMixer& mixer, uint32_t frames)
{
    std::vector<int16_t> out(frames * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

} // namespace

TEST(SoundMixer, OneShotPlaysToItsEndThenStopsRewound)
{
    SoundMixer mixer;
    SoundBuffer* buffer = Constant(mixer, 8000, 100);
    EXPECT_EQ(buffer->GetStatus(), 0u);
    ASSERT_TRUE(buffer->Play(false));
    EXPECT_EQ(buffer->GetStatus(), SoundBuffer::kStatusPlaying);

    auto out = Pull(mixer, 150);
    // The buffer's 100 frames fill output frames 0 to 99, and frame 100 is silent; after that the
    // buffer is stopped with its cursor back at 0.
    EXPECT_EQ(out[0], 8000);
    EXPECT_EQ(out[2 * 99], 8000);
    EXPECT_EQ(out[2 * 100], 0);
    EXPECT_EQ(buffer->GetStatus(), 0u);
    EXPECT_EQ(buffer->GetPosition(), 0u);
}

TEST(SoundMixer, LoopingBufferWrapsAndKeepsPlaying)
{
    SoundMixer mixer;
    SoundBuffer* buffer = Constant(mixer, -1200, 100);
    ASSERT_TRUE(buffer->Play(true));
    EXPECT_EQ(buffer->GetStatus(), SoundBuffer::kStatusPlaying | SoundBuffer::kStatusLooping);
    auto out = Pull(mixer, 250);
    EXPECT_EQ(out[2 * 249], -1200);
    // 250 frames through a 100-frame loop stop 50 frames, or 100 bytes, in.
    EXPECT_EQ(buffer->GetPosition(), 50u * 2);
    EXPECT_NE(buffer->GetStatus(), 0u);
}

TEST(SoundMixer, CursorAdvancesAtTheBufferRate)
{
    SoundMixer mixer;
    SoundBuffer* buffer = mixer.CreateBuffer(Pcm(2, 22050, 16), 22050 * 4, false);
    ASSERT_NE(buffer, nullptr);
    buffer->Play(true);
    Pull(mixer, 4410);
    // 4410 frames at 44100 Hz are a tenth of a second, which is 2205 frames at 22050 Hz, each 4
    // bytes.
    EXPECT_EQ(buffer->GetPosition(), 2205u * 4);
}

TEST(SoundMixer, StopKeepsThePositionAndSettingZeroRewinds)
{
    SoundMixer mixer;
    SoundBuffer* buffer = Constant(mixer, 100, 1000);
    buffer->Play(false);
    Pull(mixer, 300);
    buffer->Stop();
    EXPECT_EQ(buffer->GetStatus(), 0u);
    Pull(mixer, 300);
    // A stopped buffer keeps its cursor at 300 frames, or 600 bytes, however much is mixed, and
    // Play resumes from there.
    EXPECT_EQ(buffer->GetPosition(), 600u);
    buffer->Play(false);
    Pull(mixer, 100);
    EXPECT_EQ(buffer->GetPosition(), 800u);
    EXPECT_TRUE(buffer->SetPosition(0));
    EXPECT_EQ(buffer->GetPosition(), 0u);
    // The buffer holds 2000 bytes, so offset 2000 is past its end.
    EXPECT_FALSE(buffer->SetPosition(2000));
}

TEST(SoundMixer, LockAcrossTheEndGivesTwoRegions)
{
    SoundMixer mixer;
    SoundBuffer* buffer = mixer.CreateBuffer(Pcm(1, 44100, 16), 100, true);
    SoundBuffer::Region region;
    // 40 bytes from offset 80 of a 100-byte buffer wrap: 20 bytes to the end, then 20 from offset
    // 0.
    ASSERT_TRUE(buffer->Lock(80, 40, region));
    EXPECT_EQ(region.firstBytes, 20u);
    EXPECT_EQ(region.secondBytes, 20u);
    std::memset(region.first, 0x11, region.firstBytes);
    std::memset(region.second, 0x22, region.secondBytes);
    buffer->Unlock(region);

    // The read-back shows the second region at offsets 0 to 19 and the first at 80 to 99.
    ASSERT_TRUE(buffer->Lock(0, 100, region));
    EXPECT_EQ(region.firstBytes, 100u);
    EXPECT_EQ(region.second, nullptr);
    EXPECT_EQ(region.first[0], 0x22);
    EXPECT_EQ(region.first[19], 0x22);
    EXPECT_EQ(region.first[20], 0x00);
    EXPECT_EQ(region.first[79], 0x00);
    EXPECT_EQ(region.first[80], 0x11);
    EXPECT_EQ(region.first[99], 0x11);
    // A second lock before the unlock is refused.
    SoundBuffer::Region other;
    EXPECT_FALSE(buffer->Lock(0, 10, other));
    buffer->Unlock(region);
    EXPECT_FALSE(buffer->Lock(100, 10, other));
}

TEST(SoundMixer, VolumeAndPanScaleTheChannels)
{
    struct Case
    {
        int32_t volume;
        int32_t pan;
        int left;
        int right;
    };
    // Volume and pan are in hundredths of a decibel: -2000 scales 10000 to 1000, and -600 scales
    // it to about 5012. A positive pan lowers only the left channel, a negative one only the
    // right, and -10000 silences. With -2000 for both, the right channel drops twice: 10000 to
    // 1000 to 100.
    const Case cases[] = {
        {0, 0, 10000, 10000},  {-10000, 0, 0, 0},      {-2000, 0, 1000, 1000},    {0, 10000, 0, 10000},
        {0, -10000, 10000, 0}, {0, 2000, 1000, 10000}, {-2000, -2000, 1000, 100}, {-600, 0, 5012, 5012},
    };
    for (const Case& c : cases)
    {
        SoundMixer mixer;
        SoundBuffer* buffer = Constant(mixer, 10000, 64);
        buffer->SetVolume(c.volume);
        buffer->SetPan(c.pan);
        buffer->Play(true);
        auto out = Pull(mixer, 8);
        EXPECT_NEAR(out[10], c.left, 1) << c.volume << " " << c.pan;
        EXPECT_NEAR(out[11], c.right, 1) << c.volume << " " << c.pan;
    }
}

TEST(SoundMixer, VoicesAddAndClip)
{
    SoundMixer mixer;
    // Playing buffers add: 20000 + 1000 = 21000, and a third 20000 makes 41000, which clips to
    // 32767.
    Constant(mixer, 20000, 64)->Play(true);
    Constant(mixer, 1000, 64)->Play(true);
    EXPECT_EQ(Pull(mixer, 4)[0], 21000);
    Constant(mixer, 20000, 64)->Play(true);
    EXPECT_EQ(Pull(mixer, 4)[0], 32767);
}

TEST(SoundMixer, ResampledSineKeepsItsFrequency)
{
    // 8-bit unsigned mono at 22,050 Hz, 1,000 Hz tone.
    SoundMixer mixer;
    SoundBuffer* buffer = mixer.CreateBuffer(Pcm(1, 22050, 8), 22050, false);
    std::vector<uint8_t> bytes(22050);
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        bytes[i] = static_cast<uint8_t>(std::lround(128 + 100 * std::sin(2 * M_PI * 1000.0 * i / 22050.0)));
    }
    Fill(*buffer, bytes);
    buffer->Play(false);
    // One second from a 22050 Hz source at 44100 Hz output: about 1000 upward zero crossings show
    // the pitch was kept, and a mono source must come out equal on both sides.
    auto out = Pull(mixer, 44100);

    int crossings = 0;
    for (size_t i = 1; i < 44100; ++i)
    {
        const int16_t a = out[2 * (i - 1)];
        const int16_t b = out[2 * i];
        crossings += (a < 0 && b >= 0) ? 1 : 0;
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);
    }
    EXPECT_NEAR(crossings, 1000, 2);
}

TEST(SoundMixer, RefusesFormatsItCannotPlay)
{
    SoundMixer mixer;
    WaveFormat adpcm = Pcm(1, 22050, 16);
    adpcm.formatTag = 2;
    WaveFormat misaligned = Pcm(2, 22050, 16);
    misaligned.blockAlign = 2;
    // Refused: 24-bit samples, three channels, a zero rate, a formatTag of 2, and a blockAlign of
    // 2 where Pcm would give 4.
    for (const WaveFormat& f : {Pcm(1, 44100, 24), Pcm(3, 44100, 16), Pcm(1, 0, 16), adpcm, misaligned})
    {
        EXPECT_EQ(mixer.CreateBuffer(f, 1024, false), nullptr);
    }
    // Two bytes are shorter than one 4-byte stereo frame, so this buffer is refused too.
    EXPECT_EQ(mixer.CreateBuffer(Pcm(2, 44100, 16), 2, false), nullptr);
    EXPECT_EQ(mixer.BufferCount(), 0u);
}

TEST(SoundMixer, ReleasedBuffersLeaveTheMix)
{
    SoundMixer mixer;
    SoundBuffer* buffer = Constant(mixer, 5000, 64);
    buffer->Play(true);
    mixer.ReleaseBuffer(buffer);
    EXPECT_EQ(mixer.BufferCount(), 0u);
    EXPECT_EQ(Pull(mixer, 4)[0], 0);
}
