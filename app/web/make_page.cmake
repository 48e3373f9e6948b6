# Pours the program (JavaScript with the WebAssembly inside) and the help document into the page,
# so that one file holds everything and opens from disk with no server and no network.
#   cmake -DSHELL=Pelnaro.html.in -DSCRIPT=Pelnaro.js -DHELP=Pelnaro.html -DOUTPUT=page.html -P ...
foreach(_var SHELL SCRIPT HELP OUTPUT)
    if(NOT DEFINED ${_var})
        message(FATAL_ERROR "make_page.cmake: ${_var} is not set")
    endif()
endforeach()

file(READ "${SHELL}" _page)
file(READ "${SCRIPT}" _script)
file(READ "${HELP}" _help)

# Inside a <script> element, "</script" would end it early. In the program's JavaScript it can only
# stand in a string or a regular expression, where "<\/" means the same; the help document is held
# as text and must simply not contain it.
string(REPLACE "</script" "<\\/script" _script "${_script}")
string(TOLOWER "${_help}" _help_lower)
string(FIND "${_help_lower}" "</script" _at)
if(NOT _at EQUAL -1)
    message(FATAL_ERROR "${HELP} holds \"</script\", which cannot be carried inside the page")
endif()

string(REPLACE "@PELNARO_HELP@" "${_help}" _page "${_page}")
string(REPLACE "@PELNARO_SCRIPT@" "${_script}" _page "${_page}")
get_filename_component(_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${_dir}")
file(WRITE "${OUTPUT}" "${_page}")
