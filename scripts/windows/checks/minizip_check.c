// Checks the Windows build of zlib and minizip: writes a zip with one deflated file into the folder
// given as argument, under a name with accents (through iowin32's wide-character file functions),
// reads it back and compares; and a name too long for a zip header must be refused rather than
// overflow it (Debian's fix for CVE-2023-45853). Run under wine by
// scripts/windows/check-libraries.sh.

#include <minizip/unzip.h>
#include <minizip/zip.h>

// after ioapi.h, which it builds on
#include <minizip/iowin32.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

static int failures = 0;

static void report(int ok, const char *what)
{
    printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok)
        ++failures;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: minizip_check FOLDER\n");
        return 2;
    }
    // The folder in the system's code page, then in wide characters with the zip's own name.
    wchar_t path[1024];
    int length = MultiByteToWideChar(CP_ACP, 0, argv[1], -1, path, 1000);
    if (length <= 0) {
        fprintf(stderr, "bad folder\n");
        return 2;
    }
    wcscat(path, L"\\Societ\u00e0 \u20ac.zip");

    zlib_filefunc64_def files;
    fill_win32_filefunc64W(&files);

    // A text that deflates well, so that the compressed size differs from the real one.
    char text[4096];
    for (size_t i = 0; i < sizeof text; ++i)
        text[i] = "Niccol\xc3\xb2 Cant\xc3\xb9;"[i % 17];

    zipFile zip = zipOpen2_64(path, APPEND_STATUS_CREATE, NULL, &files);
    report(zip != NULL, "zip created under a name with accents");
    if (zip == NULL)
        return 1;
    zip_fileinfo info;
    memset(&info, 0, sizeof info);
    int code = zipOpenNewFileInZip64(zip, "soci.csv", &info, NULL, 0, NULL, 0, NULL, Z_DEFLATED,
                                     Z_DEFAULT_COMPRESSION, 0);
    if (code == ZIP_OK)
        code = zipWriteInFileInZip(zip, text, sizeof text);
    if (code == ZIP_OK)
        code = zipCloseFileInZip(zip);
    report(code == ZIP_OK, "a deflated file written into it");

    char *longName = malloc(70000);
    memset(longName, 'a', 69999);
    longName[69999] = '\0';
    code = zipOpenNewFileInZip64(zip, longName, &info, NULL, 0, NULL, 0, NULL, Z_DEFLATED,
                                 Z_DEFAULT_COMPRESSION, 0);
    report(code == ZIP_PARAMERROR, "a name of 70,000 bytes refused (CVE-2023-45853)");
    free(longName);
    report(zipClose(zip, NULL) == ZIP_OK, "zip closed");

    unzFile unzip = unzOpen2_64(path, &files);
    report(unzip != NULL, "zip opened again");
    if (unzip == NULL)
        return 1;
    unz_file_info64 entry;
    char name[64];
    code = unzLocateFile(unzip, "soci.csv", 0);
    if (code == UNZ_OK)
        code = unzGetCurrentFileInfo64(unzip, &entry, name, sizeof name, NULL, 0, NULL, 0);
    report(code == UNZ_OK && entry.uncompressed_size == sizeof text && entry.compressed_size < sizeof text,
           "the file found, deflated");
    char back[sizeof text + 16];
    int got = -1;
    if (unzOpenCurrentFile(unzip) == UNZ_OK) {
        got = unzReadCurrentFile(unzip, back, sizeof back);
        unzCloseCurrentFile(unzip);
    }
    report(got == (int)sizeof text && memcmp(back, text, sizeof text) == 0,
           "its content read back as written");
    unzClose(unzip);

    printf("%s\n", failures == 0 ? "minizip: every check passed" : "minizip: some checks FAILED");
    return failures == 0 ? 0 : 1;
}
