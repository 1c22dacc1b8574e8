/*
 * Simulates and draws one emitter's particle types from the curves of their data. Prepare turns
 * each type's rate into whole particles due this step and carries the fraction. Move then ages the
 * particles, drops the dead ones and emits the due ones along the path, then clears the due
 * counts, so Prepare must precede each Move. Render groups each type's particles by shape frame,
 * writes 24-byte vertices and draws each group through the library.
 */
#include "host/particles/PyroEmitter.h"

#include "host/particles/PyroFile.h"
#include "host/particles/PyroDeviceInterface.h"
#include "host/particles/PyroLibrary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace host
{

namespace
{

enum Curve
{
    kRate,
    kLife,
    kSpeed,
    kSize,
    kRed,
    kGreen,
    kBlue,
    kAlpha,
    kSpin,
    kGravity,
    kDirection,
    kSpread,
    kLifeVariation,
    kSpeedVariation,
    kSizeVariation,
};

// Fallbacks indexed by Curve, used for a curve with no keys or a non-finite value.
constexpr float kDefaults[] = {0, 1, 0, 16, 1, 1, 1, 1, 0, 0, -std::numbers::pi_v<float> / 2, 0, 0, 0, 0};

// Values from a file may be anything; keep them finite so that nothing downstream misbehaves.
float Finite(float v, float fallback)
{
    return std::isfinite(v) ? v : fallback;
}

// Piecewise linear: a t at or before the first key, or NaN, gives the first value, and a t past
// the last key gives the last value. Keys (0,0),(1,10) at t=0.25 give 2.5. A zero-width span gives
// the later key's value.
float Evaluate(const PyroParticleTypeData& type, int curve, float t)
{
    const auto& keys = type.curves[size_t(curve)].keys;
    float fallback = kDefaults[curve];
    if (keys.empty())
        return fallback;
    if (!(t > keys.front().v[0]))
        return Finite(keys.front().v[1], fallback);
    for (size_t i = 1; i < keys.size(); ++i)
    {
        const auto& b = keys[i].v;
        if (t < b[0])
        {
            const auto& a = keys[i - 1].v;
            float span = b[0] - a[0];
            if (!(span > 0))
                return Finite(b[1], fallback);
            return Finite(a[1] + (b[1] - a[1]) * (t - a[0]) / span, fallback);
        }
    }
    return Finite(keys.back().v[1], fallback);
}

float Unit(float v)
{
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

uint32_t Byte(float v)
{
    // Clamped and rounded: 0.5 becomes 128.
    return uint32_t(Unit(v) * 255.0f + 0.5f);
}

void PutFloat(uint8_t*& p, float v)
{
    // Little-endian bytes on any host.
    uint32_t u = std::bit_cast<uint32_t>(v);
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
    p[3] = uint8_t(u >> 24);
    p += 4;
}

void PutU32(uint8_t*& p, uint32_t u)
{
    PutFloat(p, std::bit_cast<float>(u));
}

} // namespace

PyroEmitter::PyroEmitter(PyroFile& file, const PyroEmitterData& prototype, uint32_t seed)
    : file_(file), seed_(seed)
{
    types_.reserve(prototype.types.size());
    for (const auto& t : prototype.types)
        types_.push_back(TypeState{&t, {}, 0, 0});
}

void PyroEmitter::SetTransform(const float matrix[12])
{
    std::copy(matrix, matrix + 12, matrix_.begin());
}

void PyroEmitter::SetColorFactor(float r, float g, float b, float a)
{
    colour_ = {r, g, b, a};
}

float PyroEmitter::Random()
{
    // A linear congruential step; the top 24 bits give a value in [0,1).
    seed_ = seed_ * 1664525u + 1013904223u;
    return float(seed_ >> 8) / float(1u << 24);
}

void PyroEmitter::Prepare(float time, float step)
{
    if (!(step > 0))
        step = 0;
    for (auto& t : types_)
    {
        float rate = Evaluate(*t.type, kRate, time);
        // The fraction carries over: rate 30 and step 0.05 give 1.5, so one is emitted and 0.5 is
        // kept; the next step reaches 2.0 and emits two.
        float due = t.pending + std::max(rate, 0.0f) * step;
        // A step never emits more than a type can hold.
        due = std::min(due, float(kMaxParticles));
        t.toEmit = int(due);
        t.pending = due - float(t.toEmit);
    }
}

void PyroEmitter::Move(float time, float step, float x, float y, float /*z*/, bool emitting)
{
    if (!(step > 0))
        step = 0;
    if (!placed_)
    {
        // On the first Move, the previous position is the current one, so the first births do not
        // stretch from the origin.
        lastX_ = x;
        lastY_ = y;
        placed_ = true;
    }
    for (auto& t : types_)
    {
        float gravity = Evaluate(*t.type, kGravity, time);
        for (auto& p : t.particles)
        {
            p.age += step;
            p.vy += gravity * step;
            p.x += p.vx * step;
            p.y += p.vy * step;
            p.angle += p.spin * step;
        }
        // A particle whose age reaches its life, or is NaN, is removed.
        std::erase_if(t.particles, [](const Particle& p) { return !(p.age < p.life); });
        if (emitting)
            Emit(t, time, step, x, y);
        else
            t.pending = 0;
        t.toEmit = 0;
    }
    lastX_ = x;
    lastY_ = y;
}

void PyroEmitter::Emit(TypeState& t, float time, float step, float x, float y)
{
    // Never more than the free room.
    int n = std::min(t.toEmit, kMaxParticles - int(t.particles.size()));
    const auto& type = *t.type;
    float life = Evaluate(type, kLife, time);
    float speed = Evaluate(type, kSpeed, time);
    float spin = Evaluate(type, kSpin, time);
    float gravity = Evaluate(type, kGravity, time);
    float direction = Evaluate(type, kDirection, time);
    float spread = Evaluate(type, kSpread, time);
    float lifeVar = Evaluate(type, kLifeVariation, time);
    float speedVar = Evaluate(type, kSpeedVariation, time);
    float sizeVar = Evaluate(type, kSizeVariation, time);
    for (int i = 0; i < n; ++i)
    {
        // Born evenly along the step's path, then moved for the rest of the step.
        float at = (float(i) + 0.5f) / float(n);
        float rest = step * (1.0f - at);
        Particle p;
        p.life = std::max(0.001f, life * (1.0f + lifeVar * (2.0f * Random() - 1.0f)));
        float v = speed * (1.0f + speedVar * (2.0f * Random() - 1.0f));
        float a = direction + spread * (Random() - 0.5f);
        p.sizeScale = std::max(0.0f, 1.0f + sizeVar * (2.0f * Random() - 1.0f));
        p.vx = v * std::cos(a);
        p.vy = v * std::sin(a) + gravity * rest;
        p.x = lastX_ + (x - lastX_) * at + p.vx * rest;
        p.y = lastY_ + (y - lastY_) * at + p.vy * rest;
        p.angle = spin * rest;
        p.spin = spin;
        // Age begins at the time already lived; a particle that outlived its life within the step
        // is not kept.
        p.age = rest;
        if (p.age < p.life)
            t.particles.push_back(p);
    }
}

int PyroEmitter::HasParticles() const
{
    return GetNumParticles() > 0 ? 1 : 0;
}

int PyroEmitter::GetNumParticles() const
{
    int n = 0;
    for (const auto& t : types_)
        n += int(t.particles.size());
    return n;
}

void PyroEmitter::Render()
{
    PyroParticleLibrary& library = file_.Library();
    PyroGraphics::IDevice* device = library.GetDevice();
    if (!device)
        return;
    const float* m = matrix_.data();
    for (const auto& t : types_)
    {
        const auto& type = *t.type;
        if (t.particles.empty() || type.shape < 0)
            continue;
        int frames = int(file_.Data().shapes[size_t(type.shape)].frames.size());
        // Bit 0 chooses source alpha with one (adding); otherwise it is source alpha with inverse
        // source alpha.
        if (type.flags & 1)
            device->SetBlend(4, 1);
        else
            device->SetBlend(4, 5);
        for (int f = 0; f < frames; ++f)
        {
            PyroGraphics::ITexture* texture = file_.GetTexture(type.shape, f);
            if (!texture)
                continue;
            quads_.clear();
            for (const auto& p : t.particles)
            {
                float life = Unit(p.age / p.life);
                // The frame follows the life fraction. With 4 frames, 0.6 gives frame 2, and 1.0
                // is capped to 3. Each pass takes only its frame's particles, so one texture
                // serves each draw.
                if (std::min(int(life * float(frames)), frames - 1) != f)
                    continue;
                // Size and colour curves are read at the life fraction, not at time.
                float half = 0.5f * Evaluate(type, kSize, life) * p.sizeScale;
                uint32_t colour = Byte(Evaluate(type, kAlpha, life) * colour_[3]) << 24 |
                                  Byte(Evaluate(type, kRed, life) * colour_[0]) << 16 |
                                  Byte(Evaluate(type, kGreen, life) * colour_[1]) << 8 |
                                  Byte(Evaluate(type, kBlue, life) * colour_[2]);
                float c = std::cos(p.angle) * half, s = std::sin(p.angle) * half;
                static constexpr float kCorners[4][4] = {
                    {-1, -1, 0, 0}, {1, -1, 1, 0}, {-1, 1, 0, 1}, {1, 1, 1, 1}};
                size_t at = quads_.size();
                quads_.resize(at + PyroGraphics::kQuadBytes);
                uint8_t* out = quads_.data() + at;
                for (const auto& k : kCorners)
                {
                    float x = p.x + k[0] * c - k[1] * s;
                    float y = p.y + k[0] * s + k[1] * c;
                    // Row-major 3x4: row i uses m[4i..4i+2], with the translation in m[3], m[7]
                    // and m[11].
                    PutFloat(out, m[0] * x + m[1] * y + m[3]);
                    PutFloat(out, m[4] * x + m[5] * y + m[7]);
                    PutFloat(out, m[8] * x + m[9] * y + m[11]);
                    PutU32(out, colour);
                    PutFloat(out, k[2]);
                    PutFloat(out, k[3]);
                }
            }
            if (quads_.empty())
                continue;
            device->SetTexture(texture);
            library.DrawQuads(quads_.data(), uint32_t(quads_.size() / PyroGraphics::kQuadBytes));
        }
    }
    // Called once per Render, even when nothing was drawn.
    device->EndDraw();
}

} // namespace host
