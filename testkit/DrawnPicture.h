#pragma once
// Where an object's picture is on the screen, read from the drawing the recording device keeps:
// the screen's own object pass is run with every other object left out, so what it records is
// that object's drawing alone, in screen pixels.

#include "core/Maths.h"
#include "engine/render/Graphics.h"
#include "game/objects/GameObject.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "host/RecordingDevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

namespace testkit
{
// A recording device that keeps draws only while it is armed: a long run of frames then costs
// next to nothing to record, and a test arms it for the drawing it reads.
class ArmedRecorder : public host::RecordingDevice
{
public:
    void DrawPrimitive(int type, int startVertex, int primitiveCount) override
    {
        if (armed)
        {
            RecordingDevice::DrawPrimitive(type, startVertex, primitiveCount);
            KeepWorld();
        }
    }
    void DrawIndexedPrimitive(int type, int baseVertex, int minIndex, int vertexCount, int startIndex,
                              int primitiveCount) override
    {
        if (armed)
        {
            RecordingDevice::DrawIndexedPrimitive(type, baseVertex, minIndex, vertexCount, startIndex,
                                                  primitiveCount);
            KeepWorld();
        }
    }

    // A recorded draw's vertices on the screen: through the world transform it was drawn with (text
    // boxes draw their lines about the box's centre).
    std::vector<host::RecordedVertex> OnScreen(size_t draw) const
    {
        std::vector<host::RecordedVertex> vertices = draws.at(draw).vertices;
        if (draw >= worlds.size())
            return vertices;
        const std::array<float, 16>& m = worlds[draw];
        // No transform set yet: the vertices stand as drawn.
        if (m[0] == 0.0f && m[5] == 0.0f && m[15] == 0.0f)
            return vertices;
        for (host::RecordedVertex& v : vertices)
        {
            const float x = v.x, y = v.y;
            v.x = x * m[0] + y * m[4] + m[12];
            v.y = x * m[1] + y * m[5] + m[13];
        }
        return vertices;
    }

    bool armed = false;
    // The world transform of each recorded draw, by its index.
    std::vector<std::array<float, 16>> worlds;

private:
    void KeepWorld()
    {
        worlds.resize(draws.size() - 1);
        worlds.push_back(world);
    }
};

// The triangles of a drawing that show something, each with the box around it.
struct DrawnPicture
{
    struct Box
    {
        float left, top, right, bottom;
    };
    struct Triangle
    {
        FloatPoint a, b, c;
        // The texture coordinates of the corners, the texture (0 for none) and the corners' opacity.
        FloatPoint ua{}, ub{}, uc{};
        host::GpuTexture texture = 0;
        int alphaA = 0, alphaB = 0, alphaC = 0;
    };
    std::vector<Box> boxes;
    std::vector<Triangle> triangles; // boxes[i] is the box around triangles[i]
    // The highest opacity of any corner drawn, 0 to 255.
    int alpha = 0;

    bool Empty() const { return boxes.empty(); }

    FloatRect Bounds() const
    {
        if (boxes.empty())
            return FloatRect{0.0f, 0.0f, 0.0f, 0.0f};
        Box all = boxes.front();
        for (const Box& b : boxes)
            all = Box{std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
                      std::max(all.bottom, b.bottom)};
        return FloatRect{all.left, all.top, all.right - all.left, all.bottom - all.top};
    }

    FloatPoint Centre() const
    {
        const FloatRect r = Bounds();
        return FloatPoint{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    // Inside a triangle itself: a turned picture does not show in the corners of its box. A point
    // within a hundredth of a pixel of an edge is on it, so that no rounding opens a crack along the
    // edge two triangles share; a point on the picture's outline is on it too, as the hit tests hold
    // their rectangles' edges.
    bool Covers(FloatPoint p) const
    {
        const auto side = [](FloatPoint from, FloatPoint to, FloatPoint q)
        {
            const float dx = to.x - from.x, dy = to.y - from.y;
            const float across = (dx * (q.y - from.y) - dy * (q.x - from.x)) / std::sqrt(dx * dx + dy * dy);
            return std::fabs(across) < 0.01f ? 0.0f : across;
        };
        for (size_t i = 0; i < boxes.size(); ++i)
        {
            const Box& b = boxes[i];
            if (!(b.left <= p.x && p.x <= b.right && b.top <= p.y && p.y <= b.bottom))
                continue;
            const Triangle& t = triangles[i];
            const float ab = side(t.a, t.b, p), bc = side(t.b, t.c, p), ca = side(t.c, t.a, p);
            if ((ab >= 0.0f && bc >= 0.0f && ca >= 0.0f) || (ab <= 0.0f && bc <= 0.0f && ca <= 0.0f))
                return true;
        }
        return false;
    }

    // The share of the drawn area, sampled on a grid of the step, at whose points `holds` is true;
    // 0 for an empty drawing.
    template <class F> float ShareWhere(F&& holds, float step = 2.0f) const
    {
        const FloatRect r = Bounds();
        int drawn = 0, held = 0;
        for (float y = r.y + step * 0.5f; y < r.y + r.height; y += step)
            for (float x = r.x + step * 0.5f; x < r.x + r.width; x += step)
                if (Covers(FloatPoint{x, y}))
                {
                    ++drawn;
                    held += holds(FloatPoint{x, y}) ? 1 : 0;
                }
        return drawn == 0 ? 0.0f : float(held) / float(drawn);
    }
};

// The recorded triangles with some opacity in any corner and some area: one drawn at scale 0
// shows nothing.
inline DrawnPicture PictureOfDraws(const std::vector<host::RecordedDraw>& draws)
{
    DrawnPicture picture;
    for (const host::RecordedDraw& draw : draws)
        for (size_t t = 0; t + 3 <= draw.vertices.size(); t += 3)
        {
            const host::RecordedVertex* v = &draw.vertices[t];
            if ((v[0].diffuse >> 24) == 0 && (v[1].diffuse >> 24) == 0 && (v[2].diffuse >> 24) == 0)
                continue;
            const float area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
            if (area == 0.0f)
                continue;
            picture.triangles.push_back({{v[0].x, v[0].y},
                                         {v[1].x, v[1].y},
                                         {v[2].x, v[2].y},
                                         {v[0].u0, v[0].v0},
                                         {v[1].u0, v[1].v0},
                                         {v[2].u0, v[2].v0},
                                         draw.textures[0],
                                         int(v[0].diffuse >> 24),
                                         int(v[1].diffuse >> 24),
                                         int(v[2].diffuse >> 24)});
            for (int k = 0; k < 3; ++k)
                picture.alpha = std::max(picture.alpha, int(v[k].diffuse >> 24));
            picture.boxes.push_back({std::min({v[0].x, v[1].x, v[2].x}), std::min({v[0].y, v[1].y, v[2].y}),
                                     std::max({v[0].x, v[1].x, v[2].x}), std::max({v[0].y, v[1].y, v[2].y})});
        }
    return picture;
}

// While one lives, DrawsOf draws an object of the screen alone over a list that holds only it: the
// other objects are hidden once, not for every picture, and the screen's pass goes over the one
// object, so a picture costs what its object draws rather than what the screen holds. The pass
// records what DrawsOf's own would: no object's drawing reads the screen's list. Under a quake it
// does nothing, as the shake stops at the first object of layer 100 or more in the whole list.
class SoloPasses
{
public:
    explicit SoloPasses(Game::GameScreen& screen) : screen_(screen)
    {
        if (screen.quakeIntensity > 0.0f || active_ != nullptr)
            return;
        for (int32_t i = 0; i < screen.objects.Count(); ++i)
            if (Game::GameObject* object = screen.ObjectAt(i); object->updated)
            {
                object->updated = false;
                hidden_.insert(object);
            }
        active_ = this;
    }
    ~SoloPasses()
    {
        if (active_ != this)
            return;
        for (Game::GameObject* object : hidden_)
            object->updated = true;
        active_ = nullptr;
    }
    SoloPasses(const SoloPasses&) = delete;
    SoloPasses& operator=(const SoloPasses&) = delete;

    // The one in force for the screen; null when none is.
    static SoloPasses* For(const Game::GameScreen& screen)
    {
        return active_ != nullptr && &active_->screen_ == &screen ? active_ : nullptr;
    }

    // The screen's pass over the object alone, as DrawsOf makes it; what the object's drawing adds
    // to the list joins the screen's.
    void Pass(const Game::GameObject& shown, RenderQueue& queue)
    {
        Game::GameObject& only = *Handle<Game::GameObject>::FromIndex(shown.ownHandle).Get();
        only.updated = hidden_.count(&only) > 0;
        one_.Append(Handle<>::FromIndex(shown.ownHandle));
        std::swap(screen_.objects, one_);
        screen_.GameScreen::Draw(queue);
        std::swap(screen_.objects, one_);
        for (int32_t i = 1; i < one_.Count(); ++i)
            screen_.objects.Append(one_.At(i));
        one_.Clear();
        only.updated = false;
    }

private:
    Game::GameScreen& screen_;
    std::unordered_set<Game::GameObject*> hidden_;
    HandleArray one_{1};
    inline static SoloPasses* active_ = nullptr;
};

// The draws the screen's object pass makes for the object alone (for every object when it is
// null), with the screen's camera and mirroring, as the next frame would draw it; the other objects
// are left out of the pass and put back after, and what the device recorded before stays as it was.
inline std::vector<host::RecordedDraw> DrawsOf(Game::GameScreen& screen, const Game::GameObject* only,
                                               host::RecordingDevice& device,
                                               RenderQueue* queue = gRenderQueue)
{
    if (queue == nullptr || !grBeginScene())
        return {};
    const size_t calls = device.calls.size(), draws = device.draws.size();
    if (SoloPasses* solo = SoloPasses::For(screen); solo != nullptr && only != nullptr)
        solo->Pass(*only, *queue);
    else
    {
        std::vector<Game::GameObject*> hidden;
        for (int32_t i = 0; i < screen.objects.Count(); ++i)
            if (Game::GameObject* other = screen.ObjectAt(i);
                only != nullptr && other != only && other->updated)
            {
                other->updated = false;
                hidden.push_back(other);
            }
        screen.GameScreen::Draw(*queue);
        for (Game::GameObject* other : hidden)
            other->updated = true;
    }
    queue->Flush();
    grCloseScene();
    std::vector<host::RecordedDraw> own(device.draws.begin() + long(draws), device.draws.end());
    device.calls.erase(device.calls.begin() + long(calls), device.calls.end());
    device.draws.erase(device.draws.begin() + long(draws), device.draws.end());
    return own;
}

// What the screen's object pass draws for the object, as the next frame would draw it.
inline DrawnPicture DrawnPictureOf(Game::GameScreen& screen, Game::GameObject& object,
                                   host::RecordingDevice& device, RenderQueue* queue = gRenderQueue)
{
    return PictureOfDraws(DrawsOf(screen, &object, device, queue));
}

// The same without the smoke, dust and sparks the object's effects send up about it: what the
// object itself is. The screen's effects are drawn fully faded for the pass.
inline DrawnPicture DrawnBodyOf(Game::GameScreen& screen, Game::GameObject& object, host::RecordingDevice& device)
{
    std::vector<std::pair<Game::ParticlesObject*, float>> faded;
    for (int32_t i = 0; i < screen.objects.Count(); ++i)
        if (auto* effect = dynamic_cast<Game::ParticlesObject*>(screen.ObjectAt(i)))
        {
            faded.emplace_back(effect, effect->alphaFactor);
            effect->alphaFactor = 0.0f;
        }
    DrawnPicture body = DrawnPictureOf(screen, object, device);
    for (const auto& [effect, factor] : faded)
        effect->alphaFactor = factor;
    return body;
}

// The own handles of the screen's objects whose drawing reaches into the area, in list order.
inline std::vector<int32_t> ObjectsDrawnIn(Game::GameScreen& screen, const FloatRect& area,
                                           host::RecordingDevice& device)
{
    std::vector<int32_t> found;
    for (int32_t i = 0; i < screen.objects.Count(); ++i)
    {
        Game::GameObject* object = screen.ObjectAt(i);
        if (object == nullptr || !object->updated)
            continue;
        const DrawnPicture picture = DrawnPictureOf(screen, *object, device);
        for (const DrawnPicture::Box& b : picture.boxes)
            if (b.right > area.x && b.left < area.x + area.width && b.bottom > area.y &&
                b.top < area.y + area.height)
            {
                found.push_back(object->ownHandle);
                break;
            }
    }
    return found;
}
} // namespace testkit
