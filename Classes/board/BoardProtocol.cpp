/*
 * Does the bookkeeping for a board's balls: lookup by cell or UID, counts per colour code, lists
 * of iced, bomb and spreading balls, and the nodes that follow a ball. An attached Ball reports
 * its own changes through the Add and Delete methods, so the counts hold only if content is
 * changed through its setters. Followers are filed by UID because content moves between balls:
 * addFollower files a node, movedVezazez hands it to the next ball, and stopFollower,
 * explodeBubble or fallBubble end it.
 */
#include "Classes/board/BoardProtocol.h"

#include <algorithm>

#include "Classes/board/Ball.h"
#include "Classes/board/BoardGeometry.h"
#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/board/attachments/TurnBubbleManager.h"
#include "Classes/levels/RandomLevelInitializer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// Refuses a ball that is already listed, so callers may repeat an Add and one Delete still clears
// it.
bool Register(std::vector<Ball*>& registry, Ball* ball) {
    if (std::ranges::count(registry, ball) > 0) return false;
    registry.push_back(ball);
    return true;
}

// The map must not be empty.
template <class Map>
const typename Map::value_type& RandomEntry(const Map& map) {
    return *std::next(map.begin(), random::below(map.size()));
}

}  // namespace

void BoardProtocol::SetCurrentBallCalled() {
    GetTurnBubbleManager()->nextTurn();
}

Ball* BoardProtocol::GetBubbleAtIndex(int row, int col, bool create) {
    Ball* ball = GetBubbleAt({row, col});
    return !ball && create ? createBallAt(row, col) : ball;
}

Ball* BoardProtocol::GetBubbleAt(Cell cell) const {
    const BallRows& rows = GetVezazez();
    const auto row = rows.find(cell.row);
    if (row == rows.end()) return nullptr;
    const auto ball = row->second.find(cell.col);
    return ball == row->second.end() ? nullptr : ball->second.get();
}

Point BoardProtocol::GetBallPosAt(int row, int col) const {
    return CellCentre({row, col});
}

std::vector<Ball*> BoardProtocol::GetAllBubbles() const {
    std::vector<Ball*> balls;
    for (const auto& [row, cells] : GetVezazez()) {
        for (const auto& [col, ball] : cells) balls.push_back(ball);
    }
    return balls;
}

Ball* BoardProtocol::GetRandomBubble() const {
    if (GetVezazez().empty()) return nullptr;
    // Draws a row first and then a ball in it, so a ball in a short row is likelier to be picked
    // than one in a long row. No row in the map may be empty, as RandomEntry needs an entry.
    return RandomEntry(RandomEntry(GetVezazez()).second).second;
}

bool BoardProtocol::AddIce(Ball* ball) {
    return Register(m_ice, ball);
}

bool BoardProtocol::DeleteIce(Ball* ball) {
    return std::erase(m_ice, ball) > 0;
}

bool BoardProtocol::AddBomb(Ball* ball) {
    return Register(m_bombs, ball);
}

bool BoardProtocol::DeleteBomb(Ball* ball) {
    return std::erase(m_bombs, ball) > 0;
}

bool BoardProtocol::AddSpreading(Ball* ball) {
    return Register(m_spreading, ball);
}

bool BoardProtocol::DeleteSpreading(Ball* ball) {
    return std::erase(m_spreading, ball) > 0;
}

void BoardProtocol::AddColor(int code) {
    // Plain colours have a map of their own so that GetNewColor can draw from it directly. A code
    // not yet present starts at 0.
    ++(IsPlainColor(code) ? m_plainColors : m_otherCodes)[code];
}

void BoardProtocol::DeleteColor(int code) {
    auto& counts = IsPlainColor(code) ? m_plainColors : m_otherCodes;
    const auto count = counts.find(code);
    // A code that was never counted is reported and skipped. An entry is erased at zero, so the
    // keys of m_plainColors are exactly the plain colours still on the board.
    if (log::check(count != counts.end(), "Bug") && --count->second == 0) counts.erase(count);
}

int BoardProtocol::GetTotalVezazez(int code) const {
    const auto& counts = IsPlainColor(code) ? m_plainColors : m_otherCodes;
    const auto count = counts.find(code);
    return count == counts.end() ? 0 : count->second;
}

int BoardProtocol::GetNewColor() {
    // Draws among the colours present, not among the balls: with nine red and one green, both
    // colours are in the map once. Second colours count too.
    return m_plainColors.empty() ? kColorNone : RandomEntry(m_plainColors).first;
}

int BoardProtocol::GetNewColorFromLvl(const RandomLevelInitializer* level) {
    if (!level || level->GetColorsArray().empty()) return kColorNone;
    const std::vector<int>& pool = level->GetColorsArray();
    // The pool numbers colours from 0 and BallColor from 1, so an entry of 0 becomes
    // kColorDarkBlue.
    return pool[random::below(pool.size())] + 1;
}

void BoardProtocol::updateUIDForBall(Ball* ball) {
    m_ballsByUid[ball->GetUID()] = ball;
}

Ball* BoardProtocol::getBallFromUID(int uid) const {
    const auto found = m_ballsByUid.find(uid);
    return found == m_ballsByUid.end() ? nullptr : found->second;
}

void BoardProtocol::addFollower(Ball* ball, Node* node, bool removeOnExplode, bool removeOnFall) {
    m_followers[ball->GetUID()].push_back({node, ball, removeOnExplode, removeOnFall});
    ball->GetSprite()->AddTrackerNode(node);
}

// The ball must already carry the moved UID, since the followers are found by it. Each follower
// remembers the ball whose sprite tracks it, which allows it to be released there before the new
// sprite takes over.
void BoardProtocol::movedVezazez(Ball* ball) {
    const auto followers = m_followers.find(ball->GetUID());
    if (followers == m_followers.end()) return;
    for (SFollower& follower : followers->second) {
        follower.ball->GetSprite()->DeleteTrackerNode(follower.node);
        ball->GetSprite()->AddTrackerNode(follower.node);
        follower.ball = ball;
    }
}

// Unlike a fall, an explosion is also reported to the turn and dolls managers, before the
// followers go.
void BoardProtocol::explodeBubble(Ball* ball) {
    GetTurnBubbleManager()->BallRemoved(ball);
    GetDollsBubbleManager()->BallRemoved(ball);
    DropFollowers(ball->GetUID(), &SFollower::removeOnExplode);
}

void BoardProtocol::fallBubble(Ball* ball) {
    DropFollowers(ball->GetUID(), &SFollower::removeOnFall);
}

void BoardProtocol::DropFollowers(int uid, bool SFollower::*shouldRemove) {
    // Extracting takes the list out of the map first, so a call back into the board during the
    // loop cannot change the list being walked.
    const auto followers = m_followers.extract(uid);
    if (!followers) return;
    for (const SFollower& follower : followers.mapped()) {
        follower.ball->GetSprite()->DeleteTrackerNode(follower.node);
        // Every node stops following, but one whose flag is false keeps its place in the scene.
        if (follower.*shouldRemove) follower.node->removeFromParent();
    }
    m_ballsByUid.erase(uid);
}

void BoardProtocol::stopFollower(int uid, Node* node) {
    const auto followers = m_followers.find(uid);
    if (followers == m_followers.end()) return;
    const auto follower = std::ranges::find_if(followers->second, [&](auto& each) { return each.node.get() == node; });
    if (follower == followers->second.end()) return;
    // The sprite lets go of the node before the entry that refers to it is erased.
    follower->ball->GetSprite()->DeleteTrackerNode(node);
    followers->second.erase(follower);
}
