#pragma once

#include "Classes/online/wire/JsonBody.h"
#include "Classes/online/wire/RequestWrapper.h"

// Posts to one of the score server's endpoints, in its encoding.
void PostToScoreServer(const char* endpoint, const JsonBody& body, RequestWrapper::JsonCallback callback);
