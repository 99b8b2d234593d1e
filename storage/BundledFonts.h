#pragma once

#include <QString>

// The fonts the program brings in its own folder. The page designs were measured with the
// Liberation fonts, which have the widths of Arial, Courier New and Times New Roman: on Linux they
// come from the system's packages; the Windows program brings them in the folder `fonts` beside
// it, so that a page prints with the same positions on both systems.
namespace BundledFonts {

// Loads every font file in `folder` (nothing happens when there is none), and makes the loaded
// Liberation families stand in for the families the designs name where the system lacks those.
// The number of font files loaded.
int load(const QString &folder);

} // namespace BundledFonts
