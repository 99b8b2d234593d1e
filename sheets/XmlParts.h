#pragma once

#include "sheets/SheetLimits.h"
#include "sheets/ZipPackage.h"

#include <QXmlStreamReader>

// Helpers for the XML parts of zip workbooks.
namespace XmlParts {

// Why reading a part stopped: the part itself stopped early (broken data, a zip bomb), or its XML
// is not well formed.
inline Failure failureOf(const QXmlStreamReader &xml, const ZipPartDevice *device)
{
    if (device && device->stoppedEarly())
        return device->failure();
    Q_UNUSED(xml);
    return SheetLimits::brokenXml();
}

inline QStringView attribute(const QXmlStreamReader &xml, QLatin1StringView name)
{
    return xml.attributes().value(name);
}

// The text of the element just started, up to its end, children's texts included; a failure past
// the cell limit.
Result<QString> elementText(QXmlStreamReader &xml);

} // namespace XmlParts
