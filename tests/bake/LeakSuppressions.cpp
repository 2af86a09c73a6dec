// The font library keeps its configuration until the process ends. The leak sanitizer looks for this function.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig";
}
