# Vendriks as a desktop program: what `cmake --install` puts where (any
# prefix, DESTDIR honoured), the Debian package that CPack makes of it, and
# the tests that check both. Included once from the top-level CMakeLists.txt.
#
#   <prefix>/bin/vendriks                       launcher: enters the data folder
#   <prefix>/bin/vendriks-export                a person's data out to CSV or JSON
#   <prefix>/bin/vendriks-import                a CSV or JSON file into a person's data
#   <prefix>/libexec/vendriks/vendriks          the program
#   <prefix>/share/man/man1/vendriks*.1.gz      manual pages
#   <prefix>/share/applications/<id>.desktop    menu entry
#   <prefix>/share/metainfo/<id>.metainfo.xml   software centre entry
#   <prefix>/share/icons/hicolor/*/apps/<id>.*  icon: SVG and PNGs drawn from it
#   <prefix>/share/doc/vendriks/                help document, copyright, changelog

if(NOT TARGET vendriks)
  return()
endif()

include(GNUInstallDirs)
# Debian and most distributions keep a program's documents under its package
# name; the project name would give .../doc/Vendriks.
set(VENDRIKS_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/vendriks" CACHE PATH "Vendriks documentation")

# The id of the menu entry, the metainfo and the icon; the program names
# itself so to the desktop (src/app/main.cpp).
set(VENDRIKS_APP_ID example.vendriks.vendriks)
set(VENDRIKS_ICON_SOURCE ${CMAKE_SOURCE_DIR}/res/icons/130.svg)
set(VENDRIKS_ICON_SIZES 16 22 24 32 48 64 128 256)
set(VENDRIKS_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/vendriks)
set(VENDRIKS_DIST_BUILD_DIR ${CMAKE_BINARY_DIR}/dist)

# ---------------------------------------------------------------------------
# The icon theme's PNGs, drawn from the SVG by our own small tool.
add_executable(vendriks_render_icon ${CMAKE_SOURCE_DIR}/dist/render_icon.cpp)
target_compile_options(vendriks_render_icon PRIVATE ${VENDRIKS_WARNINGS})
target_link_libraries(vendriks_render_icon PRIVATE Qt6::Gui Qt6::Svg)
set(VENDRIKS_ICON_PNGS "")
foreach(size ${VENDRIKS_ICON_SIZES})
  list(APPEND VENDRIKS_ICON_PNGS ${VENDRIKS_DIST_BUILD_DIR}/icons/${size}x${size}/${VENDRIKS_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${VENDRIKS_ICON_PNGS}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:vendriks_render_icon> ${VENDRIKS_ICON_SOURCE} ${VENDRIKS_DIST_BUILD_DIR}/icons
          ${VENDRIKS_APP_ID} ${VENDRIKS_ICON_SIZES}
  DEPENDS vendriks_render_icon ${VENDRIKS_ICON_SOURCE}
  COMMENT "Drawing the application icon in the sizes of the icon theme")
add_custom_target(vendriks_icons ALL DEPENDS ${VENDRIKS_ICON_PNGS})

# ---------------------------------------------------------------------------
# The launcher finds the program from where it lies itself, so the installed
# tree works wherever it is put.
function(vendriks_full_dir out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "/${dir}" PARENT_SCOPE)
  endif()
endfunction()
vendriks_full_dir(bin_dir "${CMAKE_INSTALL_BINDIR}")
vendriks_full_dir(program_dir "${VENDRIKS_PROGRAM_DIR}")
file(RELATIVE_PATH VENDRIKS_PROGRAM_FROM_LAUNCHER "${bin_dir}" "${program_dir}/vendriks")
configure_file(${CMAKE_SOURCE_DIR}/dist/vendriks.in ${VENDRIKS_DIST_BUILD_DIR}/vendriks @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/${VENDRIKS_APP_ID}.metainfo.xml.in
               ${VENDRIKS_DIST_BUILD_DIR}/${VENDRIKS_APP_ID}.metainfo.xml @ONLY)

install(TARGETS vendriks RUNTIME DESTINATION ${VENDRIKS_PROGRAM_DIR})
install(TARGETS vendriks-export vendriks-import RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${VENDRIKS_DIST_BUILD_DIR}/vendriks DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cmake --install --strip, and CPack) also drops the
# sections that only tell which compiler built a program, as Debian's own
# packages do.
find_program(VENDRIKS_OBJCOPY NAMES ${CMAKE_OBJCOPY} objcopy)
set(stripped "")
foreach(program "${VENDRIKS_PROGRAM_DIR}/vendriks" "${CMAKE_INSTALL_BINDIR}/vendriks-export"
        "${CMAKE_INSTALL_BINDIR}/vendriks-import")
  if(IS_ABSOLUTE "${program}")
    list(APPEND stripped "${program}")
  else()
    list(APPEND stripped "\${CMAKE_INSTALL_PREFIX}/${program}")
  endif()
endforeach()
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${stripped})
      execute_process(COMMAND \"${VENDRIKS_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
")
# The menu entry names the launcher by its full path, which only the install
# knows (cmake --install --prefix, CPack).
install(CODE "
  set(VENDRIKS_APP_ID \"${VENDRIKS_APP_ID}\")
  set(VENDRIKS_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(VENDRIKS_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(VENDRIKS_ENTRY_SOURCE \"${CMAKE_SOURCE_DIR}/dist/${VENDRIKS_APP_ID}.desktop.in\")
  set(VENDRIKS_ENTRY_WORK_DIR \"${VENDRIKS_DIST_BUILD_DIR}/entries\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/VendriksInstallDesktopEntry.cmake\")
")
install(FILES ${VENDRIKS_DIST_BUILD_DIR}/${VENDRIKS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VENDRIKS_ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VENDRIKS_APP_ID}.svg)
foreach(size ${VENDRIKS_ICON_SIZES})
  install(FILES ${VENDRIKS_DIST_BUILD_DIR}/icons/${size}x${size}/${VENDRIKS_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/res/help/vendriks.html ${CMAKE_SOURCE_DIR}/dist/copyright
        DESTINATION ${VENDRIKS_INSTALL_DOCDIR})

# The manual pages and the release notes, compressed as Debian wants them:
# at most compression, with no name or time stamp inside.
find_program(VENDRIKS_GZIP gzip REQUIRED)
set(VENDRIKS_COMPRESSED "")
foreach(source dist/vendriks.1 dist/vendriks-export.1 dist/vendriks-import.1 dist/changelog)
  get_filename_component(name ${source} NAME)
  set(copy ${VENDRIKS_DIST_BUILD_DIR}/compressed/${name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${source} ${copy}
    COMMAND ${VENDRIKS_GZIP} -9 -n -f ${copy}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source}
    COMMENT "Compressing ${name}")
  list(APPEND VENDRIKS_COMPRESSED ${copy}.gz)
endforeach()
add_custom_target(vendriks_compressed_docs ALL DEPENDS ${VENDRIKS_COMPRESSED})
install(FILES ${VENDRIKS_DIST_BUILD_DIR}/compressed/vendriks.1.gz ${VENDRIKS_DIST_BUILD_DIR}/compressed/vendriks-export.1.gz
              ${VENDRIKS_DIST_BUILD_DIR}/compressed/vendriks-import.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VENDRIKS_DIST_BUILD_DIR}/compressed/changelog.gz DESTINATION ${VENDRIKS_INSTALL_DOCDIR})

# ---------------------------------------------------------------------------
# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vendriks)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vendriks Software")
set(CPACK_PACKAGE_CONTACT "Vendriks Software <support@vendriks.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keeps track of the bills of everyone who shares the computer")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Vendriks keeps track of recurring bills for several people who share one\n"
  "computer. Each person logs in under a login name and sees his or her bills\n"
  "with the date and amount of the last payment, a running balance and a mark\n"
  "for the bills paid this month, records payments, changes balances, keeps\n"
  "notes for each bill and reads each bill's payment history.")
# Installed under /usr through DESTDIR, so that the menu entry names the
# launcher where the package puts it.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vendriks.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The dialogs are drawn in Liberation Sans; the libraries come from shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
include(CPack)

# ---------------------------------------------------------------------------
# Tests of the install and the package, in the plain build only.
if(NOT VENDRIKS_SANITIZE)
  set(check ${CMAKE_SOURCE_DIR}/tests/packaging/check.sh)
  set(work ${CMAKE_BINARY_DIR}/packaging-work)
  set(args ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${work} ${VENDRIKS_APP_ID})
  add_test(NAME packaging.install COMMAND bash ${check} install ${args})
  add_test(NAME packaging.desktop_entry COMMAND bash ${check} desktop_entry ${args})
  add_test(NAME packaging.metainfo COMMAND bash ${check} metainfo ${args})
  add_test(NAME packaging.launcher COMMAND bash ${check} launcher ${args})
  add_test(NAME packaging.deb COMMAND bash ${check} deb ${args})
  set_tests_properties(packaging.install PROPERTIES FIXTURES_SETUP vendriks_installed)
  set_tests_properties(packaging.desktop_entry packaging.metainfo PROPERTIES FIXTURES_REQUIRED vendriks_installed)
  set_tests_properties(packaging.install packaging.desktop_entry packaging.metainfo packaging.launcher
                       PROPERTIES TIMEOUT 120)
  # lintian takes its time over a package.
  set_tests_properties(packaging.deb PROPERTIES TIMEOUT 600)
endif()
