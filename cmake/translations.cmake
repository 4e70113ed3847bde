# The player's languages: translations/pebblorama_LANG.ts, written by lupdate from the sources
# (`cmake --build build --target translations`), compiled by lrelease into .qm files that are
# built into the program. A new language is a new .ts file and its code in the list below and in
# platform/qt/language.cpp's Languages.
set(PEBBLORAMA_LANGUAGES de fr es)

find_program(PEBBLORAMA_LRELEASE NAMES lrelease lrelease-qt6
  HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS} /usr/lib/qt6/bin
  REQUIRED)
find_program(PEBBLORAMA_LUPDATE NAMES lupdate lupdate-qt6
  HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS} /usr/lib/qt6/bin
  REQUIRED)

# The layouts' captions and hints, which lupdate cannot read, as C++ it can: one
# QT_TRANSLATE_NOOP("Layout", "text") a line, written at configure time.
set(PEBBLORAMA_LAYOUT_TEXTS ${PEBBLORAMA_GENERATED}/layout_texts.cpp)
set(layout_texts "// Written by CMake from assets/layouts/*.layout, for lupdate.\n")
file(GLOB layouts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/layouts/*.layout)
list(SORT layouts)
foreach(layout ${layouts})
  get_filename_component(context ${layout} NAME_WE)
  file(STRINGS ${layout} lines REGEX "^[ ]*(Caption|Hint) = \".*\"$")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ ]*(Caption|Hint) = (\".*\")$" "\\2" text "${line}")
    if(NOT text STREQUAL "\"-\"")
      string(APPEND layout_texts "QT_TRANSLATE_NOOP(\"${context}\", ${text})\n")
    endif()
  endforeach()
endforeach()
file(CONFIGURE OUTPUT ${PEBBLORAMA_LAYOUT_TEXTS} CONTENT "${layout_texts}" @ONLY)

# What lupdate reads: every source of the game outside tests, tools and benchmarks, and the layouts'
# texts. The -tr-function-alias makes it take TR("Context", "text") (core/texts.h) for one.
file(GLOB_RECURSE PEBBLORAMA_TR_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/app/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/app/*.h
  ${CMAKE_CURRENT_SOURCE_DIR}/core/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/core/*.h
  ${CMAKE_CURRENT_SOURCE_DIR}/demo/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/demo/*.h
  ${CMAKE_CURRENT_SOURCE_DIR}/draw/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/draw/*.h
  ${CMAKE_CURRENT_SOURCE_DIR}/field/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/field/*.h
  ${CMAKE_CURRENT_SOURCE_DIR}/game/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/game/*.h
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/platform/*.h
  ${CMAKE_CURRENT_SOURCE_DIR}/scores/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/scores/*.h
  ${CMAKE_CURRENT_SOURCE_DIR}/session/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/session/*.h
  ${CMAKE_CURRENT_SOURCE_DIR}/settings/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/settings/*.h)
list(SORT PEBBLORAMA_TR_SOURCES)
list(APPEND PEBBLORAMA_TR_SOURCES ${PEBBLORAMA_LAYOUT_TEXTS})
set(PEBBLORAMA_TR_LIST ${CMAKE_CURRENT_BINARY_DIR}/translation_sources.lst)
string(REPLACE ";" "\n" tr_list "${PEBBLORAMA_TR_SOURCES}")
file(CONFIGURE OUTPUT ${PEBBLORAMA_TR_LIST} CONTENT "${tr_list}\n" @ONLY)
set(PEBBLORAMA_LUPDATE_OPTIONS -tr-function-alias QT_TRANSLATE_NOOP+=TR,QT_TRANSLATE_NOOP+=QTr -locations none -no-obsolete -silent)

set(PEBBLORAMA_QM_FILES "")
set(ts_files "")
foreach(lang ${PEBBLORAMA_LANGUAGES})
  set(ts ${CMAKE_CURRENT_SOURCE_DIR}/translations/pebblorama_${lang}.ts)
  set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/pebblorama_${lang}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
    COMMAND ${PEBBLORAMA_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts} VERBATIM)
  set_source_files_properties(${qm} PROPERTIES QT_RESOURCE_ALIAS i18n/pebblorama_${lang}.qm GENERATED TRUE)
  list(APPEND PEBBLORAMA_QM_FILES ${qm})
  list(APPEND ts_files ${ts})
endforeach()
# Brings the .ts files up to the sources: new texts come in unfinished, gone ones go.
add_custom_target(translations
  COMMAND ${PEBBLORAMA_LUPDATE} ${PEBBLORAMA_LUPDATE_OPTIONS} @${PEBBLORAMA_TR_LIST} -ts ${ts_files}
  WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} VERBATIM)
