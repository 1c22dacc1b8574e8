/*
 * Exercises route search on PassGrid through small grids drawn as text: an exact goal in the start
 * cell, refusal of nested searches, blocked goals and starts, per-terrain step costs, tie order,
 * directed and owned splines, route smoothing, and a randomized check against a literal
 * sorted-list open list. The fixture resets the memory manager and registers terrain types before
 * each test, and releases every spline made with MakeSpline afterwards. Routes are compared as
 * text, one "(x,y,terrain,code)" group per point, where code is -1 for a plain grid step and a
 * link code for a spline step.
 */
#include "game/level/PassGridSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
// The open list as first specified: one array sorted by key, each entry inserted before the equal
// keys, a lowered cost found by a scan from the front and inserted anew. The program's heap must
// expand cells in exactly this order.
class LiteralOpenList
{
public:
    // Callers check this before PopFront, which reads front() and so needs at least one entry.
    bool Empty() const { return entries_.empty(); }
    void Insert(int32_t key, PassCell* cell)
    {
        size_t i = 0;
        // Stops at the first entry whose key is not smaller, so the new entry lands ahead of every
        // equal key: with keys 10, 14, 14, inserting 14 puts it at index 1, and the newest of
        // equal keys is popped first.
        while (i < entries_.size() && entries_[i].first < key)
            ++i;
        entries_.insert(entries_.begin() + long(i), {key, cell});
    }
    PassCell* PopFront()
    {
        // Entries stay sorted, so the front one always holds the smallest key.
        PassCell* cell = entries_.front().second;
        entries_.erase(entries_.begin());
        return cell;
    }
    void Reinsert(PassCell* cell, int32_t key)
    {
        // Removes only the first entry for the cell; a cell not in the list is simply inserted, so
        // Reinsert also works as a first insert.
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].second == cell)
            {
                entries_.erase(entries_.begin() + long(i));
                break;
            }
        Insert(key, cell);
    }
    void Reset() { entries_.clear(); }

private:
    // Pairs of key and cell, kept in ascending key order by Insert.
    std::vector<std::pair<int32_t, PassCell*>> entries_;
};

class PassGridSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resetting in both SetUp and TearDown keeps pool state from passing between tests.
        MemoryManager::ResetForTests();
        RegisterTerrainTypes();
    }
    void TearDown() override
    {
        // Each spline a test made through MakeSpline is released before the pools are reset.
        for (auto& s : splines_)
            s.Release();
        splines_.clear();
        MemoryManager::ResetForTests();
    }

    // A grid of 10 x 10 pixel cells from rows of characters: '#' terrain 0, '.' 1, 'h' 2 (weight
    // 128), 't' 3 (weight 26), 'x' terrain 9 (no row).
    static void Build(PassGrid& grid, const std::vector<std::string>& rows)
    {
        // Every row must be as long as the first; width comes from the first row and height from
        // the row count.
        const int32_t w = int32_t(rows[0].size());
        const int32_t h = int32_t(rows.size());
        // The pixel area is ten times the cell count on each axis, so route points through cell
        // (x, y) sit at its centre (10x + 5, 10y + 5).
        grid.SetSize(w, h, float(w * 10), float(h * 10));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
            {
                const char c = rows[size_t(y)][size_t(x)];
                grid.CellAt(x, y).terrain = c == '#' ? 0 : c == '.' ? 1 : c == 'h' ? 2 : c == 't' ? 3 : 9;
            }
    }

    Handle<Game::Spline> MakeSpline(float length, int32_t owner = -1)
    {
        Handle<Game::Spline> s = CreateObject<Game::Spline>();
        s->length = length;
        s->owner = owner;
        // The handle is kept so TearDown can release it.
        splines_.push_back(s);
        return s;
    }

    static SplineLink Link(int32_t index, Game::IntPoint first, Game::IntPoint last, Handle<Game::Spline> s,
                           bool directed)
    {
        // The directed flag is stored as a byte.
        return {index, first.x, first.y, last.x, last.y, s, uint8_t(directed)};
    }

    static std::string Text(const Route& route)
    {
        std::string out;
        for (int32_t i = 0; i < route.Count(); ++i)
        {
            const RoutePoint& p = route.At(i);
            out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.terrain) + "," +
                   std::to_string(p.code) + ")";
        }
        return out;
    }

    // Splines made by the current test, released in TearDown.
    std::vector<Handle<Game::Spline>> splines_;
};

TEST_F(PassGridSearchTest, SameCellGivesTheExactGoalAlone)
{
    PassGrid grid;
    Build(grid, {"...", "...", "..."});
    Route route;
    // Start (11, 12) and goal (17, 18) both fall in cell (1, 1), so the route holds only the exact
    // goal pixel with that cell's terrain.
    EXPECT_TRUE(grid.FindRoute({11, 12}, {17, 18}, nullptr, route, -1));
    EXPECT_EQ(Text(route), "(17,18,1,-1)");
    // Even on a blocked cell.
    grid.CellAt(1, 1).terrain = 0;
    Route blocked;
    // FindPath succeeds although the shared cell is now terrain 0, and the point carries that
    // terrain.
    EXPECT_TRUE(grid.FindPath({11, 12}, {17, 18}, nullptr, blocked, -1));
    EXPECT_EQ(Text(blocked), "(17,18,0,-1)");
}

// The search flags are shared, so a search started while one runs is refused in every build, and
// the running one keeps its mark.
TEST_F(PassGridSearchTest, ASearchInsideAnotherIsRefused)
{
    PassGrid grid;
    Build(grid, {"....", "....", "...."});
    // Marks a search as already running, as one in progress would.
    gPassSearchRunning = true;
    Route refused;
    EXPECT_FALSE(grid.FindPath({5, 5}, {35, 25}, nullptr, refused, -1));
    // The refused route stays empty and the flag is left set for the running search.
    EXPECT_EQ(refused.Count(), 0);
    EXPECT_TRUE(gPassSearchRunning);
    gPassSearchRunning = false;
    Route route;
    EXPECT_TRUE(grid.FindPath({5, 5}, {35, 25}, nullptr, route, -1));
    // A completed search clears the flag again.
    EXPECT_FALSE(gPassSearchRunning);
}

TEST_F(PassGridSearchTest, BlockedGoalFailsAndBlockedStartRoutes)
{
    PassGrid grid;
    Build(grid, {"....", "....", "..#."});
    CellFlags flags;
    // One flag byte per cell in row-major order, so index 1 is cell (1, 0) on this 4-wide grid.
    for (int i = 0; i < 12; ++i)
        flags.Append(0);
    flags.At(1) = 1; // cell (1, 0) blocked by an object

    Route route;
    // A sentinel point shows that failed searches leave the route untouched.
    route.Append({7, 7, 7, 7});
    // Goal (25, 25) is cell (2, 2), the '#' cell.
    EXPECT_FALSE(grid.FindRoute({35, 5}, {25, 25}, &flags, route, -1)); // terrain 0
    EXPECT_FALSE(grid.FindRoute({35, 5}, {15, 5}, &flags, route, -1)); // flag bit 0
    EXPECT_EQ(Text(route), "(7,7,7,7)");
    // Without flags the same goal is reachable.
    EXPECT_TRUE(grid.FindRoute({35, 5}, {15, 5}, nullptr, route, -1));

    Route fromBlocked;
    // The flagged start cell does not stop the search, and the start cell itself is not in the
    // route.
    EXPECT_TRUE(grid.FindRoute({15, 5}, {35, 5}, &flags, fromBlocked, -1));
    EXPECT_EQ(Text(fromBlocked), "(25,5,1,-1)(35,5,1,-1)");
    Route fromWall;
    EXPECT_TRUE(grid.FindRoute({25, 25}, {5, 25}, &flags, fromWall, -1));
    EXPECT_EQ(Text(fromWall), "(15,25,1,-1)(5,25,1,-1)");
    // After each search the stored start is parked at (-100, -100).
    EXPECT_EQ(PassGrid::searchStart.x, -100);
    EXPECT_EQ(PassGrid::searchStart.y, -100);
}

TEST_F(PassGridSearchTest, StepCostsFollowTheWeightOfTheEnteredCell)
{
    const struct
    {
        char terrain;
        int32_t straight;
        int32_t diagonal;
    } cases[] = {{'.', 10, 14}, {'h', 19, 27}, {'t', 98, 137}, {'#', 10, 14}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.terrain);
        PassGrid grid;
        Build(grid, {"...", std::string(".") + c.terrain + ".", "..."});
        // Preset to -5 so an out value left unwritten fails the checks.
        int32_t cost = -5;
        int32_t code = -5;
        PassCell& centre = grid.CellAt(1, 1);
        // Direction 1 gives the straight step and direction 0 the diagonal one; the cost follows
        // the centre cell's terrain, '#' costing the same as '.', and a grid step's code is -1.
        ASSERT_NE(grid.Neighbour(centre, nullptr, 1, cost, code, false, -1), nullptr);
        EXPECT_EQ(cost, c.straight);
        EXPECT_EQ(code, -1);
        ASSERT_NE(grid.Neighbour(centre, nullptr, 0, cost, code, false, -1), nullptr);
        EXPECT_EQ(cost, c.diagonal);
    }
    // A diagonal step between two blocked orthogonal cells is allowed.
    PassGrid grid;
    // Both orthogonal cells between (1, 1) and (0, 0) are '#'.
    Build(grid, {".#", "#."});
    Route route;
    EXPECT_TRUE(grid.FindPath({15, 15}, {5, 5}, nullptr, route, -1));
}

TEST_F(PassGridSearchTest, TiesGoToTheNewestEntry)
{
    // Two detours of equal cost around the wall: the one queued last is taken.
    PassGrid grid;
    Build(grid, {"...", ".#.", "..."});
    Route route;
    // From cell (1, 0) to (1, 2) around the wall at (1, 1), the left and right detours cost the
    // same and the right one, through (2, 1), is chosen.
    ASSERT_TRUE(grid.FindRoute({15, 5}, {15, 25}, nullptr, route, -1));
    EXPECT_EQ(Text(route), "(25,15,1,-1)(15,25,1,-1)");

    PassGrid wide;
    Build(wide, {"....", "...."});
    Route across;
    // From (0, 0) to (3, 1) several orders of two straight steps and one diagonal cost the same;
    // the one taken ends with the diagonal.
    ASSERT_TRUE(wide.FindRoute({5, 5}, {35, 15}, nullptr, across, -1));
    EXPECT_EQ(Text(across), "(15,5,1,-1)(25,5,1,-1)(35,15,1,-1)");

    // The search stops when it first reaches the start, even through a dear cell.
    PassGrid dear;
    Build(dear, {"...", "t..", "..."});
    Route first;
    ASSERT_TRUE(dear.FindRoute({5, 5}, {5, 25}, nullptr, first, -1));
    EXPECT_EQ(Text(first), "(5,15,3,-1)(5,25,1,-1)");
}

TEST_F(PassGridSearchTest, DirectedSplineRunsForwardExceptIntoTheGoal)
{
    PassGrid grid;
    Build(grid, {"....#....", "....#....", "....#...."});
    PoolArray<SplineLink> links;
    // Link index 3 runs from cell (1, 1) to cell (7, 1) across the wall in column 4, with length
    // 60.4.
    links.Append(Link(3, {1, 1}, {7, 1}, MakeSpline(60.4f), true));
    grid.SetLinks(links);
    // SetLinks files the link under both end cells; the far end holds the reverse entry, coded as
    // the index plus 10000 and disabled because the link is directed.
    EXPECT_EQ(grid.CellAt(1, 1).links.Count(), 1);
    EXPECT_EQ(grid.CellAt(7, 1).links.At(0).code, 10003);
    EXPECT_EQ(grid.CellAt(7, 1).links.At(0).enabled, 0);

    Route forward;
    ASSERT_TRUE(grid.FindRoute({15, 15}, {75, 15}, nullptr, forward, -1));
    // The route is the spline point, coded with the link index, followed by the exact goal in the
    // same cell.
    EXPECT_EQ(Text(forward), "(75,15,1,3)(75,15,1,-1)");
    Route beyond;
    ASSERT_TRUE(grid.FindRoute({5, 15}, {85, 25}, nullptr, beyond, -1));
    EXPECT_EQ(Text(beyond), "(15,15,1,-1)(75,15,1,3)(85,25,1,-1)");

    Route back;
    // With the reverse entry disabled and the wall closed, no route exists and the route stays
    // empty.
    EXPECT_FALSE(grid.FindRoute({75, 15}, {5, 15}, nullptr, back, -1));
    EXPECT_EQ(back.Count(), 0);
    // Walking it backward is allowed as the last step into the goal cell.
    ASSERT_TRUE(grid.FindRoute({75, 15}, {12, 18}, nullptr, back, -1));
    EXPECT_EQ(Text(back), "(15,15,1,10003)(12,18,1,-1)");
}

TEST_F(PassGridSearchTest, SplineOwnersAndEnabledBytes)
{
    PassGrid grid;
    Build(grid, {"..#..", "..#..", "..#.."});
    Handle<Game::Spline> s = MakeSpline(30.0f, 77);
    PoolArray<SplineLink> links;
    links.Append(Link(0, {0, 1}, {4, 1}, s, false));
    grid.SetLinks(links);
    const struct
    {
        int32_t unit;
        bool found;
    } units[] = {{77, true}, {5, false}, {-1, false}};
    for (const auto& u : units)
    {
        Route route;
        EXPECT_EQ(grid.FindRoute({45, 5}, {5, 25}, nullptr, route, u.unit), u.found) << u.unit;
    }
    // With owner -1 any unit may take it.
    s->owner = -1;
    Route route;
    ASSERT_TRUE(grid.FindRoute({45, 5}, {5, 25}, nullptr, route, -1));
    // The route enters the link at its far end (4, 1) and leaves at (0, 1), so the point is coded
    // 10000, the reverse code for index 0.
    EXPECT_EQ(Text(route), "(45,15,1,-1)(5,15,1,10000)(5,25,1,-1)");
    // The enabled byte on the spline itself also closes the link.
    s->enabled = 0;
    Route none;
    EXPECT_FALSE(grid.FindRoute({45, 5}, {5, 25}, nullptr, none, -1));
    s->enabled = 1;

    // A blocked far end refuses the link; the cell flags are read for it.
    CellFlags flags;
    for (int i = 0; i < 15; ++i)
        flags.Append(0);
    // Index 5 is cell (0, 1) on this 5-wide grid, the end the route leaves the link by.
    flags.At(5) = 1;
    Route blocked;
    EXPECT_FALSE(grid.FindRoute({45, 5}, {5, 25}, &flags, blocked, -1));

    // Spline lengths and grid steps share one scale.
    PassGrid open;
    Build(open, {".....", ".....", "....."});
    open.SetLinks(links);
    s->length = 5.0f;
    Route shortCut;
    // From cell (4, 0) the link costs one straight step plus its length of 5, against 44 for
    // walking: three straight steps of 10 and one diagonal of 14.
    ASSERT_TRUE(open.FindRoute({45, 5}, {5, 15}, nullptr, shortCut, -1));
    EXPECT_EQ(Text(shortCut), "(45,15,1,-1)(5,15,1,10000)(5,15,1,-1)");
    s->length = 45.0f;
    Route walked;
    // At length 45 the link loses to the 44-cost walk, and the route is plain grid steps.
    ASSERT_TRUE(open.FindRoute({45, 5}, {5, 15}, nullptr, walked, -1));
    EXPECT_EQ(Text(walked), "(35,5,1,-1)(25,5,1,-1)(15,5,1,-1)(5,15,1,-1)");
}

TEST_F(PassGridSearchTest, SmoothingKeepsWhatTheLineCannotSkip)
{
    PassGrid corridor;
    Build(corridor, {"##########", "..........", "##########"});
    Route straight;
    // Nine points: the cell centres (15, 15) to (85, 15) and the exact goal.
    ASSERT_TRUE(corridor.FindRoute({5, 15}, {95, 15}, nullptr, straight, -1));
    EXPECT_EQ(straight.Count(), 9);
    corridor.SmoothRoute(nullptr, straight);
    // The first point and the goal stay; every point between them is dropped.
    EXPECT_EQ(Text(straight), "(15,15,1,-1)(95,15,1,-1)");

    // A corner route going down, right and up; the code goes on the third point.
    const auto corner = [](int32_t code) {
        Route r;
        r.Append({5, 5, 1, -1});
        r.Append({5, 25, 1, -1});
        r.Append({25, 25, 1, code});
        r.Append({25, 5, 1, -1});
        return r;
    };
    const struct
    {
        const char* what;
        std::vector<std::string> rows;
        int32_t code;
        const char* expected;
    } cases[] = {
        {"one weight: corners go", {"...", "...", "..."}, -1, "(5,5,1,-1)(25,5,1,-1)"},
        {"the shortcut crosses another weight", {"...", ".h.", "..."}, -1,
         "(5,5,1,-1)(5,25,1,-1)(25,25,1,-1)(25,5,1,-1)"},
        {"a blocked cell on the shortcut", {"...", ".#.", "..."}, -1, "(5,5,1,-1)(5,25,1,-1)(25,25,1,-1)(25,5,1,-1)"},
        {"a spline point and the point before it stay", {"...", "...", "..."}, 4,
         "(5,5,1,-1)(5,25,1,-1)(25,25,1,4)(25,5,1,-1)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PassGrid grid;
        Build(grid, c.rows);
        Route r = corner(c.code);
        // Flags are null, so only terrain decides what the straight line may skip.
        grid.SmoothRoute(nullptr, r);
        EXPECT_EQ(Text(r), c.expected);
    }
}

// Random grids with random links, flags and owners: the heap and the literal list give the same
// answers and the same routes.
TEST_F(PassGridSearchTest, HeapExpandsLikeTheLiteralList)
{
    std::mt19937 random(20240613);
    int found = 0;
    for (int round = 0; round < 200; ++round)
    {
        SCOPED_TRACE(round);
        // Widths 8 to 47 and heights 8 to 37 cells.
        const int32_t w = 8 + int32_t(random() % 40);
        const int32_t h = 8 + int32_t(random() % 30);
        PassGrid grid;
        // The pixel area is not a whole multiple of the cell count, so point-to-cell conversion is
        // tested off exact cell borders.
        grid.SetSize(w, h, float(w) * 10.04f, float(h) * 10.11f);
        CellFlags flags;
        for (int32_t i = 0; i < w * h; ++i)
        {
            const uint32_t r = random() % 100;
            // About 20 % terrain 0, 40 % terrain 1, 10 % each terrain 2 and 3, and the rest spread
            // by r % 11 over terrains 0 to 10.
            grid.CellAtIndex(i).terrain = uint8_t(r < 20 ? 0 : r < 60 ? 1 : r < 70 ? 2 : r < 80 ? 3 : r % 11);
            // About one cell in ten is flagged.
            flags.Append(uint8_t(random() % 10 == 0));
        }
        PoolArray<SplineLink> links;
        const int32_t linkCount = int32_t(random() % 6);
        for (int32_t i = 0; i < linkCount; ++i)
        {
            // Lengths 0 to 199; about one spline in four is owned by unit 9.
            Handle<Game::Spline> s = MakeSpline(float(random() % 200), random() % 4 == 0 ? 9 : -1);
            // About one spline in five is disabled.
            s->enabled = uint8_t(random() % 5 != 0);
            // Link indices 0 to 2 let several links share an index; ends are random cells and may
            // coincide.
            links.Append(Link(int32_t(random() % 3), {int32_t(random() % w), int32_t(random() % h)},
                              {int32_t(random() % w), int32_t(random() % h)}, s, random() % 2 == 0));
        }
        grid.SetLinks(links);
        const Game::IntPoint from{int32_t(random() % uint32_t(w * 10)), int32_t(random() % uint32_t(h * 10))};
        const Game::IntPoint to{int32_t(random() % uint32_t(w * 10)), int32_t(random() % uint32_t(h * 10))};
        // Half the searches run as unit 9, the owner of the owned splines.
        const int32_t unit = random() % 2 == 0 ? 9 : -1;
        // About a third of the searches run without flags.
        const CellFlags* f = random() % 3 == 0 ? nullptr : &flags;

        Route literal;
        LiteralOpenList list;
        // FindPathWith drives the search with the given open list; both runs use the same grid,
        // links, flags and unit.
        const bool a = grid.FindPathWith(list, from, to, f, literal, unit);
        Route fast;
        const bool b = grid.FindPath(from, to, f, fast, unit);
        ASSERT_EQ(a, b);
        ASSERT_EQ(Text(literal), Text(fast));
        found += a;
    }
    // Both outcomes are exercised.
    EXPECT_GT(found, 40);
    EXPECT_LT(found, 190);
}
} // namespace
