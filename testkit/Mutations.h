#pragma once
// Damaged copies of a valid file for the tests of readers of outside data: every prefix, and a
// seeded set of single-byte changes and changed length-like fields. Works on std::string and on
// std::vector<std::uint8_t>. Beside them, well-formed hostile files: a container nested far deeper
// than any real file, a count field asking for more than any real file, and a long run of valid
// records; and a clock for the time each read takes.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace testkit
{
// Lengths 0 .. size - 1 of the prefixes to try: every one when the file is small, else every one
// near both ends and every step-th between (the middle of a long file finds nothing the ends do not).
inline std::vector<std::size_t> PrefixLengths(std::size_t size, std::size_t everyOne = 512)
{
    std::vector<std::size_t> lengths;
    const std::size_t step = size <= everyOne ? 1 : (size - everyOne / 2) / (everyOne / 2) + 1;
    for (std::size_t n = 0; n < size; ++n)
        if (size <= everyOne || n < everyOne / 4 || n + everyOne / 4 >= size || n % step == 0)
            lengths.push_back(n);
    return lengths;
}

template <class Bytes> Bytes Prefix(const Bytes& whole, std::size_t length)
{
    return Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
}

struct Mutation
{
    std::size_t at = 0;
    // 1: one byte replaced; 2 or 4: a little-endian field of that width replaced.
    int width = 1;
    std::uint32_t value = 0;
};

// A seeded set of count changes, the same on every run: half of them one byte set to a random
// value, 0 or 0xFF, the rest a 16- or 32-bit little-endian field at any offset set to a value a
// length or count field reads badly (0, 1, the file size and past it, the top of the range).
inline std::vector<Mutation> Mutations(std::size_t size, std::uint32_t seed, std::size_t count)
{
    std::vector<Mutation> out;
    if (size == 0)
        return out;
    std::mt19937 random(seed);
    const std::uint32_t sizes[] = {0u,
                                   1u,
                                   static_cast<std::uint32_t>(size),
                                   static_cast<std::uint32_t>(size + 1),
                                   0x7FFFu,
                                   0xFFFFu,
                                   0x7FFFFFFFu,
                                   0x80000000u,
                                   0xFFFFFFFFu};
    for (std::size_t i = 0; i < count; ++i)
    {
        Mutation m;
        m.at = random() % size;
        if (i % 2 == 0 || size < 4)
        {
            const std::uint32_t pick = random() % 4;
            m.value = pick == 0 ? 0u : pick == 1 ? 0xFFu : random() & 0xFFu;
        }
        else
        {
            m.width = random() % 3 == 0 ? 2 : 4;
            m.at = random() % (size - static_cast<std::size_t>(m.width) + 1);
            m.value = sizes[random() % (sizeof(sizes) / sizeof(sizes[0]))];
            if (m.width == 2)
                m.value &= 0xFFFFu;
        }
        out.push_back(m);
    }
    return out;
}

template <class Bytes> Bytes Mutated(const Bytes& whole, const Mutation& m)
{
    Bytes bytes = whole;
    for (int k = 0; k < m.width && m.at + static_cast<std::size_t>(k) < bytes.size(); ++k)
        bytes[m.at + static_cast<std::size_t>(k)] =
            static_cast<typename Bytes::value_type>(static_cast<std::uint8_t>(m.value >> (8 * k)));
    return bytes;
}

// Calls read(bytes, what) with the prefixes of whole (see PrefixLengths) and each of the seeded
// changes; what names the damage for a failure message.
template <class Bytes, class Read>
void ForEachDamaged(const Bytes& whole, std::uint32_t seed, std::size_t changes, Read&& read,
                    std::size_t everyPrefixUpTo = 512)
{
    for (std::size_t n : PrefixLengths(whole.size(), everyPrefixUpTo))
        read(Prefix(whole, n), "cut at " + std::to_string(n));
    for (const Mutation& m : Mutations(whole.size(), seed, changes))
        read(Mutated(whole, m), std::to_string(m.width) + " byte(s) at " + std::to_string(m.at) + " set to " +
                                    std::to_string(m.value));
}
// open written depth times, then inner, then close written depth times: the format's own container
// nested deeper than any real file, for readers that recurse.
template <class Bytes> Bytes Nested(const Bytes& open, const Bytes& inner, const Bytes& close, std::size_t depth)
{
    Bytes out;
    out.reserve((open.size() + close.size()) * depth + inner.size());
    for (std::size_t i = 0; i < depth; ++i)
        out.insert(out.end(), open.begin(), open.end());
    out.insert(out.end(), inner.begin(), inner.end());
    for (std::size_t i = 0; i < depth; ++i)
        out.insert(out.end(), close.begin(), close.end());
    return out;
}

// One valid record count times over: a long run that a reader must take in its stride.
template <class Bytes> Bytes Repeated(const Bytes& record, std::size_t count)
{
    Bytes out;
    out.reserve(record.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out.insert(out.end(), record.begin(), record.end());
    return out;
}

// Values of a 32-bit count no real file needs: a file cannot hold them, or holding them would
// allocate or repeat without end.
inline const std::vector<std::uint32_t>& HugeCounts()
{
    static const std::vector<std::uint32_t> counts = {0x10000u, 1000000u, 100000000u, 0x7FFFFFFFu, 0x80000000u,
                                                      0xFFFFFFFFu};
    return counts;
}

// Calls read(bytes, what) with the little-endian 32-bit field at each offset set to each huge count.
template <class Bytes, class Read>
void ForEachHugeCount(const Bytes& whole, const std::vector<std::size_t>& countOffsets, Read&& read)
{
    for (std::size_t at : countOffsets)
        for (std::uint32_t value : HugeCounts())
            read(Mutated(whole, Mutation{at, 4, value}),
                 "count at " + std::to_string(at) + " set to " + std::to_string(value));
}

} // namespace testkit
