// Sound: the software mixer against a plain sum of the same voices, the Ogg
// decoder against reading the same PCM from a WAV file, and requests of a
// streamed Ogg entry against opening the file and decoding one buffer's worth.
#include "engine/sound/FileOGG.h"
#include "engine/sound/FileWAV.h"
#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "engine/sound/SynchMutex.h"
#include "engine/files/Folders.h"
#include "host/SoundDevice.h"
#include "host/SoundMixer.h"
#include "testkit/SoundWriters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr uint32_t kBlockFrames = 441; // 10 ms at 44.1 kHz
constexpr int kVoices = 32;

double MicrosSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

std::vector<int16_t> Noise(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> normal(0.0, 6000.0);
    std::vector<int16_t> out(count);
    for (int16_t& s : out)
    {
        s = static_cast<int16_t>(std::clamp(normal(random), -32768.0, 32767.0));
    }
    return out;
}

std::vector<uint8_t> EncodeStereo(const std::vector<int16_t>& samples)
{
    return soundtest::EncodeOgg(2, 44100, samples);
}

std::vector<uint8_t> Wav(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> pcm(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        pcm[2 * i] = static_cast<uint8_t>(samples[i]);
        pcm[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(samples[i]) >> 8);
    }
    return soundtest::MakeWav(2, 44100, 16, pcm);
}

// A program folder holding the test sounds.
struct Files
{
    std::string root;
    std::string tenSecondsOgg;
    std::string tenSecondsWav;
    std::string bigOgg; // about 500 KB, named from the program folder
    size_t bigOggBytes = 0;

    Files()
    {
        char folder[] = "/tmp/vgsoundbenchXXXXXX";
        root = std::string(mkdtemp(folder)) + "/";
        appSetProgramFolder(root.c_str());
        const auto ten = Noise(441000 * 2, 1);
        tenSecondsOgg = root + "ten.ogg";
        tenSecondsWav = root + "ten.wav";
        Write(tenSecondsOgg, EncodeStereo(ten));
        Write(tenSecondsWav, Wav(ten));
        std::vector<uint8_t> big;
        for (uint32_t seconds = 10; big.size() < 500000; seconds += 5)
        {
            big = EncodeStereo(Noise(44100 * 2 * seconds, seconds));
        }
        bigOggBytes = big.size();
        Write(root + "big.ogg", big);
        bigOgg = "big.ogg";
    }
    ~Files() { std::filesystem::remove_all(root); }

    static void Write(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

Files& files()
{
    static Files f;
    return f;
}

// 32 voices of 22,050 Hz mono 16-bit, a second each, looping.
void AddVoices(host::SoundMixer& mixer)
{
    host::WaveFormat format;
    format.channels = 1;
    format.samplesPerSec = 22050;
    format.bitsPerSample = 16;
    format.blockAlign = 2;
    format.avgBytesPerSec = 44100;
    const auto noise = Noise(22050, 3);
    for (int v = 0; v < kVoices; ++v)
    {
        host::SoundBuffer* buffer = mixer.CreateBuffer(format, 44100, false);
        host::SoundBuffer::Region region;
        buffer->Lock(0, 44100, region);
        for (uint32_t i = 0; i < 22050; ++i)
        {
            region.first[2 * i] = static_cast<uint8_t>(noise[i]);
            region.first[2 * i + 1] = static_cast<uint8_t>(noise[i] >> 8);
        }
        buffer->Unlock(region);
        buffer->SetVolume(-600 - 100 * v);
        buffer->SetPan(-5000 + 300 * v);
        buffer->Play(true);
    }
}

// The cheapest mix of the same voices: already at the output rate, summed and clipped.
double PlainSumMicrosPerBlock()
{
    static const double us = []
    {
        std::vector<std::vector<int16_t>> voices;
        for (int v = 0; v < kVoices; ++v)
        {
            voices.push_back(Noise(44100 * 2, static_cast<uint32_t>(v)));
        }
        std::vector<int16_t> out(kBlockFrames * 2);
        const int blocks = 2000;
        const auto start = Clock::now();
        for (int b = 0; b < blocks; ++b)
        {
            const size_t at = (static_cast<size_t>(b) * kBlockFrames * 2) % (44100 * 2 - kBlockFrames * 2);
            for (size_t i = 0; i < out.size(); ++i)
            {
                int sum = 0;
                for (const auto& voice : voices)
                {
                    sum += voice[at + i];
                }
                out[i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
            }
            benchmark::DoNotOptimize(out.data());
        }
        return MicrosSince(start) / blocks;
    }();
    return us;
}

void BM_Mix32VoicesPerBlock(benchmark::State& state)
{
    host::SoundMixer mixer;
    AddVoices(mixer);
    std::vector<int16_t> out(kBlockFrames * 2);
    const double baseline = PlainSumMicrosPerBlock();
    double total = 0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        mixer.Mix(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
        total += MicrosSince(start);
    }
    const double perBlock = total / static_cast<double>(state.iterations());
    state.counters["us_per_block"] = perBlock;
    state.counters["fraction_of_block_time"] = perBlock / 10000.0;
    state.counters["plain_sum_us"] = baseline;
    state.counters["ratio_vs_plain_sum"] = perBlock / baseline;
}

double WavReadMicros()
{
    static const double us = []
    {
        std::vector<uint8_t> pcm(441000 * 4);
        files();
        const int rounds = 5;
        const auto start = Clock::now();
        for (int r = 0; r < rounds; ++r)
        {
            CFileWAV reader;
            reader.Open(files().tenSecondsWav.c_str());
            benchmark::DoNotOptimize(reader.Read(pcm.data(), static_cast<int>(pcm.size()), false));
        }
        return MicrosSince(start) / rounds;
    }();
    return us;
}

void BM_OggDecodeTenSeconds(benchmark::State& state)
{
    std::vector<uint8_t> pcm(441000 * 4);
    const double baseline = WavReadMicros();
    double total = 0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        CFileOGG reader;
        reader.Open(files().tenSecondsOgg.c_str());
        benchmark::DoNotOptimize(reader.Read(pcm.data(), static_cast<int>(pcm.size()), false));
        total += MicrosSince(start);
    }
    const double perFile = total / static_cast<double>(state.iterations());
    state.counters["realtime_factor"] = 10e6 / perFile;
    state.counters["decode_ms"] = perFile / 1000.0;
    state.counters["wav_read_ms"] = baseline / 1000.0;
    state.counters["ratio_vs_wav_read"] = perFile / baseline;
}

double OpenAndFirstBufferMicros()
{
    static const double us = []
    {
        std::vector<uint8_t> pcm(kSndStreamBufferSize);
        files();
        const int rounds = 20;
        const auto start = Clock::now();
        for (int r = 0; r < rounds; ++r)
        {
            CFileOGG reader;
            reader.Open(files().bigOgg.c_str());
            benchmark::DoNotOptimize(reader.Read(pcm.data(), static_cast<int>(pcm.size()), true));
        }
        return MicrosSince(start) / rounds;
    }();
    return us;
}

void BM_HundredRequestsOfA500KOggEntry(benchmark::State& state)
{
    files();
    SoundLibState& lib = sndState();
    lib.mutex = std::make_unique<gSynchMutex>();
    lib.device = std::make_unique<host::SoundDevice>();
    lib.device->OpenWithoutOutput();
    const double baseline = OpenAndFirstBufferMicros();
    double total = 0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        for (int i = 0; i < 100; ++i)
        {
            benchmark::DoNotOptimize(sndGetByName(files().bigOgg.c_str(), kSoundGroupSound));
        }
        total += MicrosSince(start);
        state.PauseTiming();
        sndDone();
        lib.mutex = std::make_unique<gSynchMutex>();
        lib.device = std::make_unique<host::SoundDevice>();
        lib.device->OpenWithoutOutput();
        state.ResumeTiming();
    }
    sndDone();
    const double perRequest = total / (100.0 * static_cast<double>(state.iterations()));
    state.counters["ms_per_request"] = perRequest / 1000.0;
    state.counters["file_kb"] = static_cast<double>(files().bigOggBytes) / 1000.0;
    state.counters["open_and_decode_128k_ms"] = baseline / 1000.0;
    state.counters["ratio_vs_open_and_decode"] = perRequest / baseline;
}

} // namespace

BENCHMARK(BM_Mix32VoicesPerBlock)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OggDecodeTenSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredRequestsOfA500KOggEntry)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
