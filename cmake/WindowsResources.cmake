# Writes the Windows resource script of an executable from res/ data: the version record of
# res/version.ini, the icon and the manifest. The script is UTF-8 and says so (code_page 65001), so
# the Chinese version strings reach the record as the same characters.
#   pelnaro_write_rc(<output.rc> <original file name> <icon.ico> <manifest>)
include(${CMAKE_CURRENT_LIST_DIR}/VersionIni.cmake)

function(pelnaro_write_rc output original_name icon manifest)
    pelnaro_read_version_ini(version)
    set(strings "")
    foreach(key IN LISTS version_string_keys)
        set(value "${version_string_${key}}")
        if(key STREQUAL "OriginalFilename")
            set(value "${original_name}")
        endif()
        _pelnaro_rc_wide("${value}" wide)
        string(APPEND strings "            VALUE \"${key}\", \"${wide}\\0\"\n")
    endforeach()
    set(block "${version_block}")
    set(translation "${version_translation}")
    string(REPLACE "." "," file_version "${version_fixed_FileVersion}")
    string(REPLACE "." "," product_version "${version_fixed_ProductVersion}")
    # A release build carries no debug flag, whatever the record was written with.
    set(file_flags "${version_fixed_FileFlags}")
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
FILEFLAGSMASK ${version_fixed_FileFlagsMask}
FILEFLAGS ${file_flags}
FILEOS ${version_fixed_FileOS}
FILETYPE ${version_fixed_FileType}
FILESUBTYPE ${version_fixed_FileSubtype}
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
