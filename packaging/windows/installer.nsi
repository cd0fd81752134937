; The Windows installer of Taglines, made by scripts/make-windows-package.sh with NSIS:
;   makensis -DVERSION=1.0.0 -DSTAGE=<folder of the zip's files> -DICON=<deskquote.ico>
;            -DOUTFILE=<setup.exe> installer.nsi
; A per-user install that asks for no administrator: the programs in the user's own programs
; folder, Start menu entries for deskquote and saylet, optionally saylet at sign-in (the Startup
; folder; /SIGNIN selects it in a silent install), and an entry among the installed programs.
; The uninstaller takes away all of that and leaves %APPDATA%\Taglines, the user's own
; collection, saying so.
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "FileFunc.nsh"
!include "Sections.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Taglines"

Name "Taglines ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Taglines"
Icon "${ICON}"
UninstallIcon "${ICON}"
ComponentText "Taglines shows one short saying at a time, from the collection tags.dat."
UninstallText "This removes Taglines from $INSTDIR and the Start menu. Your own collection in $APPDATA\Taglines, if you made one, is kept."

Page components
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Taglines (deskquote, saylet, linequote, tagtool)" SectionPrograms
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGE}\deskquote.exe"
  File "${STAGE}\saylet.exe"
  File "${STAGE}\linequote.exe"
  File "${STAGE}\tagtool.exe"
  File "${STAGE}\tags.dat"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Taglines"
  CreateShortcut "$SMPROGRAMS\Taglines\deskquote.lnk" "$INSTDIR\deskquote.exe" "" "$INSTDIR\deskquote.exe" 0
  CreateShortcut "$SMPROGRAMS\Taglines\saylet.lnk" "$INSTDIR\saylet.exe" "" "$INSTDIR\saylet.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Taglines"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\deskquote.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "saylet at sign-in" SectionSignIn
  CreateDirectory "$SMSTARTUP"  ; a new account may have none yet
  CreateShortcut "$SMSTARTUP\saylet.lnk" "$INSTDIR\saylet.exe" "" "$INSTDIR\saylet.exe" 0
SectionEnd

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/SIGNIN" $1
  IfErrors done
  !insertmacro SelectSection ${SectionSignIn}
done:
FunctionEnd

Section "Uninstall"
  Delete "$INSTDIR\deskquote.exe"
  Delete "$INSTDIR\saylet.exe"
  Delete "$INSTDIR\linequote.exe"
  Delete "$INSTDIR\tagtool.exe"
  Delete "$INSTDIR\tags.dat"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Taglines\deskquote.lnk"
  Delete "$SMPROGRAMS\Taglines\saylet.lnk"
  RMDir "$SMPROGRAMS\Taglines"
  Delete "$SMSTARTUP\saylet.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  IfFileExists "$APPDATA\Taglines\*.*" 0 kept
    DetailPrint "Your own collection in $APPDATA\Taglines is kept."
    MessageBox MB_OK|MB_ICONINFORMATION "Your own collection in $APPDATA\Taglines is kept." /SD IDOK
kept:
SectionEnd
