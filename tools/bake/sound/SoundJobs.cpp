/*
 * Plans one encoding job for each sound in the scores. The instruments are parsed first, since the
 * scores are parsed against them, and a problem there ends the planning; a problem in one score
 * skips that score alone.
 */
#include "tools/bake/sound/SoundJobs.h"

#include "tools/bake/core/CodeDigests.h"
#include "tools/bake/core/Disk.h"
#include "tools/bake/sound/Ogg.h"
#include "tools/bake/sound/Sound.h"

namespace bake {
namespace {

std::vector<std::string> makeOgg(const Sound& sound, Problems& problems) {
    std::string bytes = encodeOgg(sound.render(problems));
    if (bytes.empty()) problems.add(sound.line, "\"{}\" cannot be encoded", sound.name);
    return {std::move(bytes)};
}

}  // namespace

void planSounds(Plan& plan) {
    const fs::path instrumentFile = plan.assetFolder() / "sounds" / "instruments.txt";
    std::vector<fs::path> scores = plan.sources("sounds", ".txt");
    std::erase(scores, instrumentFile);
    if (scores.empty()) return;

    Problems instrumentProblems(instrumentFile);
    const std::string instrumentText = readSource(instrumentProblems);
    const Instruments instruments = parseInstruments(instrumentText, instrumentProblems);
    plan.add(instrumentProblems);
    if (instrumentProblems.any()) return;

    for (const fs::path& file : scores) {
        Problems problems(file);
        const std::string text = readSource(problems);
        const std::vector<Sound> sounds = parseScore(text, instruments, problems);
        plan.add(problems);
        if (problems.any()) continue;
        for (const Sound& sound : sounds) {
            // The recipe holds both texts whole, so a change to the instruments or anywhere in the
            // score changes it for each of the score's sounds. The job keeps its own copy of the
            // sound, as the list goes with this pass of the loop.
            plan.add({.source = file,
                      .outputs = {"sounds_ogg/" + sound.name + ".ogg"},
                      .recipe = fmt::format("{}\n{}\n{}", kSoundCodeDigest, instrumentText, text),
                      .make = std::bind_front(makeOgg, sound)});
        }
    }
}

}  // namespace bake
