#pragma once

#include "Classes/foundation/widgets/BasePopUp.h"

// A message with an OK button, and with a no-connection sign while the device is offline.
class ErrorPopup : public BasePopUp {
public:
    static constexpr const char* kNoInternetTitle = "No internet connection.";
    static constexpr const char* kNoInternetMessage = "Please check your internet \n connection and try again";

    using BasePopUp::Create;
    // Without `attach` the popup is added to the parent at once. The caller opens it.
    static engine::Ref<ErrorPopup> Create(engine::Node* parent, std::string_view title, std::string_view message,
                                          const Callback& onOk, bool attach, bool destroy);
};
