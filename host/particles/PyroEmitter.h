#pragma once

#include "host/particles/PyroData.h"

#include <array>
#include <cstdint>
#include <vector>

namespace host
{

class PyroFile;

// One running emitter of a prototype. What the kit makes of the prototype's records:
//
// Every particle type of the prototype emits its own particles; nested emitters, geometry
// and the emitter's own curves are kept in the file but take no part. A curve is read
// piecewise linearly through its keys (key value 0 = time, value 1 = value), held flat
// before the first key and after the last; a curve without keys gives the default below.
//
//   curve  meaning                                   read at               default
//   0      emission rate, particles per second       emitter time (s)      0
//   1      life of a new particle, seconds           emitter time          1
//   2      speed of a new particle, pixels/second    emitter time          0
//   3      size (quad side), pixels                  particle life 0..1    16
//   4-6    red, green, blue, 0..1                    particle life         1
//   7      alpha, 0..1                               particle life         1
//   8      spin, radians/second                      emitter time          0
//   9      gravity (y grows downwards), pixels/s^2   emitter time          0
//   10     direction of emission, radians            emitter time          -pi/2 (up)
//   11     spread around the direction, radians      emitter time          0
//   12     life variation, fraction (+-)             emitter time          0
//   13     speed variation, fraction (+-)            emitter time          0
//   14     size variation, fraction (+-)             emitter time          0
//
// Particle-type flag bit 0 draws additively (source alpha, one), otherwise the particles are
// alpha-blended. A shape of several frames plays them once over a particle's life.
// Particles are born evenly along the path the emitter moved in a step. Each emitter draws
// its random numbers from its own generator, seeded by the library in creation order, so a
// program that makes the same calls gets the same particles. A particle type holds at most
// kMaxParticles particles.
class PyroEmitter
{
public:
    static constexpr int kMaxParticles = 16384;

    PyroEmitter(PyroFile& file, const PyroEmitterData& prototype, uint32_t seed);

    // A 3 x 4 matrix, rows x, y, z, the translation in the fourth column, applied when drawn.
    void SetTransform(const float matrix[12]);
    // Works out how many particles the step from time to time + step emits.
    void Prepare(float time, float step);
    // Moves the emitter to (x, y), ages and moves the particles by step and, when emitting,
    // gives birth to the particles the step emits.
    void Move(float time, float step, float x, float y, float z, bool emitting);
    // 1 while any particle is alive, else 0.
    int HasParticles() const;
    int GetNumParticles() const;
    // Multiplies every particle's colour; each 0..1.
    void SetColorFactor(float r, float g, float b, float a);
    // Draws through the library's device; nothing without one.
    void Render();

private:
    struct Particle
    {
        float x, y, vx, vy;
        float age, life;
        float angle, spin;
        float sizeScale;
    };

    struct TypeState
    {
        const PyroParticleTypeData* type;
        std::vector<Particle> particles;
        float pending = 0; // fractional particles carried to the next step
        int toEmit = 0;
    };

    float Random(); // 0..1
    void Emit(TypeState& t, float time, float step, float x, float y);

    PyroFile& file_;
    std::vector<TypeState> types_;
    std::array<float, 12> matrix_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    std::array<float, 4> colour_{1, 1, 1, 1};
    uint32_t seed_;
    bool placed_ = false;
    float lastX_ = 0, lastY_ = 0;
    std::vector<uint8_t> quads_; // scratch for drawing
};

} // namespace host
