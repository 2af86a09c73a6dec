// The pull-down menu in the top left corner, and the question before quitting.
#include "Classes/level_screen/arcade/ArcadeCommon.h"
#include "engine/render/FrameCache.h"

using namespace engine;
using namespace level_screen;

namespace {

constexpr int kMenuZOrder = 50;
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
    return HeightOf(strip) * static_cast<float>(index + 1) / 5;
}

}  // namespace

// The menu is a strip that hangs above the window, with the pause button as the tab to pull it down by.
void ArcadeLevelLayer::CreateInGameMenu(float itemScale) {
    const Point corner{Balls(0.75), windowSize().height};
    m_pause.dimLayer = AddTo(this, ColorLayer::create(withAlpha(kBlack, 0)), kMenuZOrder);
    m_pause.background = AddTo(this, SpriteOfWidth("menuop_bg.png", Balls(1.2)), kMenuZOrder);
    m_pause.background->setAnchor({0.5f, 0});
    m_pause.background->setPosition(corner);

    Menu* menu = AddMenu(this, kMenuZOrder);
    const auto tab = Sprite::create(Assets().GetInGameMenuCloseImage());
    m_pause.button = AddTo(menu, DefaultBubbleMenuItem::menuWithSprites(
                                     tab, tab, ScaleForWidth(tab, Balls(1.2)), ScaleForHeight(tab, Balls(0.84)),
                                     [this](MenuItem*) { OpenInGameMenu(); }, false));
    m_pause.button->setAnchor({0.5f, 1});
    m_pause.button->setPosition(corner);

    m_pause.items = {
        AddButton(menu, Sprite::create(Assets().GetInGameMenuBackImage()), itemScale, [this] { ExitGameMenu(); }),
        AddButton(menu, Sprite::fromFrame(SoundFrame()), itemScale, [this] { SoundOnOff(); }),
        AddButton(menu, Sprite::fromFrame(MusicFrame()), itemScale, [this] { MusicOnOff(); }),
        AddButton(menu, Sprite::create(Assets().GetInGameMenuInfoImage()), itemScale, [this] { ShowInfo(); }),
    };
    for (std::size_t i = 0; i < m_pause.items.size(); ++i) {
        m_pause.items[i]->setPosition(corner + Point(0, HeightOnStrip(m_pause.background, i)));
        m_pause.items[i]->SetIsBigAnimationNeeded(true);
        m_pause.items[i]->setEnabled(false);
    }
}

void ArcadeLevelLayer::SetInGameMenuOpen(bool open) {
    if (std::exchange(m_pause.open, open) == open) return;
    RefreshControls();
    RunInstead(m_pause.dimLayer, fadeTo(kDimSeconds, open ? kDimOpacity : 0), kSlideTag);

    const float foot = windowSize().height - (open ? HeightOf(m_pause.background) : 0);
    const auto slide = [foot](Node* part, float aboveFoot) {
        RunInstead(part, ease(moveTo(kSlideSeconds, {part->x(), foot + aboveFoot}), Ease::SineOut), kSlideTag);
    };
    slide(m_pause.button, 0);
    slide(m_pause.background, 0);
    for (std::size_t i = 0; i < m_pause.items.size(); ++i) {
        slide(m_pause.items[i], HeightOnStrip(m_pause.background, i));
        m_pause.items[i]->setEnabled(open);
    }
}

// The sounds that are playing run their course.
void ArcadeLevelLayer::SoundOnOff() {
    Settings().SetIfSound(!Settings().GetIfSound());
    ShowFrame(GetPauseItem(PauseItem::Sound), SoundFrame());
}

void ArcadeLevelLayer::MusicOnOff() {
    Settings().SetIfMusic(!Settings().GetIfMusic());
    Settings().GetIfMusic() ? audio().resumeMusic() : audio().pauseMusic();
    ShowFrame(GetPauseItem(PauseItem::Music), MusicFrame());
}

void ArcadeLevelLayer::ExitGameMenu() {
    if (m_pause.quitPopup || HasEnded()) return;
    m_pause.quitPopup = BasePopUp::CreateVertical(
        this, "end_game.json", "close_button", [this] { RefreshControls(); }, &m_pause.quitPopup, false, false, false);
    BasePopUp* popup = AddTo(this, m_pause.quitPopup, BasePopUp::kZOrder);
    popup->widget("yes_button")->onClick([this] { YesButtonClicked(); });
    popup->widget("no_button")->onClick([popup] { popup->CloseWithPresetCallback(); });
    popup->Open();
    CloseInGameMenu();
    RefreshControls();
}

// Quitting counts as neither a win nor a loss.
void ArcadeLevelLayer::YesButtonClicked() {
    CancelBoost();
    LeaveWithoutResult();
}
