// The iconv of the Windows build (see iconv.h): one character at a time, decoded from the input
// encoding into a Unicode code point, then encoded into the output encoding. UTF-8, UTF-16LE and
// ASCII are done here; every Windows code page goes through the system's tables.

#include "iconv.h"
#include "localcharset.h"

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

enum Kind
{
    KIND_UTF8,
    KIND_UTF16LE,
    KIND_ASCII,
    KIND_SINGLE_BYTE, // a code page of one byte a character: CP437, CP1252, MacRoman...
    KIND_DOUBLE_BYTE, // a code page with lead bytes: CP932, CP936, CP949, CP950, CP1361
};

#define NO_CHARACTER 0xFFFFFFFFu

struct Encoding
{
    enum Kind kind;
    UINT codePage;
    DWORD toBytesFlags;      // for WideCharToMultiByte
    int euroAtD5;            // CP858 on a system without it: CP850 with the euro sign at 0xD5
    uint32_t byteChar[256];  // single byte: the character of each byte, or NO_CHARACTER
    unsigned char lead[256]; // double byte: 1 for a lead byte
};

struct Converter
{
    struct Encoding from;
    struct Encoding to;
};

// The name in capitals, for comparing; false when it is too long to be one of ours.
static int upperName(const char *name, char *upper, size_t size)
{
    size_t i = 0;
    for (; name[i] != '\0'; ++i) {
        if (i + 1 >= size)
            return 0;
        char ch = name[i];
        upper[i] = (ch >= 'a' && ch <= 'z') ? (char)(ch - 'a' + 'A') : ch;
    }
    upper[i] = '\0';
    return 1;
}

// The number after `prefix` in `name` ("CP1252" after "CP"), or 0 when there is none.
static UINT codePageNumber(const char *name, const char *prefix)
{
    size_t length = strlen(prefix);
    if (strncmp(name, prefix, length) != 0)
        return 0;
    const char *digits = name + length;
    if (*digits == '\0' || strlen(digits) > 5)
        return 0;
    UINT number = 0;
    for (const char *d = digits; *d != '\0'; ++d) {
        if (*d < '0' || *d > '9')
            return 0;
        number = number * 10 + (UINT)(*d - '0');
    }
    return number;
}

static int setCodePage(struct Encoding *e, UINT codePage)
{
    switch (codePage) {
    case CP_UTF8:
        e->kind = KIND_UTF8;
        return 1;
    case 1200: // UTF-16LE
        e->kind = KIND_UTF16LE;
        return 1;
    case 20127: // US-ASCII
        e->kind = KIND_ASCII;
        return 1;
    case 0: // CP_ACP: not a code page of its own
    case 1:
    case 2:
    case 3:
    case 42:
        return 0;
    }
    CPINFO info;
    if (codePage == 858 && !GetCPInfo(codePage, &info)) {
        // CP858 is CP850 but for one byte, where the euro sign took the place of the dotless i;
        // some systems (wine) lack it.
        if (!setCodePage(e, 850))
            return 0;
        e->euroAtD5 = 1;
        e->byteChar[0xD5] = 0x20AC;
        return 1;
    }
    if (!GetCPInfo(codePage, &info))
        return 0;
    e->codePage = codePage;

    // Characters the code page lacks are an error rather than a look-alike; the few code pages
    // that refuse the flag go without it.
    char probe[8];
    BOOL usedDefault = FALSE;
    e->toBytesFlags = WC_NO_BEST_FIT_CHARS;
    if (WideCharToMultiByte(codePage, e->toBytesFlags, L"A", 1, probe, sizeof probe, NULL, &usedDefault) == 0)
        e->toBytesFlags = 0;

    if (info.MaxCharSize == 1) {
        e->kind = KIND_SINGLE_BYTE;
        for (int b = 0; b < 256; ++b) {
            char byte = (char)b;
            WCHAR wide[2];
            int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &byte, 1, wide, 2);
            e->byteChar[b] = n == 1 ? wide[0] : NO_CHARACTER;
        }
        return 1;
    }
    if (info.MaxCharSize == 2) {
        e->kind = KIND_DOUBLE_BYTE;
        memset(e->lead, 0, sizeof e->lead);
        for (int r = 0; r + 1 < MAX_LEADBYTES && info.LeadByte[r] != 0; r += 2)
            for (int b = info.LeadByte[r]; b <= info.LeadByte[r + 1]; ++b)
                e->lead[b] = 1;
        return 1;
    }
    return 0; // GB18030, the ISO-2022 ones and UTF-7 keep a state or take up to four bytes
}

static int parseEncoding(const char *name, struct Encoding *e)
{
    char upper[32];
    if (name == NULL || !upperName(name, upper, sizeof upper))
        return 0;
    memset(e, 0, sizeof *e);
    if (strcmp(upper, "UTF-8") == 0 || strcmp(upper, "UTF8") == 0)
        return setCodePage(e, CP_UTF8);
    if (strcmp(upper, "UTF-16LE") == 0 || strcmp(upper, "UTF16LE") == 0)
        return setCodePage(e, 1200);
    if (strcmp(upper, "ASCII") == 0 || strcmp(upper, "US-ASCII") == 0 || strcmp(upper, "ANSI_X3.4-1968") == 0)
        return setCodePage(e, 20127);
    if (strcmp(upper, "MACROMAN") == 0 || strcmp(upper, "MACINTOSH") == 0)
        return setCodePage(e, 10000);
    UINT codePage = codePageNumber(upper, "CP");
    if (codePage == 0)
        codePage = codePageNumber(upper, "WINDOWS-");
    return codePage != 0 && setCodePage(e, codePage);
}

iconv_t iconv_open(const char *tocode, const char *fromcode)
{
    struct Converter *k = malloc(sizeof *k);
    if (k == NULL) {
        errno = ENOMEM;
        return (iconv_t)-1;
    }
    if (!parseEncoding(fromcode, &k->from) || !parseEncoding(tocode, &k->to)) {
        free(k);
        errno = EINVAL;
        return (iconv_t)-1;
    }
    return k;
}

int iconv_close(iconv_t cd)
{
    if (cd == NULL || cd == (iconv_t)-1) {
        errno = EBADF;
        return -1;
    }
    free(cd);
    return 0;
}

static int isHighSurrogate(uint32_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}
static int isLowSurrogate(uint32_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

static int decodeUtf8(const unsigned char *in, size_t left, uint32_t *c, size_t *length)
{
    unsigned char b = in[0];
    size_t n;
    uint32_t value;
    if (b < 0x80) {
        *c = b;
        *length = 1;
        return 0;
    }
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        value = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        value = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        value = b & 0x07;
    } else {
        return EILSEQ;
    }
    for (size_t i = 1; i < n; ++i) {
        if (i >= left)
            return EINVAL;
        unsigned char next = in[i];
        if ((next & 0xC0) != 0x80)
            return EILSEQ;
        // The second byte already tells an overlong form, a surrogate or a code point past U+10FFFF.
        if (i == 1 && ((b == 0xE0 && next < 0xA0) || (b == 0xED && next >= 0xA0) ||
                       (b == 0xF0 && next < 0x90) || (b == 0xF4 && next >= 0x90)))
            return EILSEQ;
        value = (value << 6) | (next & 0x3F);
    }
    *c = value;
    *length = n;
    return 0;
}

static int decodeUtf16le(const unsigned char *in, size_t left, uint32_t *c, size_t *length)
{
    if (left < 2)
        return EINVAL;
    uint32_t unit = in[0] | (uint32_t)in[1] << 8;
    if (isLowSurrogate(unit))
        return EILSEQ;
    if (!isHighSurrogate(unit)) {
        *c = unit;
        *length = 2;
        return 0;
    }
    if (left < 4)
        return EINVAL;
    uint32_t low = in[2] | (uint32_t)in[3] << 8;
    if (!isLowSurrogate(low))
        return EILSEQ;
    *c = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    *length = 4;
    return 0;
}

static int decodeDoubleByte(const struct Encoding *e, const unsigned char *in, size_t left, uint32_t *c,
                            size_t *length)
{
    size_t n = e->lead[in[0]] ? 2 : 1;
    if (n > left)
        return EINVAL;
    WCHAR wide[2];
    int units = MultiByteToWideChar(e->codePage, MB_ERR_INVALID_CHARS, (const char *)in, (int)n, wide, 2);
    if (units == 1 && !isHighSurrogate(wide[0]) && !isLowSurrogate(wide[0]))
        *c = wide[0];
    else if (units == 2 && isHighSurrogate(wide[0]) && isLowSurrogate(wide[1]))
        *c = 0x10000 + (((uint32_t)wide[0] - 0xD800) << 10) + ((uint32_t)wide[1] - 0xDC00);
    else
        return EILSEQ;
    *length = n;
    return 0;
}

// One character from the `left` (at least one) bytes at `in`: 0 with the character and the bytes
// it took, or EILSEQ (not a character of the encoding) or EINVAL (the bytes end within it).
static int decode(const struct Encoding *e, const unsigned char *in, size_t left, uint32_t *c, size_t *length)
{
    switch (e->kind) {
    case KIND_UTF8:
        return decodeUtf8(in, left, c, length);
    case KIND_UTF16LE:
        return decodeUtf16le(in, left, c, length);
    case KIND_ASCII:
        if (in[0] >= 0x80)
            return EILSEQ;
        *c = in[0];
        *length = 1;
        return 0;
    case KIND_SINGLE_BYTE:
        if (e->byteChar[in[0]] == NO_CHARACTER)
            return EILSEQ;
        *c = e->byteChar[in[0]];
        *length = 1;
        return 0;
    case KIND_DOUBLE_BYTE:
        return decodeDoubleByte(e, in, left, c, length);
    }
    return EILSEQ;
}

// Character `c` into the `room` bytes at `out`: 0 with the bytes written, or E2BIG (no room for
// it) or EILSEQ (the encoding lacks it).
static int encode(const struct Encoding *e, uint32_t c, unsigned char *out, size_t room, size_t *length)
{
    unsigned char bytes[8];
    size_t n = 0;
    switch (e->kind) {
    case KIND_UTF8:
        if (c < 0x80) {
            bytes[n++] = (unsigned char)c;
        } else if (c < 0x800) {
            bytes[n++] = (unsigned char)(0xC0 | c >> 6);
            bytes[n++] = (unsigned char)(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes[n++] = (unsigned char)(0xE0 | c >> 12);
            bytes[n++] = (unsigned char)(0x80 | ((c >> 6) & 0x3F));
            bytes[n++] = (unsigned char)(0x80 | (c & 0x3F));
        } else {
            bytes[n++] = (unsigned char)(0xF0 | c >> 18);
            bytes[n++] = (unsigned char)(0x80 | ((c >> 12) & 0x3F));
            bytes[n++] = (unsigned char)(0x80 | ((c >> 6) & 0x3F));
            bytes[n++] = (unsigned char)(0x80 | (c & 0x3F));
        }
        break;
    case KIND_UTF16LE:
        if (c < 0x10000) {
            bytes[n++] = (unsigned char)(c & 0xFF);
            bytes[n++] = (unsigned char)(c >> 8);
        } else {
            uint32_t high = 0xD800 + ((c - 0x10000) >> 10), low = 0xDC00 + ((c - 0x10000) & 0x3FF);
            bytes[n++] = (unsigned char)(high & 0xFF);
            bytes[n++] = (unsigned char)(high >> 8);
            bytes[n++] = (unsigned char)(low & 0xFF);
            bytes[n++] = (unsigned char)(low >> 8);
        }
        break;
    case KIND_ASCII:
        if (c >= 0x80)
            return EILSEQ;
        bytes[n++] = (unsigned char)c;
        break;
    case KIND_SINGLE_BYTE:
        if (e->euroAtD5 && c == 0x0131)
            return EILSEQ;
        if (e->euroAtD5 && c == 0x20AC) {
            bytes[n++] = 0xD5;
            break;
        }
        // fall through
    case KIND_DOUBLE_BYTE: {
        WCHAR wide[2];
        int units = 0;
        if (c < 0x10000) {
            wide[units++] = (WCHAR)c;
        } else {
            wide[units++] = (WCHAR)(0xD800 + ((c - 0x10000) >> 10));
            wide[units++] = (WCHAR)(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        BOOL usedDefault = FALSE;
        int written = WideCharToMultiByte(e->codePage, e->toBytesFlags, wide, units, (char *)bytes,
                                          sizeof bytes, NULL, &usedDefault);
        if (written <= 0 || usedDefault)
            return EILSEQ;
        n = (size_t)written;
        break;
    }
    }
    if (n > room)
        return E2BIG;
    memcpy(out, bytes, n);
    *length = n;
    return 0;
}

size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf, size_t *outbytesleft)
{
    if (cd == NULL || cd == (iconv_t)-1) {
        errno = EBADF;
        return (size_t)-1;
    }
    // No encoding here keeps a shift state: there is nothing to reset, nor to write.
    if (inbuf == NULL || *inbuf == NULL)
        return 0;

    const struct Converter *k = cd;
    const unsigned char *in = (const unsigned char *)*inbuf;
    size_t inLeft = *inbytesleft;
    int haveOutput = outbuf != NULL && *outbuf != NULL && outbytesleft != NULL;
    unsigned char *out = haveOutput ? (unsigned char *)*outbuf : NULL;
    size_t outLeft = haveOutput ? *outbytesleft : 0;
    int failure = 0;
    while (inLeft > 0) {
        uint32_t c;
        size_t taken, written;
        failure = decode(&k->from, in, inLeft, &c, &taken);
        if (failure == 0)
            failure = encode(&k->to, c, out, outLeft, &written);
        if (failure != 0)
            break;
        in += taken;
        inLeft -= taken;
        out += written;
        outLeft -= written;
    }
    *inbuf = (char *)in;
    *inbytesleft = inLeft;
    if (haveOutput) {
        *outbuf = (char *)out;
        *outbytesleft = outLeft;
    }
    if (failure != 0) {
        errno = failure;
        return (size_t)-1;
    }
    return 0; // every character was converted exactly
}

const char *locale_charset(void)
{
    static char name[16];
    UINT codePage = GetACP();
    if (codePage == CP_UTF8)
        return "UTF-8";
    snprintf(name, sizeof name, "CP%u", codePage);
    return name;
}
