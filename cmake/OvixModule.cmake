# How a hot-update module is built, in this tree and from the installed package alike.

# ovix_add_module(TARGET [NAME name] [OUTPUT_DIRECTORY dir] SOURCES...): the module NAME.so (TARGET.so by default).
# Link it to the client's libraries that it calls (Ovix::extras, Ovix::net, ...), which bring the options their
# headers need. It names no folder of the machine that built it: the player that loads it already holds every client
# library, and the rest are the system's.
function(ovix_add_module target)
    cmake_parse_arguments(arg "" "NAME;OUTPUT_DIRECTORY" "" ${ARGN})
    add_library(${target} MODULE ${arg_UNPARSED_ARGUMENTS})
    set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".so" SKIP_BUILD_RPATH ON INSTALL_RPATH "")
    if(arg_NAME)
        set_target_properties(${target} PROPERTIES OUTPUT_NAME ${arg_NAME})
    endif()
    if(arg_OUTPUT_DIRECTORY)
        set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${arg_OUTPUT_DIRECTORY})
    endif()
endfunction()
