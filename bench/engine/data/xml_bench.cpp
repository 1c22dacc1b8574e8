// Reading a data file to the end: the binary form and the text form through XmlBinReader, against
// pugixml parsing the same text in the same run. Reports MB/s and nodes/s of each and the ratios.
#include "engine/data/XmlBinReader.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// The kElements items plus the enclosing level element give 2 * 50,000 + 2 = 100,002 start and end
// nodes.
constexpr int kElements = 50000; // a start and an end node each

// Values are written little-endian, low byte first, so 0x1234 becomes the bytes 0x34, 0x12.
void Put16(std::string& s, uint32_t v)
{
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
// A 32-bit value is written as two 16-bit halves, low half first, giving four little-endian bytes.
void Put32(std::string& s, uint32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
// Each char is widened to 16 bits through uint8_t, so bytes above 127 are not sign-extended; a
// 16-bit zero ends the string.
void PutWide(std::string& s, const std::string& text)
{
    for (char c : text)
        Put16(s, uint8_t(c));
    Put16(s, 0);
}

// This holds the same content in both forms, together with the node count that every reader's
// count should match.
struct Documents
{
    std::string binary;
    std::string text;
    int64_t nodes = 0;
};

// <level> with items <item id=".." name=".." x=".." visible=".."/>, in both forms.
const Documents& Docs()
{
    static const Documents docs = []
    {
        Documents d;
        const char* names[] = {"level", "item", "id", "name", "x", "visible"};
        // The header is "BIN", then the name count, then each of the six names with its id 0 to 5;
        // the node records below refer to names only by these ids.
        d.binary = "BIN";
        Put32(d.binary, 6);
        for (int i = 0; i < 6; ++i)
        {
            PutWide(d.binary, names[i]);
            Put16(d.binary, uint32_t(i));
        }
        // The node count written here equals d.nodes, which is 100,002.
        Put32(d.binary, uint32_t(2 * kElements + 2));
        Put16(d.binary, 0);
        d.binary += '\0';
        d.binary += '\0';
        d.text = "<level>\n";
        for (int i = 0; i < kElements; ++i)
        {
            const std::string name = "item_" + std::to_string(i);
            const float x = float(i) * 0.25f;
            Put16(d.binary, 1);
            d.binary += '\0';
            d.binary += char(4);
            Put16(d.binary, 2);
            d.binary += char(2);
            Put32(d.binary, uint32_t(i));
            Put16(d.binary, 3);
            d.binary += char(0);
            PutWide(d.binary, name);
            Put16(d.binary, 4);
            d.binary += char(3);
            // memcpy copies the float's bit pattern into an integer without breaking aliasing
            // rules, so it can be written as 32 bits.
            uint32_t bits;
            std::memcpy(&bits, &x, 4);
            Put32(d.binary, bits);
            Put16(d.binary, 5);
            d.binary += char(5);
            d.binary += char(i & 1);
            Put16(d.binary, 1);
            d.binary += char(1);
            // std::to_string on a float prints six decimals, so i = 3 gives x="0.750000".
            d.text += "  <item id=\"" + std::to_string(i) + "\" name=\"" + name + "\" x=\"" +
                      std::to_string(x) + "\" visible=\"" + (i & 1 ? "true" : "false") + "\"/>\n";
        }
        Put16(d.binary, 0);
        d.binary += char(1);
        d.text += "</level>\n";
        d.nodes = 2 * kElements + 2;
        return d;
    }();
    return docs;
}

template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads every node and touches every attribute, as a loader does.
int64_t ReadAll(const std::string& bytes)
{
    // The stream reads straight from the string's bytes, so no disk access is timed.
    FileStream stream;
    stream.FromMemory(bytes.data(), int32_t(bytes.size()));
    XmlBinReader reader;
    reader.OpenStream(stream);
    int64_t nodes = 0;
    // Only start and end nodes are counted, so the result can be compared with d.nodes.
    while (reader.Read())
    {
        if (reader.nodeType == XmlBinReader::NodeStart || reader.nodeType == XmlBinReader::NodeEnd)
            ++nodes;
        // Every attribute's name id is touched, so the reader cannot skip attribute decoding.
        for (int32_t i = 0; i < reader.attributeCount; ++i)
            benchmark::DoNotOptimize(reader.GetAttribute(i).nameId);
    }
    return nodes;
}

int64_t PugiAll(const std::string& bytes)
{
    pugi::xml_document doc;
    doc.load_buffer(bytes.data(), bytes.size());
    struct Walker : pugi::xml_tree_walker
    {
        int64_t elements = 0;
        // Returning true lets the traversal continue over every node.
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() == pugi::node_element)
            {
                ++elements;
                for (pugi::xml_attribute a : node.attributes())
                    benchmark::DoNotOptimize(a.value());
            }
            return true;
        }
    } walker;
    doc.traverse(walker);
    // Each element counts as a start and an end node, like the reader's.
    return 2 * walker.elements;
}

void BM_ReadToEnd(benchmark::State& state)
{
    const Documents& d = Docs();
    double bin = 0, text = 0, pugi = 0;
    for (auto _ : state)
    {
        // Each form is read from scratch on every iteration; DoNotOptimize keeps the counts from
        // being dropped.
        bin += Seconds([&] { benchmark::DoNotOptimize(ReadAll(d.binary)); });
        text += Seconds([&] { benchmark::DoNotOptimize(ReadAll(d.text)); });
        pugi += Seconds([&] { benchmark::DoNotOptimize(PugiAll(d.text)); });
    }
    const double n = double(state.iterations());
    const double mb = 1024.0 * 1024.0;
    state.counters["binary_MB"] = double(d.binary.size()) / mb;
    state.counters["text_MB"] = double(d.text.size()) / mb;
    // Throughput is bytes times iterations, divided by total seconds, then divided by 1 MB.
    state.counters["binary_MB_per_s"] = double(d.binary.size()) * n / bin / mb;
    state.counters["text_MB_per_s"] = double(d.text.size()) * n / text / mb;
    state.counters["pugixml_MB_per_s"] = double(d.text.size()) * n / pugi / mb;
    state.counters["binary_nodes_per_s"] = double(d.nodes) * n / bin;
    state.counters["text_nodes_per_s"] = double(d.nodes) * n / text;
    state.counters["pugixml_nodes_per_s"] = double(d.nodes) * n / pugi;
    // A ratio above 1 means slower than pugixml; the iteration count cancels out.
    state.counters["ratio_binary_to_pugixml"] = bin / pugi;
    state.counters["ratio_text_to_pugixml"] = text / pugi;
}
BENCHMARK(BM_ReadToEnd)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
