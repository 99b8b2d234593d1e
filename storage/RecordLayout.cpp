/*
 * Converts between record bytes and one text per field by walking the layout's field table and
 * handing each field's slice to the fixed-text codec. Each slice starts at the field's offset and
 * spans its width. The list forms size their inputs first, then call the pointer loops.
 */
#include "storage/RecordLayout.h"

int RecordLayout::indexOf(QStringView name) const
{
    // A linear scan, so with two fields of the same name the earlier one wins.
    for (int i = 0; i < m_count; ++i)
        if (name == QLatin1String(m_fields[i].name))
            return i;
    return -1;
}

void encodeRecord(const RecordLayout &layout, const QString *texts, char *record)
{
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const FieldSpec &f = layout.field(i);
        encodeFixedText(record + f.offset, f.width, texts[i]);
    }
}

void decodeRecord(const RecordLayout &layout, const char *record, QString *texts)
{
    for (int i = 0; i < layout.fieldCount(); ++i)
        texts[i] = decodeField(layout, record, i);
}

QString decodeField(const RecordLayout &layout, const char *record, int field)
{
    const FieldSpec &f = layout.field(field);
    return decodeFixedText(record + f.offset, f.width);
}

QByteArray encodeRecord(const RecordLayout &layout, const QStringList &texts)
{
    // Missing texts are padded with empty ones so the loop never reads past the list, and texts
    // past the field count are ignored.
    QStringList all = texts;
    while (all.size() < layout.fieldCount())
        all.append(QString());
    QByteArray bytes(layout.recordSize(), '\0');
    encodeRecord(layout, all.constData(), bytes.data());
    return bytes;
}

QStringList decodeRecord(const RecordLayout &layout, const QByteArray &bytes)
{
    QStringList texts(layout.fieldCount());
    if (bytes.size() >= layout.recordSize())
        decodeRecord(layout, bytes.constData(), texts.data());
    return texts;
}
