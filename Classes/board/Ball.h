#pragma once

#include <string>

#include "Classes/board/BallColor.h"
#include "Classes/board/BallLook.h"
#include "Classes/board/Cell.h"
#include "Classes/board/Physics.h"
#include "Classes/board/TrackableSprite.h"

namespace engine {
class ParticleSystem;
}

class BoardProtocol;

// The one kind of spreading bubble. Any spreading type but 0 spreads, but only water is shown and can be popped off.
inline constexpr int kSpreadingWater = 1;

// One bubble: a cell of the board, a ball in the cannon or a falling ball.
//
// A Ball stays where it is, and its *content* travels: a landing shot or a fall copies colour, layers and UID from one
// Ball to another (copyVisualFrom), and an empty cell is a Ball of colour 0. The setters keep the sprites and, while
// the ball is attached, the board's counts and registries in step. Only a new colour waits for updateSprite.
class Ball : public engine::Object {
public:
    // A ball outside any cell. With a null world it has no body. Either kind is blank until updateSprite.
    Ball(SharedWorld world, float x, float y, float w, float h, int color);
    // A ball in a cell. Mind the order: the column comes first.
    Ball(SharedWorld world, float x, float y, float w, float h, int color, int col, int row);
    ~Ball() override;

    static int GenerateUID();
    // The tint of a colour code.
    static engine::Rgb GetColor(int code) { return LookOf(code).tint; }
    static engine::Rgb GetColor(const Ball* ball) { return GetColor(ball->GetColor()); }
    static engine::Ref<engine::SpriteFrame> GetAnimationAtlas(int code, BallVariant variant);

    // Place
    Cell GetCell() const { return m_cell; }
    int GetRow() const { return m_cell.row; }
    void SetRow(int row) { m_cell.row = row; }
    int GetCol() const { return m_cell.col; }
    void SetCol(int col) { m_cell.col = col; }
    // Where the main sprite is now, in its parent.
    engine::Point GetPosition() const { return m_sprite->position(); }

    // The board that counts this ball, or null.
    BoardProtocol* GetBoard() const { return m_board; }
    void SetBoard(BoardProtocol* board);

    // Content. The UID names it: dolls, ropes, countdowns and followers are all found by it.
    int GetUID() const { return m_uid; }
    void SetUID(int uid);
    int GetColor() const { return m_color; }
    void SetColor(int code);
    bool IsEmpty() const { return m_color == kColorNone; }
    int GetSecondaryColor() const { return m_secondaryColor; }
    void SetSecondaryColor(int code);
    int GetIceLevel() const { return m_iceLevel; }
    void SetIceLevel(int layers);
    bool GetIsBomb() const { return m_isBomb; }
    void SetIsBomb(bool bomb);
    int GetSpreadingType() const { return m_spreadingType; }
    void SetSpreadingType(int type);
    bool GetIsHint() const { return m_isHint; }
    void SetIsHint(bool hint);
    const std::string& GetAvatarFrameName() const { return m_avatarFrameName; }
    void SetAvatarFrameName(const std::string& name);
    bool HasAvatar() const { return m_avatarFrameName != kNoAvatar; }

    // Without `refresh` these leave the sprites alone.
    int GetShield() const { return m_shield; }
    void SetShield(int level, bool refresh = true);
    bool GetIsSlime() const { return m_isSlime; }
    void SetIsSlime(bool slime, bool refresh = true);
    bool GetIsSnow() const { return m_isSnow; }
    // Snow puts out water.
    void SetIsSnow(bool snow, bool refresh = true);
    bool GetIsCandy() const { return m_isCandy; }
    void SetIsCandy(bool candy, bool refresh = true);

    // Takes over the other ball's content, UID included. With `full` the sprites follow.
    void copyVisualFrom(const Ball* other, bool full);
    // Empties the ball. The first flag has no effect.
    void setNone(bool, bool newUid);

    // Marks for the rules' searches.
    bool GetIfChecked() const { return m_ifChecked; }
    void SetIfChecked(bool checked) { m_ifChecked = checked; }
    void SetToRemove(bool toRemove) { m_toRemove = toRemove; }

    // The main sprite and its children.
    TrackableSprite* GetSprite() const { return m_sprite; }
    engine::Sprite* GetSpriteHalf() const { return m_spriteHalf; }
    engine::Sprite* GetWrapperSprite() const { return m_wrapper; }
    engine::Sprite* GetWrapperSpriteHalf() const { return m_wrapperHalf; }
    // These come from other sheets, so they lie in layers of their own and the main sprite drags them along.
    engine::Sprite* GetIceSwampPlanetSprite() const { return m_iceSwampPlanet; }
    engine::Sprite* GetSnowSprite() const { return m_snow; }
    engine::Sprite* GetHintSprite() const { return m_hint; }
    // The aura is this translucent when it shows in full.
    static constexpr int kAuraOpacity = 180;
    engine::Sprite* GetAura() const { return m_aura; }
    engine::Sprite* GetAvatar() const { return m_avatar; }
    engine::ParticleSystem* GetParticles() const { return m_particles; }
    // Null for a ball without a world.
    b2Body* GetBody() const { return m_sprite->GetBody(); }
    // The main sprite's scale at rest.
    float GetOriginalScale() const { return m_originalScale; }

    void updateSprite();
    // Refreshes only the snow, the shield, the candy and the black hole.
    void updateIceSwampPlanetSprite();

    // Jumps to `factor` times the rest scale and grows back.
    void runScaleAnimation(float factor, float duration);
    // Shies away from a point, and returns.
    void runRecoilAnimation(engine::Point from);
    // Floats a number up from the ball, in its colour or in that of `code`.
    void runScoreAnimation(int points) { runScoreAnimation(points, m_color); }
    void runScoreAnimation(int points, int code);

    static constexpr float kRestDamping = 0.1f;

private:
    static constexpr const char* kNoAvatar = "empty";

    void Init(SharedWorld world, engine::Point place, engine::Size size);
    void CreateMainSprite(engine::Size size);
    void CreateCompanions(float width);
    void CreateBody(SharedWorld world, engine::Point position, float width);
    void MoveCompanions(engine::Point position);
    void ScaleOverlays();
    void ShowColors(int color, int secondaryColor);
    void ShowBomb();
    void ShowHint();
    void ReplaceColor(int& slot, int code);

    int m_uid = GenerateUID();
    int m_color;
    int m_secondaryColor = kColorNone;
    int m_iceLevel = 0;
    int m_shield = 0;
    int m_spreadingType = 0;
    bool m_isBomb = false;
    bool m_isSlime = false;
    bool m_isSnow = false;
    bool m_isCandy = false;
    bool m_isHint = false;
    bool m_ifChecked = false;
    bool m_toRemove = false;
    std::string m_avatarFrameName = kNoAvatar;
    Cell m_cell;
    BoardProtocol* m_board = nullptr;

    float m_originalScale = 1;
    float m_auraScale = 1;
    engine::Ref<TrackableSprite> m_sprite;
    engine::Ref<engine::Sprite> m_spriteHalf;
    engine::Ref<engine::Sprite> m_slime;
    engine::Ref<engine::Sprite> m_water;
    engine::Ref<engine::Sprite> m_wrapper;
    engine::Ref<engine::Sprite> m_wrapperHalf;
    engine::Ref<engine::Sprite> m_ribbon;
    engine::Ref<engine::Sprite> m_snow;
    engine::Ref<engine::Sprite> m_shieldOverlay;
    engine::Ref<engine::Sprite> m_iceSwampPlanet;
    engine::Ref<engine::Sprite> m_hint;
    engine::Ref<engine::Sprite> m_aura;
    engine::Ref<engine::Sprite> m_avatar;
    engine::Ref<engine::ParticleSystem> m_particles;
};
