# The compiler, the linker and their flags, for every target alike.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The build folder is laid out like an installed game, so the programs find their assets the same way in both.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(ZANTOVI_ASSET_DIR ${PROJECT_BINARY_DIR}/share/zantovi)

set(ZANTOVI_OPTIMIZE -O2 CACHE STRING "The optimisation flag")
# A seed must replay alike on every machine, so no multiplication is fused with an addition.
add_compile_options(${ZANTOVI_OPTIMIZE} -g1 -ffp-contract=off -Wall -Wextra -Wno-missing-field-initializers
                    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # g++ 12 raises this one falsely inside std::string's operator+.
    add_compile_options(-Wno-restrict)
endif()
if(ZANTOVI_STRICT)
    add_compile_options(-Werror)
endif()
# How many times longer a healthy game takes in this build than in an optimised one: the time limits of the bot's
# processes and of the tests that play whole levels grow by so much. The sanitized bot took 5 to 9 times as long.
set(ZANTOVI_BUILD_SLOWNESS 1)
if(ZANTOVI_SANITIZE)
    set(ZANTOVI_BUILD_SLOWNESS 10)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
    if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
        # The sanitizers' own code misleads this warning.
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
endif()

if(ZANTOVI_FUZZ)
    # Every library is instrumented for the fuzzer; only the fuzz programs link its main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

include_directories(${PROJECT_SOURCE_DIR})
