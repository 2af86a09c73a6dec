/*
 * Maps each use of a sound, font, picture, sheet or particle preset to the file name that serves
 * it, so that callers name the use and not the file. The object holds no data; its getters are
 * const and can be called in any order through the shared instance. Nearly every answer is a
 * string literal, which lives as long as the program and must not be freed by the caller. Two
 * getters choose by argument, and the one for boost pictures builds its string from the button
 * getters here. Names are plain text that nothing here checks against the files, so a renamed
 * asset needs its text changed too.
 */
#pragma once

#include <string>

#include "Classes/foundation/BoostTypes.h"

// The catalogue of asset names. Every getter answers a constant text.
class SharedFiles {
public:
    // The instance is made at the first call and is not deleted, so a pointer to it may be kept.
    static SharedFiles* getInstance();

    // The pop of the bubble with this index in its group; the pitch rises up to the seventh.
    const char* GetExplodeSound(int index) const;
    // The argument is ignored: star 0 and star 2 get the same clip. Its default lets a caller
    // leave it out.
    const char* GetStarSound(int /*star*/ = 0) const { return "sounds_ogg/Star.ogg"; }

    // Sound effects of level play.
    const char* GetShootingSound() const { return "sounds_ogg/Shoot.ogg"; }
    // The clip is named after connecting, not appearing, so a search for the file by the getter's
    // name finds nothing.
    const char* GetBallApearSound() const { return "sounds_ogg/connect.ogg"; }
    const char* GetComboSound() const { return "sounds_ogg/Combo.ogg"; }
    // Three getters answer Explosion.ogg: magic, super bomb and multicolor. Replacing the file
    // changes all three, while changing one text here gives that boost its own sound and leaves
    // the other two alone.
    const char* GetMagicExplodeSound() const { return "sounds_ogg/Explosion.ogg"; }
    const char* GetSuperBombExplodeSound() const { return "sounds_ogg/Explosion.ogg"; }
    const char* GetMulticolorExplodeSound() const { return "sounds_ogg/Explosion.ogg"; }
    const char* GetCottonExplodeSound() const { return "sounds_ogg/cotton_explode.ogg"; }
    const char* GetCottonCannonSound() const { return "sounds_ogg/cotton_pot_spin.ogg"; }
    // Shared with the fireball: both answer FirePop.ogg, so the two cannot be told apart by their
    // file name.
    const char* GetArmaggedonSound() const { return "sounds_ogg/FirePop.ogg"; }
    // A single soap bubble pop stands for the sniper shot. The bursting of soap bubbles has a
    // different file, soapbubbles_bursting.ogg.
    const char* GetSniperShotSound() const { return "sounds_ogg/soapbubblepop.ogg"; }
    const char* GetFireBallSound() const { return "sounds_ogg/FirePop.ogg"; }
    // The appearing of a mine uses the clip named after a hit, so a new hit sound under this file
    // name would be heard here as well.
    const char* GetMineApearSound() const { return "sounds_ogg/mine_hit.ogg"; }
    const char* GetPowerupFireBallSound() const { return "sounds_ogg/newbomb.ogg"; }
    // The same clip as for the fireball power-up. The separate getter keeps the two uses
    // independent for their callers.
    const char* GetPowerupBombSound() const { return "sounds_ogg/newbomb.ogg"; }
    const char* GetRopeStrechSound() const { return "sounds_ogg/RopeStrech.ogg"; }
    const char* GetPaperSound() const { return "sounds_ogg/Paper.ogg"; }
    const char* GetIceExplodeSound() const { return "sounds_ogg/iceexplode.ogg"; }
    const char* GetWeeeSound() const { return "sounds_ogg/wee.ogg"; }
    const char* GetSoapBurstingSound() const { return "sounds_ogg/soapbubbles_bursting.ogg"; }
    const char* Get5SecLeftSound() const { return "sounds_ogg/TikTok5s.ogg"; }
    // An effect, which goes with the sound setting when played through PlaySound. The losing music
    // is another file, Lost.ogg, and goes with the music setting when played through PlayMusic.
    const char* GetYouLoseSound() const { return "sounds_ogg/you_lose.ogg"; }
    const char* GetAnnounceBubbleDropSound() const { return "sounds_ogg/AnnounceBubbleDrop.ogg"; }
    const char* GetAnnounceMagicTimeSound() const { return "sounds_ogg/AnnounceMagicTime.ogg"; }
    // This and the next three getters are the spoken or sung grades of praise as four separate
    // files; which one fits a result is for the caller to decide.
    const char* GetGoodJobSound() const { return "sounds_ogg/goodjob.ogg"; }
    const char* GetAmazingSound() const { return "sounds_ogg/amazing.ogg"; }
    const char* GetGreatSound() const { return "sounds_ogg/great.ogg"; }
    const char* GetSuperSound() const { return "sounds_ogg/super.ogg"; }
    const char* GetDragonApearSound() const { return "sounds_ogg/dragonapear.ogg"; }
    const char* GetDragonRoarSound() const { return "sounds_ogg/dragonroar.ogg"; }
    const char* GetDragonWingsSound() const { return "sounds_ogg/dragonwings.ogg"; }
    // Unlike the other dragon clips, this file has no dragon prefix, so renaming the dragon files
    // by their prefix would miss it.
    const char* GetDragonFallingSound() const { return "sounds_ogg/falling.ogg"; }
    const char* GetSurpriseSound() const { return "sounds_ogg/gift.ogg"; }
    const char* GetBoostUnlockedSound() const { return "sounds_ogg/boost_unlock.ogg"; }

    // Sound effects of menus, the world map and the prize wheel.
    const char* GetMenuButtonSound() const { return "sounds_ogg/button.ogg"; }
    const char* GetLevelUnlockedSound() const { return "sounds_ogg/level_open.ogg"; }
    const char* GetTeddyWalkingSound() const { return "sounds_ogg/walk.ogg"; }
    // Spending and finding a coin have different clips, coin_use.ogg here and coin.ogg for
    // finding.
    const char* GetCoinUseSound() const { return "sounds_ogg/coin_use.ogg"; }
    const char* GetCoinFoundSound() const { return "sounds_ogg/coin.ogg"; }
    const char* GetScoreCountSound() const { return "sounds_ogg/score_count.ogg"; }
    // The lever and the spinning are two clips, handle.ogg and spin_down.ogg, so the caller has to
    // start each at its own moment.
    const char* GetLeverPulledSound() const { return "sounds_ogg/handle.ogg"; }
    const char* GetSpinMachineSound() const { return "sounds_ogg/spin_down.ogg"; }

    // Music.
    const char* GetMainBackgroundMusic() const { return "sounds_ogg/VezazezMainTheme110514.ogg"; }
    // A file of its own and not a mode of the main theme: going from one to the other means
    // starting another piece of music.
    const char* GetMainBackgroundNoMelodyMusic() const { return "sounds_ogg/ThemeNoMelody.ogg"; }
    // The file name says that it has no melody although the getter does not. Levels against time
    // have their own piece, TimeLevel110514.ogg.
    const char* GetLevelBackgroundMusic() const { return "sounds_ogg/VezazezLevelNoMelody110514.ogg"; }
    const char* GetTimeLevelBackgroundMusic() const { return "sounds_ogg/TimeLevel110514.ogg"; }
    const char* GetTutorialBackgroundMusic() const { return "sounds_ogg/TutorialBackground.ogg"; }
    const char* GetComicsBackgroundMusic() const { return "sounds_ogg/ComicsBackground.ogg"; }
    // Winning and losing are listed as music, so a caller that passes them to PlayMusic replaces
    // the level's piece instead of sounding over it.
    const char* GetWinningBackgroundMusic() const { return "sounds_ogg/Win.ogg"; }
    const char* GetLosingBackgroundMusic() const { return "sounds_ogg/Lost.ogg"; }

    // Fonts and character-map images.
    const char* GetVezazeZcoreFont() const { return "fonts/Foo.ttf"; }
    // The same font file as for the score, so replacing Foo.ttf changes both texts.
    const char* GetComboFont() const { return "fonts/Foo.ttf"; }
    // The spaces are part of the file name and must stay. The boosts, tutorial and how-to-play
    // fonts answer the same file, so a new font for menu buttons alone means changing only this
    // text.
    const char* GetMenuButtonFont() const { return "fonts/Arial Rounded MT Bold.ttf"; }
    const char* GetBoostsFont() const { return "fonts/Arial Rounded MT Bold.ttf"; }
    const char* GetTutorialFont() const { return "fonts/Arial Rounded MT Bold.ttf"; }
    const char* GetHowToPlayFont() const { return "fonts/Arial Rounded MT Bold.ttf"; }
    // A character-map image and not a .ttf like the other fonts, so it cannot be given to code
    // that expects a TrueType file.
    const char* GetMovesFont() const { return "gamescreen_score_font.png"; }

    // Bubble sheets and board images.
    const char* GetVezazezPlist() const { return "bubble_animations_l320_480.plist"; }
    // Has the same stem as the .plist above. Where a sheet has both getters, change the two
    // together, or the description and the picture will come from different sheets.
    const char* GetVezazezImage() const { return "bubble_animations_l320_480.png"; }
    const char* GeSnowVezazezPlist() const { return "bubble_iceswampplanet.plist"; }
    // The snow sheet is a second pair beside the usual one; take both its names or neither.
    const char* GetSnowVezazezImage() const { return "bubble_iceswampplanet.png"; }
    const char* GetBubbleAuraImage() const { return "aura.png"; }
    const char* GetVezazezHintImage() const { return "hint_a.png"; }
    const char* GetAvatarsPlist() const { return "teddy_falling_inside.plist"; }
    // Picture and .plist again share a stem, teddy_falling_inside, and belong together.
    const char* GetAvatarsImage() const { return "teddy_falling_inside.png"; }
    const char* GetTargetImage() const { return "eyesight.png"; }
    // The sniper's sight is a separate picture, so a change to eyesight.png does not reach it.
    const char* GetTargetSniperImage() const { return "eyesight_sniper.png"; }

    // Level screen: cannon, characters, counters and effects sheets.
    const char* GetCannonsPlist() const { return "cannons.plist"; }
    const char* GetCannonsImage() const { return "cannons.png"; }
    const char* GetLevelsTopImage() const { return "bg1.png"; }
    const char* GetLevelsCannonFrontImage() const { return "cannon_front.png"; }
    // Only the .plist has a getter for this animation, as for the bear, the balloon, the combo and
    // the magic time. Their picture names do not appear here, so a rename of such a sheet starts
    // from the .plist.
    const char* GetLevelsGirrafePlist() const { return "CanonLeoAnimation0.plist"; }
    const char* GetBearArmaturePlist() const { return "CanonTeddyAnimation0.plist"; }
    const char* GetLevelsBaloonPlist() const { return "life_baloon.plist"; }
    const char* GetBearJumpingPlist() const { return "JumpingTeddy.plist"; }
    const char* GetBearJumpingImage() const { return "JumpingTeddy.png"; }
    const char* GetFullBarImage() const { return "bar_fill.png"; }
    const char* GetEmptyBarImage() const { return "bar_empty.png"; }
    // The three star marks of the bar answer one file, star_bar.png. Giving one star its own look
    // means changing just its getter.
    const char* GetStar1BarImage() const { return "star_bar.png"; }
    const char* GetStar2BarImage() const { return "star_bar.png"; }
    const char* GetStar3BarImage() const { return "star_bar.png"; }
    const char* GetTimeTextImage() const { return "time.png"; }
    const char* GetShotsTextImage() const { return "shots.png"; }
    const char* GetComboPlist() const { return "Combo0.plist"; }
    const char* GetMagicTimePlist() const { return "magictime20.plist"; }
    const char* GetFingerAnimFingerImage() const { return "Tutorial_finger0.png"; }
    const char* GetFingerAnimFingerPlist() const { return "Tutorial_finger0.plist"; }
    // The third name of the finger animation. It has no 0 after the stem, while the picture and
    // the .plist are both Tutorial_finger0, so it cannot be made by swapping the extension.
    const char* GetFingerAnimFingerJson() const { return "Tutorial_finger.ExportJson"; }

    // Level screen: boost buttons and pause menu.
    const char* GetBombBoostButtonImage() const { return "gamescreen_boosts_bomb.png"; }
    // This name also reaches callers through GetBoostImage, as do the other boost buttons here, so
    // one edit changes the picture in both ways of asking.
    const char* GetFireBallBoostButtonImage() const { return "gamescreen_boosts_fireball.png"; }
    const char* GetSniperBoostButtonImage() const { return "gamescreen_boosts_sniper.png"; }
    // Serves two boosts, since GetBoostImage answers it for Multicolor and for RainbowBubbles.
    const char* GetMulticolorBoostButtonImage() const { return "boost_multicolor.png"; }
    // Easily mixed up: boost_bomb.png is the super bomb, and the ordinary bomb is
    // gamescreen_boosts_bomb.png.
    const char* GetSuperBombBoostButtonImage() const { return "boost_bomb.png"; }
    // The picture has the general name star.png, so a change to that file also changes this
    // boost's button.
    const char* GetArmaggedonBoostButtonImage() const { return "star.png"; }
    // The picture of a boost's button; empty for a kind that has none.
    std::string GetBoostImage(BoostTypes kind) const;
    const char* GetInGameMenuBackImage() const { return "menu_back.png"; }
    const char* GetInGameMenuCloseImage() const { return "menu_btn.png"; }
    const char* GetInGameMenuInfoImage() const { return "menu_info.png"; }
    const char* GetInGameMusicPlist() const { return "menu_music.plist"; }
    // The pause menu has its own on and off pictures. Those of the start screen begin with
    // mainmenu_, and a new look has to be given to both sets.
    const char* GetInGameMusicOnImage() const { return "music_on.png"; }
    const char* GetInGameMusicOffImage() const { return "music_off.png"; }
    const char* GetInGameSoundPlist() const { return "menu_sound.plist"; }
    const char* GetInGameSoundOnImage() const { return "sound_on.png"; }
    const char* GetInGameSoundOffImage() const { return "sound_off.png"; }

    // Particle presets.
    const char* GetBurningParticle() const { return "burn_anim.plist"; }
    // A .plist in this group is a particle preset and not the description of a picture sheet, so
    // it has no .png getter beside it.
    const char* GetStarsMagicParticle() const { return "new_star_spark.plist"; }
    const char* GetRegCannonParticle() const { return "reg_cannon.plist"; }
    const char* GetCircStarParticle() const { return "circ_stars.plist"; }
    // The bomb's shot uses the cotton preset, so tuning cotton_particle.plist changes the look of
    // this shot.
    const char* GetBombShootParticle() const { return "cotton_particle.plist"; }
    const char* GetCannonChangeParticle() const { return "cannon_change.plist"; }
    const char* GetStarsMovingParticle() const { return "moving_magic.plist"; }
    const char* GetWaterSplashParticle() const { return "water_splash.plist"; }

    // Boost purchase popup: titles and pictures.
    const char* GetPurchaseFireballTitle() const { return "popup_get_boosts_title_0004_Layer-6.png"; }
    // Differs from the fireball title only in the last digit, Layer-5 against Layer-6, as both
    // carry 0004. The numbers do not follow the order of the getters, so copy a title's name whole
    // and never work it out from its neighbour.
    const char* GetPurchaseExtraShotTitle() const { return "popup_get_boosts_title_0004_Layer-5.png"; }
    const char* GetPurchaseBombTitle() const { return "popup_get_boosts_title_0007_Layer-7.png"; }
    const char* GetPurchaseSniperTitle() const { return "popup_get_boosts_title_0005_Layer-4.png"; }
    const char* GetPurchaseMagicBallTitle() const { return "popup_get_boosts_title_0002_Layer-3.png"; }
    const char* GetPurchaseMulticolorBallTitle() const { return "popup_get_boosts_title_0000_Layer-1.png"; }
    const char* GetPurchaseExtraTimeTitle() const { return "popup_get_boosts_title_0006_Layer-0.png"; }
    // Each of the seven titles above has a picture in this group, so a new boost for the popup
    // needs a title and a picture.
    const char* GetPurchaseExtaShotTeddyImage() const { return "boost_bear_moves.png"; }
    // The fireball shows boost_dragon.png, while the other six pictures share the prefix
    // boost_bear_, so a name built from that prefix would fail here.
    const char* GetPurchaseFireballTeddyImage() const { return "boost_dragon.png"; }
    const char* GetPurchaseExtaTimeTeddyImage() const { return "boost_bear_time.png"; }
    const char* GetPurchaseMagicBallTeddyImage() const { return "boost_bear_crystal.png"; }
    const char* GetPurchaseMulticolorBallTeddyImage() const { return "boost_bear_colorball.png"; }
    const char* GetPurchaseSniperTeddyImage() const { return "boost_bear_sniper.png"; }
    const char* GetPurchaseBombTeddyImage() const { return "boost_bear_cotton.png"; }

    // Start screen: settings and how-to-play.
    const char* GetSettingsNotificationsOnImage() const { return "mainmenu12.png"; }
    // On is 12 and off is 14. The numbers say nothing of the state, so keep each text with its
    // getter.
    const char* GetSettingsNotificationsOffImage() const { return "mainmenu14.png"; }
    const char* GetSoundOnImage() const { return "mainmenu_sound_on.png"; }
    const char* GetSoundOffImage() const { return "mainmenu_sound_off.png"; }
    const char* GetMusicOnImage() const { return "mainmenu_music_on.png"; }
    const char* GetMusicOffImage() const { return "mainmenu_music_off.png"; }
    const char* GetFacebookConnectButtonImage() const { return "mainmenu10.png"; }
    // Connect is 10 and disconnect is 09, so the lower number is not the first state.
    const char* GetFacebookDisconnectButtonImage() const { return "mainmenu09.png"; }
    const char* GetHowToPlayVezazeZhadow() const { return "info_shadow_bubble.png"; }
    const char* GetHowToPlaySeparator() const { return "info_dots.png"; }

    // World map.
    const char* GetLevelButtonPlist() const { return "level_buttons.plist"; }
    // The star of a level button is new_star.png, a different file from star.png and star_bar.png
    // used on the level screen.
    const char* GetLevelStarImage() const { return "new_star.png"; }
    const char* GetLeoBlinkingImage() const { return "LeoBlinkingAnimation0.png"; }
    const char* GetLeoBlinkingPlist() const { return "LeoBlinkingAnimation0.plist"; }
    const char* GetRunningBoyImage() const { return "boy_map.png"; }
    const char* GetBearInHatImage() const { return "hat_teddy.png"; }
    const char* GetWorldEndPlist() const { return "endworld_buttons.plist"; }
    const char* GetWorldTicketsPlist() const { return "endworld_tickets.plist"; }
    const char* GetLoadingImage() const { return "laoding_bar.png"; }
    const char* GetFacebookFrameImage() const { return "fb_friends_frame.png"; }
    const char* GetWifiImage() const { return "wifi_sign.png"; }
    // The cross is a file apart from the wifi sign, so a caller that wants both has to load both.
    const char* GetWifiXImage() const { return "wifi_x.png"; }

    // World map attractions.
    const char* GetToyBoothImage() const { return "ToyBoothAnimation0.png"; }
    // The attractions come in pairs, the picture first and then its .plist with the same stem. A
    // new attraction needs both getters.
    const char* GetToyBoothPlist() const { return "ToyBoothAnimation0.plist"; }
    const char* GetBullAttractionImage() const { return "BullAttractionAnimation0.png"; }
    const char* GetBullAttractionPlist() const { return "BullAttractionAnimation0.plist"; }
    // This stem has no 0 at its end, unlike ToyBoothAnimation0 and others, so file names cannot be
    // composed from a common pattern.
    const char* GetClown1Image() const { return "ClownAnimation.png"; }
    const char* GetClown1Plist() const { return "ClownAnimation.plist"; }
    const char* GetHammer1Image() const { return "HammerAttractionAnimation0.png"; }
    const char* GetHammer1Plist() const { return "HammerAttractionAnimation0.plist"; }
    const char* GetCandyStallImage() const { return "andyStall0.png"; }
    const char* GetCandyStallPlist() const { return "andyStall0.plist"; }
    const char* GetJugglerImage() const { return "JugglerAnimation0.png"; }
    const char* GetJugglerPlist() const { return "JugglerAnimation0.plist"; }
    const char* GetCircus1Image() const { return "CircusAnimation0.png"; }
    const char* GetCircus1Plist() const { return "CircusAnimation0.plist"; }
    const char* GetTrainImage() const { return "Train0.png"; }
    const char* GetTrainPlist() const { return "Train0.plist"; }
    const char* GetIceMan_RedSkarfImage() const { return "IceMan_RedSkarf0.png"; }
    const char* GetIceMan_RedSkarfPlist() const { return "IceMan_RedSkarf0.plist"; }
    const char* GetHotAirBaloonImage() const { return "HotAirBalloonAnimation0.png"; }
    const char* GetHotAirBaloonPlist() const { return "HotAirBalloonAnimation0.plist"; }
    const char* GetElephantImage() const { return "ElephantAnimation0.png"; }
    const char* GetElephantPlist() const { return "ElephantAnimation0.plist"; }
    const char* GetSealImage() const { return "SealAnimation0.png"; }
    const char* GetSealPlist() const { return "SealAnimation0.plist"; }
    // The dragon of the map; the dragon in the purchase popup is the single picture
    // boost_dragon.png.
    const char* GetDragonImage() const { return "DragonAnimation0.png"; }
    const char* GetDragonPlist() const { return "DragonAnimation0.plist"; }
    const char* GetDancingHippoImage() const { return "Hippo_Dancer0.png"; }
    const char* GetDancingHippoPlist() const { return "Hippo_Dancer0.plist"; }
    const char* GetMouseCaptainImage() const { return "MouseCaptenV20.png"; }
    const char* GetMouseCaptainPlist() const { return "MouseCaptenV20.plist"; }
};
