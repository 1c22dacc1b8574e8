// Formatted text: a 2,000-unit paragraph wrapped and justified at 400 pixels (us per layout), and
// 1,000 labels of 20 characters drawn per frame through the render queue on the recording device
// (us per frame). Baseline in the same run: the one-line layout of the same paragraph.
#include "game/presentation/FormattedText.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include "core/MemoryManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/RenderServices.h"
#include "host/RecordingDevice.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/GameFontWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
// Two benchmarks each build a Stage, which creates a temporary engine folder, resets memory and
// graphics services, installs the recording device and a render queue as the global gRenderQueue,
// and writes a generated font and its page for FormattedText to load. Every iteration times the
// measured work and then a one-line layout of the same paragraph with Seconds, adding each into
// its own total. The totals become per-iteration microseconds and a ratio of totals, so the ratio
// does not depend on the iteration count.
template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Words of 2 to 9 letters separated by blanks.
PoolWString Paragraph(int32_t length)
{
    std::u16string text;
    int word = 0;
    while (int32_t(text.size()) < length)
    {
        // Letter counts cycle 2 to 9 over every 8 words, and letter k of a word is 'a' plus (word
        // * 7 + k) mod 26, so the text begins "ab hij opqr".
        const int letters = 2 + word % 8;
        for (int k = 0; k < letters && int32_t(text.size()) < length; ++k)
            text.push_back(char16_t(u'a' + (word * 7 + k) % 26));
        // No blank follows once the length is reached, so the result has exactly length units and
        // its last word may be cut short.
        if (int32_t(text.size()) < length)
            text.push_back(u' ');
        ++word;
    }
    return PoolWString(text.c_str());
}

struct Stage
{
    EngineFolder folder;
    host::RecordingDevice device;
    std::unique_ptr<RenderQueue> queue;
    FontRef font;

    Stage()
    {
        folder.Create();
        // Memory and render services are reset before the device is installed, and grInit is given
        // the same device.
        MemoryManager::ResetForTests();
        grResetServices();
        grSetDevice(&device);
        grInit(1024, 768, 32, false, 0, &device);
        queue = std::make_unique<RenderQueue>();
        gRenderQueue = queue.get();
        folder.Put("fonts/latin.font", testkit::GameFontXml(127, testkit::LatinGameFont(9, 18)));
        const std::vector<unsigned char> page = testkit::LatinGameFontPage(9, 18);
        folder.Put("fonts/latin.png", std::string(page.begin(), page.end()));
        // The font is loaded only after both its description and its page image are in the folder.
        font = FontRef(new FontResource(PoolString("fonts\\latin.font")));
    }
    ~Stage()
    {
        // The font handle is dropped first, while the image table and graphics are still
        // initialised.
        font = FontRef();
        ClearImageTable();
        queue.reset();
        gRenderQueue = nullptr;
        grDone(false);
        grSetDevice(nullptr);
        folder.Destroy();
    }
};

void BM_WrapAndJustify(benchmark::State& state)
{
    Stage stage;
    const PoolWString text = Paragraph(2000);
    double wrapTime = 0, lineTime = 0;
    for (auto _ : state)
    {
        wrapTime += Seconds([&] {
            // A width of 400 with true wraps and justifies, while a width of -1 with false gives
            // the one-line layout used as the baseline.
            Game::FormattedText t(text, stage.font, 400, true);
            benchmark::DoNotOptimize(t.height);
        });
        lineTime += Seconds([&] {
            Game::FormattedText t(text, stage.font, -1, false);
            benchmark::DoNotOptimize(t.width);
        });
    }
    const double n = double(state.iterations());
    state.counters["wrap_justify_us"] = wrapTime * 1e6 / n;
    state.counters["one_line_us"] = lineTime * 1e6 / n;
    state.counters["ratio_wrap_to_one_line"] = wrapTime / lineTime;
}

void BM_LabelsPerFrame(benchmark::State& state)
{
    Stage stage;
    const PoolWString paragraph = Paragraph(2000);
    std::vector<Handle<Game::FormattedText>> labels;
    for (int i = 0; i < 1000; ++i)
        labels.push_back(CreateFormattedText(paragraph.Substring((i * 20) % 1980, 20), stage.font));
    const Color white{{255, 255, 255, 255}};
    double frameTime = 0, lineTime = 0;
    for (auto _ : state)
    {
        // The log is cleared outside the timed part so that recorded commands do not build up
        // across iterations.
        stage.device.ClearLog();
        frameTime += Seconds([&] {
            stage.queue->BeginFrame();
            for (int i = 0; i < 1000; ++i)
                stage.queue->DrawText(labels[size_t(i)], FloatPoint(float(i % 5) * 200.0f, float(i / 5 % 40) * 19.0f),
                                      white);
            stage.queue->EndFrame();
            grEndScene(nullptr, nullptr);
        });
        lineTime += Seconds([&] {
            Game::FormattedText t(paragraph, stage.font, -1, false);
            benchmark::DoNotOptimize(t.width);
        });
    }
    const double n = double(state.iterations());
    state.counters["frame_us"] = frameTime * 1e6 / n;
    state.counters["one_line_us"] = lineTime * 1e6 / n;
    state.counters["ratio_frame_to_one_line"] = frameTime / lineTime;
}

BENCHMARK(BM_WrapAndJustify)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelsPerFrame)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
