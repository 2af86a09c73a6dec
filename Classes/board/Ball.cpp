/*
 * Builds a ball and keeps its content in step with its sprites and with the board that counts it.
 * Each setter compares or replaces a stored value, then adjusts the sprites and, if a board is
 * attached, its colour counts and lists. SetBoard does the same for the whole content at once, so
 * setters may be called before or after it. copyVisualFrom and setNone are built from these
 * setters, which is how content moves between balls without the board losing track.
 */
#include "Classes/board/Ball.h"

#include <box2d/box2d.h>

#include "Classes/board/BoardProtocol.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

Ball::Ball(SharedWorld world, float x, float y, float w, float h, int color)
    : Ball(std::move(world), x, y, w, h, color, Cell::kOffBoard, Cell::kOffBoard) {}

Ball::Ball(SharedWorld world, float x, float y, float w, float h, int color, int col, int row)
    : m_color(color), m_cell{row, col} {
    Init(std::move(world), {x, y}, {w, h});
}

// The order matters: CreateCompanions measures the main sprite, and both callbacks use the
// companions. The position is set last so that MoveCompanions runs once and puts them in place.
void Ball::Init(SharedWorld world, Point place, Size size) {
    CreateMainSprite(size);
    CreateCompanions(size.width);
    if (world) CreateBody(std::move(world), place, size.width);
    m_sprite->setOnSetScale([this](float) { ScaleOverlays(); });
    m_sprite->setOnSetPos([this](Point position) { MoveCompanions(position); });
    m_sprite->setPosition(place);
}

// The scene may hold the sprite longer, so it is cut off from everything that points back here.
Ball::~Ball() {
    m_sprite->setOnSetScale(nullptr);
    m_sprite->setOnSetPos(nullptr);
    m_sprite->stopAllActions();
    m_sprite->DestroyBody();
}

void Ball::CreateBody(SharedWorld world, Point position, float width) {
    b2BodyDef definition;
    definition.position = ToMetres(position);
    definition.gravityScale = 0.12f;
    definition.linearDamping = kRestDamping;
    b2Body& body = m_sprite->CreateBody(std::move(world), definition);
    // A restitution above 1 lets a ball leave a contact faster than it arrived.
    AddCircle(body, width / 2, {.density = 0.1f, .friction = 0.5f, .restitution = 2});
    m_sprite->setIgnoresBodyRotation(true);
}

// Counts up from 0. Each new Ball draws a number through the initialiser of m_uid.
int Ball::GenerateUID() {
    static int next = 0;
    return next++;
}

void Ball::SetBoard(BoardProtocol* board) {
    if (board == m_board) return;
    if (m_board) {
        // Both colour slots are counted, even when empty: a ball of colour 3 without a second
        // colour counts once for 3 and once for 0.
        m_board->DeleteColor(m_color);
        m_board->DeleteColor(m_secondaryColor);
        if (m_isBomb) m_board->DeleteBomb(this);
        if (m_iceLevel > 0) m_board->DeleteIce(this);
        if (m_spreadingType != 0) m_board->DeleteSpreading(this);
    }
    m_board = board;
    if (m_board) {
        m_board->AddColor(m_color);
        m_board->AddColor(m_secondaryColor);
        m_board->updateUIDForBall(this);
        if (m_isBomb) m_board->AddBomb(this);
        if (m_iceLevel > 0) m_board->AddIce(this);
        if (m_spreadingType != 0) m_board->AddSpreading(this);
    }
}

// After a copy two balls carry the same UID, and the board's map points to the one that set it
// last.
void Ball::SetUID(int uid) {
    m_uid = uid;
    if (m_board) m_board->updateUIDForBall(this);
}

void Ball::SetColor(int code) {
    ReplaceColor(m_color, code);
}

void Ball::SetSecondaryColor(int code) {
    ReplaceColor(m_secondaryColor, code);
}

// The slot is m_color or m_secondaryColor. The old code must be taken off the count before the
// slot is overwritten: going from 2 to 5 lowers the count of 2 and raises that of 5.
void Ball::ReplaceColor(int& slot, int code) {
    if (m_board) {
        m_board->DeleteColor(slot);
        m_board->AddColor(code);
    }
    slot = code;
}

void Ball::SetIceLevel(int layers) {
    if (std::exchange(m_iceLevel, layers) == layers) return;
    m_wrapper->setVisible(layers > 0);
    m_ribbon->setVisible(layers > 1);
    // Going from 2 layers to 1 calls AddIce again; the board refuses the duplicate, so the ball
    // stays listed once.
    if (m_board) layers > 0 ? m_board->AddIce(this) : m_board->DeleteIce(this);
}

void Ball::SetIsBomb(bool bomb) {
    if (std::exchange(m_isBomb, bomb) == bomb) return;
    ShowBomb();
    if (m_board) bomb ? m_board->AddBomb(this) : m_board->DeleteBomb(this);
}

void Ball::SetSpreadingType(int type) {
    if (type == m_spreadingType) return;
    if (m_board && m_spreadingType != 0) m_board->DeleteSpreading(this);
    m_spreadingType = type;
    if (m_board && type != 0) m_board->AddSpreading(this);
    m_water->setVisible(type != 0);
    if (type == kSpreadingWater) m_water->setFrame("water.png");
}

void Ball::SetIsHint(bool hint) {
    if (std::exchange(m_isHint, hint) != hint) ShowHint();
}

void Ball::SetAvatarFrameName(const std::string& name) {
    if (name == m_avatarFrameName) return;
    m_avatarFrameName = name;
    m_avatar->setFrame(name + "_inside.png");
}

void Ball::SetShield(int level, bool refresh) {
    if (std::exchange(m_shield, level) != level && refresh) updateIceSwampPlanetSprite();
}

void Ball::SetIsSlime(bool slime, bool refresh) {
    if (std::exchange(m_isSlime, slime) != slime && refresh) m_slime->setVisible(slime);
}

void Ball::SetIsSnow(bool snow, bool refresh) {
    if (std::exchange(m_isSnow, snow) == snow) return;
    // This happens even without refresh, because the board's list of spreading balls has to
    // follow.
    if (snow && m_spreadingType == kSpreadingWater) SetSpreadingType(0);
    if (refresh) updateIceSwampPlanetSprite();
}

void Ball::SetIsCandy(bool candy, bool refresh) {
    if (std::exchange(m_isCandy, candy) != candy && refresh) updateIceSwampPlanetSprite();
}

void Ball::copyVisualFrom(const Ball* other, bool full) {
    SetUID(other->m_uid);
    SetColor(other->m_color);
    SetSecondaryColor(other->m_secondaryColor);
    SetIsBomb(other->m_isBomb);
    SetIceLevel(other->m_iceLevel);
    SetIsSlime(other->m_isSlime);
    SetSpreadingType(other->m_spreadingType);
    SetIsSnow(other->m_isSnow);
    SetIsCandy(other->m_isCandy);
    SetIsHint(other->m_isHint);
    SetShield(other->m_shield);
    if (IsAvatarColor(other->m_color)) SetAvatarFrameName(other->m_avatarFrameName);
    if (!full) return;

    // Codes from 1 up are redrawn from the copied fields; 0 and -1 take over the other ball's
    // frames.
    if (other->m_color > kColorNone) return updateSprite();
    // A boost ball's picture does not follow from its colour.
    for (auto sprite : {&Ball::m_spriteHalf, &Ball::m_wrapper, &Ball::m_wrapperHalf, &Ball::m_iceSwampPlanet}) {
        (this->*sprite)->setFrame((other->*sprite)->frame());
    }
    // Copied apart from the loop because m_sprite is a Ref of another type than the fields listed
    // there.
    m_sprite->setFrame(other->m_sprite->frame());
}

void Ball::setNone(bool, bool newUid) {
    SetIceLevel(0);
    // An emptied ball whose content was copied elsewhere still shares its UID with the copy; a new
    // one separates them.
    if (newUid) SetUID(GenerateUID());
    ShowColors(kColorNone, kColorNone);
    m_avatar->setVisible(false);
    SetAvatarFrameName(kNoAvatar);
    SetColor(kColorNone);
    SetSecondaryColor(kColorNone);
    SetIsBomb(false);
    SetIsSlime(false);
    SetIsHint(false);
    SetSpreadingType(0);
    SetIsSnow(false, false);
    SetIsCandy(false, false);
    SetShield(0, false);
    // One refresh serves the three setters above that were told not to. It must follow SetColor,
    // since it reads m_color to decide whether a black hole is shown.
    updateIceSwampPlanetSprite();
}
