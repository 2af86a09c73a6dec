/*
 * Explains the goal of the chosen level in a small popup over the pre-level popup, and starts a
 * rewarded video from the map. InfoClicked builds a new popup, lets SetInfoPopup choose pictures
 * and texts from the level's definition, and opens it as a secondary one. The pre-level popup
 * steps aside meanwhile and returns when the info popup closes. The video part registers the map
 * as an observer and removes it again on completion.
 */
#include <fmt/core.h>

#include "Classes/board/BallColor.h"
#include "Classes/foundation/bridges/Analytics.h"
#include "Classes/foundation/bridges/Orvello.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace world_map;

namespace {

// InfoClicked looks for this tag to see whether an info popup is already on the map.
constexpr int kInfoPopupTag = 3020;

void SetPictures(BasePopUp& popup, std::string_view title, std::string_view middle, float middleScale = 1) {
    popup.widget<ImageView>("title_img")->setPicture(title);
    auto* picture = popup.widget<ImageView>("middle_img");
    picture->setPicture(middle);
    // The factor multiplies the scale the picture already has, so a second call on the same popup
    // would enlarge it again. A scale of 0.5 with factor 2 becomes 1.
    picture->setScale(picture->scale() * middleScale);
}

// With only one line to show, the lower text becomes a single space, which replaces what the
// layout had there.
void SetTexts(BasePopUp& popup, std::string_view top, std::string_view bottom = " ") {
    popup.widget<Text>("text_top")->setText(top);
    popup.widget<Text>("text_bottom")->setText(bottom);
}

}  // namespace

void LevelsMapLayer::InfoClicked() {
    // A second click while the popup is present does nothing. The definition is null until
    // OpenPreLevelCommon has stored one, and SetInfoPopup dereferences it unchecked.
    if (childByTag(kInfoPopupTag) || !m_preLevel.definition) return;
    const TextureFormat format(PixelFormat::RGB5A1);
    const auto popup = BasePopUp::CreateVertical(
        this, "popup_beforelevel_target.json", "close_button", [this] { SecondaryPopUpClosed(); }, nullptr, false, true,
        false);
    // Filled before it is added and opened, so it never shows the layout's placeholder content for
    // a goal handled below.
    SetInfoPopup(*popup);
    addChild(popup, BasePopUp::kZOrder, kInfoPopupTag);
    popup->OpenSecondary([this] { SecondaryPopUpOpened(); });
    const int level = LevelsFactory::getInstance()->GetCurrentLevel();
    Analytics::getInstance()->trackEvent("clicked", fmt::format("info_{}", level), "");
}

// Expects a popup fresh from its layout. Whatever a case does not set keeps the layout's content.
void LevelsMapLayer::SetInfoPopup(BasePopUp& popup) {
    const auto& level = *m_preLevel.definition;
    const LevelGoal goal = level.GetLevelGoal();
    // The score number and the middle picture exclude each other: one of the two is shown for any
    // goal.
    popup.widget("middle_img")->setVisible(goal != LevelGoal::ReachScore);
    popup.widget("target_score")->setVisible(goal == LevelGoal::ReachScore);
    switch (goal) {
        case LevelGoal::ReachScore:
            SetPictures(popup, "score_mission.png", "tutorial_score_img.png", 2);
            popup.widget<CharMapText>("score_text")->setText(std::to_string(level.GetReachScore()));
            // The wording depends on what limits the level, time or shots. With any other
            // mechanism both texts stay as laid out.
            if (level.GetLevelMachanism() == LevelMachnism::Seconds) {
                SetTexts(popup, "Reach the target score", "in limited time");
            } else if (level.GetLevelMachanism() == LevelMachnism::Shots) {
                SetTexts(popup, "Reach the target score with", "limited number of shots");
            }
            break;
        case LevelGoal::PopAll:
            SetPictures(popup, "clearscreen_mission.png", "clear_image.png");
            SetTexts(popup, "Clear all bubbles from screen");
            break;
        case LevelGoal::UnwrapAll:
            SetPictures(popup, "unwrap_mission.png", "unwrap_image.png");
            SetTexts(popup, "Unwrap all bubbles");
            break;
        case LevelGoal::ClearColor:
        case LevelGoal::FreeDolls:
            // Both goals count as a dolls mission only when the colour to clear is kColorAvatar;
            // otherwise nothing is changed.
            if (level.GetClearColor() != kColorAvatar) break;
            SetPictures(popup, "dolls_mission.png", "target_dropdolls.png", 2);
            SetTexts(popup, "Drop all captured dolls");
            break;
    }
}

void LevelsMapLayer::ShowVideoClicked() {
    // Reported before the connection is checked, so clicks made offline are counted too.
    Orvello::getInstance()->ReportCustomClickedCallToAction("MapLayerGetMoreLives", "RewardedAd");
    if (!ZivarevEvorir::getInstance()->buHasInternetConnection()) {
        // Leaving here, before AddObserver, means that no registration is left behind without a
        // video to end it.
        return ShowError("Failed to show video", "No internet connection");
    }
    // Registered before Show, so that a completion reported right away still arrives.
    VideoAds::getInstance()->AddObserver(this);
    VideoAds::getInstance()->Show(VideoAds::kDefaultZone);
}

// The map has no reward to give.
void LevelsMapLayer::VideoAdCompleted(const char*, bool) {
    VideoAds::getInstance()->RemoveObserver(this);
}
