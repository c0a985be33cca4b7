# Writes the desktop entry at install time, naming the launcher and the icon where they
# are installed, with their paths escaped as desktop entries need: any prefix validates
# and starts. Given ENTRY_TEMPLATE, ENTRY_FILE, PREFIX, LAUNCHER, ICON_NAME and
# ICON_FILE: the icon by its name where the icon theme looks (the prefix /usr or
# /usr/local), so that a desktop takes the size it needs, and by its file elsewhere.

# A string value: backslashes and control characters written as escapes.
function(desktop_string output value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  string(REPLACE "\r" "\\r" value "${value}")
  set(${output} "${value}" PARENT_SCOPE)
endfunction()

# Exec's one argument: quoted, with the characters that are special inside quotes behind
# a backslash and each percent sign doubled, then written as a string value.
set(argument "${LAUNCHER}")
foreach(special "\\" "\"" "`" "$")
  string(REPLACE "${special}" "\\${special}" argument "${argument}")
endforeach()
string(REPLACE "%" "%%" argument "${argument}")
# GLib looks for the program before it turns "%%" back into "%", and finds none: such a
# launcher is started through env.
set(command "\"${argument}\"")
if(LAUNCHER MATCHES "%")
  set(command "env ${command}")
endif()
desktop_string(SUNNY_JET_EXEC "${command}")
if(PREFIX MATCHES "^/usr(/local)?/*$")
  set(ICON_FILE "${ICON_NAME}")
endif()
desktop_string(SUNNY_JET_ICON_FILE "${ICON_FILE}")
configure_file("${ENTRY_TEMPLATE}" "${ENTRY_FILE}" @ONLY)
