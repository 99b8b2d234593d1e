; The Windows installer of Corvalla, made by scripts/windows/installer.sh (build_installer), which
; defines:
;   VERSION    the program's version, x.y.z
;   STAGE      the program folder to install (corvalla.exe, Qt's DLLs and plugins, Guida.pdf,
;              fonts\, the initial password file unins000.dll)
;   WORK       the folder with corvalla.ico and the two file lists written from STAGE:
;              files.nsh (install) and uninstall-files.nsh (remove)
;   OUTFILE    the installer to write
;   SIZE_KB    the installed program's size, for the list of installed programs
;
; Installed per user, with no administrator rights, into a folder the user can write to: the
; program keeps its data beside itself. An update replaces the program and the guide; the data, the
; password file among them, is never in the installer and never overwritten. The uninstaller
; removes what was installed and leaves the data unless the user asks otherwise.
;
; Silent use: Corvalla-Setup-x.y.z.exe /S /D=C:\folder      "Disinstalla Corvalla.exe" /S
; (a silent uninstall keeps the data).

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvalla"
!define UNINSTALLER "Disinstalla Corvalla.exe"

Name "Corvalla"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Corvalla"
; An update goes by default where the program already is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Corvalla ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"

!define MUI_ICON "${WORK}/corvalla.ico"
!define MUI_UNICON "${WORK}/corvalla.ico"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "Questa procedura installa Corvalla ${VERSION}.$\r$\n$\r$\nSe Corvalla è già installato, il programma e la guida vengono aggiornati; i dati (archivio degli iscritti, ricevute, impostazioni, password, allegati e copie di sicurezza) restano come sono.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!define MUI_DIRECTORYPAGE_TEXT_TOP "Corvalla tiene i suoi dati nella cartella del programma: scegliere una cartella in cui si può scrivere, non una di quelle di sistema come «Programmi».$\r$\nPer aggiornare un'installazione esistente, scegliere la sua cartella."
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\corvalla.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Avvia Corvalla"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Italian"

VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductName" "Corvalla"
VIAddVersionKey /LANG=${LANG_ITALIAN} "CompanyName" "Corvalla"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileDescription" "Installazione di Corvalla"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "LegalCopyright" "Corvalla"

; Whether the user can create files in $INSTDIR (made when missing): $0 is 1 or 0. A folder made
; only for the test is removed again.
Function FolderWritable
    Push $1
    StrCpy $1 0
    ${IfNot} ${FileExists} "$INSTDIR\*.*"
        StrCpy $1 1
    ${EndIf}
    StrCpy $0 0
    ClearErrors
    CreateDirectory "$INSTDIR"
    FileOpen $0 "$INSTDIR\corvalla-prova-scrittura.tmp" w
    ${IfNot} ${Errors}
        FileClose $0
        Delete "$INSTDIR\corvalla-prova-scrittura.tmp"
        StrCpy $0 1
    ${Else}
        StrCpy $0 0
    ${EndIf}
    ${If} $1 = 1
        RMDir "$INSTDIR"
    ${EndIf}
    Pop $1
FunctionEnd

Function DirectoryLeave
    Call FolderWritable
    ${If} $0 = 0
        MessageBox MB_OK|MB_ICONEXCLAMATION "Non si può scrivere nella cartella$\r$\n$INSTDIR$\r$\n$\r$\nCorvalla tiene i suoi dati nella cartella del programma: scegliere una cartella in cui si può scrivere, ad esempio una nella propria cartella utente."
        Abort
    ${EndIf}
FunctionEnd

; A running Corvalla keeps its program file open: it cannot be replaced or removed until it is
; closed. Opening the file for writing (without writing) tells.
!macro WAIT_FOR_PROGRAM_CLOSED prefix
Function ${prefix}WaitForProgramClosed
    ${IfNot} ${FileExists} "$INSTDIR\corvalla.exe"
        Return
    ${EndIf}
    retry:
    ClearErrors
    FileOpen $0 "$INSTDIR\corvalla.exe" a
    ${If} ${Errors}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Corvalla è aperto. Chiudere Corvalla e scegliere Riprova." /SD IDCANCEL IDRETRY retry
        DetailPrint "Corvalla è aperto: operazione annullata."
        SetErrorLevel 3
        Abort
    ${EndIf}
    FileClose $0
FunctionEnd
!macroend
!insertmacro WAIT_FOR_PROGRAM_CLOSED ""
!insertmacro WAIT_FOR_PROGRAM_CLOSED "un."

Section "Corvalla" SectionProgram
    SectionIn RO
    ; A silent installation has no folder page: the folder is checked here.
    Call FolderWritable
    ${If} $0 = 0
        DetailPrint "Non si può scrivere nella cartella $INSTDIR."
        SetErrorLevel 2
        Abort
    ${EndIf}
    Call WaitForProgramClosed

    ; The program, its libraries and plugins, its fonts, the guide: replaced by an update.
    SetOverwrite on
    !include "${WORK}/files.nsh"
    SetOutPath "$INSTDIR"
    File "${WORK}/corvalla.ico"

    ; The password file with the initial password, only into a folder that has none: the user's
    ; own password is never replaced.
    SetOverwrite off
    File "${STAGE}/unins000.dll"
    SetOverwrite on

    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    ; The shortcuts start the program in its folder.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\Corvalla.lnk" "$INSTDIR\corvalla.exe" "" "$INSTDIR\corvalla.ico" 0 SW_SHOWNORMAL "" "Segreteria dell'associazione sportiva"
    CreateShortcut "$DESKTOP\Corvalla.lnk" "$INSTDIR\corvalla.exe" "" "$INSTDIR\corvalla.ico" 0 SW_SHOWNORMAL "" "Segreteria dell'associazione sportiva"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Corvalla"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Corvalla"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\corvalla.ico"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Call un.WaitForProgramClosed
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Eliminare anche i dati di Corvalla dalla cartella$\r$\n$INSTDIR ?$\r$\n$\r$\nSono l'archivio degli iscritti, le ricevute, le impostazioni, la password, gli allegati e le copie di sicurezza: eliminati non si possono recuperare.$\r$\n$\r$\nScegliendo No restano nella cartella, e una nuova installazione di Corvalla li ritrova." /SD IDNO IDYES removeData IDNO keepData
    removeData:
        Delete "$INSTDIR\Archivio_Iscritti.pro"
        Delete "$INSTDIR\*.ric"
        Delete "$INSTDIR\*.ini"
        Delete "$INSTDIR\Logo.bmp"
        Delete "$INSTDIR\unins000.dll"
        Delete "$INSTDIR\Corvalla.log"
        Delete "$INSTDIR\Corvalla.log.1"
        Delete "$INSTDIR\Archivio_Iscritti.xls"
        Delete "$INSTDIR\Ricevute.xls"
        RMDir /r "$INSTDIR\Anagrafica"
        RMDir /r "$INSTDIR\Documenti_Allegati"
        RMDir /r "$INSTDIR\Copie di sicurezza"
        DetailPrint "Dati di Corvalla eliminati."
        Goto program
    keepData:
        DetailPrint "I dati di Corvalla restano in $INSTDIR."
    program:

    ; Out of the folder, which cannot be removed while it is the working one.
    SetOutPath "$TEMP"
    !include "${WORK}/uninstall-files.nsh"
    Delete "$INSTDIR\corvalla.ico"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"

    ; The shortcuts and the entry in the list of programs belong to the last installation made:
    ; they go only when that is this one.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        Delete "$SMPROGRAMS\Corvalla.lnk"
        Delete "$DESKTOP\Corvalla.lnk"
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}
SectionEnd
