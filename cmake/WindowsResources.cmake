# Writes the Windows resource script of an executable from res/ data: the version record of
# res/version.ini, the icon and the manifest. The script is UTF-8 and says so (code_page 65001), so
# the Chinese version strings reach the record as the same characters.
#   pelnaro_write_rc(<output.rc> <original file name> <icon.ico> <manifest>)
function(pelnaro_write_rc output original_name icon manifest)
    file(STRINGS ${PROJECT_SOURCE_DIR}/res/version.ini lines ENCODING UTF-8)
    set(section "")
    set(strings "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^\\[(.*)\\]$")
            set(section "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^([A-Za-z]+)=(.*)$")
            set(key "${CMAKE_MATCH_1}")
            set(value "${CMAKE_MATCH_2}")
            if(section STREQUAL "Fixed")
                set(fixed_${key} "${value}")
            elseif(section MATCHES "^StringFileInfo ([0-9A-Fa-f]+)$")
                set(block "${CMAKE_MATCH_1}")
                if(key STREQUAL "OriginalFilename")
                    set(value "${original_name}")
                endif()
                _pelnaro_rc_wide("${value}" wide)
                string(APPEND strings "            VALUE \"${key}\", \"${wide}\\0\"\n")
            elseif(section STREQUAL "VarFileInfo" AND key STREQUAL "Translation")
                set(translation "${value}")
            endif()
        endif()
    endforeach()
    string(REPLACE "." "," file_version "${fixed_FileVersion}")
    string(REPLACE "." "," product_version "${fixed_ProductVersion}")
    # A release build carries no debug flag, whatever the record was written with.
    set(file_flags "${fixed_FileFlags}")
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
        set(file_flags 0x0)
    endif()
    file(TO_NATIVE_PATH "${icon}" icon_path)
    file(TO_NATIVE_PATH "${manifest}" manifest_path)
    file(WRITE ${output}.tmp
"// Generated from res/version.ini at configure time; do not edit.
#pragma code_page(65001)
128 ICON \"${icon_path}\"
1 24 \"${manifest_path}\"

1 VERSIONINFO
FILEVERSION ${file_version}
PRODUCTVERSION ${product_version}
FILEFLAGSMASK ${fixed_FileFlagsMask}
FILEFLAGS ${file_flags}
FILEOS ${fixed_FileOS}
FILETYPE ${fixed_FileType}
FILESUBTYPE ${fixed_FileSubtype}
BEGIN
    BLOCK \"StringFileInfo\"
    BEGIN
        BLOCK \"${block}\"
        BEGIN
${strings}        END
    END
    BLOCK \"VarFileInfo\"
    BEGIN
        VALUE \"Translation\", ${translation}
    END
END
")
    file(COPY_FILE ${output}.tmp ${output} ONLY_IF_DIFFERENT)
    file(REMOVE ${output}.tmp)
endfunction()

# A text as the inside of a string of the script: quotes and backslashes escaped. windres turns
# it into UTF-16 by the script's code page (a narrow string: its L"..." strings ignore the pragma).
function(_pelnaro_rc_wide text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\"\"" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
