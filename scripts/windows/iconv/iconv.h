#pragma once

// A small iconv for the Windows build, over the system's own code page tables
// (MultiByteToWideChar and WideCharToMultiByte): MinGW-w64 has no iconv, and FreeXL needs one to
// turn the strings of an .xls file into UTF-8.
//
// Encodings by name, in any case: "UTF-8", "UTF-16LE", "ASCII" (also "US-ASCII"), "MacRoman" (also
// "Macintosh"), and Windows code pages as "CPnnn" or "WINDOWS-nnn" (CP437 to CP1258, CP1361 and the
// others the system knows). No "//TRANSLIT" or "//IGNORE": a character that cannot be converted is
// an error, as with a plain iconv.
//
// The calls follow iconv's rules: iconv() advances the four pointers and counts past what it
// converted; on failure it returns (size_t)-1 with errno E2BIG (the output is full), EILSEQ (an
// invalid input sequence, or a character the output encoding lacks; the input stops at it) or
// EINVAL (the input ends within a character; the input stops at that character's start).
// iconv_open() returns (iconv_t)-1 with errno EINVAL for an encoding it does not know.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void *iconv_t;

iconv_t iconv_open(const char *tocode, const char *fromcode);
size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf, size_t *outbytesleft);
int iconv_close(iconv_t cd);

#ifdef __cplusplus
}
#endif
