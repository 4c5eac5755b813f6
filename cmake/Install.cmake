# `cmake --install` lays out a prefix that runs from wherever it is copied: programs in bin/, the client's libraries in
# lib/, each finding the others beside it, their headers in include/, the launcher's built-in screens in
# share/ovix/launcher/builtin/, and the CMake package in lib/cmake/Ovix/.

get_property(client_libraries GLOBAL PROPERTY OVIX_CLIENT_LIBRARIES)
get_property(programs GLOBAL PROPERTY OVIX_PROGRAMS)
set_target_properties(${client_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(${programs} PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")

install(TARGETS ovix_options ${client_libraries} ${programs} EXPORT OvixTargets
        RUNTIME DESTINATION bin
        LIBRARY DESTINATION lib)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/ DESTINATION include FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/launcher/screens/builtin/ DESTINATION share/ovix/launcher/builtin)

install(EXPORT OvixTargets NAMESPACE Ovix:: DESTINATION lib/cmake/Ovix)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/OvixConfig.cmake ${PROJECT_SOURCE_DIR}/cmake/OvixModule.cmake
        DESTINATION lib/cmake/Ovix)
