# The installed CMake package, and what the two libraries in it have in common.

include(CMakePackageConfigHelpers)
include(GenerateExportHeader)

set(KSENV_GENERATED_INCLUDE_DIR "${PROJECT_BINARY_DIR}/include")
file(MAKE_DIRECTORY "${KSENV_GENERATED_INCLUDE_DIR}")

# Declares a shared library with its export header and makes it a member of the package.
function(ksenv_add_library name)
    add_library(${name} SHARED ${ARGN})
    add_library(ksenv::${name} ALIAS ${name})
    set_target_properties(${name} PROPERTIES
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        INSTALL_RPATH "$ORIGIN")
    target_compile_features(${name} PUBLIC cxx_std_17)
    target_include_directories(${name} PUBLIC
        "$<BUILD_INTERFACE:${KSENV_GENERATED_INCLUDE_DIR}>"
        "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
    target_link_options(${name} PRIVATE LINKER:--no-undefined)

    set(exportHeader "${KSENV_GENERATED_INCLUDE_DIR}/${name}_export.h")
    generate_export_header(${name} EXPORT_FILE_NAME "${exportHeader}")
    install(FILES "${exportHeader}" TYPE INCLUDE)
    install(TARGETS ${name} EXPORT ksenvTargets)
endfunction()

set(packageDir "${CMAKE_INSTALL_LIBDIR}/cmake/ksenv")
write_basic_package_version_file(ksenvConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(EXPORT ksenvTargets NAMESPACE ksenv:: DESTINATION "${packageDir}")
install(FILES cmake/ksenvConfig.cmake cmake/PublicDependencies.cmake "${PROJECT_BINARY_DIR}/ksenvConfigVersion.cmake"
    DESTINATION "${packageDir}")
