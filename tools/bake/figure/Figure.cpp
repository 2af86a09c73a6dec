/*
 * Cuts one drawing into the images of its armature. cutFigure() reads the armature, the pose and
 * the two scales from the root's attributes, then lets a Cutter fill the figure's images. The
 * Cutter pairs each name that the sprite displays use with the group of that name, works out the
 * image's box and its spot on a bone, and wraps the group in a matrix that leads from the drawing
 * to the picture. The pose and scales must be set before the cutting starts, since the boxes,
 * spots and matrices are all computed from them.
 */
#include "tools/bake/figure/Figure.h"

#include <algorithm>

#include "tools/bake/core/Text.h"

using namespace engine;

namespace bake {
namespace {

// How far an image may reach out of its box, in the drawing's units.
constexpr double kBleed = 100;
// Holds for shown-at and density separately. As cutFigure() multiplies the two, a figure's density
// may reach 8 * 8 = 64.
constexpr double kLargestFactor = 8;

// The numbers of an attribute, if it holds just so many.
std::optional<std::vector<double>> numbersOf(const Element& element, std::string_view attribute, size_t count) {
    // "40 60" gives {40, 60} for a count of 2. One word that is no number, or a third number,
    // gives nothing at all.
    std::vector<double> numbers;
    for (const std::string& word : split(element.get(attribute), " ,")) {
        const auto number = toNumber(word);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers.size() == count ? std::optional(numbers) : std::nullopt;
}

double factorOf(const Element& root, std::string_view attribute, Problems& problems) {
    // A missing attribute means 1. Text that is no number becomes 0, so the range check below
    // reports it as well.
    const double factor = root.has(attribute) ? toNumber(root.get(attribute)).value_or(0) : 1;
    if (factor > 0 && factor <= kLargestFactor) return factor;
    problems.add(root.line, "{} must be above 0 and up to {}", attribute, kLargestFactor);
    return 1;
}

Moment momentOf(const Element& element, const ArmatureRecord& armature, Moment otherwise, Problems& problems) {
    // A pose that cannot be read is reported and then replaced by `otherwise`, so callers can go
    // on with a moment that exists.
    if (!element.has("pose")) return otherwise;
    const auto moment = parseMoment(armature, element.get("pose"));
    if (!moment)
        problems.add(element.line, "\"{}\" is not a movement's name and one of its frames", element.get("pose"));
    return moment.value_or(otherwise);
}

// Armatures hide a bone by switching it to such an image.
bool isMeantBlank(const DisplayRecord& display, const TextureRecord* texture) {
    const std::string_view name = display.textureName();
    return name == "empty" || name.ends_with("Empty") || name == "EMPTY" || (texture && texture->size.width <= 1);
}

// Works on a figure whose armature, moment and scales are set, and appends to its images. It keeps
// references only, so the drawing, the figure and the problems must outlive it. cutAll() uses up
// m_groups as it goes.
class Cutter {
public:
    Cutter(const Drawing& drawing, Figure& figure, Problems& problems)
        : m_drawing(drawing), m_figure(figure), m_armature(*figure.armature), m_problems(problems) {}

    void cutAll();

private:
    void collectGroups();
    FigureImage cut(const DisplayRecord& display, const Element* group) const;
    Rect boxOf(const TextureRecord* texture, const Element* group) const;
    std::optional<Spot> spotOf(const std::string& name, const Element* group) const;
    std::optional<Transform> groupToPicture(const Element& group, const FigureImage& image) const;
    void paint(FigureImage& image, const Element& group) const;

    const Drawing& m_drawing;
    Figure& m_figure;
    const ArmatureRecord& m_armature;
    Problems& m_problems;
    // The groups that no image has taken yet.
    std::map<std::string, const Element*> m_groups;
};

void Cutter::cutAll() {
    collectGroups();
    for (const BoneRecord& bone : m_armature.bones) {
        for (const DisplayRecord& display : bone.displays) {
            // Several bones may display one name, but it is cut only once, at the first bone that
            // lists it.
            if (display.kind != DisplayRecord::Kind::Sprite || m_figure.findImage(display.name)) continue;
            // Taking the group out of the map leaves behind just those that no sprite display
            // asked for, which are reported after the loop.
            const auto group = m_groups.extract(display.name);
            FigureImage& image = m_figure.images.emplace_back(cut(display, group ? group.mapped() : nullptr));
            // The spot may lie on another bone than the one that listed the name first, and the
            // image must be sorted where it is really drawn.
            image.z = image.spot ? m_armature.bones[image.spot->bone].z : bone.z;
        }
    }
    for (const auto& [name, group] : m_groups) m_problems.add(group->line, "no bone displays \"{}\"", name);
    // Images of equal z stay in the order of the bones. Sorting moves the images, so pointers from
    // findImage() are of use only after it.
    std::ranges::stable_sort(m_figure.images, {}, &FigureImage::z);
}

void Cutter::collectGroups() {
    for (const Element& child : m_drawing.root().children) {
        // Looks at the root's direct children only. Of two groups with one name the first is kept
        // and the second reported. The map points into the drawing instead of copying the groups.
        if (child.has("image") && !m_groups.emplace(child.get("image"), &child).second) {
            m_problems.add(child.line, "\"{}\" is drawn twice", child.get("image"));
        }
    }
}

FigureImage Cutter::cut(const DisplayRecord& display, const Element* group) const {
    const TextureRecord* texture = m_armature.findTexture(display.textureName());
    FigureImage image{.box = boxOf(texture, group), .spot = spotOf(display.name, group)};
    // With a group, its own blank attribute alone decides. Without one, an image counts as blank
    // if no movement shows it or if its name or narrow texture marks it as empty. Any other image
    // without a group keeps an empty svg, which is how isMissing() knows it.
    image.picture = {.name = display.name,
                     .width = image.box.width,
                     .height = image.box.height,
                     .blank = group ? group->get("blank") == "true" : !image.spot || isMeantBlank(display, texture),
                     .line = group ? group->line : 0};
    if (image.picture.blank) {
        // The document of an empty group fills the svg, so a blank image does not count as
        // missing.
        image.picture.svg = m_drawing.document({.tag = "g"}, "0 0 1 1");
    } else if (group) {
        paint(image, *group);
    }
    return image;
}

Rect Cutter::boxOf(const TextureRecord* texture, const Element* group) const {
    Size size = texture ? texture->size * m_armature.positionScale : Size{};
    // The size attribute is read only where the armature gives no size. It is in the drawing's
    // units, so "120 80" in a drawing shown at 2 becomes a box of 60 by 40.
    if (const auto given = group && size == Size{} ? numbersOf(*group, "size", 2) : std::nullopt) {
        size = Size((*given)[0], (*given)[1]) * (1 / m_figure.shownAt);
    }
    return boxAroundPivot(size, texture ? texture->pivot : kAnchorCentre);
}

std::optional<Spot> Cutter::spotOf(const std::string& name, const Element* group) const {
    // Without a group there is no wish for a bone or a pose, so any bone will do and the figure's
    // own moment is tried first.
    if (!group) return findSpot(m_armature, name, kNoBone, m_figure.moment);
    const int bone = m_armature.findBone(group->get("bone"));
    if (group->has("bone") && bone == kNoBone) m_problems.add(group->line, "there is no such bone");
    const Moment wanted = momentOf(*group, m_armature, m_figure.moment, m_problems);
    const auto spot = findSpot(m_armature, name, bone, wanted);
    // findSpot() falls back to other moments by itself. That is a problem only if the group asked
    // for a pose, as its shapes were then drawn for a place that does not exist.
    if (spot && group->has("pose") && spot->moment != wanted) {
        m_problems.add(group->line, "\"{}\" has no place in that pose; try \"{}\"", name, spot->moment.text());
    }
    return spot;
}

std::optional<Transform> Cutter::groupToPicture(const Element& group, const FigureImage& image) const {
    const Size size = image.box.size();
    if (group.has("viewBox")) {
        const auto view = numbersOf(group, "viewBox", 4);
        if (!view || (*view)[2] <= 0 || (*view)[3] <= 0) return std::nullopt;
        // Moves the view's corner to 0,0 and then scales each axis by itself. With a viewBox of
        // "10 20 50 40" and a box of 100 by 80, both scales are 2 and the point 60,60 lands on
        // 100,80.
        return Transform{{size.width / (*view)[2], 0}, {0, size.height / (*view)[3]}, {}} *
               Transform{.origin = {-(*view)[0], -(*view)[1]}};
    }
    // Leads from coordinates around the pivot to where the group is drawn, before scale and flip.
    // Left as it is, it puts the pivot at the drawing's 0,0, which is what origin "pivot" means.
    Transform place;
    const std::string origin = group.get("origin");
    if (origin == "centre") {
        place.origin = -image.box.centre();
    } else if (origin == "corner") {
        place.origin = -Point(image.box.x, image.box.top());
    } else if (origin.empty() && image.spot) {
        place = image.spot->place;
    } else if (origin != "pivot") {
        return std::nullopt;
    }
    // Undoes the drawing's scale, its flip and the place to get back to the pivot, then moves on
    // to the picture. The inverse exists for a spot's place, because findSpot() passes over flat
    // ones.
    return pivotToPicture(image.box) * (m_figure.toDrawing() * place).inverse();
}

void Cutter::paint(FigureImage& image, const Element& group) const {
    Picture& picture = image.picture;
    if (picture.width <= 0 || picture.height <= 0) {
        return m_problems.add(group.line, "the armature gives \"{}\" no size: add size=\"WIDTH HEIGHT\"", picture.name);
    }
    const auto toPicture = groupToPicture(group, image);
    if (!toPicture) {
        return m_problems.add(group.line, "\"{}\" needs a viewBox of four numbers, or origin pivot, centre or corner{}",
                              picture.name, image.spot ? "" : ": no movement shows it, so it cannot be drawn in place");
    }
    if (group.get("clip") != "true") {
        // Rounded so that the bleed is a whole number of pixels. Shown at 2 with a density of
        // 0.666, it is 100 / 2 * 0.666 = 33.3 pixels, kept as 33 and turned back into units.
        picture.bleed = std::round(kBleed / m_figure.shownAt * m_figure.density) / m_figure.density;
    }
    // The picture grows on both sides while its document starts at minus the bleed, so the box's
    // top left stays at 0,0 and the matrix holds. A box of 60 by 40 with a bleed of 50 gets the
    // view "-50 -50 160 140".
    picture.width += 2 * picture.bleed;
    picture.height += 2 * picture.bleed;

    Element content{.tag = "g", .attributes = {{"transform", svgMatrix(*toPicture)}}, .children = {group}};
    // The copy becomes a plain g whatever its tag was. SVG ignores a viewBox there, and the matrix
    // has already applied it.
    content.children.front().tag = "g";
    picture.svg =
        m_drawing.document(content, fmt::format("{0} {0} {1} {2}", -picture.bleed, picture.width, picture.height));
}

}  // namespace

const FigureImage* Figure::findImage(std::string_view name) const {
    // The pointer leads into `images`, so adding to or sorting them ends its use.
    const auto found = std::ranges::find_if(images, [name](const auto& image) { return image.picture.name == name; });
    return found == images.end() ? nullptr : &*found;
}

std::optional<Figure> cutFigure(const Drawing& drawing, const ArmatureShelf& shelf, Problems& problems) {
    const Element& root = drawing.root();
    const auto found = shelf.find(root.get("figure"));
    // An armature without movements is refused here because fullestMoment() takes the first
    // movement without asking.
    if (found == shelf.end() || found->second.movements.empty()) {
        problems.add(root.line, "figure=\"{}\" names no armature that has a movement", root.get("figure"));
        return std::nullopt;
    }
    // Points into the shelf, which therefore has to outlive the figure.
    Figure figure{.armature = &found->second};
    figure.moment = momentOf(root, *figure.armature, fullestMoment(*figure.armature), problems);
    figure.shownAt = factorOf(root, "shown-at", problems);
    figure.density = figure.shownAt * factorOf(root, "density", problems);
    if (problems.any()) return std::nullopt;
    Cutter(drawing, figure, problems).cutAll();
    return figure;
}

Transform pivotToPicture(const Rect& box) {
    // With a box whose x is -10 and whose top is 20, the pivot at 0,0 lands on 10,20 and the box's
    // top left on 0,0.
    return {{1, 0}, {0, -1}, {-box.x, box.top()}};
}

std::string svgMatrix(const Transform& transform) {
    return fmt::format("matrix({} {} {} {} {} {})", transform.xAxis.x, transform.xAxis.y, transform.yAxis.x,
                       transform.yAxis.y, transform.origin.x, transform.origin.y);
}

}  // namespace bake
