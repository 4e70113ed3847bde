# Run by `cmake --install` before the desktop entry is copied: writes the entry with the game's
# path under the prefix of this install, PEBBLORAMA_DESKTOP_IN to PEBBLORAMA_DESKTOP.
set(exec "${CMAKE_INSTALL_PREFIX}/games/pebblorama")
# The entry's format reserves these in a command; such a path goes in quotes, where ", `, $
# and \ take a backslash, and every backslash is doubled once more for the file's strings.
if(exec MATCHES "[] \t\"'\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
# A % stands for a field code there.
string(REPLACE "%" "%%" exec "${exec}")
file(READ "${PEBBLORAMA_DESKTOP_IN}" entry)
string(REPLACE "@EXEC@" "${exec}" entry "${entry}")
file(WRITE "${PEBBLORAMA_DESKTOP}" "${entry}")
