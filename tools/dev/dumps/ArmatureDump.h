#pragma once

// Prints the stored records of every built-in armature to standard output, one JSON object a line.
void printArmatures();
