/*
 * Supplies the general commands of a script: waiting, checking the state, touching the screen,
 * pressing keys and printing. The table at the end pairs a form with a handler, and the handler
 * gets only the words that fill the form's upper-case and "#" places, so `arguments[0]` is not the
 * command's name. A handler answers with a text when it fails and with an empty Problem when it
 * succeeds. Those with nothing to report return void and go into the table through `always`.
 */
#include <fmt/core.h>

#include <algorithm>

#include "engine/scene/Capture.h"
#include "engine/scene/Director.h"
#include "tools/dev/GameState.h"
#include "tools/dev/script/Command.h"

using namespace engine;

namespace {

const Problem kDone;
const Problem kNoSuchWidget = "no such widget is on the screen";

// Takes two neighbouring arguments, starting at `first`. For "drag 10 20 30 40" the default gives
// (10, 20), and `first` = 2 gives (30, 40).
Point pointOf(Arguments arguments, std::size_t first = 0) {
    return {numberOf(arguments[first]), numberOf(arguments[first + 1])};
}

Problem expect(Simulation&, Arguments arguments) {
    const auto value = stateValue(arguments[0]);
    if (!value) return "there is no such key";
    return value == arguments[1] ? kDone : fmt::format("{} is {}", arguments[0], *value);
}

Problem until(Simulation& game, Arguments arguments) {
    // A missing key counts as a match here, so that the wait ends at once and `expect` can report
    // the key. The result of the wait is dropped, because `expect` looks again and names the value
    // that the key really has.
    game.waitUntil([&] { return stateValue(arguments[0]).value_or(arguments[1]) == arguments[1]; });
    return expect(game, arguments);
}

Problem untilRest(Simulation& game, Arguments) {
    return game.waitUntil(isAtRest) ? kDone : "the screen does not come to rest";
}

Problem tapWidget(Simulation& game, Arguments arguments) {
    const auto place = placeOfWidget(arguments[0]);
    // Success means that the widget was found and tapped, not that the tap had any effect; a
    // script checks that with a later line.
    if (place) game.tap(*place);
    return place ? kDone : kNoSuchWidget;
}

Problem whereIs(Simulation&, Arguments arguments) {
    const auto place = placeOfWidget(arguments[0]);
    if (place) fmt::print("{:.0f} {:.0f}\n", place->x, place->y);
    return place ? kDone : kNoSuchWidget;
}

Problem screenshot(Simulation&, Arguments arguments) {
    return captureScreen().savePng(arguments[0]) ? kDone : "cannot write the picture";
}

// Makes a command of something that cannot fail.
template <auto Act>
Problem always(Simulation& game, Arguments arguments) {
    // `Act` is a template argument and not a captured value, so each instance is a plain function
    // and fits the function pointer in Command.
    Act(game, arguments);
    return kDone;
}

void wait(Simulation& game, Arguments arguments) {
    game.wait(static_cast<float>(numberOf(arguments[0])));
}

void tap(Simulation& game, Arguments arguments) {
    game.tap(pointOf(arguments));
}

void drag(Simulation& game, Arguments arguments) {
    game.drag(pointOf(arguments), pointOf(arguments, 2));
}

template <TouchPhase Phase>
void finger(Simulation& game, Arguments arguments) {
    // Sends a single phase and then one tick, so a script can put other commands between the down,
    // the moves and the up.
    director().input().touch(Phase, pointOf(arguments));
    game.tick();
}

void wheel(Simulation& game, Arguments arguments) {
    // The form has no place for the pointer, so the wheel turns at the centre of the window.
    director().input().wheel(windowSize().centre(), static_cast<float>(numberOf(arguments[0])));
    game.tick();
}

template <Key Pressed>
void key(Simulation& game, Arguments) {
    game.press(Pressed);
}

void away(Simulation& game, Arguments arguments) {
    game.goAway(numberOf(arguments[0]));
}

void printState(Simulation&, Arguments) {
    fmt::print("{}\n", gameStateJson());
}

}  // namespace

std::vector<Command> basicCommands() {
    return {
        {"wait #SECONDS", always<wait>},
        {"until rest", untilRest},
        {"until KEY VALUE", until},
        {"expect KEY VALUE", expect},
        {"tap #X #Y", always<tap>},
        {"tap WIDGET", tapWidget},
        {"where WIDGET", whereIs},
        {"drag #X1 #Y1 #X2 #Y2", always<drag>},
        {"finger down #X #Y", always<finger<TouchPhase::Began>>},
        {"finger move #X #Y", always<finger<TouchPhase::Moved>>},
        {"finger up #X #Y", always<finger<TouchPhase::Ended>>},
        {"wheel #NOTCHES", always<wheel>},
        {"key back", always<key<Key::Back>>},
        {"key menu", always<key<Key::Menu>>},
        {"away #SECONDS", always<away>},
        {"level #N", [](Simulation& game, Arguments arguments) { return game.openLevel(wholeNumberOf(arguments[0])); }},
        {"screenshot FILE", screenshot},
        {"state", always<printState>},
    };
}
