// The font library keeps its configuration until the process ends. The leak sanitizer looks for this function, whose
// name it reserves for itself.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:libfontconfig";
}
