#pragma once

#include <string>
#include <vector>

// The parameter types of native methods: the functions, named by the JNI rule, through which a host calls the game from
// any thread. The environment and the class are never read, so a host may pass null. A text or an array may be null
// too, and is borrowed only for the call.
struct JNIEnv;
using jclass = const void*;
using jboolean = unsigned char;
using jstring = const char*;
using jobjectArray = const std::vector<std::string>*;
