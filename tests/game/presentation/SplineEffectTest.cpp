/*
 * Tests effects that fly a particle emitter along a spline: a generic launch, the goal token, the
 * secret path and the lost star. The fixture adds a sound device without output, a script naming a
 * long and a short WAV, and six flat shared splines on the game. It also makes the fixture's
 * screen the level screen. Launching copies a spline for the effect, puts the effect on the screen
 * and sets its speed from a sound's length. Fly then updates the effect until its particles stop.
 */
#include "game/presentation/SplineEffect.h"
#include "game/quests/SecretPathApearringEffect.h"

#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "game/objects/GameShortcuts.h"
#include "engine/sound/SynchMutex.h"
#include "game/app/VideoMode.h"
#include "game/presentation/ParticlesTestSupport.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"
#include "host/SoundDevice.h"
#include "testkit/SoundWriters.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Game::Spline;
using Game::SplineEffect;

// An effect with no behaviour of its own, used to call the base launch directly.
struct TestEffect : SplineEffect
{
};

// Records what the completion callback hears.
struct Listener : Game::GameObject
{
    // A callback in the form the effect stores: the target arrives as the base class and is cast
    // back through GameObject.
    static void OnArrived(__BaseClass__* target, int32_t arrived)
    {
        Listener* self = static_cast<Listener*>(static_cast<Game::GameObject*>(target));
        self->calls.push_back(arrived);
    }
    std::vector<int32_t> calls;
};

class SplineEffectTest : public prestest::ParticlesTest
{
protected:
    void SetUp() override
    {
        ParticlesTest::SetUp();
        SoundLibState& state = sndState();
        state.mutex = std::make_unique<gSynchMutex>();
        state.device = std::make_unique<host::SoundDevice>();
        state.device->OpenWithoutOutput();
        // 8-bit mono at 22,050 Hz: 3.5 s and 1 s.
        const auto longWav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(77175, 0x80));
        const auto shortWav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(22050, 0x80));
        folder.Put("sfx/long.wav", std::string(longWav.begin(), longWav.end()));
        folder.Put("sfx/short.wav", std::string(shortWav.begin(), shortWav.end()));
        // task_completed uses the long file; star_lost and task_completed_up use the short one.
        folder.Put("data/sound.ini", "[task_completed]\nname=sfx\\long.wav\n"
                                     "[star_lost]\nname=sfx\\short.wav\n"
                                     "[task_completed_up]\nname=sfx\\short.wav\n");
        fileForgetListings();
        gSoundManager = new SoundManager();
        // Launched effects are added to this screen, which OnScreen then checks.
        game->levelScreen = screen;
        // The six shared splines, in place of the ones the game read from its (absent) files: each a
        // short horizontal run at its own height.
        game->splines.Clear();
        for (int32_t s = 0; s < 6; ++s)
            game->splines.Append(MakeSpline({{0, 100 * s}, {200, 100 * s}, {400, 100 * s + 50}}));
    }

    void TearDown() override
    {
        game->levelScreen = Handle<>();
        game->splines.Clear();
        // Drops the objects the tests left on the screen before the tables they use are cleared.
        screen->ReleaseObjectLinks();
        ClearSoundTable();
        ClearAnimationTable();
        if (gSoundManager)
            gSoundManager->Release();
        sndDone();
        ParticlesTest::TearDown();
    }

    static Handle<Spline> MakeSpline(const std::vector<Game::IntPoint>& points)
    {
        Handle<Spline> s = CreateObject<Spline>();
        for (const Game::IntPoint& p : points)
            s->AppendPoint(p);
        s->Solve();
        return s;
    }

    static Handle<> Box(float x, float y, float w, float h)
    {
        Handle<Game::GameObject> o = CreateObject<Game::GameObject>();
        o->x = x;
        o->y = y;
        o->width = w;
        o->height = h;
        return o;
    }

    static std::vector<std::pair<int32_t, int32_t>> Points(const Spline& s)
    {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t i = 0; i < s.points.Count(); ++i)
            out.emplace_back(s.points.At(i).x, s.points.At(i).y);
        return out;
    }

    Handle<Game::ParticlesObject> Particles()
    {
        // An emitter built from the editor's goal-completed particle template.
        return CreateGoalCompletedParticles(GetGameObjectEditor(PoolString("Objects\\GoalCompleted\\Particles")));
    }

    // Updates until the effect's particles stop, at most n times; the number of updates.
    static int Fly(SplineEffect& effect, float dt, int n)
    {
        int i = 0;
        // Stops when the particles stop or after n updates, so a count below n shows the flight
        // ended on its own.
        while (effect.particles->started && i < n)
        {
            effect.Update(dt);
            ++i;
        }
        return i;
    }

    // An object is on the screen when its own handle is in the screen's object list.
    bool OnScreen(const Game::GameObject& o) { return screen->objects.IndexOf(Handle<>::FromIndex(o.ownHandle)) >= 0; }
};

TEST_F(SplineEffectTest, FlightLastsTheSoundLessASecond)
{
    const Handle<> path = game->splines.At(0);
    struct Case
    {
        const char* sound;
        float seconds; // 0: the flight takes one second
    };
    // The long sound gives 2.5 s, its 3.5 s less one second. The 1 s short sound, an unknown name
    // and no sound all give one second, so speed equals the path length.
    const Case cases[] = {{"task_completed", 2.5f}, {"star_lost", 0.0f}, {"nothing", 0.0f}, {nullptr, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sound ? c.sound : "none");
        Handle<TestEffect> effect = CreateObject<TestEffect>();
        const SoundRef sound = c.sound ? SoundRef(GetSound(PoolString(c.sound)).Get()) : SoundRef();
        SplineEffect::CallLaunch(effect.Get(), Handle<>(), Handle<>(), Particles(), path, sound);
        const Spline& own = *effect->spline.Get();
        // Path length up to the last point, which is the whole flight.
        const float length = own.LengthToPoint(own.points.Count() - 1);
        EXPECT_FLOAT_EQ(effect->speed, c.seconds > 0 ? length / c.seconds : length);
        EXPECT_EQ(effect->distance, 0.0f);
        EXPECT_EQ(effect->layer, 110);
        EXPECT_EQ(effect->particles->layer, 110);
        EXPECT_EQ(effect->width, 20.0f);
        EXPECT_TRUE(OnScreen(*effect.Get()));
        // Without a from object the path starts twice at the template's first point.
        EXPECT_EQ(Points(own), (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 0}, {200, 0}, {400, 50}}));
    }
    // A template without points cannot start a path.
    Handle<TestEffect> effect = CreateObject<TestEffect>();
    // Launching with a template that has no points throws an int.
    EXPECT_THROW(SplineEffect::CallLaunch(effect.Get(), Handle<>(), Handle<>(), Particles(),
                                          CreateObject<Spline>(), SoundRef()),
                 int);
}

TEST_F(SplineEffectTest, GoalTokenFliesToTheGoalItemAndReportsOnce)
{
    const Handle<> from = Box(100, 290, 40, 20); // centre (120, 300)
    const Handle<> to = Box(700, 50, 200, 31);
    const int32_t channelsBefore = gSoundManager->channels.Count();
    // Creating the effect starts one sound channel.
    Handle<Game::GoalCompletedEffect> effect = CreateObject<Game::GoalCompletedEffect>(from, to);
    EXPECT_EQ(gSoundManager->channels.Count(), channelsBefore + 1);
    // Spline 2 without its last point, then beside the item: half its height left of its corner,
    // and the middle of its right edge.
    EXPECT_EQ(Points(*effect->spline.Get()), (std::vector<std::pair<int32_t, int32_t>>{
                                                 {120, 300}, {0, 200}, {200, 200}, {685, 50}, {900, 65}}));
    Handle<Listener> listener = CreateObject<Listener>();
    effect->completionTarget = listener;
    effect->completionCallback = &Listener::OnArrived;
    // Steps of 0.1 s; the flight ends well before 100 of them.
    const int updates = Fly(*effect.Get(), 0.1f, 100);
    EXPECT_LT(updates, 100);
    EXPECT_EQ(effect->x, 900.0f);
    EXPECT_EQ(effect->y, 65.0f);
    // The callback received 1, once, on arrival.
    EXPECT_EQ(listener->calls, std::vector<int32_t>{1});
    // Arrived, it stays at the end and tells nobody again; the arrival sound played.
    effect->Update(0.1f);
    EXPECT_EQ(listener->calls.size(), 1u);
    // The second channel is the arrival sound.
    EXPECT_EQ(gSoundManager->channels.Count(), channelsBefore + 2);

    // The upper band takes spline 1, the lower one and anything below the screen spline 0.
    const std::pair<float, int32_t> bands[] = {{100, 100}, {600, 0}, {900, 0}};
    for (const auto& [centre, firstY] : bands)
    {
        Handle<Game::GoalCompletedEffect> e = CreateObject<Game::GoalCompletedEffect>(Box(0, centre - 10, 10, 20), to);
        // Point 1 is the chosen spline's first point, following the from object's centre.
        EXPECT_EQ(e->spline->points.At(1).y, firstY) << centre;
    }
}

TEST_F(SplineEffectTest, SecretPathRunsAlongTheLevelSpline)
{
    // A four-point level spline; the effect's path starts twice at the first point, giving five.
    const Handle<Spline> level = MakeSpline({{10, 10}, {60, 40}, {120, 10}, {200, 90}});
    Handle<Game::SecretPathApearringEffect> effect = CreateSecretPathApearringEffect(Box(0, 0, 1, 1), level);
    const auto points = Points(*effect->spline.Get());
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[0], points[1]);
    // Starts at the level spline's first point, x 10.
    EXPECT_EQ(effect->x, 10.0f);
    Fly(*effect.Get(), 0.05f, 1000);
    EXPECT_EQ(effect->x, 200.0f);
    EXPECT_EQ(effect->y, 90.0f);
    // At the end of the path, the effect has stopped its particles.
    EXPECT_EQ(effect->particles->started, 0);
}

TEST_F(SplineEffectTest, LostStarFallsPastTheTrailAndStopsItsParticles)
{
    // Inserts the star's animation record directly under this name.
    AnimationTable.Insert(PoolString("data\\images\\gui\\menu_achieve\\time_star1"),
                          new AnimationResource(PoolString("data\\images\\gui\\menu_achieve\\time_star1")));
    // No wide-screen shift, so the path's x values come out as listed.
    WideScreenOffset = 0;
    const int32_t channelsBefore = gSoundManager->channels.Count();
    Handle<Game::StarLostEffect> star = CreateObject<Game::StarLostEffect>(FloatPoint(300.7f, 20.2f));
    // The sound plays at the launch and once more.
    EXPECT_EQ(gSoundManager->channels.Count(), channelsBefore + 2);
    // Starts at the launch point cut to integers, (300,20) from (300.7,20.2). It then follows
    // spline 5 at y 500 and 550 and ends 500 further down, at (400,1050).
    EXPECT_EQ(Points(*star->spline.Get()), (std::vector<std::pair<int32_t, int32_t>>{
                                               {300, 20}, {0, 500}, {200, 500}, {400, 550}, {400, 1050}}));
    EXPECT_EQ(star->speed, 400.0f);
    EXPECT_EQ(star->layer, 711);
    EXPECT_EQ(star->particles->layer, 710);
    EXPECT_EQ(star->visible, 1);
    // Half a second at speed 400 covers 200; after that step the speed is 450.
    star->Update(0.5f);
    EXPECT_EQ(star->distance, 200.0f);
    EXPECT_EQ(star->speed, 450.0f);
    // The particles trail at the star's x plus 20 times 0.514.
    EXPECT_EQ(star->particles->offsetX, star->x + 20 * 0.514f);
    // Updates while the star is at or above y 818, with a distance guard against looping forever.
    // Its particles must keep running until it passes that height.
    while (star->y <= 818.0f && star->distance < 10000.0f)
    {
        EXPECT_EQ(star->particles->started, 1);
        star->Update(0.1f);
    }
    EXPECT_GT(star->y, 818.0f);
    EXPECT_EQ(star->particles->started, 0);

    // The game needs all six splines for a lost star.
    game->splines.RemoveAt(5);
    EXPECT_THROW(CreateObject<Game::StarLostEffect>(FloatPoint(0, 0)), int);
}
} // namespace
