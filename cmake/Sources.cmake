# Sets `out` to every .cpp file below the calling folder except main.cpp. A new file needs no entry anywhere.
function(folder_sources out)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${out} ${sources} PARENT_SCOPE)
endfunction()
