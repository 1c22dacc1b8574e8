/*
 * Builds sound data for tests. It makes little-endian RIFF WAVE bytes around given sample data,
 * sine tones as interleaved 16-bit samples, and Ogg Vorbis streams through libvorbis. It also
 * writes and reads whole files under a per-process temporary folder. EncodeOgg first flushes the
 * three header packets into pages. It then feeds the samples in chunks of at most 4096 frames,
 * signals the end with a zero-length write, and drains packets into pages until the end-of-stream
 * packet is out. A nonzero lastGranule overwrites that last packet's granule position and flushes
 * every packet to its own page.
 */
#include "testkit/SoundWriters.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace soundtest
{

namespace
{

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    // Low byte first, the order RIFF stores its integers in.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

void AppendPages(ogg_stream_state& stream, std::vector<uint8_t>& out, bool flush)
{
    ogg_page page;
    // Flushing forces out whatever is buffered even as a short page. pageout emits only pages that
    // libogg judges full.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
    {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
}

} // namespace

std::string TempPath(const std::string& name)
{
    // Made on first use, removed when the test program ends.
    static const struct Folder
    {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("sound_tests_" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return (folder.path / name).string();
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> MakeWav(uint16_t channels, uint32_t rate, uint16_t bits,
                             const std::vector<uint8_t>& data, uint16_t formatTag)
{
    std::vector<uint8_t> out;
    // Bytes per frame, so 2 channels of 16 bits give 4, and at 44100 Hz the byte rate written
    // below is 176400.
    const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    PutTag(out, "RIFF");
    // Counts everything after this field: "WAVE" (4), the fmt header and body (8 + 16), the data
    // header (8) and the data. For example, 100 data bytes give 136.
    Put32(out, static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, formatTag);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * block);
    Put16(out, block);
    Put16(out, bits);
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<int16_t> Sine(uint16_t channels, uint32_t rate, uint32_t frames, double hz, double amplitude)
{
    std::vector<int16_t> out;
    out.reserve(static_cast<size_t>(frames) * channels);
    for (uint32_t i = 0; i < frames; ++i)
    {
        // Every channel gets the same value. The phase advances by frame, so 441 Hz at 44100 Hz
        // repeats every 100 frames.
        const auto v = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
        for (uint16_t c = 0; c < channels; ++c)
        {
            out.push_back(v);
        }
    }
    return out;
}

std::vector<uint8_t> EncodeOgg(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples,
                               int64_t lastGranule)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, static_cast<long>(rate), 0.5f) != 0)
    {
        throw std::runtime_error("vorbis encoder setup failed");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number for the single logical stream.
    ogg_stream_init(&stream, 1234);

    std::vector<uint8_t> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // The headers are flushed out before any audio packet enters the stream.
    AppendPages(stream, out, true);

    // Integer division: trailing samples that do not fill a whole frame are never encoded.
    const size_t frames = samples.size() / channels;
    size_t done = 0;
    bool finished = false;
    while (!finished)
    {
        const size_t chunk = std::min<size_t>(4096, frames - done);
        if (chunk == 0)
        {
            // A zero-length write tells the encoder that the input has ended. Every later pass
            // with nothing left repeats it until the end-of-stream packet appears.
            vorbis_analysis_wrote(&dsp, 0);
        }
        else
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            for (size_t i = 0; i < chunk; ++i)
            {
                for (uint16_t c = 0; c < channels; ++c)
                {
                    // De-interleaves as it scales. Channel c of frame done + i sits at (done + i)
                    // * channels + c, and dividing by 32768 maps the samples into [-1, 1).
                    buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            done += chunk;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                // Only the end-of-stream packet is changed, so the stream's stated length becomes
                // lastGranule whatever was encoded. Zero keeps the encoder's own value.
                if (packet.e_o_s && lastGranule != 0)
                {
                    packet.granulepos = lastGranule;
                }
                ogg_stream_packetin(&stream, &packet);
                // A page per packet keeps the first audio page apart from the last.
                AppendPages(stream, out, lastGranule != 0);
                // Once set, finished stays true. The outer loop ends after the current blocks are
                // drained.
                finished = finished || packet.e_o_s;
            }
        }
    }
    // Writes out whatever the last pageout left buffered as a final page.
    AppendPages(stream, out, true);

    // Released in the reverse order of their setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace soundtest
