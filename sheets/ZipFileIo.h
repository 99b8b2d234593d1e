#pragma once

#include <ioapi.h>

// The file functions minizip reads and writes zip packages through, over QFile: a path with
// spaces, accents or of any length opens as on every other path of the program, on every system.
// The path handed to unzOpen2_64() or zipOpen2_64() is a `const QString *`.
namespace ZipFileIo {

zlib_filefunc64_def functions();

} // namespace ZipFileIo
