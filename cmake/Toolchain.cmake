# Language level, warnings, sanitizers and build speed.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

set(OVIX_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
option(OVIX_WERROR "Treat warnings as errors" OFF)

# Unsigned char and uncontracted floats make a desktop build behave as the 64-bit ARM target does. These options and
# definitions are those that the client's headers need of all code that includes them, so modules get them too.
set(OVIX_INTERFACE_OPTIONS -funsigned-char -ffp-contract=off)
set(OVIX_INTERFACE_DEFINITIONS GLM_FORCE_CTOR_INIT GLM_FORCE_XYZW_ONLY)
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers ${OVIX_INTERFACE_OPTIONS} -fno-semantic-interposition)
# GCC 12 reports overlaps that cannot happen in plain std::string concatenation.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
add_compile_definitions(_GLIBCXX_ASSERTIONS ${OVIX_INTERFACE_DEFINITIONS})
if(OVIX_WERROR)
    add_compile_options(-Werror)
endif()
if(OVIX_SANITIZE)
    add_compile_options(-fsanitize=${OVIX_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${OVIX_SANITIZE})
    # GCC takes the checks that it adds around calls through member pointers for uninitialised reads.
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
endif()

# The fastest linker that the compiler can use: a cross compiler, say, finds no mold beside its own linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold OVIX_LINK_WITH_MOLD)
if(OVIX_LINK_WITH_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Paths are hashed relative to the checkout, so that all checkouts on a machine share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
