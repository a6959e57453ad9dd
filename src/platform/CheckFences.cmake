# Run at build time (cmake -P) over the rooms' files: ROOT is src/platform.
# An include may reach another room only by the name "platform/<room>/X.h",
# which the room's include folder resolves for the rooms it links alone. A
# path that climbs out of the including file's folder ("../pictures/X.h",
# "platform/files/../pictures/X.h", which the link in the include folder
# leads back into the source tree) or starts at the root would reach any room
# and pass the fence unseen, so none is taken.
file(GLOB_RECURSE sources LIST_DIRECTORIES false "${ROOT}/*.h" "${ROOT}/*.cpp")
set(faults "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" path "${line}")
    if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/")
      file(RELATIVE_PATH shown "${ROOT}" "${source}")
      string(APPEND faults "\n  ${shown}: #include \"${path}\"")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "An include leaves its room; name another room's header as \"platform/<room>/X.h\":${faults}")
endif()
file(TOUCH "${STAMP}")
