#pragma once

// The character set of the user's ANSI code page, in the names iconv_open() takes ("CP1252"), or
// "UTF-8" when the system runs with UTF-8 as its ANSI code page.

#ifdef __cplusplus
extern "C" {
#endif

const char *locale_charset(void);

#ifdef __cplusplus
}
#endif
