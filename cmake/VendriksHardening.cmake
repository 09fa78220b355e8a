# The installed programs are built with the distribution's hardening flags,
# as dpkg-buildflags gives them with every hardening feature on: fortified
# library calls, the stack protector, stack clash and control-flow (CET)
# protection, a read-only relocation table bound at start-up, and position
# independent executables. The tests, benchmarks and fuzz targets keep the
# flags they are built with; the programs link copies of the libraries built
# with the hardening flags, so nothing a test runs is compiled differently.
#
#   vendriks_program_library(OUT library)  OUT := the library a program links
#   vendriks_harden(target)                 the flags on an executable
#
# Included once from the top-level CMakeLists.txt, after the core library.

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

find_program(VENDRIKS_DPKG_BUILDFLAGS dpkg-buildflags)
if(VENDRIKS_SANITIZE OR VENDRIKS_FUZZ OR NOT VENDRIKS_DPKG_BUILDFLAGS)
  set(VENDRIKS_HARDENING OFF)
else()
  option(VENDRIKS_HARDENING "Build the installed programs with the distribution's hardening flags" ON)
endif()

function(vendriks_buildflags out kind)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${VENDRIKS_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(VENDRIKS_HARDENING)
  vendriks_buildflags(VENDRIKS_HARDENING_CPPFLAGS CPPFLAGS)
  vendriks_buildflags(VENDRIKS_HARDENING_CXXFLAGS CXXFLAGS)
  vendriks_buildflags(VENDRIKS_HARDENING_LDFLAGS LDFLAGS)
  # dpkg before 1.22 does not know the stack clash and branch (CET)
  # features; later ones add these two flags on amd64, so they are added
  # here when missing and the compiler takes them.
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "VENDRIKS_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known} AND NOT flag IN_LIST VENDRIKS_HARDENING_CXXFLAGS)
      list(APPEND VENDRIKS_HARDENING_CXXFLAGS ${flag})
    endif()
  endforeach()
  check_pie_supported(LANGUAGES CXX)
  list(JOIN VENDRIKS_HARDENING_CPPFLAGS " " shown_cpp)
  list(JOIN VENDRIKS_HARDENING_CXXFLAGS " " shown_cxx)
  list(JOIN VENDRIKS_HARDENING_LDFLAGS " " shown_ld)
  message(STATUS "Installed programs hardened with: ${shown_cpp} ${shown_cxx} ${shown_ld}")
endif()

function(vendriks_harden target)
  if(NOT VENDRIKS_HARDENING)
    return()
  endif()
  target_compile_options(${target} PRIVATE ${VENDRIKS_HARDENING_CPPFLAGS} ${VENDRIKS_HARDENING_CXXFLAGS})
  target_link_options(${target} PRIVATE ${VENDRIKS_HARDENING_LDFLAGS})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# A static library's hardened copy: the same sources, options and links
# (hardened copies standing in for the libraries it links that have one).
function(vendriks_program_library out library)
  if(NOT VENDRIKS_HARDENING)
    set(${out} ${library} PARENT_SCOPE)
    return()
  endif()
  set(copy ${library}_hardened)
  if(NOT TARGET ${copy})
    get_target_property(sources ${library} SOURCES)
    get_target_property(options ${library} COMPILE_OPTIONS)
    get_target_property(links ${library} LINK_LIBRARIES)
    add_library(${copy} STATIC EXCLUDE_FROM_ALL ${sources})
    if(options)
      target_compile_options(${copy} PRIVATE ${options})
    endif()
    if(links)
      list(TRANSFORM links APPEND _hardened REGEX "^vendriks_[a-z]+$")
      target_link_libraries(${copy} PUBLIC ${links})
    endif()
    vendriks_harden(${copy})
  endif()
  set(${out} ${copy} PARENT_SCOPE)
endfunction()
