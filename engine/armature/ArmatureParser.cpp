/*
 * Reads the text of an armature line by line, splits each line into statements and lets a parser
 * add each one to a growing record. Statements build on what stands above them: displays join the
 * latest bone, key frames the latest track. A complaint is stored in the statement and does not
 * stop the method that made it. parseArmature() therefore looks for a problem after each statement
 * and gives up at the first, so no later statement works on a half-valid record.
 */
#include "engine/armature/ArmatureParser.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "engine/armature/KeyEasing.h"
#include "engine/armature/Statement.h"

namespace engine {
namespace {

constexpr int kMostFrames = 100'000;
constexpr int kMostZ = 100'000;
constexpr int kFullChannel = 255;

Point readPoint(Statement& statement, std::string_view text) {
    const auto values = statement.numbers(text, 2, 2);
    // Both entries are read without a check, so numbers() has to hand back two values even after a
    // complaint.
    return {values[0], values[1]};
}

int readZ(Statement& statement) {
    return statement.integer(statement.take("z").value_or("0"), -kMostZ, kMostZ);
}

void readColor(Statement& statement, KeyFrame& key) {
    const auto alpha = statement.take("alpha");
    const auto tint = statement.take("tint");
    // Either word turns colour on; a part that is not given keeps the default of Rgba.
    key.hasColor = alpha || tint;
    if (alpha) key.color.a = statement.integer(*alpha, 0, kFullChannel);
    if (!tint) return;
    const auto channels = Statement::items(*tint);
    if (channels.size() != 3) return statement.complain("a tint has three numbers");
    key.color.r = statement.integer(channels[0], 0, kFullChannel);
    key.color.g = statement.integer(channels[1], 0, kFullChannel);
    key.color.b = statement.integer(channels[2], 0, kFullChannel);
}

int readEasing(Statement& statement) {
    const std::string_view name = statement.take("ease").value_or("linear");
    const auto code = findKeyEasing(name);
    if (!code) statement.complain(fmt::format("unknown easing {}", name));
    // The 0 after an unknown name only lets the method finish, because the complaint discards the
    // record.
    return code.value_or(0);
}

// Builds the record statement by statement. Each adds to the latest bone, image, movement or track.
class Parser {
public:
    void read(Statement& statement);
    ParsedArmature finish();

private:
    void readArmature(Statement& statement);
    void readImage(Statement& statement);
    void readContour(Statement& statement);
    void readBone(Statement& statement);
    void readDisplay(Statement& statement, DisplayRecord::Kind kind);
    void readMovement(Statement& statement);
    void readTrack(Statement& statement);
    void readKeyFrame(Statement& statement);
    Placement readPlacement(Statement& statement) const;
    int knownBone(Statement& statement, std::string_view name) const;

    ArmatureRecord m_record;
    // Whether the latest movement's length follows from its key frames.
    bool m_durationIsOpen = false;
};

void Parser::read(Statement& statement) {
    const std::string_view word = statement.word();
    // Complains when exactly one side is true. A bone statement at the start gives true and false,
    // a second armature statement gives false and true; both are refused.
    if (m_record.name.empty() != (word == "armature")) {
        return statement.complain("a file has one armature statement, and begins with it");
    }
    if (word == "armature") return readArmature(statement);
    if (word == "sheet") return m_record.sheets.push_back(statement.takeName());
    if (word == "image") return readImage(statement);
    if (word == "contour") return readContour(statement);
    if (word == "bone") return readBone(statement);
    if (word == "display") return readDisplay(statement, DisplayRecord::Kind::Sprite);
    if (word == "particles") return readDisplay(statement, DisplayRecord::Kind::Particles);
    if (word == "movement") return readMovement(statement);
    if (word == "track") return readTrack(statement);
    // A key frame has no keyword and begins with its frame number. front() needs a word that is
    // not empty, and the cast is there because isdigit() is undefined for negative characters.
    if (std::isdigit(static_cast<unsigned char>(word.front()))) return readKeyFrame(statement);
    statement.complain(fmt::format("unknown statement {}", word));
}

// Checks for empty tracks only here, because a track's key frames follow in later statements. The
// record is moved out, so the parser cannot be used afterwards.
ParsedArmature Parser::finish() {
    if (m_record.name.empty()) return {std::nullopt, "there is no armature statement"};
    for (const MovementRecord& movement : m_record.movements) {
        for (const MovementTrack& track : movement.tracks) {
            if (!track.keyFrames.empty()) continue;
            return {std::nullopt, fmt::format("the track \"{}\" of \"{}\" has no key frame",
                                              m_record.bones[track.bone].name, movement.name)};
        }
    }
    return {std::move(m_record), ""};
}

void Parser::readArmature(Statement& statement) {
    m_record.name = statement.takeName();
    if (const auto version = statement.take("version")) m_record.version = statement.number(*version);
    // Has to be known before any placement is read, since readPlacement() multiplies by it at
    // once. The rule that this statement comes first ensures that.
    if (const auto scale = statement.take("position-scale")) m_record.positionScale = statement.number(*scale);
    if (const auto frame = statement.take("measured-at"))
        m_record.measuredAt = statement.integer(*frame, 0, kMostFrames);
    if (m_record.positionScale <= 0) statement.complain("the position scale must be above 0");
}

void Parser::readImage(Statement& statement) {
    TextureRecord texture;
    texture.name = statement.takeName();
    if (m_record.findTexture(texture.name)) statement.complain("this image is already there");
    const auto sizeText = statement.take("size");
    if (!sizeText) return statement.complain("an image needs a size");
    const Point size = readPoint(statement, *sizeText);
    texture.size = {size.x, size.y};
    if (const auto pivot = statement.take("pivot")) texture.pivot = readPoint(statement, *pivot);
    m_record.textures.push_back(std::move(texture));
}

void Parser::readContour(Statement& statement) {
    if (m_record.textures.empty()) return statement.complain("a contour must follow an image");
    std::vector<Point>& contour = m_record.textures.back().contours.emplace_back();
    while (const auto vertex = statement.takeArgument()) contour.push_back(readPoint(statement, *vertex));
}

void Parser::readBone(Statement& statement) {
    BoneRecord bone;
    bone.name = statement.takeName();
    if (m_record.findBone(bone.name) != kNoBone) statement.complain("this bone is already there");
    // Looked up before the bone itself is added, so a bone cannot be its own parent and a parent's
    // index is always the lower one.
    if (const auto parent = statement.take("parent")) bone.parent = knownBone(statement, *parent);
    bone.z = readZ(statement);
    bone.rest = readPlacement(statement);
    m_record.bones.push_back(std::move(bone));
}

void Parser::readDisplay(Statement& statement, DisplayRecord::Kind kind) {
    if (m_record.bones.empty()) return statement.complain("a display must follow a bone");
    // Braces fix the order from left to right: the name is taken before the placement.
    m_record.bones.back().displays.push_back({statement.takeName(), kind, readPlacement(statement)});
}

void Parser::readMovement(Statement& statement) {
    MovementRecord movement;
    movement.name = statement.takeName();
    if (m_record.findMovement(movement.name)) statement.complain("this movement is already there");
    const auto frames = statement.take("frames");
    // Set anew for each movement. Without a given length, the duration starts at 1 and grows with
    // the key frames of its tracks.
    m_durationIsOpen = !frames;
    if (frames) movement.duration = statement.integer(*frames, 1, kMostFrames);
    if (const auto speed = statement.take("speed")) movement.speed = statement.number(*speed);
    if (movement.speed <= 0) statement.complain("the speed must be above 0");
    movement.loops = statement.takeFlag("loop");
    m_record.movements.push_back(std::move(movement));
}

void Parser::readTrack(Statement& statement) {
    if (m_record.movements.empty()) return statement.complain("a track must follow a movement");
    MovementRecord& movement = m_record.movements.back();
    MovementTrack track;
    // May be kNoBone after a complaint. Reading then ends with this statement, so readKeyFrame()
    // and finish() never use it as an index.
    track.bone = knownBone(statement, statement.takeName());
    if (movement.findTrack(track.bone)) statement.complain("this bone already has a track in the movement");

    if (const auto from = statement.take("from")) {
        const MovementRecord* source = m_record.findMovement(*from);
        const MovementTrack* shared = source ? source->findTrack(track.bone) : nullptr;
        if (!shared || shared->keyFrames.empty()) {
            return statement.complain(fmt::format("no earlier movement \"{}\" has this track", *from));
        }
        // A full copy: key frames that follow extend this track and leave the source as it was.
        // They must not come before the last one copied.
        track = *shared;
        // Frames count from 0, so a last key frame at 11 needs a duration of 12. The maximum keeps
        // a longer track's length.
        if (m_durationIsOpen) movement.duration = std::max(movement.duration, track.keyFrames.back().index + 1);
    }
    movement.tracks.push_back(std::move(track));
}

void Parser::readKeyFrame(Statement& statement) {
    if (m_record.movements.empty() || m_record.movements.back().tracks.empty()) {
        return statement.complain("a key frame must follow a track");
    }
    MovementRecord& movement = m_record.movements.back();
    MovementTrack& track = movement.tracks.back();
    // Three displays allow 0 to 2. A bone without displays still accepts 0, which is also the
    // default of a key frame.
    const int lastDisplay = std::max(static_cast<int>(m_record.bones[track.bone].displays.size()) - 1, 0);

    KeyFrame key;
    key.offset = readPlacement(statement);
    key.z = readZ(statement);
    if (const auto show = statement.take("show")) {
        key.display = show == "none" ? kNoDisplay : statement.integer(*show, 0, lastDisplay);
    }
    readColor(statement, key);
    key.easing = readEasing(statement);
    key.tweened = !statement.takeFlag("hold");
    // One statement may list several frames: with 0, 5 and 10 it adds three key frames that differ
    // only in their index. Equal neighbours pass the order check; only a step back is refused.
    for (const std::string_view index : Statement::items(statement.word())) {
        key.index = statement.integer(index, 0, kMostFrames);
        if (!track.keyFrames.empty() && key.index < track.keyFrames.back().index) {
            statement.complain("key frames must stand in ascending order");
        }
        track.keyFrames.push_back(key);
    }
    // After the loop the key holds the last index, which is the largest because of the ascending
    // order.
    if (m_durationIsOpen) movement.duration = std::max(movement.duration, key.index + 1);
}

// Shared by rests, skins and key frame offsets, so the position scale applies to all three: an
// authored 10 at a scale of 0.5 is stored as 5. Words left out keep the neutral defaults.
Placement Parser::readPlacement(Statement& statement) const {
    Placement placement;
    if (const auto at = statement.take("at")) {
        const Point authored = readPoint(statement, *at);
        placement.position = {authored.x * m_record.positionScale, authored.y * m_record.positionScale};
    }
    // A turn of t becomes the skew pair (t, -t). When there is a turn, a skew is not even taken
    // from the statement.
    if (const auto turn = statement.take("turn")) {
        placement.skewX = statement.number(*turn);
        placement.skewY = -placement.skewX;
    } else if (const auto skew = statement.take("skew")) {
        const Point angles = readPoint(statement, *skew);
        placement.skewX = angles.x;
        placement.skewY = angles.y;
    }
    if (const auto scale = statement.take("scale")) {
        // A single factor is both the front and the back, so 2 scales both axes by 2.
        const auto factors = statement.numbers(*scale, 1, 2);
        placement.scaleX = factors.front();
        placement.scaleY = factors.back();
    }
    return placement;
}

// Sees only the bones read so far. After a complaint it still returns kNoBone, which must not be
// used as an index.
int Parser::knownBone(Statement& statement, std::string_view name) const {
    const int bone = m_record.findBone(name);
    if (bone == kNoBone) statement.complain(fmt::format("there is no bone \"{}\" above this line", name));
    return bone;
}

}  // namespace

ParsedArmature parseArmature(std::string_view text) {
    Parser parser;
    for (int lineNumber = 1; !text.empty(); ++lineNumber) {
        const std::string_view line = text.substr(0, text.find('\n'));
        // Drops the line and its line break. The last line may have no break, hence the minimum:
        // for "ab\ncd" this removes 3 characters, then 2. The view `line` stays valid, as only
        // `text` moves on.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        for (Statement& statement : Statement::split(line)) {
            parser.read(statement);
            const std::string problem = statement.problem();
            if (!problem.empty()) return {std::nullopt, fmt::format("line {}: {}", lineNumber, problem)};
        }
    }
    return parser.finish();
}

}  // namespace engine
