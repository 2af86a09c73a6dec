#pragma once

#include "engine/core/Object.h"

// A place for popups that the promotion service might raise. It raises none.
class PopupsManager : public engine::Object {
public:
    static PopupsManager* getInstance() {
        static auto* instance = new PopupsManager;
        return instance;
    }
};
