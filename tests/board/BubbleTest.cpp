// The bubble, the board's bookkeeping, and the small things that ride on bubbles.

#include <box2d/box2d.h>

#include "Classes/board/effects/ShatteredSprite.h"
#include "engine/render/FrameCache.h"
#include "engine/text/Label.h"
#include "tests/board/BoardTest.h"

using namespace engine;
using namespace testing;

namespace {

using Bubble = BoardTest;

// An empty text means the sprite is hidden. A visible sprite with a blank picture gives "none.png"
// instead, and the tests tell the two apart.
std::string Shown(const Sprite* sprite) {
    return sprite->isShown() ? sprite->frame()->name() : "";
}

TEST_F(Bubble, ShowsItsContent) {
    struct Case {
        const char* word;
        // Main, half, wrapper, candy or black hole, snow, avatar.
        Texts frames;
    };
    const Case cases[] = {
        {"2/4", {"pink.png", "yellow_half.png", "", "", "", ""}},
        {"1i", {"darkblue.png", "none.png", "darkblue_wrap.png", "", "", ""}},
        {"Ri", {"dark.png", "none.png", "dark.png", "", "", ""}},
        {"5c", {"none.png", "none.png", "", "green_candy.png", "", ""}},
        {"Mc", {"multicolor.png", "none.png", "", "", "", ""}},
        {"6n", {"red.png", "none.png", "", "", "ice_spread.png", ""}},
        {"O", {"", "", "", "black_hole.png", "", ""}},
        {"G", {"transparent.png", "none.png", "", "", "", "gift_inside.png"}},
    };
    const auto framesOf = [](const Ball* ball) {
        return Texts{Shown(ball->GetSprite()),        Shown(ball->GetSpriteHalf()),
                     Shown(ball->GetWrapperSprite()), Shown(ball->GetIceSwampPlanetSprite()),
                     Shown(ball->GetSnowSprite()),    Shown(ball->GetAvatar())};
    };
    // Each content is checked three times: as laid, as copied into the empty cell beside it, and
    // after that copy is emptied. The last check catches overlays that a former content would
    // leave behind.
    for (const Case& each : cases) {
        Lay({std::string(each.word) + " _"});
        EXPECT_EQ(framesOf(At({0, 0})), each.frames) << each.word;
        At({0, 1})->copyVisualFrom(At({0, 0}), true);
        EXPECT_EQ(framesOf(At({0, 1})), each.frames) << "copy of " << each.word;
        At({0, 1})->setNone(true, true);
        EXPECT_EQ(framesOf(At({0, 1})), (Texts{"none.png", "none.png", "", "", "", ""})) << "emptied " << each.word;
    }
}

TEST_F(Bubble, KeepsTheBoardsCountsAndRegistries) {
    Lay({"2/4ib 2w R _"});
    Ball* rich = At({0, 0});
    // A bubble of two colours counts once for each of them, and the rock is counted apart from the
    // colours.
    EXPECT_EQ(screen->GetColorsCount(), (std::map<int, int>{{2, 2}, {4, 1}}));
    EXPECT_EQ(screen->GetTotalVezazez(kColorRock), 1);
    EXPECT_FALSE(screen->AddIce(rich));

    At({0, 1})->SetIsSnow(true);
    EXPECT_THAT(screen->GetAllSpreading(), IsEmpty()) << "snow puts out water";

    // Without a board the ball leaves every count and registry. Colour 4 had no other bubble, so
    // its entry goes altogether rather than staying at zero.
    rich->SetBoard(nullptr);
    EXPECT_EQ(screen->GetColorsCount(), (std::map<int, int>{{2, 1}}));
    EXPECT_THAT(screen->GetAllIce(), IsEmpty());
    EXPECT_THAT(screen->GetAllBomb(), IsEmpty());

    const int uid = rich->GetUID();
    At({0, 3})->copyVisualFrom(rich, true);
    // The copy takes over the identity as well as the looks, so a lookup by the old number now
    // finds the new cell.
    EXPECT_EQ(screen->getBallFromUID(uid), At({0, 3}));
    EXPECT_THAT(screen->GetAllBomb(), ElementsAre(At({0, 3})));
    // With false as the second argument the number survives the emptying, though the ice does not.
    At({0, 3})->setNone(true, false);
    EXPECT_EQ(At({0, 3})->GetUID(), uid);
    EXPECT_THAT(screen->GetAllIce(), IsEmpty());

    screen->DeleteColor(5);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Bug")));
}

TEST_F(Bubble, NewColoursAreThoseOnTheBoardEachAsLikely) {
    Lay({"3 3 3 3 3 3 5 R M D"});
    std::map<int, int> drawn;
    for (int i = 0; i < 1000; ++i) ++drawn[screen->GetNewColor()];
    // Each colour is expected about 500 times in 1000 with a deviation near 16, so 430 is more
    // than four deviations away and chance hardly ever fails this. Drawing by the number of
    // bubbles would give the 5 only about 143. The two entries also show that rock, multicolour
    // and diamond are not drawn.
    EXPECT_THAT(drawn, ElementsAre(Pair(3, Gt(430)), Pair(5, Gt(430))));

    Lay({"R D"});
    EXPECT_EQ(screen->GetNewColor(), 0);
    // The pool's entries start from 0 and the board's colours from 1, hence the added one.
    EXPECT_EQ(screen->GetNewColorFromLvl(&level), level.Getpromation(0) + 1);
    const RandomLevelInitializer withoutPool;
    EXPECT_EQ(screen->GetNewColorFromLvl(&withoutPool), 0);
}

TEST_F(Bubble, CarriesItsOverlaysAndFollowersAndReturnsFromRecoils) {
    Lay({"1nbd"});
    Ball* ball = At({0, 0});
    const Node* face = screen->attachmentLayer->children()[0]->children()[0];
    const Point home = CellCentre({0, 0});
    EXPECT_EQ(ball->GetAura()->position(), home);

    ball->runRecoilAnimation(home - Point(50, 0));
    tick(5);
    // This recoil starts while the first is still under way, so the ball is already away from its
    // cell.
    ball->runRecoilAnimation(ball->GetPosition() - Point(0, 50));
    tick(7);
    EXPECT_NEAR(ball->GetPosition().x - home.x, BallWidth() / 9, 0.1);
    for (const Node* rider : {face, (const Node*)ball->GetSnowSprite(), (const Node*)ball->GetAura()}) {
        EXPECT_EQ(rider->position(), ball->GetPosition());
    }
    wait(0.5f);
    // Both recoils must lead back to the cell's centre. If the second returned to where it began,
    // bubbles hit in quick succession would creep out of place.
    EXPECT_LT(ball->GetPosition().distanceTo(home), 0.01f);

    ball->runScaleAnimation(0.5f, 1);
    // The snow is 1.07 balls wide, and it must shrink with the ball at once, with no tick in
    // between.
    EXPECT_NEAR(ball->GetSnowSprite()->boundingBox().width, BallWidth() * 0.5 * 1.07, 0.01);
}

TEST_F(Bubble, ScoreLabelsStayOnScreenAndGo) {
    Lay({"1"});
    // Scrolls the bubble's cell away, so that its label has to be pulled back to the window's
    // edges.
    screen->ScrollTo(20);
    At({0, 0})->runScoreAnimation(123456);
    const Rect box = screen->children().back()->boundingBox();
    EXPECT_NEAR(box.x, 0, 0.01);
    EXPECT_NEAR(box.top(), windowSize().height - box.height / 2, 0.01);
    EXPECT_THAT(Labels(), ElementsAre("123456"));
    wait(1.1f);
    EXPECT_THAT(Labels(), IsEmpty());
}

// The world is watched through a weak pointer, so the test itself does not keep it alive. Once the
// screen is gone, one ball held from outside must keep the world, with its own body as the last
// one in it. Letting go of that ball must free the world too.
TEST_F(Bubble, TheWorldOutlivesEveryBody) {
    Lay({"1 2"});
    Tie({0, 0}, {0, 1});
    const std::weak_ptr<b2World> world = screen->world;
    engine::Ref<Ball> survivor = At({0, 0});
    screen = nullptr;
    show();
    ASSERT_FALSE(world.expired());
    EXPECT_EQ(world.lock()->GetBodyCount(), 1);
    survivor = nullptr;
    tick();
    EXPECT_TRUE(world.expired());

    // A ball made without a board has no world to put a body in.
    EXPECT_EQ(make<Ball>(nullptr, 0, 0, 10, 10, kColorRed)->GetBody(), nullptr);
}

TEST_F(Bubble, CountdownsFreezeIntoDiamondsUnlessPopped) {
    // The first shot matches nothing and takes one off each countdown, so the 1 freezes. The
    // second pops the 3 with its countdown at 1, which therefore never freezes, and the third runs
    // out the doll's bubble, which keeps its doll as a diamond.
    Lay({"1t1 2dt3 3t2 3"});
    Play(4, {0, 8});
    EXPECT_BOARD("D 2dt2 3t1 3 . . . . 4");
    Play(3, {0, 4});
    EXPECT_BOARD("D 2dt1 . . . . . . 4");
    Play(5, {0, 6});
    EXPECT_BOARD("D Dd . . . . 5 . 4");
}

// The face hides the emblem in the middle of the bubble, so the emblems of its colours sit below the chin.
TEST_F(Bubble, ADollShowsTheColoursOfItsBubbleAndFollowsThem) {
    Lay({"1d 2/4d 3/3d Md _"});
    const Node& faces = *screen->attachmentLayer->children()[0];
    // Lists the visible emblems on one doll's face, each with its side, which is judged from the
    // middle of the face. Dolls are numbered in the order they were laid.
    const auto marksOf = [&](int doll) {
        const Node& face = *faces.children()[doll];
        Texts marks;
        for (const auto& child : face.children()) {
            const auto& mark = dynamic_cast<const Sprite&>(*child);
            if (!mark.isShown()) continue;
            const float across = mark.position().x - face.contentSize().width / 2;
            marks.push_back(Shown(&mark) + (across < 0 ? " left" : across > 0 ? " right" : " middle"));
            EXPECT_LT(mark.position().y, face.contentSize().height / 2) << Shown(&mark) << " is below the chin";
        }
        return marks;
    };
    EXPECT_EQ(marksOf(0), Texts{"darkblue_mark.png middle"});
    EXPECT_EQ(marksOf(1), (Texts{"pink_mark.png left", "yellow_mark.png right"}));
    // Two equal colours share one emblem in the middle.
    EXPECT_EQ(marksOf(2), Texts{"lightblue_mark.png middle"});
    EXPECT_THAT(marksOf(3), IsEmpty()) << "a multicolour bubble has no emblem";

    // A candy's blast or an easier level may paint a doll's bubble anew, and a falling ball may take its place.
    At({0, 0})->SetColor(kColorRed);
    At({0, 0})->SetSecondaryColor(kColorGreen);
    At({0, 1})->SetColor(kColorDiamond);
    At({0, 1})->SetSecondaryColor(kColorNone);
    At({0, 4})->copyVisualFrom(At({0, 2}), true);
    // Reports that the third doll's bubble now lives in the last cell, before the old cell is
    // emptied. The doll keeps its place among the faces, so it is still number 2 below.
    screen->movedVezazez(At({0, 4}));
    At({0, 2})->setNone(false, true);
    At({0, 4})->SetColor(kColorYellow);
    // The emblems are compared after a tick, which gives the faces time to catch up with their
    // bubbles.
    tick();
    EXPECT_EQ(marksOf(0), (Texts{"red_mark.png left", "green_mark.png right"}));
    EXPECT_THAT(marksOf(1), IsEmpty());
    EXPECT_EQ(marksOf(2), (Texts{"yellow_mark.png left", "lightblue_mark.png right"}));
}

TEST_F(Bubble, BabiesKeepBlinking) {
    Lay({"1"});
    const auto baby = Sprite::fromFrame("baby.png");
    screen->addChild(baby);
    DollsBubbleManager::runRandomBlink(baby);
    // Goes round twice, because a blink that ran once and stopped would pass the first round.
    for (int blink = 0; blink < 2; ++blink) {
        wait(6);
        EXPECT_EQ(Shown(baby), "baby.png");
        ASSERT_TRUE(waitUntil([&] { return Shown(baby) == "baby1.png"; }, 4));
    }
}

TEST_F(Bubble, ShardsDriftRigidlyAtTheirOwnSpeeds) {
    Lay({"1"});
    EXPECT_EQ(randf(5, 0), 5);
    // The second argument is the spread: the result differs from the first by more than half of it
    // and at most all of it, to either side.
    for (int i = 0; i < 200; ++i) EXPECT_THAT(std::abs(randf(0, 2)), AllOf(Gt(1), Le(2)));

    const auto shards = ShatteredSprite::shatterWithSprite(At({0, 0})->GetSprite(), 5, 4, 2, 0.05f, false);
    screen->addChild(shards);
    // A copy, since the shards go on moving and the starting corners are needed afterwards.
    const auto before = shards->corners();
    tick(10);
    const auto& after = shards->corners();
    // Five by four cells of two triangles each make 40 shards with three corners apiece.
    ASSERT_EQ(after.size(), 40 * 3);
    for (std::size_t i = 0; i < after.size(); i += 3) {
        Point drift;
        // Averages over three corners and ten ticks, hence 30, which gives the shard's movement
        // per tick. Its turning about its own middle cancels out in the sum.
        for (std::size_t k = i; k < i + 3; ++k) drift += (after[k].position - before[k].position) / 30;
        EXPECT_THAT((std::array{std::abs(drift.x), std::abs(drift.y)}), Each(AllOf(Gt(0.99f), Lt(2.01f))));
        const Point edge = after[i].position - after[i + 1].position;
        const Point formerEdge = before[i].position - before[i + 1].position;
        EXPECT_NEAR(edge.length(), formerEdge.length(), 0.01);
        // The edge has kept its length but changed its direction, so the shard has turned without
        // being bent.
        EXPECT_GT(edge.unit().distanceTo(formerEdge.unit()), 0.24f);
    }

    // Nine by nine cells would need 162 triangles. The number is capped at 128 and the shortage is
    // logged.
    EXPECT_EQ(ShatteredSprite::shatterWithSprite(At({0, 0})->GetSprite(), 9, 9, 2, 0, true)->corners().size(), 128 * 3);
    EXPECT_TRUE(logged("NeedABiggerArray!"));
}

}  // namespace
