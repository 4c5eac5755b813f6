# How folders become targets. Sources are found by folder, so a new file needs no edit here.

# Every target reuses one of these two precompiled headers. They hold library headers only, so they never go stale.
set(OVIX_STANDARD_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <coroutine> <deque> <filesystem> <functional>
    <map> <memory> <mutex> <optional> <ranges> <span> <string> <thread> <unordered_map> <unordered_set> <variant>
    <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

function(ovix_precompile target)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${target}.cpp CONTENT "")
    add_library(${target} OBJECT ${PROJECT_BINARY_DIR}/${target}.cpp)
    target_link_libraries(${target} PRIVATE fmt::fmt)
    target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()

ovix_precompile(product_pch ${OVIX_STANDARD_HEADERS})
ovix_precompile(test_pch ${OVIX_STANDARD_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
target_link_libraries(test_pch PRIVATE GTest::gmock PkgConfig::httplib)
target_compile_options(test_pch PRIVATE -O0)

# A precompiled header only fits code built with the same flags, and programs would otherwise get -fPIE.
function(ovix_use_pch target pch)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF DEFINE_SYMBOL "")
    target_compile_options(${target} PRIVATE -fPIC)
    target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# Adds the .cpp and .proto files below `folder` to `target`, except the tests' loadable modules.
# "a/b.proto" is included as "a/b.pb.h", by its path from the project's top-level folder that holds it.
function(ovix_add_folder target folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/[^/]+/loadable/")
    target_sources(${target} PRIVATE ${sources})

    file(GLOB_RECURSE schemas CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${folder}/*.proto)
    set(generated ${PROJECT_BINARY_DIR}/generated)
    file(MAKE_DIRECTORY ${generated})
    foreach(schema ${schemas})
        string(REGEX MATCH "^([^/]+)/(.+)\\.proto$" _ ${schema})
        add_custom_command(
            OUTPUT ${generated}/${CMAKE_MATCH_2}.pb.cc ${generated}/${CMAKE_MATCH_2}.pb.h
            COMMAND protobuf::protoc --cpp_out=${generated} -I ${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1}
                    ${PROJECT_SOURCE_DIR}/${schema}
            DEPENDS ${PROJECT_SOURCE_DIR}/${schema})
        target_sources(${target} PRIVATE ${generated}/${CMAKE_MATCH_2}.pb.cc)
    endforeach()
    target_include_directories(${target} SYSTEM PRIVATE ${generated})
endfunction()

# What every user of the client's headers needs: the language level and the options that fix the meaning of their
# types. The installed package exports it with the libraries, which carry it on.
add_library(ovix_options INTERFACE)
target_compile_features(ovix_options INTERFACE cxx_std_20)
target_compile_options(ovix_options INTERFACE ${OVIX_INTERFACE_OPTIONS})
target_compile_definitions(ovix_options INTERFACE ${OVIX_INTERFACE_DEFINITIONS})
set_target_properties(ovix_options PROPERTIES EXPORT_NAME options)
add_library(Ovix::options ALIAS ovix_options)

# A library of the client that modules call, as Ovix::<name> here and in the installed package.
function(ovix_client_library target name)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src> $<INSTALL_INTERFACE:include>)
    target_link_libraries(${target} PUBLIC ovix_options)
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
    add_library(Ovix::${name} ALIAS ${target})
    set_property(GLOBAL APPEND PROPERTY OVIX_CLIENT_LIBRARIES ${target})
endfunction()

# The shared library ovix_<name>, from src/<name>/. The other arguments are those of target_link_libraries.
function(ovix_library name)
    add_library(ovix_${name} SHARED)
    ovix_add_folder(ovix_${name} ${PROJECT_SOURCE_DIR}/src/${name})
    ovix_client_library(ovix_${name} ${name})
    target_link_libraries(ovix_${name} ${ARGN})
    ovix_use_pch(ovix_${name} product_pch)
endfunction()

# The program ovix-<name>, from apps/<name>/.
function(ovix_program name)
    add_executable(ovix-${name})
    ovix_add_folder(ovix-${name} ${PROJECT_SOURCE_DIR}/apps/${name})
    target_link_libraries(ovix-${name} PRIVATE CLI11::CLI11 ${ARGN})
    ovix_use_pch(ovix-${name} product_pch)
    set_target_properties(ovix-${name} PROPERTIES EXPORT_NAME ${name})
    set_property(GLOBAL APPEND PROPERTY OVIX_PROGRAMS ovix-${name})
endfunction()
