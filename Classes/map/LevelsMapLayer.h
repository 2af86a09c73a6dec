#pragma once

#include <functional>

#include "Classes/foundation/bridges/VideoAds.h"
#include "Classes/foundation/economy/Boost.h"
#include "Classes/foundation/economy/Wallet.h"
#include "Classes/map/ArcadeLayerDelegate.h"
#include "Classes/map/MapState.h"
#include "Classes/map/WelcomeScreen.h"
#include "Classes/map/social/FriendsPlacement.h"
#include "Classes/map/social/SocialState.h"
#include "Classes/online/OnlineMapDelegate.h"
#include "engine/ui/TableView.h"

namespace engine {
class ParticleSystem;
class Scene;
enum class EmitterMode;
enum class MovementEvent;
}  // namespace engine
struct WonLevel;

// What the reward popup hands over. The boosts have their numbers in BoostTypes.
enum class PopupGift {
    None = 0,
    Bomb = 1,
    Fireball = 2,
    Sniper = 3,
    MagicBubbles = 7,
    RainbowBubbles = 12,
    Coins = 13
};

enum class ETEDDY_STATE { Standing, Walking };
enum class EBearAnimation { JumpAndWalk, Walk, Appear };

// The world map: the screen from which every level starts and to which every level returns.
//
// `create` only initialises it; `setScene` builds it. Each group of operations below has a file of its own, named in
// its heading, and keeps its state in one of the structs of MapState.h. An answer that arrives later acts on `Live()`,
// since the map that asked may be gone by then.
class LevelsMapLayer : public WelcomeScreen,
                       public ArcadeLayerDelegate,
                       public OnlineMapDelegate,
                       public engine::ScrollDelegate,
                       public engine::TableDataSource,
                       public ICountChanged,
                       public ICoinsCountChanged,
                       public IVideoAdsObserver {
public:
    // Runs at the end of the build, with the map. A returning level hands over its result in it.
    using ReadyCallback = std::function<void(engine::Object*)>;
    using Continuation = std::function<void()>;
    using SLazyLoadAnimation = map_state::SLazyLoadAnimation;

    static constexpr int kNoCoinLevel = -2;
    static constexpr int kNoTicketWorld = -1;

    static engine::Ref<LevelsMapLayer> create(ReadyCallback onReady);
    static engine::Ref<engine::Scene> createScene(ReadyCallback onReady);
    static void PreloadCache();
    // The map that is the running screen, or null.
    static LevelsMapLayer* Live();

    LevelsMapLayer();
    ~LevelsMapLayer() override;
    void setScene() override;
    void onEnterFinished() override;
    void onExit() override;
    void update(float seconds) override;
    void onKeyReleased(engine::Key key) override;
    void onTouchesBegan(const engine::Touch& touch) override;

    // Rebuilds what depends on the player's progress.
    void ReloadMap();

    // Every popup of the map calls these as it opens and closes. The map unlocks only when no other popup is open and
    // the avatar is not on its way to one.
    void PopupOpened() override;
    void PopupClosed() override;
    bool IsLocked() const { return m_lock.popupOpen; }
    // Whether the map waits for the player: no popup moves, nothing scrolls, and no popup is about to open by itself.
    bool IsAtRest() const;

    // Leaves whatever screen is running for the current level, behind the curtain. `makeScreen`, if given, builds the
    // level's scene in place of the usual one.
    static void StartCurrentLevel(const std::function<engine::Ref<engine::Scene>()>& makeScreen = {});

    void OnGameEnd(engine::Object* sender, bool won, bool firstWin, EOnGameEndReason reason, int score,
                   bool missionDone, LevelInitializer* level, int icesLeft, int dollsLeft) override;
    // To be called when the curtain has opened on a map that got a result.
    void EndGamePopupMoveEnded(engine::Object* sender = nullptr);
    // Opens the world after `world` and walks the avatar into it.
    void WorldUnlocked(int world);
    // `ticketWorld` counts from 0. `onClose` may be empty.
    void OpenBoostUnlockPopup(PopupGift gift, Continuation onClose, int ticketWorld, int tickets, int coins);
    void CheckNewQuests();

    // No widget is bound to these two.
    void InfoClicked();
    void ShowVideoClicked();
    // Nothing calls these two.
    engine::Ref<engine::ParticleSystem> createFireworksNode(engine::Size tileSize, float scale,
                                                            engine::EmitterMode mode, engine::Point gravity,
                                                            float speed, float angle, float angleVariance,
                                                            float emissionRate, int positionVarianceX,
                                                            int positionVarianceY, float startSize, int x, int y);
    int addLanternsToLazyLoadQueue(const engine::Sprite& /*firstTile*/, int nextId) { return nextId; }

    // Null when there is no such level or gate. The button may be out of view.
    DefaultBubbleMenuItem* GetLevelButton(int level) const;
    DefaultBubbleMenuItem* GetGateButton(int world) const;
    // Scrolls a height of the map to the middle of the screen, as far as the map's ends allow.
    void LookAt(float y);
    // The tile in the middle of the screen.
    int TileInView() const;

    void setFacebookVisibility(bool visible) override;
    bool getFacebookVisibility() override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void OnCoinsCountChanged(Wallet* wallet, const int& count) override;
    void OnCountChanged(Boost*, int) override {}
    void VideoAdCompleted(const char* zone, bool skipped) override;

    // --- social/ ---
    void FacebookReload() override;
    void FacebookLoginClicked() override;
    void CreateSpinButton() override;
    void IncreasePendingRequests();
    void DecreasePendingRequests(bool reset);
    engine::Size cellSizeForTable(engine::TableView* table) override;
    int numberOfCellsInTableView(engine::TableView* table) override;
    engine::Ref<engine::TableCell> tableCellAtIndex(engine::TableView* table, int index) override;

private:
    // --- social/LevelsMapLayer_Sync.cpp ---
    void LoadUserLevels();
    static void TakeServerProgress(const buSMyLevelsData& data);
    void LoadFriendsLevels();
    void RemoveFriendsAvatars();
    void LoadUserPicture();

    // --- social/LevelsMapLayer_FriendsOnMap.cpp ---
    void HangFriendsAvatars(engine::Menu& menu);
    void PlaceFriends(engine::Node& item, int level);
    // Moves the pictures that hang now out of the way of something new on the map.
    void PlaceFriendsOutOf(const std::vector<engine::Rect>& newcomer);
    friends_placement::Surroundings FriendsSurroundings(int index);
    // The centre of the next button or gate along the road, `step` 1 onward and -1 back.
    engine::Point RoadStop(int index, int step) const;
    engine::Rect AvatarBox();
    engine::Rect AvatarBoxAt(int index);
    // Moves the pictures that hang now out of the way of the avatar where it has stopped.
    void AvatarCameToRest();
    void FriendsAvatarClicked(int level);

    // --- social/LevelsMapLayer_DailySpin.cpp ---
    void ReloadFb();
    void UpdateSpinButtonByServer();
    void TakeServerTime(unsigned long long serverTime, std::int64_t askedAt);
    void SetSpinText(const std::string& text);
    void openSpinPopup();

    // --- social/LevelsMapLayer_Connection.cpp ---
    void setUpConnectionIndicators(float mapScale);
    void updateNetworkConnection();
    // Counts one pending request off on the live map, if there is one.
    static void RequestAnswered();

    // --- social/LevelsMapLayer_FriendScores.cpp ---
    engine::Ref<engine::TableView> CreateFacebookList();
    map_state::ScorePanel OpenScorePanel() const;
    // Fills the table of an open level popup, or offers the login there.
    void LoadFriendScores(BasePopUp& popup, int level);
    void LoadPostLevelFacebookFriends();
    // False, with nothing stored, when another level is shown by now.
    bool setFriendsHighScores(const std::vector<buSFriendsScoreForLevel>& answer, int level);
    void LookUpName(FriendCell& cell, const std::string& friendId);
    void FinishedFacebookFriendLoad();
    void MeButtonClicked();
    void InviteFriendsClicked();

    // --- LevelsMapLayer.cpp ---
    void CreateGround(const engine::Sprite& firstTile);
    void StartTimers();
    void updateBackgroundMusic();
    void OfferWheelOnEntry();

    // --- road/LevelsMapLayer_Places.cpp ---
    static int GetReversedY(int y);
    void FillLevelsPlaceDictionary(float pointsPerUnit);
    void FillEndWorldDictionary(float pointsPerUnit);
    void PlaceButton(engine::Node& button, engine::Point corner) const;
    // Where the avatar stands beside a button. It changes sides when it would leave the screen, for good if `remember`.
    engine::Point GetHatPos(int index, const std::vector<engine::Point>& points, bool remember);
    static bool EndsLastOpenedWorld(int level);
    // The index of the furthest level that may be played.
    static int OpenLevelIndex();

    // --- road/LevelsMapLayer_Buttons.cpp ---
    static const char* GetLevelButtonSprite(int level);
    static engine::Rgb GetLevelButtonHighlightColor(int level);
    int setUpLevelButtons(float scale, engine::BatchNode& stars);
    engine::Ref<DefaultBubbleMenuItem> GetMenuItemForLevel(int index, int openIndex, int worldIndex, float scale);
    void UpdateMenuItemForLevel(int index, int openIndex);
    void CreateGates();
    void UpdateGates();
    void setLevelAura();
    void RemoveLevelAura();
    void updateStarsProgress(int stars);

    // --- road/LevelsMapLayer_Avatar.cpp ---
    void setUpHatWithBear(float scale);
    void CreateAvatar(float scale);
    void SwitchTeddyState(ETEDDY_STATE state);
    // Dropped, with `then`, while another move runs. A walk locks the map.
    void MoveTeddyTo(engine::Point destination, EBearAnimation animation, Continuation then, bool unlockAtEnd,
                     int coinLevel);
    // Calls `then` at once if the avatar stands there; else locks the map and lets the avatar appear there first.
    void AppearAt(engine::Point destination, Continuation then);
    engine::Action WalkAction(engine::Point destination, bool jumpFirst, int coinLevel);
    engine::Action JumpAction();
    engine::Action AppearAction(engine::Point destination);
    void bearAnimationCallbackHandler(engine::MovementEvent event, const std::string& movement);
    float OffsetShowingAvatar() const;
    void FollowAvatar();
    void WaveWhenIdle();

    // --- road/LevelsMapLayer_Strips.cpp ---
    void CreateStrips();
    void AttachPendingNodes();
    engine::Menu* StripMenu(int tile) const;
    engine::Rect VisibleBand() const;
    engine::Rect TileBand(int tile) const;
    bool IsStripInView(int tile) const;

    // --- scenery/LevelsMapLayer_Scenery.cpp ---
    void CreateRunningBoy();
    void CreateTiles(engine::Size tileSize);
    void CreateAttractions(engine::Node& layer, engine::Node& upperLayer);
    void UpdateLastOpenMap();
    void ShowScenery();
    void ShowTile(int tile);
    void updateActiveNodes();
    // `swept` is what the figure covers as it moves, in the coordinates of the attraction's batch.
    void AttractionArrived(const engine::Node& batch, const std::vector<engine::Rect>& swept);

    // --- scenery/LevelsMapLayer_Attractions.cpp ---
    int addAnimationsToLazyLoadQueue(const engine::Sprite& firstTile, int firstId);
    engine::Ref<engine::Armature> addAnimatedItemToMap(engine::Node* batch, engine::Size tileSize,
                                                       std::string_view armatureName, double scale, int x, int y,
                                                       float rotation, bool mirrored);
    engine::Point TilePixelToMap(engine::Size tileSize, int x, int yFromTop) const;

    // --- flow/LevelsMapLayer_Lock.cpp ---
    void LevelPopupOpened();
    void ReplayPopupClosed();
    void SetInputEnabled(bool enabled);
    bool IsOccupied() const;
    void UnlockIfOwed();
    // Keeps the map locked during `wait`, then calls `next`.
    void GoOnAfter(engine::Action wait, Continuation next);
    // A second popup over the pre-level or the post-level popup moves that one aside.
    void SecondaryPopUpOpened();
    void SecondaryPopUpClosed();
    void SecondaryAfterLevelPopUpOpened();
    void SecondaryAfterLevelPopUpClosed();
    // Shows a message. An open pre-level or post-level popup waits aside meanwhile.
    void ShowError(std::string_view title, std::string_view message);

    // --- flow/LevelsMapLayer_PreLevel.cpp ---
    void CreatePrelevelPopup();
    void LevelClicked(int level);
    void OpenPreLevelCommon(int level);
    void SetTarget(BasePopUp& popup, const LevelInitializer& level);
    void PlayLevelClicked();
    void EnterLevelCommon();
    // The two level popups have the same panel of friends' scores.
    engine::Ref<engine::TableView> AddFriendsTable(BasePopUp& popup);
    void ClearFriendsTable(BasePopUp& popup, engine::TableView& table);
    void ResetFriendsPanel(BasePopUp& popup);

    // --- flow/LevelsMapLayer_GoalInfo.cpp ---
    void SetInfoPopup(BasePopUp& popup);

    // --- flow/LevelsMapLayer_LevelScreen.cpp: all that the map knows of the level screen ---
    static engine::Ref<engine::Scene> CreateLevelScene();

    // --- flow/LevelsMapLayer_Result.cpp ---
    void ResumeResult(const WonLevel& result);
    bool IsNextLevelNew() const;
    void ReportWin(int level, int stars, int score);
    void CreatePostlevelPopup();
    void ShowWonResult();
    void ShowLostResult();
    void ReplayLevelClicked();
    void BragClicked();
    // After a first win the next level looks locked until the avatar gets there. For a player who leaves the result
    // some other way, this opens it at once.
    void RevealNextLevel();

    // --- flow/LevelsMapLayer_CountUp.cpp ---
    void ShowScore(int score);
    // `star` counts from 0.
    void ShowStar(int star, bool earned);
    engine::Widget* MissionMark() const;
    void StartEndLevelScore();
    void updateEndLevelScore();
    void StopEndLevelScore();
    void EndCounting();

    // --- flow/LevelsMapLayer_GoingOn.cpp ---
    void NextLevelClicked();
    void NextPopupClosed();
    void WalkOn();
    engine::Action RegrowStars(int level);
    void HatMoved();
    void PlayUnlockEffect(int index);

    // --- flow/LevelsMapLayer_WorldEnd.cpp ---
    void EndWorldClicked(const engine::Node& gate);
    void EndWorldClicked(int world);
    void UnlockWorldClicked();

    // --- flow/LevelsMapLayer_Coins.cpp ---
    void ScatterCoins();
    void updateCoinsOnMap();
    engine::Ref<engine::Armature> TakePile(int index);
    void CollectCoinsOnEntry();
    engine::Action DoCoinAnimation(bool onWalk, int index, float duration, float fraction);
    void FlyCoins(bool onWalk, int index, float seconds);
    void findCoinsOnMap();

    // --- menu/LevelsMapLayer_TopMenu.cpp ---
    void CreateTopMenu();
    void CreateCounters(float scale);
    void CreateCornerButtons(float scale);
    void AddTopMenu(engine::Menu* menu, engine::Point direction);
    void HideMenu();
    void ShowMenu();
    void SlideMenu(bool hidden);
    void EnableTopMenu(bool enabled);
    void ShowMenuAfterScrolling();

    // --- menu/LevelsMapLayer_Rating.cpp ---
    void CreateRateUsButton();
    void ShowRateUsButton(bool shown);
    void rateUsNow();
    // Answers whether a first win of the level brings the prompt, and remembers that it did.
    static bool TakeRatingOffer(int level);
    void OpenRatePopup(Continuation next);
    void RatingPopupOpened();
    void RateButtonPressed();
    void RateStarPressed(bool forGood);

    // --- menu/LevelsMapLayer_GamesServices.cpp ---
    void GooglePlayServicesClicked();
    void AchievementsPressed();
    void LeaderBoardPressed();
    void QuestsPressed();
    void ShowQuestBadges(bool shown);

    ReadyCallback m_onReady;
    bool m_built = false;
    map_state::Ground m_ground;
    map_state::Lock m_lock;
    map_state::Road m_road;
    map_state::Avatar m_avatar;
    map_state::Strips m_strips;
    map_state::Scenery m_scenery;
    map_state::PreLevel m_preLevel;
    map_state::Result m_result;
    map_state::Coins m_coins;
    map_state::TopMenu m_topMenu;
    map_state::FriendsOnMap m_friends;
    map_state::FriendScores m_friendScores;
    map_state::Connection m_connection;

    // These three empty their own pointer when they have closed.
    BasePopUp* m_worldEndPopup = nullptr;
    BasePopUp* m_ratePopup = nullptr;
    BasePopUp* m_gamesPopup = nullptr;
    engine::Ref<SpinPopup> m_spinPopup;
};
