# A script that writes OUTPUT, the source file behind core/CodeDigests.h. ART and SOUND list the files that each digest
# covers, and LIBRARIES names the versions of the libraries.
foreach(kind ART SOUND)
    set(hashes ${LIBRARIES})
    foreach(path IN LISTS ${kind})
        file(SHA256 ${path} hash)
        string(APPEND hashes ${hash})
    endforeach()
    string(SHA256 ${kind}_DIGEST "${hashes}")
endforeach()

file(WRITE ${OUTPUT} "#include \"tools/bake/core/CodeDigests.h\"
const std::string_view bake::kArtCodeDigest = \"${ART_DIGEST}\";
const std::string_view bake::kSoundCodeDigest = \"${SOUND_DIGEST}\";
")
