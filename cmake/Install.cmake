# Install rules of the library, its headers, the CMake package, the pkg-config file and the
# form-embedding function, and the Debian package made of them (make package).
set(NUV_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/NuvControls)

# The core, the GTK 3 backend where it is built, and NuvControls::NuvControls, the two
# together; the Qt 6 backend has an export of its own below.
set(NUV_INSTALLED_TARGETS nuvcontrols nuvcontrols_default)
if(NUV_WITH_GTK)
  list(APPEND NUV_INSTALLED_TARGETS nuvcontrols_gtk3)
endif()
install(TARGETS ${NUV_INSTALLED_TARGETS} EXPORT NuvControlsTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The public headers (cmake/PublicHeaders.cmake), each in its folder; a window system's
# header only when the library has that backend.
include(${CMAKE_CURRENT_LIST_DIR}/PublicHeaders.cmake)
nuv_public_headers(NUV_INSTALLED_HEADERS ${PROJECT_SOURCE_DIR})
foreach(h IN LISTS NUV_INSTALLED_HEADERS)
  if((h MATCHES "/backend/gtk3/" AND NOT NUV_WITH_GTK) OR
     (h MATCHES "/backend/qt6/" AND NOT NUV_WITH_QT6))
    continue()
  endif()
  get_filename_component(dir ${h} DIRECTORY)
  install(FILES src/${h} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${dir})
endforeach()
install(EXPORT NuvControlsTargets NAMESPACE NuvControls:: DESTINATION ${NUV_CMAKE_DIR})
# The Qt 6 backend, NuvControls::Qt6: a target file of its own, which the package's
# configuration reads only when the Qt6 component is asked for, so that a program without
# it needs no Qt to configure.
if(NUV_WITH_QT6)
  install(TARGETS nuvcontrols_qt6 EXPORT NuvControlsQt6Targets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Development
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(EXPORT NuvControlsQt6Targets NAMESPACE NuvControls:: DESTINATION ${NUV_CMAKE_DIR})
endif()

include(CMakePackageConfigHelpers)
configure_package_config_file(cmake/NuvControlsConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/NuvControlsConfig.cmake
  INSTALL_DESTINATION ${NUV_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/NuvControlsConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/NuvControlsConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/NuvControlsConfigVersion.cmake
  ${CMAKE_CURRENT_SOURCE_DIR}/cmake/FormResources.cmake
  ${CMAKE_CURRENT_SOURCE_DIR}/cmake/EmbedFormResource.cmake
  DESTINATION ${NUV_CMAKE_DIR})

# nuv_form_resource: the form-embedding script as a command, for builds without CMake. It
# finds the script relative to itself, so a moved install still works.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(NUV_FORM_RESOURCE_SCRIPT_PATH "${CMAKE_INSTALL_FULL_LIBDIR}/cmake/NuvControls/EmbedFormResource.cmake")
else()
  file(RELATIVE_PATH NUV_BIN_TO_CMAKE_DIR "/root/${CMAKE_INSTALL_BINDIR}" "/root/${NUV_CMAKE_DIR}")
  set(NUV_FORM_RESOURCE_SCRIPT_PATH "$here/${NUV_BIN_TO_CMAKE_DIR}/EmbedFormResource.cmake")
endif()
configure_file(cmake/nuv_form_resource.in ${CMAKE_CURRENT_BINARY_DIR}/nuv_form_resource @ONLY)
install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/nuv_form_resource DESTINATION ${CMAKE_INSTALL_BINDIR})

# The sanitizer suppressions a program of the library's users needs for the libraries
# beneath it (fontconfig, HarfBuzz), the same files the library's own suites use.
install(FILES tests/tsan.supp tests/lsan.supp DESTINATION ${CMAKE_INSTALL_DATADIR}/nuvcontrols)

# pkg-config. The public headers include no header of the libraries beneath, so the files
# name those libraries only for linking, as the plain -l flags of what the archives
# themselves call. Naming their modules instead would make `pkg-config --static` walk their
# private dependency chains down to archives a distribution does not ship (libsystemd.a).
# nuvcontrols.pc is the core with the GTK 3 backend, nuvcontrols-core.pc the core alone.
function(nuv_pc_dep_libs out)
  set(libs "")
  foreach(dep IN LISTS ARGN)
    if(${dep}_FOUND)
      foreach(dir IN LISTS ${dep}_LIBRARY_DIRS)
        list(APPEND libs "-L${dir}")
      endforeach()
      foreach(lib IN LISTS ${dep}_LIBRARIES)
        list(APPEND libs "-l${lib}")
      endforeach()
      list(APPEND libs ${${dep}_LDFLAGS_OTHER})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES libs)
  list(JOIN libs " " libs)
  set(${out} "${libs}" PARENT_SCOPE)
endfunction()
nuv_pc_dep_libs(NUV_PC_DEP_LIBS NUV_PANGO NUV_GTK)
nuv_pc_dep_libs(NUV_PC_CORE_DEP_LIBS NUV_PANGO)
# The GTK 3 backend comes before the core it calls, with the symbol that keeps its
# registration as the default window system (a static link leaves it out otherwise).
set(NUV_PC_WINDOW_LIBS "")
# A shared one is kept needed by name, as NuvControls::NuvControls does (CMakeLists.txt).
if(NUV_WITH_GTK AND BUILD_SHARED_LIBS)
  set(NUV_PC_WINDOW_LIBS "-Wl,--undefined=nuv_gtk3_default_backend -Wl,--push-state,--no-as-needed -lnuvcontrols_gtk3 -Wl,--pop-state ")
elseif(NUV_WITH_GTK)
  set(NUV_PC_WINDOW_LIBS "-Wl,--undefined=nuv_gtk3_default_backend -lnuvcontrols_gtk3 ")
endif()
# A static library needs them whenever it is linked; a shared one only for a static link.
if(BUILD_SHARED_LIBS)
  set(NUV_PC_LIBS "")
  set(NUV_PC_LIBS_PRIVATE "${NUV_PC_DEP_LIBS}")
  set(NUV_PC_CORE_LIBS "")
  set(NUV_PC_CORE_LIBS_PRIVATE "${NUV_PC_CORE_DEP_LIBS}")
else()
  set(NUV_PC_LIBS " ${NUV_PC_DEP_LIBS}")
  set(NUV_PC_LIBS_PRIVATE "")
  set(NUV_PC_CORE_LIBS " ${NUV_PC_CORE_DEP_LIBS}")
  set(NUV_PC_CORE_LIBS_PRIVATE "")
endif()
# Relocatable: the prefix is found from where the file lies, so an install moved elsewhere
# (cmake --install --prefix, dpkg --instdir, a copied tree) still points at its own files.
set(NUV_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(NUV_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(NUV_PC_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(NUV_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
else()
  file(RELATIVE_PATH NUV_PC_UP "/root/${NUV_PC_DIR}" "/root")
  string(REGEX REPLACE "/$" "" NUV_PC_UP "${NUV_PC_UP}")
  set(NUV_PC_PREFIX "\${pcfiledir}/${NUV_PC_UP}")
  set(NUV_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(NUV_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(cmake/nuvcontrols.pc.in ${CMAKE_CURRENT_BINARY_DIR}/nuvcontrols.pc @ONLY)
configure_file(cmake/nuvcontrols-core.pc.in ${CMAKE_CURRENT_BINARY_DIR}/nuvcontrols-core.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/nuvcontrols.pc ${CMAKE_CURRENT_BINARY_DIR}/nuvcontrols-core.pc
  DESTINATION ${NUV_PC_DIR})
# nuvcontrols-qt6.pc: the Qt 6 backend on top of the core alone (no GTK); Qt's own package
# file gives its libraries (for every link when the backend is a static archive).
if(NUV_WITH_QT6)
  if(BUILD_SHARED_LIBS)
    set(NUV_QT6_PC_REQUIRES_PRIVATE "Qt6Widgets xcb")
    set(NUV_QT6_PC_REQUIRES "nuvcontrols-core = ${PROJECT_VERSION}")
  else()
    set(NUV_QT6_PC_REQUIRES_PRIVATE "")
    set(NUV_QT6_PC_REQUIRES "nuvcontrols-core = ${PROJECT_VERSION}, Qt6Widgets, xcb")
  endif()
  configure_file(cmake/nuvcontrols-qt6.pc.in ${CMAKE_CURRENT_BINARY_DIR}/nuvcontrols-qt6.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/nuvcontrols-qt6.pc DESTINATION ${NUV_PC_DIR})
endif()

install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- Debian package: everything above plus the tools, for /usr ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nuvcontrols)
set(CPACK_PACKAGE_VENDOR "NuvControls developers")
set(CPACK_PACKAGE_CONTACT "NuvControls developers <nuvcontrols@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
# What a program built against the package links with, and the compiler it needs.
set(NUV_DEB_DEPENDS "libpango1.0-dev, libcairo2-dev, libglib2.0-dev, libfontconfig-dev, g++ (>= 4:12)")
if(NUV_WITH_GTK)
  string(APPEND NUV_DEB_DEPENDS ", libgtk-3-dev")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${NUV_DEB_DEPENDS}")
# nuv_form_resource runs the embedding script with cmake.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cmake")
# Only a program that links the Qt 6 backend needs Qt's development files.
if(NUV_WITH_QT6)
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-base-dev")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
