# The Ovix client, installed: the targets Ovix::base, host, common, resource, render, frame_rate_overlay, launcher,
# extras, graph and net (shared libraries that carry their include folder and compile options), the programs
# Ovix::player, pack and devserver, and the function ovix_add_module.
include(CMakeFindDependencyMacro)
find_dependency(Threads)
find_dependency(fmt)
find_dependency(glm)
find_dependency(Protobuf)

include(${CMAKE_CURRENT_LIST_DIR}/OvixTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/OvixModule.cmake)
