// The pull-down menu in the top left corner, and the question before quitting.
#include "Classes/level_screen/arcade/ArcadeCommon.h"
#include "engine/render/FrameCache.h"

using namespace engine;
using namespace level_screen;

namespace {

constexpr int kMenuZOrder = 50;
// One tag serves the fade and the slides alike, since each of them runs on a node of its own.
constexpr int kSlideTag = 100;
constexpr float kSlideSeconds = 0.1f;
constexpr float kDimSeconds = 0.2f;
constexpr int kDimOpacity = 90;

const char* SoundFrame() {
    return Settings().GetIfSound() ? Assets().GetInGameSoundOnImage() : Assets().GetInGameSoundOffImage();
}

const char* MusicFrame() {
    return Settings().GetIfMusic() ? Assets().GetInGameMusicOnImage() : Assets().GetInGameMusicOffImage();
}

void ShowFrame(DefaultBubbleMenuItem* item, const char* name) {
    const auto frame = frames().get(name);
    item->changeImageFrames(frame, frame, item->Getm_fOrigscale_x(), item->Getm_fOrigscale_y(), true);
}

// How far above the strip's lower end an item sits.
float HeightOnStrip(const Sprite* strip, std::size_t index) {
    // Dividing by 5 spaces the four items evenly and leaves a gap at both ends: on a strip 300
    // high they sit at 60, 120, 180 and 240.
    return HeightOf(strip) * static_cast<float>(index + 1) / 5;
}

}  // namespace

// The menu is a strip that hangs above the window, with the pause button as the tab to pull it down by.
void ArcadeLevelLayer::CreateInGameMenu(float itemScale) {
    const Point corner{Balls(0.75), windowSize().height};
    m_dimLayer = AddTo(this, ColorLayer::create(withAlpha(kBlack, 0)), kMenuZOrder);
    m_menuBackground = AddTo(this, SpriteOfWidth("menuop_bg.png", Balls(1.2)), kMenuZOrder);
    // Anchored by its lower edge to the top of the window, the strip starts wholly out of sight.
    // The button is anchored by its upper edge to the same point, and so hangs just below it, in
    // view.
    m_menuBackground->setAnchor({0.5f, 0});
    m_menuBackground->setPosition(corner);

    Menu* menu = AddMenu(this, kMenuZOrder);
    const auto tab = Sprite::create(Assets().GetInGameMenuCloseImage());
    m_pauseButton = AddTo(menu, DefaultBubbleMenuItem::menuWithSprites(
                                    tab, tab, ScaleForWidth(tab, Balls(1.2)), ScaleForHeight(tab, Balls(0.84)),
                                    [this](MenuItem*) { OpenInGameMenu(); }, false));
    m_pauseButton->setAnchor({0.5f, 1});
    m_pauseButton->setPosition(corner);

    // The order sets the height on the strip, with index 0 lowest.
    m_menuItems = {
        AddButton(menu, Sprite::create(Assets().GetInGameMenuBackImage()), itemScale, [this] { ExitGameMenu(); }),
        AddButton(menu, Sprite::fromFrame(SoundFrame()), itemScale, [this] { SoundOnOff(); }),
        AddButton(menu, Sprite::fromFrame(MusicFrame()), itemScale, [this] { MusicOnOff(); }),
        AddButton(menu, Sprite::create(Assets().GetInGameMenuInfoImage()), itemScale, [this] { ShowInfo(); }),
    };
    for (std::size_t i = 0; i < m_menuItems.size(); ++i) {
        m_menuItems[i]->setPosition(corner + Point(0, HeightOnStrip(m_menuBackground, i)));
        m_menuItems[i]->SetIsBigAnimationNeeded(true);
        // An item out of sight must not take touches; SetInGameMenuOpen enables it when the strip
        // comes down.
        m_menuItems[i]->setEnabled(false);
    }
}

void ArcadeLevelLayer::SetInGameMenuOpen(bool open) {
    // The exchange stores the new state and hands back the old one, so a repeated request ends
    // here and RefreshControls already runs with the new state.
    if (std::exchange(m_menuOpen, open) == open) return;
    RefreshControls();
    RunInstead(m_dimLayer, fadeTo(kDimSeconds, open ? kDimOpacity : 0), kSlideTag);

    // The height that the strip's lower end moves to. In a window 1000 high with a strip 300 high
    // it is 700 when open, which brings the strip's top level with the window's, and 1000 when
    // shut.
    const float foot = windowSize().height - (open ? HeightOf(m_menuBackground) : 0);
    const auto slide = [foot](Node* part, float aboveFoot) {
        RunInstead(part, ease(moveTo(kSlideSeconds, {part->x(), foot + aboveFoot}), Ease::SineOut), kSlideTag);
    };
    slide(m_pauseButton, 0);
    slide(m_menuBackground, 0);
    for (std::size_t i = 0; i < m_menuItems.size(); ++i) {
        slide(m_menuItems[i], HeightOnStrip(m_menuBackground, i));
        // Closing disables the items at once, while they are still sliding away.
        m_menuItems[i]->setEnabled(open);
    }
}

// The sounds that are playing run their course.
void ArcadeLevelLayer::SoundOnOff() {
    // The setting flips first, because SoundFrame reads it to pick the picture.
    Settings().SetIfSound(!Settings().GetIfSound());
    ShowFrame(GetPauseItem(PauseItem::Sound), SoundFrame());
}

void ArcadeLevelLayer::MusicOnOff() {
    Settings().SetIfMusic(!Settings().GetIfMusic());
    // This reads the value just stored. Music is paused rather than stopped, so that it can be
    // resumed.
    Settings().GetIfMusic() ? audio().resumeMusic() : audio().pauseMusic();
    ShowFrame(GetPauseItem(PauseItem::Music), MusicFrame());
}

void ArcadeLevelLayer::ExitGameMenu() {
    // A popup still held in m_exitPopup keeps a second question from being laid over the first.
    if (m_exitPopup || HasEnded()) return;
    m_exitPopup = BasePopUp::CreateVertical(
        this, "end_game.json", "close_button", [this] { ClosePopUpClosed(); }, &m_exitPopup, false, false, false);
    addChild(m_exitPopup, BasePopUp::kZOrder);
    m_exitPopup->Open([this] { ClosePopUpOpened(); });
    CloseInGameMenu();
    // SetInGameMenuOpen returns before its own refresh when the menu is already shut, so the
    // refresh for the new popup is not left to it.
    RefreshControls();
}

void ArcadeLevelLayer::ClosePopUpOpened() {
    // The buttons get their handlers in the callback given to Open, not when the popup is created.
    m_exitPopup->widget("yes_button")->onClick([this] { YesButtonClicked(); });
    m_exitPopup->widget("no_button")->onClick([this] { NoButtonClicked(); });
}

// A popup that is still sliding in drops the request, and so goes on holding the screen.
void ArcadeLevelLayer::NoButtonClicked() {
    m_exitPopup->CloseWithPresetCallback();
}

// Quitting counts as neither a win nor a loss.
void ArcadeLevelLayer::YesButtonClicked() {
    CancelBoost();
    LeaveWithoutResult();
}
