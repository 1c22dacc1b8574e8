#include "game/presentation/N_Animation.h"

#include "engine/sprite/SpriteTestSupport.h"
#include "game/presentation/GlobalText.h"
#include "testkit/Anm2Writer.h"
#include "engine/app/Log.h"
#include "testkit/Mutations.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
using Channels = std::vector<std::vector<Anm2KeySpec>>;

Anm2KeySpec TextKey(float time, float value, std::optional<std::string> text = std::nullopt)
{
    Anm2KeySpec k;
    k.time = time;
    k.value = value;
    k.text = std::move(text);
    return k;
}

class Anm2Test : public sprtest::SpriteTest
{
protected:
    std::unique_ptr<N_Animation> Load(const std::string& name, int32_t sortTracks = 1,
                                      const Anm2Text& folder = std::string())
    {
        auto node = std::make_unique<N_Animation>(sortTracks);
        node->Load(name, nullptr, true, folder);
        return node;
    }

    static std::vector<float> Times(const PtrList<std::unique_ptr<N_Key>>& keys)
    {
        std::vector<float> times;
        for (const auto& k : keys)
            times.push_back(k->time);
        return times;
    }
};

TEST_F(Anm2Test, RecordsAndTheirSizes)
{
    const char bytes[] = "\x09\x00\x00\x00\x01\x00\x00\x00\x01\xE7\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                         "\x00\x00\x00\x00";
    Put("a.anm2", std::string(bytes, 25));
    auto root = Load("a.anm2");
    EXPECT_EQ(root->visible, 1);
    EXPECT_EQ(*root->name, "a.anm2");
    EXPECT_EQ(root->children.Count(), 0);
    for (const auto& channel : root->channels)
        EXPECT_EQ(channel.Count(), 0);

    // Tag 0 reads only its header; tags 1 to 9 and 14 to 18 read their width whatever the size says;
    // unknown and negative tags are skipped by their size.
    Anm2Writer w;
    w.Record(0, 8, "").Record(1, 8, std::string("\x07\x00\x00\x00", 4)).Byte(9, 0);
    w.Record(55, 3, "abc").Record(-4, 2, "xy").Int(3, -1).Int(4, 1).Int(5, 1).Int(6, 3).Float(7, 2.5f);
    w.Byte(8, 0).Text(10, "node").Byte(14, 1).Int(15, 0).Float(16, 0.5f).Byte(17, 1).Byte(18, 1).Int(2, 4);
    w.End();
    Put("b.anm2", w.bytes);
    auto b = Load("b.anm2");
    EXPECT_EQ(b->objectCounter, 7);
    EXPECT_EQ(b->visible, 0);
    EXPECT_EQ(b->textAlignX, -1);
    EXPECT_EQ(b->textAlignY, 1);
    EXPECT_EQ(b->kind, 1);
    EXPECT_EQ(b->copyCount, 3);
    EXPECT_EQ(b->length, 2.5f);
    EXPECT_EQ(b->blend, 0);
    EXPECT_EQ(*b->name, "node");
    EXPECT_EQ(b->clip, 1);
    EXPECT_EQ(b->textWrap, 0);
    EXPECT_EQ(b->textFit, 0.5f);
    EXPECT_EQ(b->tag17, 1);
    EXPECT_EQ(b->loop, 1);
    EXPECT_EQ(b->frameCount, 4);
    EXPECT_FALSE(b->textKey);
    EXPECT_EQ(b->textIndex, -1);

    // A file that does not open leaves a reset node with its name.
    auto missing = Load("none.anm2");
    EXPECT_EQ(*missing->name, "none.anm2");
    EXPECT_EQ(missing->frameCount, 1);
}

TEST_F(Anm2Test, ChannelsKeysChildrenAndTexts)
{
    Anm2KeySpec coloured = TextKey(0.5f, 1.0f, "snd\\a.wav");
    coloured.colour[0] = 0x11;
    coloured.colour[1] = 0x22;
    coloured.colour[2] = 0x33;
    coloured.mode = 2;
    coloured.spread = 0.25f;
    coloured.endValueTangent = 3.0f;
    Anm2Writer child1, child2, grandchild;
    grandchild.Text(10, "grandchild").End();
    child1.Text(10, "one").Text(11, "BUBBLE_1").End({{TextKey(1, 2)}}, {grandchild});
    child2.Text(10, "two").Text(11, "BUBBLE_1").End();
    Anm2Writer root;
    root.Text(11, "BUBBLE_2")
        .End({{TextKey(0, 10), TextKey(1, 20)}, {}, {}, {}, {}, {}, {}, {}, {}, {coloured}},
             {child1, child2});
    Put("c.anm2", root.bytes);
    auto node = Load("c.anm2");
    EXPECT_EQ(Times(node->channels[0]), (std::vector<float>{0, 1}));
    ASSERT_EQ(node->ChannelByNumber(10)->Count(), 1);
    EXPECT_EQ(node->ChannelByNumber(0), nullptr);
    EXPECT_EQ(node->ChannelByNumber(13), nullptr);
    const N_Key& k = *(*node->ChannelByNumber(10))[0];
    EXPECT_EQ(k.time, 0.5f);
    EXPECT_EQ(k.spread, 0.25f);
    EXPECT_EQ(k.colour, 0x00332211u);
    EXPECT_EQ(k.filter.mode, 2);
    EXPECT_EQ(k.filter.endValueTangent, 3.0f);
    EXPECT_EQ(k.filter.startTimeTangent, 1.0f);
    EXPECT_EQ(*k.text, "snd\\a.wav");
    EXPECT_FALSE((*node->ChannelByNumber(1))[0]->text);

    ASSERT_EQ(node->children.Count(), 2);
    N_Animation& one = *node->children[0];
    EXPECT_EQ(*one.name, "one");
    EXPECT_EQ(one.parent, node.get());
    ASSERT_EQ(one.children.Count(), 1);
    EXPECT_EQ(one.children[0]->parent, &one);
    EXPECT_EQ(*one.children[0]->name, "grandchild");
    // One key, one comic text.
    EXPECT_GE(one.textIndex, 0);
    EXPECT_EQ(node->children[1]->textIndex, one.textIndex);
    EXPECT_NE(node->textIndex, one.textIndex);
}

TEST_F(Anm2Test, PlayTrackCompanions)
{
    Put("a.anm2", Anm2Writer().End().bytes);
    Put("a.anim", Anm2Writer().End().bytes);
    Put("a.an2", Anm2Writer().End().bytes);
    Put("a", Anm2Writer().End().bytes);
    EXPECT_EQ(PlayTrackFileName("a.anm2"), Anm2Text("a.apl"));
    EXPECT_EQ(PlayTrackFileName("a.anim"), Anm2Text("a.apl"));
    EXPECT_FALSE(PlayTrackFileName("a.an2"));
    EXPECT_FALSE(PlayTrackFileName("a"));
    EXPECT_FALSE(PlayTrackFileName("b.anm2")); // no such file

    PlayTrackSpec later{"run", std::nullopt, "x", 3.0f, 4.5f};
    PlayTrackSpec earlier{"idle", "b", std::nullopt, 1.0f, 2.0f};
    Put("a.apl", WritePlayTracks({later, earlier}));
    auto sorted = Load("a.anm2");
    ASSERT_EQ(sorted->tracks.Count(), 2);
    EXPECT_EQ(sorted->tracks[0]->start, 1.0f);
    EXPECT_EQ(*sorted->tracks[0]->text1, "idle");
    EXPECT_EQ(*sorted->tracks[0]->text2, "b");
    EXPECT_FALSE(sorted->tracks[0]->text3);
    EXPECT_EQ(sorted->tracks[0]->end, 2.0f);
    EXPECT_EQ(sorted->tracks[1]->start, 3.0f);
    EXPECT_EQ(Load("a.anm2", 0)->tracks[0]->start, 3.0f);

    // Negative starts go last, the later one in the file first; equal starts keep file order.
    std::vector<PlayTrackSpec> mixed;
    for (float start : {-1.0f, 2.0f, -2.0f, 5.0f, 2.0f})
        mixed.push_back({std::to_string(mixed.size()), std::nullopt, std::nullopt, start, 0.0f});
    Put("a.apl", WritePlayTracks(mixed));
    auto node = Load("a.anm2");
    std::string order;
    for (const auto& t : node->tracks)
        order += *t->text1;
    EXPECT_EQ(order, "14320");
}

TEST_F(Anm2Test, NestedAnimationBecomesTheNode)
{
    Anm2Writer innerChild, outerChild;
    innerChild.Text(10, "inner child").End();
    outerChild.Text(10, "outer child").End();
    Anm2Writer inner;
    inner.Text(10, "inner").Int(4, 2).Int(3, 1).End({{TextKey(1, 1)}, {TextKey(7, 7)}}, {innerChild});
    Put("data/comics/x.anm2", inner.bytes);
    Anm2Writer outer;
    outer.Int(3, 5).Text(12, "x.anm2").Int(3, 9).End({{TextKey(5, 5)}}, {outerChild});
    Put("data/comics/outer.anm2", outer.bytes);

    auto node = Load("data\\comics\\outer.anm2", 1, std::string("data\\comics\\"));
    EXPECT_EQ(*node->name, "inner");
    EXPECT_EQ(node->textAlignY, 2);
    EXPECT_EQ(node->textAlignX, 9); // the outer record after the picture still applies
    EXPECT_EQ(Times(node->channels[0]), (std::vector<float>{1, 5}));
    EXPECT_EQ(Times(node->channels[1]), (std::vector<float>{7}));
    ASSERT_EQ(node->children.Count(), 2);
    EXPECT_EQ(*node->children[0]->name, "inner child");
    EXPECT_EQ(*node->children[1]->name, "outer child");
    EXPECT_EQ(node->children[1]->parent, node.get());
}

TEST_F(Anm2Test, NestingEndsAtCyclesAndDepth)
{
    // A file naming itself, and two files naming each other.
    Put("self.anm2", Anm2Writer().Text(12, "self.anm2").Int(3, 4).End().bytes);
    auto self = Load("self.anm2");
    EXPECT_EQ(self->textAlignX, 4);
    EXPECT_EQ(self->sprite, nullptr);
    Put("a.anm2", Anm2Writer().Text(10, "a").Text(12, "b.anm2").End().bytes);
    Put("b.anm2", Anm2Writer().Text(10, "b").Text(12, "A.ANM2").End({}, {Anm2Writer().End()}).bytes);
    auto a = Load("a.anm2");
    EXPECT_EQ(*a->name, "b");
    EXPECT_EQ(a->children.Count(), 1);

    // A chain of distinct files stops sixteen files below the first.
    for (int i = 0; i < 20; ++i)
        Put("f" + std::to_string(i) + ".anm2",
            Anm2Writer().Text(12, "f" + std::to_string(i + 1) + ".anm2").End().bytes);
    auto chain = Load("f0.anm2");
    EXPECT_EQ(*chain->name, "f16.anm2");
    EXPECT_EQ(*chain->imageName, "f17.anm2");
    EXPECT_NE(DebugLog().find("nests deeper than 16"), std::string::npos);
}

TEST_F(Anm2Test, PicturesMasksAndConfinedNames)
{
    Put("pics/strip.png", sprtest::gradientPng(16, 64));
    // 16 x 16 x 4 bits: 128 bytes, and one more.
    Put("pics/strip.raw", std::string(129, '\x5A'));
    Put("s.anm2", Anm2Writer().Int(2, 4).Text(12, "strip.png").End().bytes);
    auto split = Load("s.anm2", 1, std::string("pics/"));
    ASSERT_NE(split->sprite, nullptr);
    EXPECT_EQ(sprGetFrameCount(split->sprite), 4);
    ASSERT_NE(split->mask, nullptr);
    EXPECT_EQ(split->mask->bits.size(), 129u);
    EXPECT_EQ(split->mask->stripHeight, 64);
    EXPECT_EQ(split->mask->bits[128], 0x5A);
    split.reset();

    // Tag 2 after the picture does not split it; a mask file too short for its bits is not read.
    Put("pics/strip.raw", std::string(100, '\x5A'));
    Put("t.anm2", Anm2Writer().Text(12, "strip.png").Int(2, 4).End().bytes);
    auto whole = Load("t.anm2", 1, std::string("pics/"));
    ASSERT_NE(whole->sprite, nullptr);
    EXPECT_EQ(sprGetFrameCount(whole->sprite), 1);
    EXPECT_EQ(whole->frameCount, 4);
    ASSERT_NE(whole->mask, nullptr);
    EXPECT_EQ(whole->mask->bits.size(), 0u);

    // A picture, nested file or font reaching out of the game folder is refused with a log line.
    Put("u.anm2", Anm2Writer().Text(12, "..\\pics\\strip.png").Text(13, "..\\f.font").End().bytes);
    auto outside = Load("u.anm2", 1, std::string("pics\\"));
    EXPECT_EQ(outside->sprite, nullptr);
    EXPECT_EQ(outside->font, nullptr);
    EXPECT_NE(DebugLog().find("Refused a data file name outside the game folder: pics\\..\\pics\\strip.png"),
              std::string::npos);

    // A description of the same name stands for the picture.
    Put("pics/desc.xml", "<anim/>");
    EXPECT_TRUE(Anm2FileExists("pics/desc.png"));
    EXPECT_FALSE(Anm2FileExists("pics/nothing.png"));
}

TEST_F(Anm2Test, CloneCopiesDeeply)
{
    Put("pics/p.png", sprtest::gradientPng(8, 8));
    PlayTrackSpec track{"t", std::nullopt, std::nullopt, 1.0f, 2.0f};
    Put("k.apl", WritePlayTracks({track}));
    Anm2Writer child;
    child.Text(10, "child").Int(1, 2).End({{TextKey(0, 1, "c")}});
    Anm2Writer root;
    root.Text(10, "root").Int(1, 3).Int(3, 1).Int(6, 2).Byte(14, 1).Float(7, 9.0f).Int(15, 0).Float(16, 2.0f);
    root.Byte(17, 1).Byte(18, 1).Text(11, "KEY").Text(12, "p.png");
    root.End({{TextKey(0, 1, "root key")}}, {child, child});
    Put("k.anm2", root.bytes);
    auto source = Load("k.anm2", 1, std::string("pics/"));

    std::unique_ptr<N_Animation> copy = source->Clone(0, false, true);
    EXPECT_EQ(*copy->name, "Object3");
    EXPECT_EQ(source->objectCounter, 4);
    EXPECT_EQ(copy->textAlignX, 1);
    EXPECT_EQ(copy->loop, 1);
    EXPECT_EQ(copy->copyCount, 2);
    EXPECT_EQ(copy->sprite, source->sprite);
    EXPECT_EQ(*copy->textKey, "KEY");
    EXPECT_EQ(copy->textIndex, source->textIndex);
    // Not copied.
    EXPECT_EQ(copy->tag17, 0);
    EXPECT_EQ(copy->clip, 0);
    EXPECT_EQ(copy->length, 0.0f);
    EXPECT_EQ(copy->textWrap, 1);
    EXPECT_EQ(copy->textFit, 1.0f);
    // Keys and tracks are copies of their own.
    ASSERT_EQ(copy->channels[0].Count(), 1);
    EXPECT_NE(copy->channels[0][0].get(), source->channels[0][0].get());
    EXPECT_EQ(*copy->channels[0][0]->text, "root key");
    ASSERT_EQ(copy->tracks.Count(), 1);
    EXPECT_NE(copy->tracks[0].get(), source->tracks[0].get());
    EXPECT_EQ(copy->tracks[0]->end, 2.0f);
    // Each child counts from the source's counter; the counters of the copies are made distinct.
    ASSERT_EQ(copy->children.Count(), 2);
    EXPECT_EQ(copy->children[0]->parent, copy.get());
    EXPECT_EQ(*copy->children[0]->name, "Object5");
    EXPECT_EQ(source->children[0]->objectCounter, 6);
    EXPECT_NE(copy->children[0]->objectCounter, copy->objectCounter);
    EXPECT_NE(copy->children[1]->objectCounter, copy->objectCounter);
    EXPECT_EQ(*copy->children[1]->channels[0][0]->text, "c");

    // Every clone of one node takes the next name.
    EXPECT_EQ(*source->Clone(0, false, true)->name, "Object4");
    std::unique_ptr<N_Animation> kept = source->Clone(10, true, false);
    EXPECT_EQ(*kept->name, "root");
    EXPECT_EQ(source->objectCounter, 12);
    EXPECT_EQ(kept->copyCount, 0);
    // Destroying the source leaves the copies whole (the sanitizer build checks).
    source.reset();
    EXPECT_EQ(*copy->children[0]->channels[0][0]->text, "c");
    copy.reset();
    kept.reset();
}

TEST_F(Anm2Test, MalformedSizesStopTheReadAndKeepWhatCameBefore)
{
    struct Case
    {
        const char* what;
        std::string tail;
    };
    auto header = [](int32_t tag, int32_t size)
    {
        std::string s;
        Anm2PutInt(s, tag);
        Anm2PutInt(s, size);
        return s;
    };
    auto ints = [](std::initializer_list<int32_t> values)
    {
        std::string s;
        for (int32_t v : values)
            Anm2PutInt(s, v);
        return s;
    };
    const Case cases[] = {
        {"the data ends before the node's end record", ""},
        {"a text longer than the data", header(10, 1000) + "abc"},
        {"a record longer than the data", header(77, 1000) + "abc"},
        {"a negative record size", header(77, -8) + "abc"},
        {"a channel count above 12", header(999, 0) + ints({13})},
        {"a copy count above 1000", header(6, 4) + ints({1001})},
        {"more keys than the data holds", header(999, 0) + ints({1, 0, 0x10000000})},
        {"more children than the data holds", header(999, 0) + ints({0, 0x7FFFFFFF})},
        {"the data ends", header(999, 0) + ints({1, 0, 1}) + std::string(20, '\0')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Put("bad.anm2", Anm2Writer().Int(3, 5).bytes + c.tail);
        auto node = Load("bad.anm2");
        EXPECT_EQ(node->textAlignX, 5);
        EXPECT_EQ(node->children.Count(), 0);
        EXPECT_NE(DebugLog().find(std::string("Animation file bad.anm2: ") + c.what), std::string::npos);
    }
}

TEST_F(Anm2Test, TruncatedAndCorruptedFilesEndInsideTheBuffer)
{
    Anm2Writer leaf;
    leaf.Text(10, "leaf").Text(11, "LEAF").Float(7, 1.0f).End({{TextKey(0, 1, "a")}, {TextKey(1, 2)}});
    Anm2Writer root;
    root.Int(1, 2)
        .Text(10, "root")
        .Byte(9, 1)
        .Record(40, 2, "zz")
        .End({{TextKey(0, 0), TextKey(1, 1, "text")}, {}, {TextKey(2, 2)}}, {leaf, leaf});
    const std::string full = root.bytes;
    Put("ok.anm2", full);
    ASSERT_EQ(Load("ok.anm2")->children.Count(), 2);
    for (size_t cut = 0; cut < full.size(); ++cut)
    {
        Put("cut.anm2", full.substr(0, cut));
        auto node = Load("cut.anm2");
        EXPECT_LE(node->children.Count(), 2);
    }
    std::mt19937 random(77);
    for (int trial = 0; trial < 300; ++trial)
    {
        std::string bytes = full;
        for (int flips = 0; flips < 4; ++flips)
            bytes[random() % bytes.size()] = char(random() & 0xFF);
        Put("flip.anm2", bytes);
        Load("flip.anm2");
    }
    // Counts and sizes set to zero, one, the file's size and past it, or the top of the range.
    for (const testkit::Mutation& m : testkit::Mutations(full.size(), 78, 300))
    {
        Put("field.anm2", testkit::Mutated(full, m));
        Load("field.anm2");
    }
}

std::string Ints(std::initializer_list<int32_t> values)
{
    std::string s;
    for (int32_t v : values)
        Anm2PutInt(s, v);
    return s;
}

// The nodes down the first children, the node itself included.
int32_t ChainDepth(const N_Animation& node)
{
    return 1 + (node.children.Count() > 0 ? ChainDepth(*node.children[0]) : 0);
}

// A node whose only record is its 999 record with no channels and count children.
std::string BareNode(int32_t children)
{
    return Ints({999, 0, 0, children});
}

// A chain of children depth nodes deep is kept to 64 nodes, and every walk over the kept tree
// (spreading, length, loading, sounds, drawing, destruction) stays as shallow; the read ends as a
// cut file's does.
TEST_F(Anm2Test, DeepChildrenEndTheReadAt64Levels)
{
    struct Case
    {
        size_t depth;
        int32_t kept;
        bool refused;
    };
    const Case cases[] = {{64, 64, false}, {65, 64, true}, {20000, 64, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.depth);
        appResetLogs();
        Put("deep.anm2", testkit::Nested(BareNode(1), BareNode(0), std::string(), c.depth - 1));
        [&] {
            auto root = Load("deep.anm2");
            EXPECT_EQ(ChainDepth(*root), c.kept);
            int32_t seed = 1;
            root->Spread(seed);
            root->ComputeLength();
            root->LoadImage(true);
            root->LoadFont(true);
            root->TriggerSounds(0.0f, 1.0f);
            root->Draw(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
            root->StopSounds(true);
            EXPECT_EQ(root->Clone(0, false, false)->children.Count(), 1);
        }();
        EXPECT_EQ(DebugLog().find("Animation file deep.anm2: children nested deeper than 64") != std::string::npos,
                  c.refused);
    }
}

// A copy count no real file needs ends the read; the copies of a whole tree add at most
// kMaxCopyNodes nodes, so a file of a few bytes cannot make a player grow without end.
TEST_F(Anm2Test, CopyCountsAreBounded)
{
    appResetLogs();
    // 28 bytes asking for a hundred million copies.
    const std::string huge = Ints({6, 4, 100000000}) + BareNode(0);
    ASSERT_EQ(huge.size(), 28u);
    Put("huge.anm2", huge);
    [&] {
        auto root = Load("huge.anm2");
        EXPECT_EQ(root->copyCount, 0);
        int32_t seed = 1;
        root->Spread(seed);
        EXPECT_EQ(root->copies.Count(), 0);
    }();
    EXPECT_NE(DebugLog().find("Animation file huge.anm2: a copy count above 1000"), std::string::npos);

    // A thousand copies are kept; twenty children of a thousand copies each stop at the budget.
    Put("many.anm2", Ints({6, 4, 1000}) + BareNode(0));
    auto many = Load("many.anm2");
    int32_t seed = 1;
    many->Spread(seed);
    EXPECT_EQ(many->copies.Count(), 1000);

    std::string wide = BareNode(20);
    for (int i = 0; i < 20; ++i)
        wide += Ints({6, 4, 1000}) + BareNode(0);
    Put("wide.anm2", wide);
    [&] {
        auto root = Load("wide.anm2");
        ASSERT_EQ(root->children.Count(), 20);
        root->Spread(seed);
        int32_t made = 0;
        for (const auto& child : root->children)
            made += child->copies.Count();
        EXPECT_EQ(made, N_Animation::kMaxCopyNodes);
        EXPECT_EQ(root->children[9]->copies.Count(), 1000);
        EXPECT_EQ(root->children[10]->copies.Count(), 0);
    }();
    EXPECT_NE(DebugLog().find("its copies would add more than 10000 nodes; 0 of 1000 copies made"), std::string::npos);
}

// Negative counts of channels, keys and children make no pass and the read goes on, so what
// follows them is kept.
TEST_F(Anm2Test, NegativeCountsReadAsNone)
{
    const std::string child = Anm2Writer().Text(10, "after").End().bytes;
    std::string keyRecord;
    {
        Anm2Writer one;
        one.End({{TextKey(2, 3)}});
        // The key list of one channel: reserved, count 1, the key.
        keyRecord = one.bytes.substr(12, one.bytes.size() - 12 - 4);
    }
    struct Case
    {
        const char* what;
        std::string bytes;
        int32_t children;
        std::vector<float> secondChannel;
    };
    const Case cases[] = {
        {"channel count", Ints({999, 0, -1, 1}) + child, 1, {}},
        {"key count", Ints({999, 0, 2, 0, -5}) + keyRecord + Ints({1}) + child, 1, {2}},
        {"child count", Ints({999, 0, 0, -3}), 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        appResetLogs();
        Put("neg.anm2", c.bytes);
        auto root = Load("neg.anm2");
        ASSERT_EQ(root->children.Count(), c.children);
        if (c.children > 0)
        {
            EXPECT_EQ(*root->children[0]->name, "after");
        }
        EXPECT_EQ(root->channels[0].Count(), 0);
        EXPECT_EQ(Times(root->channels[1]), c.secondChannel);
        EXPECT_EQ(DebugLog().find("Animation file neg.anm2"), std::string::npos) << DebugLog();
    }
}

// The hostile shapes over every count field of a valid file: each read ends or keeps what it read,
// within a second, and the copies it asks for stay bounded.
TEST_F(Anm2Test, HugeCountsInEveryCountField)
{
    Anm2Writer leaf;
    leaf.Int(6, 2).End({{TextKey(0, 1, "a")}});
    const std::string whole = Anm2Writer().Int(6, 3).End({{TextKey(0, 0)}, {TextKey(1, 1)}}, {leaf}).bytes;
    // Root: copy count, channel count, the two key counts (keys of 40 bytes), child count; then the
    // child: copy count, channel count, key count, text length, child count.
    const std::vector<std::pair<size_t, int32_t>> fields = {{8, 3},   {20, 2},  {28, 1},  {76, 1},  {120, 1},
                                                            {132, 2}, {144, 1}, {152, 1}, {192, 1}, {197, 0}};
    std::vector<size_t> counts;
    for (const auto& [at, value] : fields)
    {
        int32_t stored = 0;
        std::memcpy(&stored, whole.data() + at, 4);
        ASSERT_EQ(stored, value) << at;
        counts.push_back(at);
    }
    testkit::ForEachHugeCount(whole, counts, [&](const std::string& bytes, const std::string& what) {
        Put("count.anm2", bytes);
        [&] {
            auto root = Load("count.anm2");
            int32_t seed = 1;
            root->Spread(seed);
            root->ComputeLength();
            EXPECT_LE(root->copies.Count(), N_Animation::kMaxCopies) << what;
        }();
    });
    // A long run of valid records before the end record.
    Put("run.anm2", testkit::Repeated(Anm2Writer().Int(3, 7).bytes, 50000) + BareNode(0));
    EXPECT_EQ(Load("run.anm2")->textAlignX, 7);
}
} // namespace
