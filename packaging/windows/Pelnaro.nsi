; Pelnaro's Windows installer. scripts/package-windows.sh stages the files and runs
;   makensis -DVERSION=1.0.0.1 -DSTAGE=<folder with the three files> -DOUTFILE=<setup.exe> Pelnaro.nsi
; It installs Pelnaro.exe, its help file Pelnaro.HLP beside it (where F1 looks for it) and
; pelnaro-calc.exe into one folder, adds two Start-menu entries (the program, and the program
; opening its RF toolbox at the start) and registers the uninstaller with
; Windows. /S installs and uninstalls silently.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"

!define PRODUCT "Pelnaro"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelnaro"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductName" "Pelnaro 应用程序"
VIAddVersionKey /LANG=2052 "FileDescription" "Pelnaro 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Pelnaro"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Pelnaro.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
    ; A 64-bit program: its folder and its registration are the 64-bit ones.
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Pelnaro"
    SetOutPath "$INSTDIR"
    File "${STAGE}\Pelnaro.exe"
    File "${STAGE}\Pelnaro.HLP"
    File "${STAGE}\pelnaro-calc.exe"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    CreateShortcut "$SMPROGRAMS\Pelnaro.lnk" "$INSTDIR\Pelnaro.exe" "" "$INSTDIR\Pelnaro.exe" 0
    CreateShortcut "$SMPROGRAMS\Pelnaro RF 工具箱.lnk" "$INSTDIR\Pelnaro.exe" "/toolbox" \
        "$INSTDIR\Pelnaro.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Pelnaro"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Pelnaro.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Pelnaro.lnk"
    Delete "$SMPROGRAMS\Pelnaro RF 工具箱.lnk"
    Delete "$INSTDIR\Pelnaro.exe"
    Delete "$INSTDIR\Pelnaro.HLP"
    Delete "$INSTDIR\pelnaro-calc.exe"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
