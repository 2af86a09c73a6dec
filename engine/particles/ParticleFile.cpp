/*
 * Reads particle files into settings and keeps the results. load() looks in its cache first and
 * otherwise has parse() go through the text line by line. readLine() finds the setting's member in
 * a table, and the member's type then selects the read() overload that takes the values. A single
 * bad line makes the whole file count as damaged.
 */
#include "engine/particles/ParticleFile.h"

#include <fmt/core.h>

#include <map>
#include <sstream>
#include <variant>

#include "engine/core/Files.h"

namespace engine {
namespace {

using S = ParticleSettings;
using Field = std::variant<int S::*, float S::*, bool S::*, EmitterMode S::*, Point S::*, Varied<float> S::*,
                           Varied<ParticleColor> S::*>;

// Only files are held to this. It also bounds the memory that a system reserves at its first
// birth.
constexpr int kMostParticles = 10'000;

// A setting that is not listed here makes its line count as damaged. One of a new type also needs
// an alternative in Field and a read() that accepts it.
const std::map<std::string, Field> kFields{
    {"totalParticles", &S::totalParticles},
    {"emissionRate", &S::emissionRate},
    {"duration", &S::duration},
    {"mode", &S::mode},
    {"additive", &S::additive},
    {"life", &S::life},
    {"angle", &S::angle},
    {"startSize", &S::startSize},
    {"endSize", &S::endSize},
    {"startSpin", &S::startSpin},
    {"endSpin", &S::endSpin},
    {"startColor", &S::startColor},
    {"endColor", &S::endColor},
    {"positionVariance", &S::positionVariance},
    {"gravity", &S::gravity},
    {"speed", &S::speed},
    {"radialAcceleration", &S::radialAcceleration},
    {"tangentialAcceleration", &S::tangentialAcceleration},
    {"startRadius", &S::startRadius},
    {"endRadius", &S::endRadius},
    {"degreesPerSecond", &S::degreesPerSecond},
};

bool read(std::istream& words, auto& value) {
    return static_cast<bool>(words >> std::boolalpha >> value);
}

bool read(std::istream& words, EmitterMode& mode) {
    std::string name;
    words >> name;
    // An unknown name sets gravity too, but the result below is false and the file is refused.
    mode = name == "radius" ? EmitterMode::Radius : EmitterMode::Gravity;
    return name == "radius" || name == "gravity";
}

bool read(std::istream& words, Point& point) {
    return static_cast<bool>(words >> point.x >> point.y);
}

bool read(std::istream& words, ParticleColor& color) {
    return static_cast<bool>(words >> color.r >> color.g >> color.b >> color.a);
}

// Takes "0.5" or "0.5 +- 0.1". The sign must stand between spaces, and "0.5 0.1" fails because the
// second word is not the sign. Without a sign the variance is left as it was.
template <class T>
bool read(std::istream& words, Varied<T>& range) {
    std::string sign;
    return read(words, range.value) && (!(words >> sign) || (sign == "+-" && read(words, range.variance)));
}

bool readLine(const std::string& line, ParticleFile& file) {
    // Without a '#', find() gives npos and the whole line is kept.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string word;
    if (!(words >> word)) return true;
    const auto field = kFields.find(word);
    const auto readField = [&](auto member) { return read(words, file.settings.*member); };
    // The texture is handled apart from the table because it is not a member of the settings.
    const bool understood =
        field == kFields.end() ? word == "texture" && read(words, file.texture) : std::visit(readField, field->second);
    // A word left over after the values is an error. The particle limit is checked after every
    // line, so the report names the line that broke it.
    return understood && !(words >> word) && file.settings.totalParticles <= kMostParticles;
}

std::optional<ParticleFile> parse(std::string_view name) {
    const auto text = files::read(name);
    if (!text) return std::nullopt;
    ParticleFile file;
    std::istringstream lines(*text);
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        if (readLine(line, file)) continue;
        files::reportBad(name, fmt::format("is damaged at line {}", number));
        return std::nullopt;
    }
    if (!file.texture.empty()) return file;
    files::reportBad(name, "names no texture");
    return std::nullopt;
}

}  // namespace

const ParticleFile& ParticleFile::load(std::string_view name) {
    // References into a std::map survive later insertions, so callers may keep what they get.
    static std::map<std::string, ParticleFile, std::less<>> loaded;
    if (const auto found = loaded.find(name); found != loaded.end()) return found->second;
    return loaded.emplace(name, parse(name).value_or(ParticleFile{{.duration = 0}})).first->second;
}

}  // namespace engine
