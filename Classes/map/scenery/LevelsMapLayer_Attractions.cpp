/*
 * Describes the animated attractions of the map in a table and queues them for lazy loading.
 * Queueing loads nothing: an entry carries the file names, the band of the map it belongs to, and
 * a creator that LazyNodeArmature runs once the sheets are there. The creator places the node's
 * batch, measures the figure's movements and reports both to AttractionArrived. TilePixelToMap
 * turns tile pixels into map coordinates for attractions and fireworks alike.
 */
#include "Classes/armatures/MapArmatures.h"
#include "Classes/effects/ParticlePresets.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/scenery/LazyNodeArmature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Lets a table row say what its last place value means, instead of a bare true.
constexpr bool kMirrored = true;

// How far, in tile pixels, a figure and the ground that is painted for it may reach beyond its nominal size.
constexpr float kStageMargin = 150;

struct Sheet {
    const char* image;
    const char* plist;
};

// The table fills this type by position, so a new field in the middle would shift the values of
// the rows. Fields with a default stand last in their struct, which lets rows leave them out.
struct Attraction {
    const char* armature;
    void (*loadData)();
    std::vector<Sheet> sheets;
    const char* appearMovement;
    const char* livingMovement;
    Size size;
    // It shows while one of these tiles is in view, or its own place is.
    struct {
        int first;
        int last;
    } tiles;
    // In tile pixels from the map's bottom left.
    struct {
        // The centre of the figure, as addAnimatedItemToMap anchors both batch and armature at
        // their centres.
        int x;
        int y;
        float scale;
        // In degrees, and applied to the batch rather than the armature.
        float rotation;
        bool mirrored = false;
    } place;
    // Takes 16 bits a pixel, half of what the rows with RGBA8888 need.
    PixelFormat format = PixelFormat::RGBA4444;
};

// clang-format off
std::vector<Attraction> AttractionTable(const SharedFiles& files) {
    // Movement names are handed to the animation exactly as written, so their spelling and case
    // must be those of the armature's own data, however much they differ between rows. Where both
    // names are the same, the figure plays that one movement as its appearance and as its living
    // movement. The order of the rows decides the ids.
    return {
        {"LeoBlinkingAnimation", Append_LeoBlinkingAnimation_ExportJson,
         {{files.GetLeoBlinkingImage(), files.GetLeoBlinkingPlist()}},
         "Apperaense", "Living", {429, 440}, {1, 2}, {230, 900, 0.7f, 0}},
        {"ShootingDucksAnimation", Append_ShootingDucksAnimation_ExportJson,
         {{"ShootingDucksAnimation1.png", "ShootingDucksAnimation1.plist"},
          {"ShootingDucksAnimation0.png", "ShootingDucksAnimation0.plist"}},
         "Apperance", "Living", {596, 569}, {2, 3}, {500, 1490, 0.4f, 0}},
        {"andyStall", Append_andyStall_ExportJson,
         {{files.GetCandyStallImage(), files.GetCandyStallPlist()}},
         "Appearance", "Living", {746, 1148}, {5, 6}, {369, 3497, 1, 0}},
        {"ToyBoothAnimation", Append_ToyBoothAnimation_ExportJson,
         {{files.GetToyBoothImage(), files.GetToyBoothPlist()}},
         "Appearance", "Living", {792, 660}, {6, 7}, {357, 4173, 0.5f, 0}},
        {"HammerAttractionAnimation", Append_HammerAttractionAnimation_ExportJson,
         {{files.GetHammer1Image(), files.GetHammer1Plist()}},
         "Appearance", "Living", {800, 850}, {7, 8}, {310, 5080, 0.4f, 0}},
        {"BullAttractionAnimation", Append_BullAttractionAnimation_ExportJson,
         {{files.GetBullAttractionImage(), files.GetBullAttractionPlist()}},
         "Appearance", "Living", {441, 352}, {7, 9}, {400, 5750, 0.7f, 0}},
        {"ClownAnimation", Append_ClownAnimation_ExportJson,
         {{files.GetClown1Image(), files.GetClown1Plist()}},
         "Apearanse", "Living", {928, 867}, {7, 9}, {490, 6058, 0.9f, 0}},
        {"CircusAnimation", Append_CircusAnimation_ExportJson,
         {{"CircusAnimation1.png", "CircusAnimation1.plist"}, {files.GetCircus1Image(), files.GetCircus1Plist()}},
         "Appearance", "Living", {919, 948}, {9, 11}, {385, 7100, 0.35f, 0}, PixelFormat::RGBA8888},
        {"JugglerAnimation", Append_JugglerAnimation_ExportJson,
         {{files.GetJugglerImage(), files.GetJugglerPlist()}},
         "Apperance", "Living", {856, 1104}, {11, 12}, {500, 7685, 0.3f, 6}},
        {"HotAirBalloonAnimation", Append_HotAirBalloonAnimation_ExportJson,
         {{files.GetHotAirBaloonImage(), files.GetHotAirBaloonPlist()}},
         "Apperance", "Living", {303, 497}, {12, 14}, {440, 8602, 1.1f, 15, kMirrored}},
        {"SealAnimation", Append_SealAnimation_ExportJson,
         {{files.GetSealImage(), files.GetSealPlist()}},
         "APPERANCE", "Living", {270, 322}, {14, 15}, {490, 9894, 1.2f, -20}},
        {"ElephantAnimation", Append_ElephantAnimation_ExportJson,
         {{files.GetElephantImage(), files.GetElephantPlist()}},
         "Apperance", "Living", {500, 519}, {15, 16}, {365, 10148, 0.484f, -12}},
        {"Hippo_Dancer", Append_Hippo_Dancer_ExportJson,
         {{files.GetDancingHippoImage(), files.GetDancingHippoPlist()}},
         "Appearance", "Living", {680, 882}, {15, 18}, {390, 10820, 0.57f, 0}},
        {"DragonAnimation", Append_DragonAnimation_ExportJson,
         {{files.GetDragonImage(), files.GetDragonPlist()}},
         "Scratch", "Scratch", {680, 882}, {19, 24}, {679, 13620, 1.02f, 0}},
        {"Train", Append_Train_ExportJson,
         {{files.GetTrainImage(), files.GetTrainPlist()}},
         "Appearance_2", "Living_2", {417, 347}, {14, 25}, {341, 11345, 1, 0}},
        {"MouseCaptenV2", Append_MouseCaptenV2_ExportJson,
         {{files.GetMouseCaptainImage(), files.GetMouseCaptainPlist()}},
         "Appearance", "Living", {856, 960}, {21, 25}, {390, 17428, 0.6f, 0}},
        {"IceFunicular", Append_IceFunicular_ExportJson,
         {{"IceFunicular0.png", "IceFunicular0.plist"}, {"IceFunicular1.png", "IceFunicular1.plist"}},
         "Animation1", "Animation1", {1102, 1056}, {26, 29}, {354, 18784, 0.5f, 0}},
        {"IceMan_RedSkarf", Append_IceMan_RedSkarf_ExportJson,
         {{files.GetIceMan_RedSkarfImage(), files.GetIceMan_RedSkarfPlist()}},
         "Appearance", "Living", {404, 463}, {26, 27}, {413, 19800, 0.5f, 0}},
        {"IceTeddy", Append_IceTeddy_ExportJson,
         {{"IceTeddy0.png", "IceTeddy0.plist"}},
         "Appearance", "Living", {536, 680}, {26, 33}, {415, 23500, 0.8f, 0}, PixelFormat::RGBA8888},
        {"WillyMamuth", Append_WillyMamuth_ExportJson,
         {{"WillyMamuth0.png", "WillyMamuth0.plist"}},
         "Animation1", "Animation1", {300, 300}, {25, 31}, {329, 21150, 0.4f, 0}},
        {"SpaceTent", Append_SpaceTent_ExportJson,
         {{"SpaceTent1.png", "SpaceTent1.plist"}, {"SpaceTent0.png", "SpaceTent0.plist"}},
         "Appearance", "Living", {493, 627}, {33, 36}, {253, 25095, 0.6f, 0}},
        {"SpaceMoon", Append_SpaceMoon_ExportJson,
         {{"SpaceMoon0.png", "SpaceMoon0.plist"}},
         "Appearance", "Living", {377, 424}, {36, 42}, {432, 27595, 0.55f, 0}},
        {"jupiter_start", Append_jupiter_start_ExportJson,
         {{"jupiter_start.png", "jupiter_start.plist"}},
         "Appearance", "Living", {312, 280}, {39, 44}, {377, 30262, 1, 0}},
        {"ANTENA DISH", Append_ANTENA_DISH_ExportJson,
         {{"ANTENA DISH0.png", "ANTENA DISH0.plist"}},
         "Living", "Appearance", {650, 851}, {39, 44}, {172, 31186, 0.35f, 0}},
        {"SpaceCraft", Append_SpaceCraft_ExportJson,
         {{"SpaceCraft0.png", "SpaceCraft0.plist"}},
         "Appearance", "Living", {430, 415}, {39, 44}, {450, 31670, 0.4f, 0}},
        {"SPUTINK", Append_SPUTINK_ExportJson,
         {{"SPUTINK0.png", "SPUTINK0.plist"}},
         "Appearance", "LIVING", {264, 212}, {39, 44}, {605, 30790, 0.9f, 1}},
    };
}
// clang-format on

std::vector<std::string> FilesOf(const Attraction& attraction, const char* Sheet::*file) {
    // The member pointer picks the image or the plist column. Both lists keep the order of the
    // sheets, which LazyNodeArmature relies on when it pairs image i with plist i.
    std::vector<std::string> names;
    for (const Sheet& sheet : attraction.sheets) names.emplace_back(sheet.*file);
    return names;
}

// The band of the map in which the attraction stands.
Rect StageOf(const Attraction& attraction, float mapScale) {
    // For a height of 440 at scale 0.7 the reach is 154 + 150 = 304, so a figure at y 900 gets the
    // band from 596 to 1204, before mapScale is applied. The band spans the full window width, so
    // x plays no part.
    const float reach = attraction.size.height * attraction.place.scale / 2 + kStageMargin;
    return {0, (static_cast<float>(attraction.place.y) - reach) * mapScale, windowSize().width, 2 * reach * mapScale};
}

}  // namespace

// Ids run on from firstId in table order, and the result is the first id still free, for the
// caller to continue with. With firstId 10, the first row gets 10 and the second 11.
int LevelsMapLayer::addAnimationsToLazyLoadQueue(const Sprite& firstTile, int firstId) {
    int id = firstId;
    for (const auto& attraction : AttractionTable(*SharedFiles::getInstance())) {
        // The creator runs long after the table is gone, so it holds its own copy of the row and
        // of the tile size. The layer is captured as a bare pointer and must still exist when the
        // sheets arrive.
        const auto creator = [this, attraction, tileSize = firstTile.contentSize()](LazyNodeArmature* node) {
            const auto& place = attraction.place;
            // The table counts y up from the bottom, while addAnimatedItemToMap expects it from
            // the top, hence the reversal.
            auto figure = addAnimatedItemToMap(node->GetBatch(), tileSize, attraction.armature, place.scale, place.x,
                                               GetReversedY(place.y), place.rotation, place.mirrored);
            // The figure has no parent yet; LazyNodeArmature attaches it to this batch afterwards.
            // The swept boxes are therefore in the batch's own coordinates, before its scale and
            // rotation, which is why the batch is passed along.
            AttractionArrived(*node->GetBatch(),
                              SweptImages(*figure, {attraction.appearMovement, attraction.livingMovement}));
            return figure;
        };
        // The designated initialisers must follow the order in which the queue's type declares its
        // fields.
        m_scenery.queue.push_back({.format = attraction.format,
                                   .creator = creator,
                                   .livingMovement = attraction.livingMovement,
                                   .appearMovement = attraction.appearMovement,
                                   .plists = FilesOf(attraction, &Sheet::plist),
                                   .images = FilesOf(attraction, &Sheet::image),
                                   .firstTile = attraction.tiles.first,
                                   .lastTile = attraction.tiles.last,
                                   .id = id++,
                                   .size = attraction.size,
                                   .aboveAvatar = false,
                                   .loadData = attraction.loadData,
                                   .stage = StageOf(attraction, m_ground.scale)});
    }
    return id;
}

Point LevelsMapLayer::TilePixelToMap(Size tileSize, int x, int yFromTop) const {
    // One factor serves both axes, so the picture keeps its proportions. With a window 320 wide, a
    // tile 640 wide and a container 1000 high, the pixel (100, 200) becomes (50, 900).
    return Point(x, -yFromTop) * (windowSize().width / tileSize.width) +
           Point(0, m_ground.container->contentSize().height);
}

// Returns the armature unattached. Scale, rotation and position all go to the batch, where
// TouchedEvent reads scale and position to find the area to touch.
Ref<Armature> LevelsMapLayer::addAnimatedItemToMap(Node* batch, Size tileSize, std::string_view armatureName,
                                                   double scale, int x, int y, float rotation, bool mirrored) {
    auto armature = Armature::create(armatureName);
    armature->setAnchor(kAnchorCentre);
    batch->setAnchor(kAnchorCentre);
    // A figure at scale 0.7 on tiles 640 wide, shown in a window 320 wide, gives the batch a scale
    // of 0.35.
    batch->setScale(static_cast<float>(windowSize().width / tileSize.width * scale));
    if (mirrored) {
        // Two angles that differ by 180 degrees mirror the figure, where equal ones would merely
        // turn it; a rotation of 15 gives -15 and 165. The scale stays positive this way, as the
        // area in TouchedEvent needs.
        batch->setRotationXY(-rotation, 180 - rotation);
    } else {
        batch->setRotation(rotation);
    }
    batch->setPosition(TilePixelToMap(tileSize, x, y));
    return armature;
}

// Starts from the cannon_blow preset and overrides the settings given here; the others stay as the
// preset has them. The result is not attached to anything, which is left to the caller.
Ref<ParticleSystem> LevelsMapLayer::createFireworksNode(Size tileSize, float scale, EmitterMode mode, Point gravity,
                                                        float speed, float angle, float angleVariance,
                                                        float emissionRate, int positionVarianceX,
                                                        int positionVarianceY, float startSize, int x, int y) {
    const auto smoke = cannon_blow::createGenerated();
    smoke->setPosition(TilePixelToMap(tileSize, x, y));
    // Used as given, without the ratio of window to tile width that addAnimatedItemToMap
    // multiplies in.
    smoke->setScale(scale);
    auto& settings = smoke->settings();
    settings.positionVariance = {positionVarianceX, positionVarianceY};
    settings.mode = mode;
    settings.gravity = gravity;
    // This replaces the mean speed and leaves its variance to the preset, as with the start size
    // below; the angle gets both parts.
    settings.speed.value = speed;
    settings.angle = {angle, angleVariance};
    settings.emissionRate = emissionRate;
    settings.startSize.value = startSize;
    // The emitter does not run out by itself, so whoever attaches it also decides when it ends.
    settings.duration = ParticleSettings::kEndless;
    return smoke;
}
