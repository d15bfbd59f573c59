# What `cmake --install` puts under the prefix:
#   bin/                                   torvane, meter-render
#   include/torvane/                       the public headers, with the paths of the tree
#   lib/                                   libtorvane-{graphics,controls,meter,app}
#   lib/cmake/Torvane/                     the package for find_package(Torvane)
#   lib/pkgconfig/                         torvane.pc, torvane-app.pc
#
# The package is made of components: `core` (Torvane::graphics, Torvane::controls,
# Torvane::meter; always loaded) and optional ones such as `app` (Torvane::app over SDL2).
# Adding another optional library (a toolkit adapter, say) is one call in its own
# CMakeLists.txt, after its target is made with torvane_library():
#
#   torvane_install_component(qt
#       DESCRIPTION "The meter as a Qt widget"
#       TARGETS adapter_qt                  # exported as Torvane::<its installed name>
#       REQUIRES qtgui                      # components its libraries link (declared before it)
#       HEADERS torvane/qt/meter_widget.h   # paths relative to the source root
#       MODULES QT Qt5Widgets qtbase5-dev   # pkg-config prefix, module, Debian package
#       PACKAGES Qt5 Widgets qtbase5-dev)   # CMake package, its component, Debian package
#
# MODULES are what a static library links with; PACKAGES are CMake packages that the
# component's headers need, found by the config file for static and shared builds alike.
#
# and the package then offers find_package(Torvane COMPONENTS qt) and torvane-qt.pc.
# torvane_write_package(), called last, writes the package's config file.
include(CMakePackageConfigHelpers)

set(TORVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Torvane)
set(TORVANE_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Installs the targets, headers and a pkg-config file of one component and records it
# for the package's config file.
function(torvane_install_component name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION" "TARGETS;REQUIRES;HEADERS;MODULES;PACKAGES")
    if(name STREQUAL "core")
        set(export_file TorvaneTargets)
        set(pc_name torvane)
        set(pc_description "${arg_DESCRIPTION}")
    else()
        set(export_file Torvane-${name}-targets)
        set(pc_name torvane-${name})
        set(pc_description "${arg_DESCRIPTION}")
    endif()
    install(TARGETS ${arg_TARGETS} EXPORT ${export_file}
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(EXPORT ${export_file} NAMESPACE Torvane:: DESTINATION ${TORVANE_CMAKE_DIR})
    foreach(header ${arg_HEADERS})
        get_filename_component(dir ${header} DIRECTORY)
        install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${dir}
                COMPONENT headers)
    endforeach()

    # pkg-config: the libraries, most dependent first, and the modules they need.
    set(libs "")
    foreach(target ${arg_TARGETS})
        get_target_property(output ${target} OUTPUT_NAME)
        list(PREPEND libs "-l${output}")
    endforeach()
    list(JOIN libs " " TORVANE_PC_LIBS)
    set(modules "")
    set(module_args ${arg_MODULES})
    while(module_args)
        list(POP_FRONT module_args prefix module debian_package)
        list(APPEND modules ${module})
    endwhile()
    list(JOIN modules " " modules)
    # Every component's headers include the core's.
    if(name STREQUAL "core")
        set(requires "")
    else()
        set(requires "torvane")
    endif()
    foreach(required ${arg_REQUIRES})
        string(APPEND requires " torvane-${required}")
    endforeach()
    # A static library needs its dependencies on every link line; a shared one brings
    # them itself, and `pkg-config --static` still lists them.
    if(BUILD_SHARED_LIBS)
        set(TORVANE_PC_REQUIRES "Requires: ${requires}\nRequires.private: ${modules}")
    else()
        string(STRIP "${requires} ${modules}" requires)
        set(TORVANE_PC_REQUIRES "Requires: ${requires}")
    endif()
    set(TORVANE_PC_NAME ${pc_name})
    set(TORVANE_PC_DESCRIPTION ${pc_description})
    file(RELATIVE_PATH TORVANE_PC_PREFIX_FROM_PCDIR
         ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
    string(REGEX REPLACE "/$" "" TORVANE_PC_PREFIX_FROM_PCDIR "${TORVANE_PC_PREFIX_FROM_PCDIR}")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/torvane.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${pc_name}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${pc_name}.pc DESTINATION ${TORVANE_PKGCONFIG_DIR})

    # For the config file: `set(_torvane_modules_<name> ...)` and the component list.
    list(JOIN arg_MODULES " " module_text)
    list(JOIN arg_PACKAGES " " package_text)
    set_property(GLOBAL APPEND_STRING PROPERTY TORVANE_COMPONENT_MODULES
                 "set(_torvane_modules_${name} ${module_text})\nset(_torvane_packages_${name} ${package_text})\nset(_torvane_requires_${name} ${arg_REQUIRES})\n")
    if(NOT name STREQUAL "core")
        set_property(GLOBAL APPEND PROPERTY TORVANE_OPTIONAL_COMPONENTS ${name})
    endif()
endfunction()

# The config and version files of the package, for every component declared so far.
function(torvane_write_package)
    get_property(TORVANE_COMPONENT_MODULES GLOBAL PROPERTY TORVANE_COMPONENT_MODULES)
    get_property(TORVANE_OPTIONAL_COMPONENTS GLOBAL PROPERTY TORVANE_OPTIONAL_COMPONENTS)
    if(BUILD_SHARED_LIBS)
        set(TORVANE_STATIC FALSE)
    else()
        set(TORVANE_STATIC TRUE)
    endif()
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TorvaneConfig.cmake.in
        ${PROJECT_BINARY_DIR}/cmake/TorvaneConfig.cmake
        INSTALL_DESTINATION ${TORVANE_CMAKE_DIR})
    # Before 1.0 a new minor version may change the interface, as the SONAME says.
    write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/TorvaneConfigVersion.cmake
        COMPATIBILITY SameMinorVersion)
    install(FILES ${PROJECT_BINARY_DIR}/cmake/TorvaneConfig.cmake ${PROJECT_BINARY_DIR}/cmake/TorvaneConfigVersion.cmake
            DESTINATION ${TORVANE_CMAKE_DIR})
endfunction()
