// Evaluation over time, drawing, sounds, the jittered copies and the length of .anm2 nodes.
#include "game/presentation/N_Animation.h"

#include "core/Color.h"
#include "core/Maths.h"
#include "engine/app/Log.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/render/Transform.h"
#include "engine/sound/SoundLib.h"
#include "engine/sprite/Sprite.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/GlobalText.h"
#include "game/presentation/GlobalTextDraw.h"

#include <cmath>

// Counts every Evaluate call that gets past the unchanged-time check, over all nodes and the whole
// run; nothing here resets it.
int64_t N_Animation::evaluations = 0;

namespace
{
// An Evaluate call within this of the previous time does nothing, and keys closer together than
// this count as one time.
constexpr float kTimeEpsilon = 0.00001f;

// Channel numbers start at 1 and the channels array at 0, so lookups use the number minus one:
// kAlpha, 8, reads channels[7].
enum Channel : int32_t
{
    kX = 1,
    kY,
    kWidth,
    kHeight,
    kScale,
    kPhase,
    kRotation,
    kAlpha,
    kColour,
    kSound,
    kPivotX,
    kPivotY,
};

uint8_t ComponentOf(uint32_t colour, int32_t index)
{
    return uint8_t(colour >> (8 * index));
}

// Each colour component times alpha, limited to 255; the alpha byte opaque.
uint32_t Premultiplied(uint32_t colour, float alpha)
{
    // The alpha byte starts at 255, then each of the three lower bytes is scaled and clamped: 200
    // at alpha 0.5 becomes 100, and at alpha 2 becomes 255.
    uint32_t out = 0xFF000000u;
    for (int32_t shift = 0; shift < 24; shift += 8)
    {
        int64_t c = int64_t(float((colour >> shift) & 0xFF) * alpha);
        if (c > 255)
            c = 255;
        if (c < 0)
            c = 0;
        out |= uint32_t(c) << shift;
    }
    return out;
}

Color ToColor(uint32_t packed)
{
    return Color{{uint8_t(packed >> 16), uint8_t(packed >> 8), uint8_t(packed), uint8_t(packed >> 24)}};
}

// The node and its subtree, as a copy of it holds them.
int64_t NodeCount(const N_Animation& node)
{
    int64_t count = 1;
    for (const auto& child : node.children)
        count += NodeCount(*child);
    return count;
}

// A float key list moved by its spreads, in key order.
void Jitter(PtrList<std::unique_ptr<N_Key>>& keys, int32_t& seed)
{
    for (auto& key : keys)
    {
        // One linear congruential step per key. Bits 16-30 of the new state give r in 0..32767,
        // and the key moves by spread times (2r/32768 - 1), within [-spread, spread): spread 4 and
        // r 8192 lower it by 2.
        seed = int32_t(uint32_t(seed) * 214013u + 2531011u);
        const int32_t r = (seed >> 16) & 0x7FFF;
        key->value = key->value + float(r) * (2.0f * key->spread) / 32768.0f - key->spread;
    }
}
} // namespace

// Plain product a times b. Points are rows, with the translation in m20 and m21, so the product
// applies a first and b second.
Matrix3f Matrix3f::Multiply(const Matrix3f& a, const Matrix3f& b)
{
    const float A[3][3] = {{a.m00, a.m01, a.m02}, {a.m10, a.m11, a.m12}, {a.m20, a.m21, a.m22}};
    const float B[3][3] = {{b.m00, b.m01, b.m02}, {b.m10, b.m11, b.m12}, {b.m20, b.m21, b.m22}};
    float C[3][3] = {};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                C[r][c] += A[r][k] * B[k][c];
    Matrix3f m;
    m.m00 = C[0][0], m.m01 = C[0][1], m.m02 = C[0][2];
    m.m10 = C[1][0], m.m11 = C[1][1], m.m12 = C[1][2];
    m.m20 = C[2][0], m.m21 = C[2][1], m.m22 = C[2][2];
    return m;
}

Matrix3f Matrix3f::SetRotation(float a)
{
    Matrix3f m;
    m.m00 = std::cos(a), m.m01 = std::sin(a);
    m.m10 = -std::sin(a), m.m11 = std::cos(a);
    return m;
}

Matrix3f Matrix3f::SetTranslation(float x, float y)
{
    Matrix3f m;
    m.m20 = x;
    m.m21 = y;
    return m;
}

Matrix3f Matrix3f::SetScale(float sx, float sy)
{
    Matrix3f m;
    m.m00 = sx;
    m.m11 = sy;
    return m;
}

// The point, as the row (x, y, 1), is multiplied by m and divided by the resulting w. When w is
// within 0.00001 of zero, the point is left as it was and false is returned.
bool Matrix3f::TransformPoint(float* p, const Matrix3f& m)
{
    const float x = p[0], y = p[1];
    const float w = m.m02 * x + m.m12 * y + m.m22;
    if (std::fabs(w) < 0.00001f)
        return false;
    p[0] = (m.m00 * x + m.m10 * y + m.m20) / w;
    p[1] = (m.m01 * x + m.m11 * y + m.m21) / w;
    return true;
}

float C_FilterDesc::Evaluate(float startValue, float endValue, float u) const
{
    if (u <= 0.0f)
        return startValue;
    if (u >= 1.0f)
        return endValue;
    const double a = startTimeTangent;
    const double b = endTimeTangent;
    // g is the cubic coefficient of the time curve g s^3 + (3 - 2a - b) s^2 + a s; SolveCubic gets
    // the coefficients divided by g to find s with curve(s) = u. Near g zero, s stays u.
    const double g = a + b - 2.0;
    double s = u;
    if (std::fabs(g) > 0.00001)
    {
        double roots[3] = {};
        const int32_t found = SolveCubic(roots, (3.0 - 2.0 * a - b) / g, a / g, -double(u) / g);
        // With one real root only roots[0] is one; with a double root roots[1] is the other.
        const int32_t realCount = found == 3 ? 3 : found == 2 ? 2 : 1;
        bool any = false;
        double best = 0.0;
        // The real root inside [0, 1] closest to u is taken; with none inside, s stays u.
        for (int32_t i = 0; i < realCount; ++i)
        {
            const double r = roots[i];
            if (r < 0.0 || r > 1.0)
                continue;
            if (!any || std::fabs(r - u) < std::fabs(best - u))
                best = r;
            any = true;
        }
        if (any)
            s = best;
    }
    // Hermite basis over s: startValue at 0 and endValue at 1, with the value tangents shaping the
    // slopes between.
    const double s2 = s * s, s3 = s2 * s;
    return float((2 * s3 - 3 * s2 + 1) * startValue + (s3 - 2 * s2 + s) * startValueTangent +
                 (3 * s2 - 2 * s3) * endValue + (s3 - s2) * endValueTangent);
}

N_KeyPair FindKeys(const PtrList<std::unique_ptr<N_Key>>& keys, float t)
{
    const int32_t count = keys.Count();
    if (count == 0)
        return {};
    if (t <= 0.0f)
        return {keys[0].get(), keys[0].get()};
    // Stops as soon as t equals a key time or lies strictly between neighbours. With keys at 0, 1
    // and 2 and t 1.5, the first probe is key 1 and the pair (1, 2) is returned.
    int32_t lo = 0, hi = count - 1;
    for (;;)
    {
        const int32_t mid = lo + (hi - lo) / 2;
        const N_Key* key = keys[mid].get();
        if (key->time == t)
            return {key, key};
        if (mid > 0 && keys[mid - 1]->time < t && t < key->time)
            return {keys[mid - 1].get(), key};
        if (mid < count - 1 && key->time < t && t < keys[mid + 1]->time)
            return {key, keys[mid + 1].get()};
        if (lo == hi || mid <= lo || mid >= hi)
            break;
        if (key->time > t)
            hi = mid;
        else
            lo = mid;
    }
    const N_Key* last = keys[count - 1].get();
    return {last, last};
}

float N_Animation::EvaluateChannel(const PtrList<std::unique_ptr<N_Key>>& channel, float t) const
{
    const N_KeyPair keys = FindKeys(channel, t);
    if (!keys.k0)
        return 0.0f;
    const N_Key& k0 = *keys.k0;
    const N_Key& k1 = *keys.k1;
    // Duplicate times and gaps within kTimeEpsilon take the first key's value, so there is no
    // division by zero.
    if (k0.time == k1.time)
        return k0.value;
    const float d = k1.time - k0.time;
    if (std::fabs(d) <= kTimeEpsilon)
        return k0.value;
    const float u = (t - k0.time) / d;
    // The later key's filter mode decides. Mode 0 is linear: keys 10 at time 0 and 20 at time 2
    // give 12.5 at t 0.5. Mode 1 holds the earlier value, and any other mode uses the eased curve.
    switch (k1.filter.mode)
    {
    case 0:
        return k0.value + (k1.value - k0.value) * u;
    case 1:
        return k0.value;
    default:
        return k1.filter.Evaluate(k0.value, k1.value, u);
    }
}

uint32_t N_Animation::EvaluateColour(float t) const
{
    const N_KeyPair keys = FindKeys(channels[kColour - 1], t);
    if (!keys.k0)
        return 0;
    const N_Key& k0 = *keys.k0;
    const N_Key& k1 = *keys.k1;
    uint8_t c[3];
    for (int32_t i = 0; i < 3; ++i)
        c[i] = ComponentOf(k0.colour, i);
    const float d = k1.time - k0.time;
    if (k0.time != k1.time && std::fabs(d) > kTimeEpsilon && k1.filter.mode != 1)
    {
        const float u = (t - k0.time) / d;
        for (int32_t i = 0; i < 3; ++i)
        {
            const float from = ComponentOf(k0.colour, i);
            const float to = ComponentOf(k1.colour, i);
            const float v = k1.filter.mode == 0 ? (to - from) * u + from : k1.filter.Evaluate(from, to, u);
            // Each interpolated component is cut to an integer and then kept to its low eight
            // bits.
            c[i] = uint8_t(int32_t(v));
        }
    }
    // The byte order is reversed on output: key colour 0x112233 yields 0x332211.
    return uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]);
}

void N_Animation::Evaluate(float t, float x, float y, float alphaIn, float scaleIn, float rotationIn)
{
    if (std::fabs(lastTime - t) < kTimeEpsilon)
        return;
    ++evaluations;
    // Copies never take the length, so a looping copy has none: it does not wrap.
    if (loop && t > length && length > 0.0f)
        t = t - std::trunc(t / length) * length;
    lastTime = t;

    Matrix3f inherited;
    float inheritedRotation = rotationIn, inheritedScale = scaleIn, inheritedAlpha = alphaIn;
    // A child takes its parent's world matrix, rotation, child scale and child alpha. The
    // position, alpha, scale and rotation arguments place only a root, whose matrix scales, then
    // rotates, then translates.
    if (parent)
    {
        inherited = parent->world;
        inheritedRotation = parent->rotation;
        inheritedScale = parent->childScale;
        inheritedAlpha = parent->childAlpha;
    }
    else
        inherited = Matrix3f::Multiply(Matrix3f::Multiply(Matrix3f::SetScale(scaleIn, scaleIn),
                                                          Matrix3f::SetRotation(rotationIn)),
                                       Matrix3f::SetTranslation(x, y));

    alpha = EvaluateChannel(channels[kAlpha - 1], t) * inheritedAlpha;
    // world is set before the early return, so a hidden, transparent or non-zero-kind node passes
    // on its parent's placement and keeps its other outputs from the last full evaluation.
    world = inherited;
    if (!visible || !(alpha > 0.0f) || kind != 0)
        return;

    const float localRotation = EvaluateChannel(channels[kRotation - 1], t);
    const float localScale = EvaluateChannel(channels[kScale - 1], t);
    rotation = localRotation + inheritedRotation;
    scale = localScale * inheritedScale;
    const float hw = EvaluateChannel(channels[kWidth - 1], t) / 2.0f;
    const float hh = EvaluateChannel(channels[kHeight - 1], t) / 2.0f;
    textWidth = hw * scale * 2.0f;
    textHeight = hh * scale * 2.0f;
    // The alpha byte is alpha times 255, cut and masked: alpha 0.5 gives 127.
    colour = EvaluateColour(t) | (uint32_t(int64_t(alpha * 255.0f)) & 0xFFu) << 24;
    const float px = EvaluateChannel(channels[kX - 1], t);
    const float py = EvaluateChannel(channels[kY - 1], t);
    pivot[0] = EvaluateChannel(channels[kPivotX - 1], t);
    pivot[1] = EvaluateChannel(channels[kPivotY - 1], t);
    childScale = scale;
    childAlpha = alpha;

    // Translation by the pivot, local scale, rotation, then translation by position minus pivot,
    // followed by the inherited matrix. The inherited scale reaches the corners through that
    // matrix.
    Matrix3f m = Matrix3f::Multiply(Matrix3f::SetTranslation(pivot[0], pivot[1]),
                                    Matrix3f::SetScale(localScale, localScale));
    m = Matrix3f::Multiply(m, Matrix3f::SetRotation(localRotation));
    m = Matrix3f::Multiply(m, Matrix3f::SetTranslation(px - pivot[0], py - pivot[1]));
    world = Matrix3f::Multiply(m, inherited);

    // Corners (-hw,-hh), (hw,-hh), (hw,hh), (-hw,hh) go into quad, which must hold eight floats;
    // the centre is their mean, and the pivot is then overwritten with its world position.
    const float corners[8] = {-hw, -hh, hw, -hh, hw, hh, -hw, hh};
    centre[0] = centre[1] = 0.0f;
    for (int32_t i = 0; i < 4; ++i)
    {
        float p[2] = {corners[2 * i], corners[2 * i + 1]};
        Matrix3f::TransformPoint(p, world);
        quad[size_t(2 * i)] = p[0];
        quad[size_t(2 * i + 1)] = p[1];
        centre[0] += p[0] / 4.0f;
        centre[1] += p[1] / 4.0f;
    }
    Matrix3f::TransformPoint(pivot, world);

    if (!blend)
        colour = Premultiplied(colour, alpha);

    frameTime = 0.0f;
    phase = EvaluateChannel(channels[kPhase - 1], t);
    // f is the fractional part of the phase. Phase 2.25 on a sprite animation time of 40 gives
    // frame time 10; with no sprite, or frameCount 0 or less, it stays 0.
    float f = phase - std::floor(phase);
    if (f > 1.0f)
        f -= 1.0f;
    else if (f < 0.0f)
        f += 1.0f;
    if (frameCount > 0)
        frameTime = sprite ? std::trunc(float(sprGetAnimTime(sprite)) * f) : 0.0f;
}

void N_Animation::Draw(float t, float x, float y, float alphaIn, float scaleIn, float rotationIn)
{
    Evaluate(t, x, y, alphaIn, scaleIn, rotationIn);
    if (!visible || !(alpha > 0.0f) || kind != 0)
        return;

    // The preset follows the blend flag, as the premultiplied colour from Evaluate does.
    const DrawState state = blend ? BlendPreset(4, 4, 1, 0x65) : BlendPreset(4, 2, 1, 0x25);
    if (sprite)
    {
        const float w = float(sprite->Width()), h = float(sprite->Height());
        const uint32_t black = 0xFF000000u;
        // The whole sprite, from (0, 0) to its width and height, is mapped onto the transformed
        // corners with the node colour at each corner and the frame time cut to an integer.
        grDrawSpriteQuad(state, {quad[0], quad[1]}, {quad[2], quad[3]}, {quad[4], quad[5]}, {quad[6], quad[7]}, sprite,
                         {0, 0}, {w, 0}, {w, h}, {0, h}, colour, colour, colour, colour, black, black, black, black,
                         int(frameTime));
    }
    if (textIndex >= 0 && font)
    {
        const CGlobalTextContainer* texts = CGlobalTextContainer::Current();
        const char16_t* text = texts ? texts->GetText(textIndex) : nullptr;
        if (text)
        {
            const uint32_t textColour = blend ? colour : Premultiplied(colour, alpha);
            DrawTextBox(font, text, centre[0], centre[1], textWidth, textHeight, 1.0f, state, ToColor(textColour),
                        textAlignX, textAlignY, textWrap != 0, rotation, phase, textFit);
        }
    }
    int viewport[4] = {};
    if (clip)
    {
        // The viewport is saved, narrowed to the span from the first corner to the third for the
        // children only, and restored afterwards.
        grGetViewport(&viewport[0], &viewport[1], &viewport[2], &viewport[3]);
        grSetViewport(int(quad[0]), int(quad[1]), int(quad[4]), int(quad[5]));
    }
    for (auto& child : children)
        child->Draw(t, centre[0], centre[1], alpha, scale, rotation);
    if (clip)
        grSetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // Copies are drawn only once Spread has run, with this node's root position and rotation but
    // alpha and scale 1.
    if (spreadDone)
        for (auto& copy : copies)
            copy->Draw(t, x, y, 1.0f, 1.0f, rotationIn);
}

void N_Animation::TriggerSounds(float from, float to)
{
    // Only kind 1 nodes play sound keys. A key plays when its time lies in (from, to], so calls
    // over adjacent ranges play each key once; keys without text, or with names the library lacks,
    // play nothing.
    if (kind == 1)
        for (const auto& key : channels[kSound - 1])
        {
            if (!(from < key->time && key->time <= to) || !key->text)
                continue;
            if (SoundLibEntry* sound = sndGetByName(key->text->c_str(), kSoundGroupSound))
            {
                sndPlay(sound, -1);
                playingSounds.Append(sound);
            }
        }
    // The index advances only past a sound still playing, since removal shifts the next one into
    // place.
    for (int32_t i = 0; i < playingSounds.Count();)
    {
        if (sndIsPlaying(playingSounds[i]))
        {
            ++i;
            continue;
        }
        sndRelease(playingSounds[i]);
        playingSounds.RemoveAt(i);
    }
    for (auto& child : children)
        child->TriggerSounds(from, to);
}

void N_Animation::StopSounds(bool withSubtree)
{
    for (SoundLibEntry* sound : playingSounds)
    {
        sndStop(sound);
        sndRelease(sound);
    }
    playingSounds.Free();
    if (!withSubtree)
        return;
    for (auto& copy : copies)
        copy->StopSounds(true);
    for (auto& child : children)
        child->StopSounds(true);
}

void N_Animation::Spread(int32_t& seed)
{
    if (spreadDone)
        return;
    // The outermost call opens the budget of nodes that the copies of the whole tree may add.
    static int32_t spreading = 0;
    static int64_t nodesLeft = 0;
    static bool told = false;
    // The statics span the recursion. spreading counts Spread calls in progress, so only the
    // outermost call resets the budget and the one-time warning; Inside raises it on entry and
    // lowers it on every exit.
    if (spreading == 0)
    {
        nodesLeft = kMaxCopyNodes;
        told = false;
    }
    struct Inside
    {
        Inside() { ++spreading; }
        ~Inside() { --spreading; }
    } const inside;
    copies.Free();
    // Each copy costs this subtree's size. With a subtree of 30 nodes and copyCount 400, 333
    // copies use 9990 of the budget; the next copy does not fit, the log line is written once, and
    // the budget drops to 0 for the rest of the tree.
    const int64_t copySize = copyCount > 0 ? NodeCount(*this) : 0;
    for (int32_t i = 0; i < copyCount; ++i)
    {
        if (copySize > nodesLeft)
        {
            if (!told)
                appLog("Animation %s: its copies would add more than %d nodes; %d of %d copies made",
                       name ? name->c_str() : "(unnamed)", kMaxCopyNodes, i, copyCount);
            told = true;
            nodesLeft = 0;
            break;
        }
        nodesLeft -= copySize;
        // Copies are cloned before this node's keys are jittered, so each starts from the
        // unjittered keys.
        copies.Append(Clone(objectCounter, true, true));
    }
    for (auto& copy : copies)
        copy->Spread(seed);
    // Setting spreadDone before jittering keeps the keys from moving twice. The seed runs through
    // the copies, then these eight channels, then the children, so any change of order changes
    // every jittered value.
    spreadDone = 1;
    for (int32_t number : {kX, kY, kWidth, kHeight, kAlpha, kRotation, kScale, kPhase})
        Jitter(channels[size_t(number - 1)], seed);
    for (auto& child : children)
        child->Spread(seed);
}

float N_Animation::ComputeLength()
{
    // The length is the greatest last-key time over the channels and the children's lengths, and
    // each child stores its own as well; no keys and no children give 0.
    float result = 0.0f;
    bool any = false;
    for (const auto& channel : channels)
    {
        if (channel.Count() == 0)
            continue;
        const float last = channel[channel.Count() - 1]->time;
        if (!any || last > result)
            result = last;
        any = true;
    }
    for (auto& child : children)
    {
        const float childLength = child->ComputeLength();
        if (!any || childLength > result)
            result = childLength;
        any = true;
    }
    length = result;
    return result;
}
