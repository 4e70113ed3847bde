# The manual page names the how-to-play picture where it is: the page in the build folder in the
# source tree, the installed page under the prefix the install is given.
function(pebblorama_manual_page template out prefix docdir)
  if(IS_ABSOLUTE "${docdir}")
    set(path "${docdir}/how-to-play.png")
  else()
    set(path "${prefix}/${docdir}/how-to-play.png")
  endif()
  # In roff a backslash is \e and a hyphen \-; \% keeps the path from being hyphenated.
  string(REPLACE "\\" "\\e" path "${path}")
  string(REPLACE "-" "\\-" path "${path}")
  file(READ "${template}" page)
  string(REPLACE "@PEBBLORAMA_PICTURE@" "\\%${path}" page "${page}")
  file(WRITE "${out}" "${page}")
endfunction()
