# A script: writes OUTPUT, a source file that holds the text of every ".armature" file below FOLDER.
file(GLOB_RECURSE files ${FOLDER}/*.armature)

set(entries "")
foreach(path IN LISTS files)
    file(READ "${path}" text)
    if(NOT text MATCHES "(^|\n)armature (\"[^\"]+\")")
        message(FATAL_ERROR "${path} has no armature statement")
    endif()
    string(APPEND entries "{${CMAKE_MATCH_2}, R\"armature(${text})armature\"},\n")
endforeach()

file(WRITE ${OUTPUT} "// Written by cmake/EmbedArmatures.cmake.
#include \"Classes/armatures/BuiltInArmatures.h\"

std::span<const BuiltInArmature> GetBuiltInArmatures() {
    static constexpr BuiltInArmature kAll[] = {
${entries}};
    return kAll;
}
")
