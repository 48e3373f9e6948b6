# Writes the Windows resource script of an executable from res/ data: the version record of
# res/version.ini, the icon and the manifest. The strings go in as UTF-16 escapes, so the script
# itself is ASCII and needs no code page.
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
                string(APPEND strings "            VALUE \"${key}\", L\"${wide}\\0\"\n")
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

# A UTF-8 text as the inside of an L"..." literal: ASCII as it stands (quotes and backslashes
# escaped), everything else as \xHHHH UTF-16 units.
function(_pelnaro_rc_wide text out)
    set(result "")
    string(LENGTH "${text}" n)
    set(i 0)
    while(i LESS n)
        string(SUBSTRING "${text}" ${i} 1 ch)
        string(HEX "${ch}" hex)
        string(LENGTH "${hex}" hexlen)
        if(hexlen EQUAL 2)
            if(ch STREQUAL "\"")
                string(APPEND result "\"\"")
            elseif(ch STREQUAL "\\")
                string(APPEND result "\\\\")
            else()
                string(APPEND result "${ch}")
            endif()
        else()
            # Decode the UTF-8 sequence of this character to its code point.
            math(EXPR b0 "0x${hex}" OUTPUT_FORMAT DECIMAL)
            string(SUBSTRING "${hex}" 0 2 h0)
            math(EXPR b0 "0x${h0}")
            if(hexlen EQUAL 4)
                string(SUBSTRING "${hex}" 2 2 h1)
                math(EXPR cp "((${b0} & 0x1F) << 6) | (0x${h1} & 0x3F)")
            elseif(hexlen EQUAL 6)
                string(SUBSTRING "${hex}" 2 2 h1)
                string(SUBSTRING "${hex}" 4 2 h2)
                math(EXPR cp "((${b0} & 0x0F) << 12) | ((0x${h1} & 0x3F) << 6) | (0x${h2} & 0x3F)")
            else()
                message(FATAL_ERROR "res/version.ini: a character outside the BMP in \"${text}\"")
            endif()
            math(EXPR cp "${cp}" OUTPUT_FORMAT HEXADECIMAL)
            string(SUBSTRING "${cp}" 2 -1 digits)
            string(LENGTH "${digits}" dl)
            while(dl LESS 4)
                set(digits "0${digits}")
                string(LENGTH "${digits}" dl)
            endwhile()
            string(APPEND result "\\x${digits}")
        endif()
        math(EXPR i "${i} + 1")
    endwhile()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()
