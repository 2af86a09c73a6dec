#pragma once

// Prints every level of the catalogue to standard output, one JSON object a line, as docs/levels.md describes.
// The colour shuffles are undone, so every seed must print the same. What cannot be printed is logged as an error.
void printLevels(long seed);
