/*
 * Builds a vertical popup from a fixed layout, fills in its two texts and shows the sign only if
 * there is no connection at that moment; a later change does not update it.
 */
#include "Classes/foundation/widgets/ErrorPopup.h"

#include "Classes/foundation/bridges/Connection.h"
#include "engine/ui/Text.h"

using namespace engine;

Ref<ErrorPopup> ErrorPopup::Create(Node* parent, std::string_view title, std::string_view message, const Callback& onOk,
                                   bool attach, bool destroy) {
    auto popup = make<ErrorPopup>();
    if (!popup->Create(parent, "popup_error_0.json", PopupDirection::Vertical, "ok_btn", onOk, nullptr, attach, destroy,
                       false))
        return nullptr;
    // With `attach`, MarkOpen adds the popup on opening instead.
    if (!attach) parent->addChild(popup, kZOrder);

    popup->widget<Text>("Title")->setText(title);
    popup->widget<Text>("message")->setText(message);
    const bool offline = !HasInternetConnection();
    for (const char* partOfSign : {"Image_7", "Image_9"}) popup->widget(partOfSign)->setVisible(offline);
    return popup;
}
