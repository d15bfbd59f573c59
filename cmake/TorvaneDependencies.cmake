# Finding the system libraries through pkg-config, with a message that names the Debian
# package to install when one is missing. Used by the build and by the installed package.
find_package(PkgConfig QUIET)
if(NOT PKG_CONFIG_FOUND)
    message(FATAL_ERROR "pkg-config is needed to find torvane's dependencies: "
                        "install the Debian package pkg-config (apt-get install pkg-config).")
endif()

# Creates PkgConfig::<prefix> for the pkg-config module, or stops with the package name.
macro(torvane_require_module prefix module debian_package)
    if(NOT TARGET PkgConfig::${prefix})
        pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})
        if(NOT ${prefix}_FOUND)
            message(FATAL_ERROR "${debian_package} is needed (pkg-config finds no '${module}'): "
                                "install the Debian package ${debian_package} (apt-get install ${debian_package}).")
        endif()
    endif()
endmacro()
