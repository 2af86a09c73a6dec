#pragma once

#include <filesystem>
#include <memory>

#include "tools/bake/art/Picture.h"
#include "tools/bake/art/Xml.h"

namespace bake {

class Plan;

// An SVG source, read and checked, from which pictures are cut. Whatever it refers to by id is its own element of that
// id, or else the shared one; shared parts always refer to each other.
class Drawing {
public:
    // All of assets/art/shared as one drawing. Its problems go to the plan.
    static std::unique_ptr<Drawing> loadShared(Plan& plan);
    // The file that `problems` is about, or null when it has any. `shared` must outlive the drawing.
    static std::unique_ptr<Drawing> load(const Drawing& shared, Problems& problems);
    // All the drawings in a sub-folder of the assets as one, so that they can use each other's parts. The children of
    // its root are the files' roots, each with its path as the attribute "file". Its problems go to the plan.
    static std::unique_ptr<Drawing> loadFolder(Plan& plan, const fs::path& folder, const Drawing* shared);

    Drawing(const Drawing&) = delete;

    const Element& root() const { return m_root; }
    // The element that a reference in this drawing means, or null.
    const Element* find(const std::string& id) const;

    // The pictures that the file declares: the <svg name="..."> elements directly below its root.
    std::vector<Picture> pictures(Problems& problems) const;

    // A complete SVG document that shows `content`, with the styles and only those parts that it needs.
    // `content` is made of copies of this drawing's elements; `viewBox` is "LEFT TOP WIDTH HEIGHT".
    std::string document(const Element& content, const std::string& viewBox) const;

private:
    Drawing(Element root, const Drawing* shared) : m_root(std::move(root)), m_shared(shared) {}

    void index(const Element& tree, Problems& problems);
    void resolveReferences(Element& tree, Problems& problems) const;
    std::optional<Picture> toPicture(const Element& element, Problems& problems) const;

    Element m_root;
    // Null in the shared drawing itself.
    const Drawing* m_shared;
    std::map<std::string, const Element*> m_byId;
    std::vector<const Element*> m_styles;
};

}  // namespace bake
