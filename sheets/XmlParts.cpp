/*
 * Collects an element's character data up to its own end tag, counting depth so nested children's
 * text joins in, and fails as soon as the collected text passes the cell limit.
 */
#include "sheets/XmlParts.h"

namespace XmlParts {

Result<QString> elementText(QXmlStreamReader &xml)
{
    QString text;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            text += xml.text();
            if (text.size() > SheetLimits::kMaxCellChars)
                return SheetLimits::cellTooBig();
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace XmlParts
