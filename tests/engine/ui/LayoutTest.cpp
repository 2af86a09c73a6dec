/*
 * Loads widget layouts from JSON and checks placing, styles, error reports, touches and the
 * behaviour of the widget kinds. The fixture writes a font, a tile picture and a style file to a
 * temporary folder; open() wraps a test's children in a root of 720 x 1280, loads it and shows it
 * in m_layer. Touch tests attach listenTo() and compare the events as short texts, while others
 * read the renderer, which holds what is really shown, or a screenshot.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "engine/core/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class LayoutTest : public EngineTest {
protected:
    LayoutTest() {
        // The font is found under the root that is set so far, so it has to be copied before the
        // root moves to the temporary folder.
        std::filesystem::copy_file(*files::find("fonts/body.ttf"), m_folder.path() / "font.ttf");
        files::setRoot(m_folder.path());
        writeTile();
        write("styles.json", R"({
            "ok": {"type": "button", "picture": "tile.png", "size": [100, 100]},
            "labelled": {"style": "ok", "name": "styled", "children": [{"name": "first"}]},
            "words": {"type": "text", "font": "font.ttf", "fontSize": 40},
            "circle": {"style": "circle"}})");
    }

    void write(const std::string& name, const std::string& text) { std::ofstream(m_folder.path() / name) << text; }

    // 30 x 30: blue, inside a red border 10 wide.
    void writeTile() {
        Image tile = Image::blank(30, 30);
        for (int y = 0; y < 30; ++y) {
            // The chained assignment sets two channels to 255: alpha, and either blue for the
            // middle ninth or red for the rest.
            for (int x = 0; x < 30; ++x) tile.at(x, y)[x / 10 == 1 && y / 10 == 1 ? 2 : 0] = tile.at(x, y)[3] = 255;
        }
        tile.savePng(m_folder.path() / "tile.png");
    }

    // Shows a window-sized root with these children.
    Widget& open(const std::string& children, const std::string& moreKeys = "") {
        // The line break after the comment matters, since it ends the comment before the keys.
        // moreKeys goes in front of "children" and so has to bring its own trailing comma.
        write("popup.json", R"({"styles": "styles.json", "size": [720, 1280], // A comment.
            )" + moreKeys + R"("children": [)" +
                                children + "]}");
        const Ref<Widget> root = loadLayout("popup.json");
        m_layer->addChild(root);
        show(m_layer);
        // The reference stays valid after the local one is gone because the layer holds the root.
        return *root;
    }

    void listenTo(Widget* widget) {
        widget->setTouchHandler([this](Widget* sender, TouchEvent event) {
            // Gives texts such as "top0". In these tests 0 is the start of a touch, 2 its end on
            // the widget and 3 its cancelling; moves are left out so that their number does not
            // matter.
            if (event != TouchEvent::Moved) m_events.push_back(sender->name() + std::to_string(int(event)));
        });
    }
    // Hands the events over and empties the list, so each check sees only what came after the
    // previous one.
    std::vector<std::string> takeEvents() { return std::exchange(m_events, {}); }

    TempFolder m_folder;
    Ref<WidgetLayer> m_layer = WidgetLayer::create();
    std::vector<std::string> m_events;
};

TEST_F(LayoutTest, PlacesWidgetsInTheirParentsBoxAndGivesEachRendererItsOrigin) {
    Widget& root = open(R"(
        {"name": "panel", "margin": [60, 140], "children": [
            {"type": "image", "name": "image", "picture": "tile.png", "from": "top-right", "at": [-100, -50], "children": [
                {"type": "image", "name": "corner", "size": [8, 8], "from": "bottom-left", "anchor": "top-left"}]}]})");
    const auto origin = [&](const char* name) { return root.widget(name)->renderer()->localToWindow({}); };
    // Margins of 60 and 140 leave a box of 600 x 1000 whose lower left corner is the panel's
    // origin.
    EXPECT_EQ(origin("panel"), Point(60, 140));
    // Measured from the panel's top right corner at 660, 1140; the image's origin is its centre.
    EXPECT_EQ(origin("image"), Point(560, 1090));
    // The image is 30 x 30 around 560, 1090, so its lower left corner is 15 less each way. The
    // small widget hangs there by its top left.
    EXPECT_EQ(origin("corner"), Point(545, 1075));
}

TEST_F(LayoutTest, OwnKeysOverrideAStyleAndACloneIsIndependent) {
    // The style "labelled" is itself based on "ok", which supplies the size. The name is replaced,
    // but the children are added to those of the style.
    Widget& root = open(R"({"style": "labelled", "name": "mine", "children": [{"style": "words", "name": "second"}]})");
    Button* button = root.widget<Button>("mine");
    EXPECT_EQ(button->contentSize(), Size(100, 100));
    button->setScale(0.7f);
    button->setTouchEnabled(false);

    const Ref<Widget> copy = button->clone();
    copy->widget<Text>("second")->setText("changed");
    // The copy also has the child that came from the style.
    EXPECT_NE(copy->findWidget("first"), nullptr);
    EXPECT_EQ(copy->scale(), 0.7f);
    EXPECT_FALSE(copy->isTouchEnabled());
    // The clone has children of its own, so a changed text there does not show here.
    EXPECT_EQ(root.widget<Text>("second")->text(), "");

    // "first" is not a Text. The call reports that by name and still returns something that can be
    // written to.
    root.widget<Text>("first")->setText("of another kind");
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("first")));
}

TEST_F(LayoutTest, ADamagedFileIsReportedOnceByName) {
    const std::pair<std::string, std::string> cases[] = {
        {R"("size": [1, 2)", "JSON"},
        {R"("colour": "#ffffff")", "colour"},
        {R"("color": "#fffffg")", "color"},
        {R"("size": [1e30, 2])", "size"},
        {R"("children": [{"type": "slider"}])", "type"},
        {R"("children": [7])", "not an object"},
        {R"("style": "absent")", "absent"},
        {R"("style": "circle")", "circle"},
        {R"("actions": {"Pull": {"widget": "lever"}})", "actions"},
    };
    int number = 0;
    for (const auto& [keys, complaint] : cases) {
        // A fresh file name for each case, because a complaint about the same file is made only
        // once.
        const std::string file = std::to_string(++number) + ".json";
        write(file, R"({"styles": "styles.json", )" + keys + "}");
        // The first load fails, so || goes on to the second; the two together have to leave a
        // single error.
        EXPECT_FALSE(loadLayout(file) || loadLayout(file)) << keys;
        EXPECT_THAT(takeErrors(), ElementsAre(AllOf(HasSubstr(file), HasSubstr(complaint))));
    }
}

TEST_F(LayoutTest, TheTopmostLiveWidgetTakesATouch) {
    Widget& root =
        open(R"({"style": "ok", "name": "low"}, {"name": "group", "children": [{"style": "ok", "name": "top"}]},
                           {"type": "image", "name": "cover", "size": [400, 400]})");
    // "cover" lies in front of both buttons, but an image takes no touches by default, so its name
    // never turns up in the events.
    for (const char* name : {"low", "top", "cover"}) listenTo(root.widget(name));
    const Point centre = windowSize().centre();

    tap(centre);
    // The second point is where the drag ends, far outside the button, so the touch is cancelled.
    drag(centre, {10, 10});
    EXPECT_THAT(takeEvents(), ElementsAre("top0", "top2", "top0", "top3"));

    // Without swallowing, the touch also reaches the button underneath, in an order that is left
    // open.
    m_layer->setSwallowsTouches(false);
    tap(centre);
    EXPECT_THAT(takeEvents(), testing::UnorderedElementsAre("top0", "low0", "top2", "low2"));

    // Disabling the group also takes its child out of play, and the touch falls through to "low".
    root.widget("group")->setEnabled(false);
    tap(centre);
    EXPECT_THAT(takeEvents(), ElementsAre("low0", "low2"));

    touch(TouchPhase::Began, centre);
    // Switching touches off in the middle of one cancels it at once; the release and the tap that
    // follow are not heard.
    m_layer->setTouchesEnabled(false);
    touch(TouchPhase::Ended, centre);
    tap(centre);
    EXPECT_THAT(takeEvents(), ElementsAre("low0", "low3"));
}

TEST_F(LayoutTest, ASolidWidgetShieldsWhatIsBehindItButNotItsChildren) {
    Widget& root = open(R"({"style": "ok", "name": "behind"},
        {"solid": true, "size": [600, 600], "children": [{"style": "ok", "name": "inside", "at": [200, 0]}]})");
    for (const char* name : {"behind", "inside"}) {
        listenTo(root.widget(name));
        // Both taps fall inside the solid widget. The one on "behind" is stopped there, while the
        // child 200 to the right gets its own.
        tap(root.widget(name));
    }
    EXPECT_THAT(takeEvents(), ElementsAre("inside0", "inside2"));
}

TEST_F(LayoutTest, AButtonBreathesGrowsAndSoundsByItsSwitches) {
    Button* button = open(R"({"style": "ok", "name": "ok", "breathe": true})").widget<Button>("ok");
    std::vector<bool> sounds;
    Button::setClickSound([&](bool isClose) { sounds.push_back(isClose); });
    // Holds the button long enough for it to grow, reads the scale and lets go on the button,
    // which makes this a click with its sound.
    const auto scaleWhileHeld = [&] {
        touch(TouchPhase::Began, windowSize().centre());
        wait(0.1f);
        const float scale = button->renderer()->scale();
        touch(TouchPhase::Ended, windowSize().centre());
        return scale;
    };

    wait(1);
    // One second in, the breath is at about 1.07; pressing then takes over with 1.1.
    EXPECT_NEAR(button->renderer()->scale(), 1.07f, 0.005f);
    EXPECT_FLOAT_EQ(scaleWhileHeld(), 1.1f);
    button->setBreathes(false);
    button->setGrowsWhenPressed(false);
    button->setCloseButton(true);
    EXPECT_FLOAT_EQ(scaleWhileHeld(), 1);
    // Released outside the button, this is no click, so only the two sounds remain. The second is
    // marked as that of a close button.
    drag(windowSize().centre(), {0, 0});
    wait(1);
    EXPECT_FLOAT_EQ(button->renderer()->scale(), 1);
    EXPECT_THAT(sounds, ElementsAre(false, true));
}

TEST_F(LayoutTest, ACheckBoxTellsOnlyOfThePlayersClicks) {
    auto* box = open(R"({"type": "checkbox", "name": "box", "picture": "tile.png", "checked": "tile.png"})")
                    .widget<CheckBox>("box");
    std::vector<bool> heard;
    box->setChangeHandler([&](CheckBox*, bool checked) { heard.push_back(checked); });
    tap(box);
    // Set by code, so the handler stays silent. The next tap therefore reports true again, not
    // false.
    box->setChecked(false);
    tap(box);
    tap(box);
    EXPECT_THAT(heard, ElementsAre(true, true, false));
}

TEST_F(LayoutTest, TextGrowsFreelyOrShrinksIntoItsBox) {
    Widget& root =
        open(R"({"style": "words", "name": "free"}, {"style": "words", "name": "boxed", "size": [200, 60]})");
    // Measures the text as drawn, including any shrinking, which the widget's own size would not
    // show.
    const auto shownWidth = [&](const char* name, const char* words) {
        root.widget<Text>(name)->setText(words);
        return root.widget(name)->renderer()->children().front()->boundingBox().width;
    };
    // A short text is not enlarged to fill its box.
    EXPECT_EQ(shownWidth("boxed", "Hi"), shownWidth("free", "Hi"));
    EXPECT_NEAR(shownWidth("boxed", "A good deal more than fits"), 200, 0.01);
    EXPECT_GT(shownWidth("free", "A good deal more than fits"), 400);
    // Without a size of its own, the widget takes that of its text.
    EXPECT_GT(root.widget("free")->contentSize().width, 400);
}

TEST_F(LayoutTest, AStretchedPictureKeepsItsBorder) {
    open(R"({"type": "image", "picture": "tile.png", "margin": [0, 0], "border": [10, 10]})");
    const Image screen = screenshot();
    const auto isRed = [&](int x, int y) { return screen.at(x, y)[0] > screen.at(x, y)[2]; };
    // The borders stay 10 wide on a 720 x 1280 screen, so 5 is red and 15 is not. Plain stretching
    // would make them a third of each side, 240 and about 427.
    EXPECT_TRUE(isRed(5, 640) && isRed(714, 640) && isRed(360, 5) && isRed(360, 1274));
    EXPECT_FALSE(isRed(15, 640) || isRed(704, 640) || isRed(360, 15) || isRed(360, 1264));
}

TEST_F(LayoutTest, AScrollPanelStartsAtItsTopAndHidesWhatIsOutside) {
    Widget& root =
        open(R"({"type": "scroll", "name": "list", "size": [300, 300], "children": [{"style": "ok", "name": "row"}]})");
    auto* list = root.widget<ScrollPanel>("list");
    listenTo(root.widget("row"));
    list->setInnerSize({10, 600});
    // The inner size is never less than the panel's own, so the width of 10 is raised to 300.
    EXPECT_EQ(list->innerSize(), Size(300, 600));
    // 300 - 600 = -300 brings the upper end of the content to the top of the view.
    EXPECT_EQ(list->view().offset().y, -300);
    tap(root.widget("row"));
    // The offset has carried the row down out of the view, and what is hidden takes no touch.
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(LayoutTest, ANamedActionPlaysToItsEnd) {
    Widget& root =
        open(R"({"name": "lever"})", R"("actions": {"Pull": {"widget": "lever", "turns": [[0.5, 90], [0.5, 10]]},
                                                               "Rattle": {"widget": "lever", "turns": [[1, 5]]}},)");
    root.playAction("Pull");
    EXPECT_TRUE(root.isActionPlaying("Pull"));
    // Playing is tracked by action name, although both actions turn the same widget.
    EXPECT_FALSE(root.isActionPlaying("Rattle"));
    wait(0.5f);
    // A turn is a pair of seconds and angle; the first has just ended, hence the tolerance of 1.
    EXPECT_NEAR(root.widget("lever")->rotation(), 90, 1);
    wait(0.6f);
    EXPECT_FALSE(root.isActionPlaying("Pull"));
    // Angles are absolute: the second turn goes back from 90 to 10, not on to 100, and the widget
    // keeps the last angle.
    EXPECT_FLOAT_EQ(root.widget("lever")->rotation(), 10);
}

}  // namespace
