/*
 * Builds a year file's path and reads one record by index through the record archive, decoding its
 * raw bytes into a receipt.
 */
#include "records/YearFile.h"

#include "storage/ProgramFolder.h"
#include "text/TextUtil.h"

QString YearFile::pathFor(const QString &year)
{
    return programFolder() + trimBlanks(year) + QStringLiteral(".ric");
}

Result<> YearFile::read(qint64 index, Receipt::Record &record) const
{
    QByteArray bytes;
    if (Result<> got = m_archive.readBytes(index, bytes); !got)
        return got;
    record = Receipt::decode(bytes);
    return {};
}
