// A stand-in for corvalla.exe in the installer's check (scripts/windows/check-installer.sh): a
// program that says which build it is (MARK). Given a file name, it keeps running until that file
// exists, as an open Corvalla would while an update is tried.

#include <stdio.h>
#include <windows.h>

int main(int argc, char **argv)
{
    printf("Corvalla di prova %s\n", MARK);
    fflush(stdout);
    if (argc == 2)
        for (int i = 0; i < 1200 && GetFileAttributesA(argv[1]) == INVALID_FILE_ATTRIBUTES; ++i)
            Sleep(100);
    return 0;
}
