#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Classes/foundation/widgets/BasePopUp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/GameTest.h"
#include "tests/support/PopupLayouts.h"

using namespace engine;

namespace {

// Clear pixels that must part a picture or a text from its neighbour on the usual window of 720 x 1280.
constexpr int kClearance = 6;
// How far a pixel must change, in any channel, to count as drawn by a part rather than smoothed at its edge.
constexpr int kInkThreshold = 48;
// How far apart, in pixels, two parts are looked for.
constexpr int kReach = 24;
// A ground that no part of a popup shares.
constexpr Rgba kGround{255, 0, 255, 255};

// Which pixels of a screenshot a part of a popup draws.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<bool> drawn;
};

// The drawn pixels that have a clear one beside them: only those can be the nearest to another part.
std::vector<Point> edgeOf(const Ink& ink) {
    const auto drawn = [&ink](int x, int y) {
        return x >= 0 && x < ink.width && y >= 0 && y < ink.height && ink.drawn[std::size_t(y) * ink.width + x];
    };
    std::vector<Point> edge;
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            if (drawn(x, y) && !(drawn(x - 1, y) && drawn(x + 1, y) && drawn(x, y - 1) && drawn(x, y + 1))) {
                edge.emplace_back(float(x), float(y));
            }
        }
    }
    return edge;
}

// How far the nearest drawn pixels of two parts lie apart, less the pixel itself: 0 where they touch, -1 where they
// overlap, and kReach where they are no nearer than that. Where one part covers the other, only the upper one draws, so
// an overlap reads as touching.
float gapBetween(const Ink& a, const Ink& b) {
    for (std::size_t i = 0; i < a.drawn.size(); ++i) {
        if (a.drawn[i] && b.drawn[i]) return -1;
    }
    float nearest = kReach;
    const std::vector<Point> edgeOfB = edgeOf(b);
    for (const Point& p : edgeOf(a)) {
        for (const Point& q : edgeOfB) {
            if (std::abs(p.x - q.x) < kReach && std::abs(p.y - q.y) < kReach) {
                nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y) - 1);
            }
        }
    }
    return nearest;
}

class ClearanceTest : public GameTest {
protected:
    ClearanceTest() { show(m_screen); }

    BasePopUp& open(const std::string& layout) {
        m_screen->removeAllChildren();
        m_popup = make<BasePopUp>();
        m_popup->Create(m_screen, layout, PopupDirection::Vertical, "", {}, nullptr, false, false, false);
        m_screen->addChild(m_popup, BasePopUp::kZOrder);
        m_popup->OpenNoAnimate();
        return *m_popup;
    }

    // The pixels that change when `part`, shown over what lies behind it, is hidden.
    Ink inkOf(Node& part) {
        const bool wasVisible = part.isVisible();
        part.setVisible(true);
        const Image shown = screenshot();
        part.setVisible(false);
        const Image hidden = screenshot();
        part.setVisible(wasVisible);
        Ink ink{shown.width, shown.height, std::vector<bool>(shown.pixels.size() / 4)};
        for (std::size_t i = 0; i < ink.drawn.size(); ++i) {
            for (std::size_t channel = 0; channel < 3; ++channel) {
                const int change = shown.pixels[i * 4 + channel] - hidden.pixels[i * 4 + channel];
                if (std::abs(change) > kInkThreshold) ink.drawn[i] = true;
            }
        }
        return ink;
    }

    // A copy of `part`, as large as it is shown, alone in the middle of the window on the plain ground.
    Widget& alone(const Widget& part) {
        const Point across = part.toWindow().xAxis;
        const Ref<Widget> copy = part.clone();
        copy->setScale(std::hypot(across.x, across.y));
        copy->setPosition(windowSize().centre());
        const auto ground = ColorLayer::create(kGround);
        ground->addChild(copy);
        show(ground);
        return *copy;
    }

    Ref<Layer> m_screen = make<Layer>();
    Ref<BasePopUp> m_popup;
};

// The pixels that `ink` leaves clear.
Ink outside(Ink ink) {
    ink.drawn.flip();
    return ink;
}

// The child widget of a kind that stands inside `parent`.
template <class T>
T& childOf(const Widget& parent) {
    for (const auto& child : parent.renderer()->children()) {
        if (auto* found = dynamic_cast<T*>(child.get())) return *found;
    }
    throw std::runtime_error("no such child in " + parent.name());
}

void collectButtons(Node& node, std::vector<Button*>& buttons) {
    if (auto* button = dynamic_cast<Button*>(&node)) buttons.push_back(button);
    for (const auto& child : node.children()) collectButtons(*child, buttons);
}

bool hasCaption(const Widget& button) {
    return std::ranges::any_of(button.renderer()->children(),
                               [](const auto& child) { return dynamic_cast<const Text*>(child.get()) != nullptr; });
}

// The widgets inside a button beside its caption: its icons, coins and prices.
std::vector<Widget*> partsBesideCaption(const Widget& button) {
    std::vector<Widget*> parts;
    for (const auto& child : button.renderer()->children()) {
        auto* part = dynamic_cast<Widget*>(child.get());
        if (part && !dynamic_cast<Text*>(part)) parts.push_back(part);
    }
    return parts;
}

// On every button of every popup, whatever stands beside the caption keeps clear of it, of the others and of the
// button's rim.
TEST_F(ClearanceTest, PicturesBesideACaptionKeepClearOfItAndOfTheRim) {
    int measured = 0;
    for (const std::string& layout : popupLayouts()) {
        std::vector<Button*> buttons;
        collectButtons(*open(layout).GetRootWidget(), buttons);
        for (const Button* original : buttons) {
            if (!hasCaption(*original) || partsBesideCaption(*original).empty()) continue;
            SCOPED_TRACE(layout + " " + original->name());
            Widget& button = alone(*original);
            const Ink rim = outside(inkOf(button));
            std::vector<Ink> inks;
            for (Widget* part : partsBesideCaption(button)) inks.push_back(inkOf(*part));
            inks.push_back(inkOf(childOf<Text>(button)));
            for (std::size_t i = 0; i < inks.size(); ++i) {
                EXPECT_GE(gapBetween(inks[i], rim), kClearance) << "part " << i;
                for (std::size_t j = i + 1; j < inks.size(); ++j) {
                    EXPECT_GE(gapBetween(inks[i], inks[j]), kClearance) << "parts " << i << " and " << j;
                }
            }
            ++measured;
        }
    }
    EXPECT_GE(measured, 10);
}

// The result's stars, its score, the share button and the goal's card, with a score as wide as a level's can be.
TEST_F(ClearanceTest, PartsOfTheResultKeepClearOfOneAnother) {
    const std::pair<const char*, const char*> kNeighbours[] = {
        {"star_gray_0", "brag_btn"},  {"star_gold_0", "brag_btn"},    {"game_score", "brag_btn"},
        {"brag_btn", "mission_bg_1"}, {"game_score", "mission_bg_1"},
    };
    BasePopUp& popup = open("popup_afterlevel.json");
    popup.widget<CharMapText>("game_score")->setText("99999");
    for (const auto& [first, second] : kNeighbours) {
        SCOPED_TRACE(std::string(first) + " and " + second);
        EXPECT_GE(gapBetween(inkOf(*popup.widget(first)), inkOf(*popup.widget(second))), kClearance);
    }
}

// A price of one or two digits stands clear of the coin before it and of the button's end.
TEST_F(ClearanceTest, PricesKeepClearOfTheirCoin) {
    const std::pair<const char*, const char*> kOffers[] = {
        {"newBoost_purchase.json", "4"},  {"newBoost_purchase.json", "10"}, {"newBoost_purchase.json", "12"},
        {"newBoost_purchase.json", "16"}, {"popup_outofmoves.json", "15"},  {"popup_outofmoves.json", "8"},
    };
    for (const auto& [layout, price] : kOffers) {
        SCOPED_TRACE(std::string(layout) + " " + price);
        Widget& button = alone(*open(layout).widget("purchase_button"));
        auto& digits = *button.widget<CharMapText>("price");
        digits.setText(price);
        const Ink priceInk = inkOf(digits);
        const Ink coin = inkOf(childOf<ImageView>(button));
        EXPECT_GE(gapBetween(coin, priceInk), kClearance);
        EXPECT_GE(gapBetween(priceInk, outside(inkOf(button))), kClearance);
    }
}

// The purse's count shrinks to its box, and the box keeps clear of the coin, however many coins the player has.
TEST_F(ClearanceTest, CoinCountsKeepClearOfTheirCoin) {
    for (const char* count : {"30", "9999", "99999", "1234567"}) {
        SCOPED_TRACE(count);
        Widget& purse = alone(*open("newBoost_purchase.json").widget("purse"));
        auto& front = *purse.widget<Text>("coin_txt_front");
        front.setText(count);
        purse.widget<Text>("coin_txt_back")->setText(count);
        const Ink countInk = inkOf(front);
        EXPECT_GE(gapBetween(inkOf(childOf<ImageView>(purse)), countInk), kClearance);
        EXPECT_GE(gapBetween(countInk, outside(inkOf(purse))), kClearance);
    }
}

}  // namespace
