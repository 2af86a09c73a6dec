/*
 * Builds boards from text, plays shots on them by touch, and writes the result back as text to
 * compare. Laying makes a new screen, fills its cells and then starts the rules, in that order. A
 * shot looks for an angle whose trace ends in the wanted cell and taps that way; settling then
 * waits for the turn to end. Each laying replaces the screen and the rules, so pointers taken from
 * the board before are stale, while the boost stock carries over with what was spent.
 */
#include "tests/board/BoardTest.h"

#include <sstream>

#include "Classes/foundation/shared/SharedMembers.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

// By colour code.
constexpr std::string_view kLetters = "_123456RMDAGO";

Texts Words(const std::string& line) {
    std::istringstream stream(line);
    return {std::istream_iterator<std::string>(stream), {}};
}

}  // namespace

BoardTest::BoardTest() {
    level.SetLevelMachanism(LevelMachnism::Shots);
    level.SetMaxMoves(20);
    level.addColor(0);
    for (int kind = 1; kind <= 6; ++kind)
        stock.try_emplace(BoostTypes{kind}, BoostTypes{kind}).first->second.SetCount(1);
}

// The screen gets pointers into the stock, so a record must be erased before this call, not after
// it.
void BoardTest::NewScreen(LevelInitializer& definition) {
    std::map<BoostTypes, Boost*> boosts;
    for (auto& [kind, record] : stock) boosts[kind] = &record;
    screen = make<RecordingScreen>(&definition, boosts);
    rules = screen->rules;
}

void BoardTest::Start() {
    rules->AfterVezazezLoaded();
    screen->ScrollTo(rules->CheckIfLowInitRows().occupied);
    show(screen);
    takeSounds();
}

void BoardTest::Lay(LevelInitializer& definition) {
    NewScreen(definition);
    definition.SetLevel(screen);
    Start();
}

void BoardTest::Lay(const Rows& rows) {
    NewScreen(level);
    for (int row = 0; row < std::ssize(rows); ++row) {
        const Texts words = Words(rows[row]);
        for (int col = 0; col < std::ssize(words); ++col) {
            if (words[col] != ".") Fill(*screen->createBallAt(row, col), words[col]);
        }
    }
    Start();
}

// "2/4ib" gives colour 2 with second colour 4, one layer of ice and a mine. Repeated i or h marks
// add layers, and the slash and t each take the single digit after them. An unknown mark abandons
// this cell, but the laying goes on.
void BoardTest::Fill(Ball& ball, std::string_view word) {
    ball.SetColor(static_cast<int>(kLetters.find(word[0])));
    if (IsAvatarColor(ball.GetColor())) ball.SetAvatarFrameName(word[0] == 'G' ? "gift" : "teddy2");
    for (std::size_t i = 1; i < word.size(); ++i) {
        switch (word[i]) {
            case '/': ball.SetSecondaryColor(word[++i] - '0'); break;
            case 'i': ball.SetIceLevel(ball.GetIceLevel() + 1); break;
            case 'h': ball.SetShield(ball.GetShield() + 1); break;
            case 's': ball.SetIsSlime(true); break;
            case 'n': ball.SetIsSnow(true); break;
            case 'w': ball.SetSpreadingType(kSpreadingWater); break;
            case 'c': ball.SetIsCandy(true); break;
            case 'b': ball.SetIsBomb(true); break;
            case 'd': screen->GetDollsBubbleManager()->addDollbuble(&ball); break;
            case 't': screen->GetTurnBubbleManager()->addTurnBubble(&ball, word[++i] - '0'); break;
            default: FAIL() << "unknown mark in " << word;
        }
    }
    ball.updateSprite();
}

// The marks come out in one fixed order and tidying does not sort them, so an expected board must
// say "2dt1", not "2t1d".
std::string BoardTest::Describe(const Ball* ball) const {
    if (!ball || ball->IsEmpty()) return ".";
    std::string word(1, ball->GetColor() < 0 ? '?' : kLetters[ball->GetColor()]);
    if (ball->GetSecondaryColor() != 0) word += "/" + std::to_string(ball->GetSecondaryColor());
    word.append(ball->GetIceLevel(), 'i').append(ball->GetShield(), 'h').append(ball->GetIsSlime(), 's');
    word.append(ball->GetIsSnow(), 'n').append(ball->GetSpreadingType(), 'w').append(ball->GetIsCandy(), 'c');
    word.append(ball->GetIsBomb(), 'b').append(screen->GetDollsBubbleManager()->isDoll(ball), 'd');
    const TurnBubbleManager& countdowns = *screen->GetTurnBubbleManager();
    return countdowns.isTurn(ball) ? word + "t" + std::to_string(countdowns.GetShotsLeft(ball)) : word;
}

Rows BoardTest::Picture() const {
    Rows rows;
    for (const auto& [row, cells] : screen->GetVezazez()) {
        // Relies on rows coming in ascending order, as a resize to a lower row would cut off lines
        // already written.
        rows.resize(row + 1);
        for (int col = 0; col <= cells.rbegin()->first; ++col) rows[row] += Describe(At({row, col})) + " ";
    }
    return Tidied(rows);
}

Rows BoardTest::Tidied(const Rows& rows) {
    Rows tidied;
    for (const std::string& row : rows) {
        std::string line;
        for (const std::string& word : Words(row)) line += word + " ";
        // In a row of dots the search finds nothing, and npos + 1 wraps to 0, which leaves an
        // empty line. An underscore is kept, so expected boards write empty cells as dots.
        tidied.push_back(line.substr(0, line.find_last_not_of(". ") + 1));
    }
    while (!tidied.empty() && tidied.back().empty()) tidied.pop_back();
    return tidied;
}

Point BoardTest::OnScreen(Cell cell) const {
    return screen->GetVezazezNode()->localToWindow(CellCentre(cell));
}

ShotPath BoardTest::Trace(double angle) const {
    return rules->Algorithm().Trace(screen, angle,
                                    screen->GetVezazezNode()->windowToLocal(screen->GetCannonPosition()));
}

// Tries 0, 0.25, -0.25, 0.5 and so on, in degrees. Aims a hundredth to either side must reach the
// same cell, so that rounding in the touch point cannot tip the shot into a neighbour.
float BoardTest::AngleTo(Cell cell) const {
    for (float size = 0; size < kRefusedAim; size += 0.25f) {
        for (const float angle : {size, -size}) {
            if (Trace(angle - 0.01f).cell == cell && Trace(angle + 0.01f).cell == cell) return angle;
        }
    }
    ADD_FAILURE() << "no shot reaches " << cell.row << ", " << cell.col;
    return 0;
}

void BoardTest::TouchAt(Point place) {
    SharedMembers::getInstance()->SetTouchX(place.x);
    SharedMembers::getInstance()->SetTouchY(place.y);
}

void BoardTest::TapAt(Point place) {
    TouchAt(place);
    rules->OnFingerDown();
    rules->OnFingerUp(screen->GetMyBall());
}

// Zero is straight up and positive is to the right: 30 touches 150 to the right of the cannon and
// about 260 above it.
void BoardTest::Fire(float angle) {
    TapAt(screen->GetCannonPosition() + Point(std::sin(toRadians(angle)), std::cos(toRadians(angle))) * 300);
}

void BoardTest::Fire(int color, Cell cell) {
    screen->GetMyBall()->SetColor(color);
    Fire(AngleTo(cell));
    EXPECT_TRUE(rules->GetIfTouched()) << "the shot was refused";
}

void BoardTest::Play(int color, Cell cell) {
    Fire(color, cell);
    Settle();
}

void BoardTest::Settle() {
    // The end event counts as well, so a level that ends with its input still locked is not taken
    // for a hang.
    ASSERT_TRUE(waitUntil([&] { return !rules->GetIfTouched() || !Events("end").empty(); }, 60)) << "the turn hangs";
}

void BoardTest::Arm(bool (ArcadeVezazezMode::*boost)(bool)) {
    ASSERT_TRUE((rules->*boost)(false));
    Settle();
}

Texts BoardTest::Events(std::string_view start) const {
    Texts events = screen->events;
    std::erase_if(events, [&](const std::string& event) { return !event.starts_with(start); });
    return events;
}

Texts BoardTest::Labels() const {
    Texts texts;
    bool shadow = false;
    for (Node* child : screen->children()) {
        const auto* label = dynamic_cast<Label*>(child);
        if (!label) continue;
        // Each score is a shadow and then the text on it.
        shadow = !shadow;
        // Pairing goes by order alone: of four labels, the second and the fourth are returned.
        if (!shadow) texts.push_back(label->text());
    }
    return texts;
}
