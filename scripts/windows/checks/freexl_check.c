// Reads the first sheet of an .xls file with the Windows build of FreeXL, and prints its BIFF version,
// its code page and then each cell, one a line, as "row column kind value": the text of a text cell
// in hexadecimal UTF-8 bytes (so that no console code page stands in between), a number as it is.
// Run under wine by scripts/windows/check-libraries.sh, which compares the texts.

#include <freexl.h>
#include <stdio.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: freexl_check FILE.xls\n");
        return 2;
    }
    const void *handle = NULL;
    int code = freexl_open(argv[1], &handle);
    if (code != FREEXL_OK) {
        fprintf(stderr, "freexl_open: error %d\n", code);
        return 1;
    }
    unsigned int version = 0, codePage = 0;
    freexl_get_info(handle, FREEXL_BIFF_VERSION, &version);
    freexl_get_info(handle, FREEXL_BIFF_CODEPAGE, &codePage);
    printf("biff %u\ncodepage %u\n", version, codePage);

    unsigned int rows = 0;
    unsigned short columns = 0;
    if ((code = freexl_select_active_worksheet(handle, 0)) != FREEXL_OK ||
        (code = freexl_worksheet_dimensions(handle, &rows, &columns)) != FREEXL_OK) {
        fprintf(stderr, "first sheet: error %d\n", code);
        freexl_close(handle);
        return 1;
    }
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if ((code = freexl_get_cell_value(handle, r, c, &value)) != FREEXL_OK) {
                fprintf(stderr, "cell %u,%u: error %d\n", r, c, code);
                freexl_close(handle);
                return 1;
            }
            switch (value.type) {
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                printf("%u %u text ", r, c);
                for (const unsigned char *p = (const unsigned char *)value.value.text_value; *p != 0; ++p)
                    printf("%02x", *p);
                printf("\n");
                break;
            case FREEXL_CELL_INT:
                printf("%u %u int %d\n", r, c, value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                printf("%u %u double %.2f\n", r, c, value.value.double_value);
                break;
            case FREEXL_CELL_NULL:
                break;
            default:
                printf("%u %u other %d\n", r, c, value.type);
                break;
            }
        }
    }
    freexl_close(handle);
    return 0;
}
