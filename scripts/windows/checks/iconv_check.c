// Checks the iconv that libfreexl.a carries on Windows (scripts/windows/iconv): run under wine by
// scripts/windows/check-libraries.sh. Prints one line a check and exits with 1 when one failed.

#include <errno.h>
#include <iconv.h>
#include <localcharset.h>
#include <stdio.h>
#include <string.h>

// Counts the failed checks, so that main can print its summary and choose its exit code at the
// end.
static int failures = 0;

// "ok  " is padded to the width of "FAIL", so every description starts in the same column.
static void report(int ok, const char *what)
{
    printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok)
        ++failures;
}

// The five leading spaces put detail lines under the description, past the "FAIL " that report()
// prints.
static void printHex(const char *label, const char *bytes, size_t size)
{
    printf("     %s:", label);
    for (size_t i = 0; i < size; ++i)
        printf(" %02x", (unsigned char)bytes[i]);
    printf("\n");
}

// Converts the whole of `in` from `from` to UTF-8 and compares with `expected`.
static void checkWhole(const char *what, const char *from, const char *in, size_t inSize,
                       const char *expected)
{
    // A name that fails to open counts as a failed check, and its errno is printed. The rest of
    // the check is skipped.
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == (iconv_t)-1) {
        report(0, what);
        printf("     iconv_open(\"UTF-8\", \"%s\") failed, errno %d\n", from, errno);
        return;
    }
    char out[64];
    char *inPointer = (char *)in, *outPointer = out;
    size_t inLeft = inSize, outLeft = sizeof out;
    size_t result = iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft);
    // The bytes produced are worked out from how much of the output room was used up.
    size_t written = sizeof out - outLeft;
    // The check passes only if every part holds: the result is 0, all input was consumed, both
    // pointers moved as far as their counts say, and the output matches byte for byte. For
    // example, six CP1252 bytes must become exactly 13 UTF-8 bytes.
    int ok = result == 0 && inLeft == 0 && inPointer == in + inSize && outPointer == out + written &&
             written == strlen(expected) && memcmp(out, expected, written) == 0;
    report(ok, what);
    if (!ok) {
        printf("     result %d, errno %d, %u bytes left\n", (int)result, errno, (unsigned)inLeft);
        printHex("got     ", out, written);
        printHex("expected", expected, strlen(expected));
    }
    iconv_close(cd);
}

// Converts `in` from `from` to `to` into a buffer of `room` bytes, and expects failure `error`
// after `taken` input bytes and `written` output bytes.
static void checkFailure(const char *what, const char *to, const char *from, const char *in, size_t inSize,
                         size_t room, int error, size_t taken, size_t written)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1) {
        report(0, what);
        return;
    }
    char out[64];
    char *inPointer = (char *)in, *outPointer = out;
    size_t inLeft = inSize, outLeft = room;
    // errno is cleared first, so a value left over from an earlier call cannot pass for the
    // expected error.
    errno = 0;
    size_t result = iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft);
    // errno is saved before report() and printf run, since they may change it.
    int savedErrno = errno;
    // Both sides of each pair are checked, the pointer and its count. For example, ASCII "ab\xe0z"
    // must stop with 2 bytes taken and 2 written, which leaves 2 in and 14 out.
    int ok = result == (size_t)-1 && savedErrno == error && inPointer == in + taken &&
             inLeft == inSize - taken && outPointer == out + written && outLeft == room - written;
    report(ok, what);
    if (!ok)
        printf("     result %d, errno %d (expected %d), took %u, wrote %u\n", (int)result, savedErrno, error,
               (unsigned)(inPointer - in), (unsigned)(outPointer - out));
    iconv_close(cd);
}

// main runs three kinds of check in turn: the encodings open, whole conversions come out right,
// and each failure leaves the pointers at the documented place.
int main(void)
{
    // Every encoding FreeXL may ask for, by the names it uses.
    static const char *const freexlNames[] = {
        "ASCII",  "CP437",  "CP720",  "CP737",  "CP775",  "CP850",  "CP852",    "CP855",   "CP857",
        "CP858",  "CP860",  "CP861",  "CP862",  "CP863",  "CP864",  "CP865",    "CP866",   "CP869",
        "CP874",  "CP932",  "CP936",  "CP949",  "CP950",  "CP1250", "CP1251",   "CP1252",  "CP1253",
        "CP1254", "CP1255", "CP1256", "CP1257", "CP1258", "CP1361", "UTF-16LE", "MacRoman"};
    // One report covers the whole list. Each name that fails is printed on its own line first.
    int opened = 1;
    for (size_t i = 0; i < sizeof freexlNames / sizeof freexlNames[0]; ++i) {
        iconv_t cd = iconv_open("UTF-8", freexlNames[i]);
        if (cd == (iconv_t)-1) {
            printf("     iconv_open(\"UTF-8\", \"%s\") failed, errno %d\n", freexlNames[i], errno);
            opened = 0;
        } else {
            iconv_close(cd);
        }
    }
    report(opened, "every encoding of FreeXL opens");

    errno = 0;
    // errno is cleared so that only this iconv_open can supply the EINVAL.
    report(iconv_open("UTF-8", "KOI9-XX") == (iconv_t)-1 && errno == EINVAL, "an unknown encoding: EINVAL");

    // Windows-1252: the accented vowels of Italian names and the euro sign.
    checkWhole("CP1252 to UTF-8", "CP1252", "\xe0\xe8\xec\xf2\xf9\x80", 6,
               "\xc3\xa0\xc3\xa8\xc3\xac\xc3\xb2\xc3\xb9\xe2\x82\xac");
    // The same table is reached under the other spelling of the name, written in lower case.
    checkWhole("windows-1252 by its other name", "windows-1252", "Forl\xec", 5, "Forl\xc3\xac");
    checkWhole("CP437 to UTF-8", "CP437", "\x85\x8a\x8d\x95\x97\x9c\xe1\xb0", 8,
               "\xc3\xa0\xc3\xa8\xc3\xac\xc3\xb2\xc3\xb9\xc2\xa3\xc3\x9f\xe2\x96\x91");
    checkWhole("CP850 to UTF-8", "CP850", "Cant\x97", 5, "Cant\xc3\xb9");
    checkWhole("CP858 to UTF-8 (the euro sign at 0xD5)", "CP858", "\xd5 \x8a", 3, "\xe2\x82\xac \xc3\xa8");
    checkWhole("MacRoman to UTF-8", "MacRoman", "\x88\x8e", 2, "\xc3\xa0\xc3\xa9");
    checkWhole("ASCII to UTF-8", "ASCII", "Rossi", 5, "Rossi");
    checkWhole("CP932 (two-byte) to UTF-8", "CP932",
               "\x93\xfa\x96\x7b"
               "A",
               5,
               "\xe6\x97\xa5\xe6\x9c\xac"
               "A");
    checkWhole("UTF-16LE to UTF-8", "UTF-16LE", "N\0i\0c\0c\0o\0l\0\xf2\0 \0\xac\x20", 18,
               "Niccol\xc3\xb2 \xe2\x82\xac");
    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is four UTF-8
    // bytes.
    checkWhole("UTF-16LE surrogate pair to UTF-8", "UTF-16LE", "\x3d\xd8\x00\xde", 4, "\xf0\x9f\x98\x80");
    // With no input, the result must still be 0, and neither pointer may move.
    checkWhole("empty input", "CP1252", "", 0, "");

    // The output fills up: the input stops at the first character with no room, ready to go on.
    {
        const char in[] = "\xe0\xe8\xec\xf2\xf9\x80";
        iconv_t cd = iconv_open("UTF-8", "CP1252");
        char out[16];
        char *inPointer = (char *)in, *outPointer = out;
        // Each vowel takes 2 UTF-8 bytes. Two vowels fill 4 of the 5 bytes, so the third does not
        // fit in the 1 byte left.
        size_t inLeft = 6, outLeft = 5;
        errno = 0;
        size_t result = iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft);
        int ok = result == (size_t)-1 && errno == E2BIG && inPointer == in + 2 && inLeft == 4 &&
                 outPointer == out + 4 && outLeft == 1;
        report(ok, "E2BIG: stops after the two characters that fit");
        // This gives 12 bytes of room, from out + 4 to the end of out. The remaining three vowels
        // and the euro sign need 6 + 3 = 9 bytes, for 13 in all.
        outLeft += sizeof out - 5;
        result = iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft);
        ok = result == 0 && inLeft == 0 && outPointer - out == 13 &&
             memcmp(out, "\xc3\xa0\xc3\xa8\xc3\xac\xc3\xb2\xc3\xb9\xe2\x82\xac", 13) == 0;
        report(ok, "E2BIG: a second call with more room converts the rest");
        iconv_close(cd);
    }
    // With no room at all, neither pointer may move.
    checkFailure("E2BIG: no output buffer room at all", "UTF-8", "CP1252", "a", 1, 0, E2BIG, 0, 0);

    checkFailure("EILSEQ: a byte over 127 in ASCII", "UTF-8", "ASCII", "ab\xe0z", 4, 16, EILSEQ, 2, 2);
    // The 'a' is written as 1 byte. The lone DC00 at offset 2 is refused.
    checkFailure("EILSEQ: a lone low surrogate in UTF-16LE", "UTF-8", "UTF-16LE", "a\0\x00\xdc", 4, 16,
                 EILSEQ, 2, 1);
    // The 'a' becomes 2 UTF-16LE bytes. Then 0xC3 is followed by '(', which is not a continuation
    // byte.
    checkFailure("EILSEQ: invalid UTF-8", "UTF-16LE", "UTF-8", "a\xc3(", 3, 16, EILSEQ, 1, 2);
    // E0 followed by a byte below A0 is overlong, so nothing is taken.
    checkFailure("EILSEQ: overlong UTF-8", "UTF-16LE", "UTF-8", "\xe0\x80\xaf", 3, 16, EILSEQ, 0, 0);
    checkFailure("EILSEQ: a character CP1252 lacks (Greek omega)", "CP1252", "UTF-8", "\xc3\xa8\xce\xa9", 4,
                 16, EILSEQ, 2, 1);
    // After 'a', only one byte of the next code unit is left.
    checkFailure("EINVAL: UTF-16LE cut within a character", "UTF-8", "UTF-16LE", "a\0b", 3, 16, EINVAL, 2, 1);
    checkFailure("EINVAL: UTF-16LE cut within a surrogate pair", "UTF-8", "UTF-16LE", "a\0\x3d\xd8", 4, 16,
                 EINVAL, 2, 1);
    // 0x93 is a lead byte of CP932, and the input ends with no trail byte after it.
    checkFailure("EINVAL: CP932 cut after a lead byte", "UTF-8", "CP932", "A\x93", 2, 16, EINVAL, 1, 1);
    // The euro sign is cut after two of its three bytes. The è before it has already become one
    // CP1252 byte.
    checkFailure("EINVAL: UTF-8 cut within a character", "CP1252", "UTF-8", "\xc3\xa8\xe2\x82", 4, 16, EINVAL,
                 2, 1);

    {
        iconv_t cd = iconv_open("CP1252", "UTF-8");
        const char in[] = "\xc3\xa0\xe2\x82\xac";
        char out[8];
        char *inPointer = (char *)in, *outPointer = out;
        size_t inLeft = 5, outLeft = sizeof out;
        size_t result = iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft);
        // The euro sign maps to 0x80 in CP1252.
        report(result == 0 && outPointer - out == 2 && memcmp(out, "\xe0\x80", 2) == 0, "UTF-8 to CP1252");
        // Null pointers ask for a reset. They must succeed even though no encoding here keeps a
        // state.
        report(iconv(cd, NULL, NULL, NULL, NULL) == 0, "a reset (no input) returns 0");
        report(iconv_close(cd) == 0, "iconv_close returns 0");
    }

    {
        iconv_t cd = iconv_open("CP858", "UTF-8");
        const char in[] = "\xe2\x82\xac";
        char out[8];
        char *inPointer = (char *)in, *outPointer = out;
        size_t inLeft = 3, outLeft = sizeof out;
        size_t result = iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft);
        // The euro sign must come out as 0xD5, the byte where CP858 differs from CP850.
        report(result == 0 && outPointer - out == 1 && out[0] == '\xd5', "UTF-8 to CP858");
        iconv_close(cd);
    }

    const char *charset = locale_charset();
    // These two patterns are the two forms of name that locale_charset produces: "CPnnn" or
    // "UTF-8".
    report(charset != NULL && (strncmp(charset, "CP", 2) == 0 || strcmp(charset, "UTF-8") == 0),
           "locale_charset names a code page");
    // The name is printed even when the check passes, so the log shows which code page the system
    // reported.
    printf("     locale_charset: %s\n", charset ? charset : "(null)");

    printf("%s\n", failures == 0 ? "iconv: every check passed" : "iconv: some checks FAILED");
    // The exit code is 1 if any check failed.
    return failures == 0 ? 0 : 1;
}
