/*
 * Builds every member archive path from the program folder. Record reads and writes go through a
 * RecordArchive made with the member layout for each call, so no file stays open between calls.
 * Records cross as bytes and are converted by Member::encode and Member::decode.
 */
#include "records/MemberArchive.h"

#include "storage/ProgramFolder.h"

#include <QFileInfo>

namespace MemberArchive {

QString filePath()
{
    return programFolder() + QStringLiteral("Archivio_Iscritti.pro");
}
QString photoFolder()
{
    return programFolder() + QStringLiteral("Anagrafica/");
}
QString photoPath(const QString &position)
{
    // The position is trimmed, so " 12 " gives Scheda_Iscritto_12.jpg.
    return photoFolder() + QStringLiteral("Scheda_Iscritto_") + position.trimmed() + QStringLiteral(".jpg");
}
QString attachmentsFolder()
{
    return programFolder() + QStringLiteral("Documenti_Allegati/");
}
QString attachmentPath(const QString &name)
{
    return attachmentsFolder() + name;
}

QString openableAttachment(const QString &name)
{
    // Names that could point outside the folder are refused before any disk access: empty,
    // containing '/', "." or "..".
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return QString();
    const QString path = attachmentPath(name);
    const QFileInfo file(path);
    // Only an existing file is resolved, because its canonical path follows links; a missing file
    // is returned as its plain path.
    if (file.exists()) {
        // The trailing '/' keeps a sibling folder such as Documenti_Allegati2 from passing the
        // prefix test.
        const QString folder = QFileInfo(attachmentsFolder()).canonicalFilePath() + QLatin1Char('/');
        if (!file.canonicalFilePath().startsWith(folder))
            return QString();
    }
    return path;
}

QString accessMessage()
{
    return QStringLiteral(
        "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
        "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
        "programma.");
}

RecordArchive archive()
{
    return RecordArchive(filePath(), Member::layout());
}

Result<qint64> count()
{
    return archive().count();
}

Result<> read(qint64 index, Member::Record &record)
{
    QByteArray bytes;
    // On a failed read the caller's record is left untouched.
    if (Result<> got = archive().readBytes(index, bytes); !got)
        return got;
    record = Member::decode(bytes);
    return {};
}

Result<> write(qint64 index, const Member::Record &record)
{
    return archive().writeBytes(index, Member::encode(record));
}

Result<qint64> append(const Member::Record &record)
{
    return archive().appendBytes(Member::encode(record));
}

Result<> scan(const std::function<bool(qint64 index, const char *record)> &visit)
{
    return archive().scan(visit);
}

} // namespace MemberArchive
