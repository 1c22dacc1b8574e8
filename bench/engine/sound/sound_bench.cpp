// Sound: the software mixer with 32 and 128 voices against a plain sum and a
// vectorised sum of as many voices, the Ogg decoder against reading the same PCM
// from a WAV file, and requests of a streamed Ogg entry against opening the file
// and decoding one buffer's worth. Each baseline is timed in the same loop as the
// path it is compared with, one round of each in turn.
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

// Each block is held as interleaved stereo, so buffers of one block have kBlockFrames * 2 = 882
// samples, and 10,000 microseconds is the time one block plays for.
constexpr uint32_t kBlockFrames = 441; // 10 ms at 44.1 kHz
constexpr int kVoices = 32;

double MicrosSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Normal noise with a spread of 6000, clamped into the 16-bit range. A clamp is rare, since 32767
// is more than five spreads out. The same seed always gives the same samples, so every run
// measures the same sounds.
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

// The samples are taken as interleaved stereo at 44,100 Hz, so a vector of 2N samples encodes N
// frames.
std::vector<uint8_t> EncodeStereo(const std::vector<int16_t>& samples)
{
    return soundtest::EncodeOgg(2, 44100, samples);
}

// Each sample is written low byte first. The cast to uint16_t before the shift keeps the high byte
// exact for negative values, so -2 (0xFFFE) becomes the bytes FE, FF.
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
        // mkdtemp replaces the Xs in place, so the template has to be a writable array, not a
        // string literal.
        char folder[] = "/tmp/vgsoundbenchXXXXXX";
        root = std::string(mkdtemp(folder)) + "/";
        // Set before any file is opened, so the bare name kept in bigOgg is found in this folder.
        appSetProgramFolder(root.c_str());
        // 441000 * 2 samples are 441,000 stereo frames, ten seconds at 44.1 kHz.
        const auto ten = Noise(441000 * 2, 1);
        tenSecondsOgg = root + "ten.ogg";
        tenSecondsWav = root + "ten.wav";
        Write(tenSecondsOgg, EncodeStereo(ten));
        Write(tenSecondsWav, Wav(ten));
        std::vector<uint8_t> big;
        // Each attempt encodes five seconds more than the last, starting at ten, with the length
        // as the seed, until the encoded file reaches 500,000 bytes. Only the last attempt is
        // kept.
        for (uint32_t seconds = 10; big.size() < 500000; seconds += 5)
        {
            big = EncodeStereo(Noise(44100 * 2 * seconds, seconds));
        }
        bigOggBytes = big.size();
        Write(root + "big.ogg", big);
        bigOgg = "big.ogg";
    }
    // The whole temporary folder goes with the object. Since files() holds it as a function
    // static, that happens at program exit.
    ~Files() { std::filesystem::remove_all(root); }

    static void Write(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// The folder and all three files are built on the first call only. The benchmarks call this before
// their loops, so the encoding never falls inside a timed round.
Files& files()
{
    static Files f;
    return f;
}

// Voices of 22,050 Hz mono 16-bit, a second each, looping; volumes and pans repeat every 32.
void AddVoices(host::SoundMixer& mixer, int count)
{
    host::WaveFormat format;
    format.channels = 1;
    format.samplesPerSec = 22050;
    format.bitsPerSample = 16;
    format.blockAlign = 2;
    format.avgBytesPerSec = 44100;
    const auto noise = Noise(22050, 3);
    for (int v = 0; v < count; ++v)
    {
        // 44,100 bytes hold 22,050 mono 16-bit samples, one second at 22,050 Hz. The whole buffer
        // is locked and filled below.
        host::SoundBuffer* buffer = mixer.CreateBuffer(format, 44100, false);
        host::SoundBuffer::Region region;
        buffer->Lock(0, 44100, region);
        for (uint32_t i = 0; i < 22050; ++i)
        {
            region.first[2 * i] = static_cast<uint8_t>(noise[i]);
            // noise[i] is promoted to int and shifted arithmetically, and the cast keeps only the
            // low byte of the result, which is the sample's high byte.
            region.first[2 * i + 1] = static_cast<uint8_t>(noise[i] >> 8);
        }
        buffer->Unlock(region);
        // With v % kVoices the volumes run from -600 down to -3700 and the pans from -5000 to
        // 4300, so 128 voices repeat the same 32 settings four times.
        buffer->SetVolume(-600 - 100 * (v % kVoices));
        buffer->SetPan(-5000 + 300 * (v % kVoices));
        buffer->Play(true);
    }
}

// The cheapest mixes of the same number of voices, already at the output rate: summed and clipped.
struct Sums
{
    // One second of stereo at the output rate per voice, 88,200 samples each, seeded by the voice
    // index.
    std::vector<std::vector<int16_t>> voices;
    std::vector<int16_t> out = std::vector<int16_t>(kBlockFrames * 2);
    std::vector<int32_t> accumulator = std::vector<int32_t>(kBlockFrames * 2);
    int block = 0;

    explicit Sums(int count)
    {
        for (int v = 0; v < count; ++v)
        {
            voices.push_back(Noise(44100 * 2, static_cast<uint32_t>(v)));
        }
    }

    // The read offset moves one block per call and wraps modulo 88,200 - 882 = 87,318, so at + 882
    // never passes the end of a voice. For example, call 98 starts at 86,436 and call 99 wraps to
    // 0. Both sums call this, so each round they read different blocks.
    size_t NextAt()
    {
        return (static_cast<size_t>(block++) * kBlockFrames * 2) % (44100 * 2 - kBlockFrames * 2);
    }

    // Sample by sample, every voice in turn.
    double PlainMicros()
    {
        const size_t at = NextAt();
        const auto start = Clock::now();
        for (size_t i = 0; i < out.size(); ++i)
        {
            // An int easily holds 128 voices of at most 32,767 each before the clamp.
            int sum = 0;
            for (const auto& voice : voices)
            {
                sum += voice[at + i];
            }
            out[i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
        }
        benchmark::DoNotOptimize(out.data());
        return MicrosSince(start);
    }

    // Voice by voice over the whole block, which the compiler turns into vector code.
    double VectorMicros()
    {
        const size_t at = NextAt();
        const auto start = Clock::now();
        // __restrict promises the compiler that the accumulator and the input never overlap, which
        // it needs before it will vectorise the loops.
        int32_t* __restrict acc = accumulator.data();
        // The zeroing sits inside the timed part, because a real mix pays for it too.
        std::fill(accumulator.begin(), accumulator.end(), 0);
        for (const auto& voice : voices)
        {
            const int16_t* __restrict in = voice.data() + at;
            for (size_t i = 0; i < accumulator.size(); ++i)
            {
                acc[i] += in[i];
            }
        }
        int16_t* __restrict o = out.data();
        for (size_t i = 0; i < accumulator.size(); ++i)
        {
            o[i] = static_cast<int16_t>(std::clamp(acc[i], -32768, 32767));
        }
        benchmark::DoNotOptimize(out.data());
        return MicrosSince(start);
    }
};

// The vector is taken by value, so the caller's samples stay unsorted. With an even count the
// upper of the two middle values is used.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Medians per block: a block the busy machine took the processor from says nothing of the mix.
void BM_MixVoicesPerBlock(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    host::SoundMixer mixer;
    AddVoices(mixer, count);
    Sums sums(count);
    std::vector<int16_t> out(kBlockFrames * 2);
    std::vector<double> mix, plain, vector;
    // Each round times one mixer block, then one plain sum, then one vector sum, so a slow stretch
    // of the machine falls on all three alike.
    for (auto _ : state)
    {
        const auto start = Clock::now();
        mixer.Mix(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
        mix.push_back(MicrosSince(start));
        plain.push_back(sums.PlainMicros());
        vector.push_back(sums.VectorMicros());
    }
    const double perBlock = Median(mix), plainUs = Median(plain), vectorUs = Median(vector);
    state.counters["voices"] = count;
    state.counters["us_per_block"] = perBlock;
    // This is the share of the block's 10 ms playing time spent mixing. 1.0 would mean the mixer
    // only just keeps up.
    state.counters["fraction_of_block_time"] = perBlock / 10000.0;
    state.counters["plain_sum_us"] = plainUs;
    state.counters["vector_sum_us"] = vectorUs;
    state.counters["ratio_vs_plain_sum"] = perBlock / plainUs;
    state.counters["ratio_vs_vector_sum"] = perBlock / vectorUs;
}

// One read of the ten seconds of PCM from the WAV file.
double WavReadMicros(std::vector<uint8_t>& pcm)
{
    const auto start = Clock::now();
    CFileWAV reader;
    reader.Open(files().tenSecondsWav.c_str());
    benchmark::DoNotOptimize(reader.Read(pcm.data(), static_cast<int>(pcm.size()), false));
    return MicrosSince(start);
}

void BM_OggDecodeTenSeconds(benchmark::State& state)
{
    // 441,000 stereo 16-bit frames of 4 bytes each, the full ten seconds.
    std::vector<uint8_t> pcm(441000 * 4);
    files();
    double total = 0, baseline = 0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        CFileOGG reader;
        reader.Open(files().tenSecondsOgg.c_str());
        benchmark::DoNotOptimize(reader.Read(pcm.data(), static_cast<int>(pcm.size()), false));
        total += MicrosSince(start);
        // The WAV read carries its own clock, so none of it is added to total.
        baseline += WavReadMicros(pcm);
    }
    const double n = static_cast<double>(state.iterations());
    const double perFile = total / n;
    // Ten seconds of audio (10e6 microseconds) over the decode time. A 50 ms decode gives 200.
    state.counters["realtime_factor"] = 10e6 / perFile;
    state.counters["decode_ms"] = perFile / 1000.0;
    state.counters["wav_read_ms"] = baseline / n / 1000.0;
    state.counters["ratio_vs_wav_read"] = total / baseline;
}

// Opening the big file and decoding one stream buffer's worth, rounds times.
double OpenAndFirstBufferMicros(int rounds)
{
    std::vector<uint8_t> pcm(kSndStreamBufferSize);
    const auto start = Clock::now();
    for (int r = 0; r < rounds; ++r)
    {
        CFileOGG reader;
        reader.Open(files().bigOgg.c_str());
        benchmark::DoNotOptimize(reader.Read(pcm.data(), static_cast<int>(pcm.size()), true));
    }
    return MicrosSince(start);
}

void BM_HundredRequestsOfA500KOggEntry(benchmark::State& state)
{
    files();
    // The library's mutex and device are set up before the first request. The same setup is
    // repeated after each sndDone below, so every round starts from the same state.
    SoundLibState& lib = sndState();
    lib.mutex = std::make_unique<gSynchMutex>();
    lib.device = std::make_unique<host::SoundDevice>();
    lib.device->OpenWithoutOutput();
    constexpr int kBaselineRounds = 10;
    double total = 0, baseline = 0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        for (int i = 0; i < 100; ++i)
        {
            benchmark::DoNotOptimize(sndGetByName(files().bigOgg.c_str(), kSoundGroupSound));
        }
        total += MicrosSince(start);
        // The teardown and rebuild are left out of the framework's time. The manual clocks never
        // cover them either.
        state.PauseTiming();
        sndDone();
        lib.mutex = std::make_unique<gSynchMutex>();
        lib.device = std::make_unique<host::SoundDevice>();
        lib.device->OpenWithoutOutput();
        state.ResumeTiming();
        // Ten rounds of opening and decoding one stream buffer each. These are timed after
        // ResumeTiming, on their own clock.
        baseline += OpenAndFirstBufferMicros(kBaselineRounds);
    }
    sndDone();
    const double n = static_cast<double>(state.iterations());
    // Per request: total over 100 requests per iteration. Per baseline round: baseline over 10
    // rounds per iteration.
    const double perRequest = total / (100.0 * n);
    const double perBaseline = baseline / (kBaselineRounds * n);
    state.counters["ms_per_request"] = perRequest / 1000.0;
    state.counters["file_kb"] = static_cast<double>(files().bigOggBytes) / 1000.0;
    state.counters["open_and_decode_128k_ms"] = perBaseline / 1000.0;
    state.counters["ratio_vs_open_and_decode"] = perRequest / perBaseline;
}

} // namespace

BENCHMARK(BM_MixVoicesPerBlock)->Arg(kVoices)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OggDecodeTenSeconds)->Unit(benchmark::kMillisecond);
// Only three iterations are run, because each one tears down and rebuilds the sound library state.
BENCHMARK(BM_HundredRequestsOfA500KOggEntry)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
