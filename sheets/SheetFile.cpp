/*
 * Opens a spreadsheet file by choosing a reader for it. readerFor checks the size, reads the first
 * 64 KB and lets kindOf classify the file: first by its leading bytes, then by whether it is text,
 * then by HTML markup and the suffix. It then hands the path to the matching reader's open. The
 * reader is held in a shared pointer; sheetNames and kind forward to it, and read checks the index
 * before calling it. A failure from open or read is tagged with the file's path.
 */
#include "sheets/SheetFile.h"

#include "sheets/CsvReader.h"
#include "sheets/HtmlTableReader.h"
#include "sheets/OdsReader.h"
#include "sheets/SheetLimits.h"
#include "sheets/XlsReader.h"
#include "sheets/XlsxReader.h"
#include "sheets/ZipPackage.h"

#include <QFile>
#include <QFileInfo>

using namespace SheetLimits;

namespace {

// Enough of the file to classify it; looksLikeHtml looks only at the first 4096 bytes of it.
constexpr qsizetype kHeadBytes = 64 * 1024;

enum class Kind
{
    Xlsx,
    Ods,
    Xls,
    Html,
    Csv,
    Unknown
};

// The kind of a zip package: an Excel workbook, an OpenDocument spreadsheet, or neither.
Kind zipKind(const QString &path)
{
    ZipPackage zip(path);
    // A file that starts like a zip but does not open as one is Unknown, and fails as an unknown
    // format.
    if (!zip.open())
        return Kind::Unknown;
    if (zip.contains(QStringLiteral("xl/workbook.xml")))
        return Kind::Xlsx;
    if (zip.contains(QStringLiteral("content.xml")) && zip.contains(QStringLiteral("mimetype"))) {
        const Result<QByteArray> type = zip.readPart(QStringLiteral("mimetype"));
        // The mimetype part is trimmed before the comparison, so trailing whitespace still
        // matches; another OpenDocument kind stays Unknown.
        if (type && type->trimmed() == "application/vnd.oasis.opendocument.spreadsheet")
            return Kind::Ods;
    }
    return Kind::Unknown;
}

// Whether an OLE2 file holds an encrypted Office document (an .xlsx or .docx saved with a
// password becomes one): its directory names an "EncryptedPackage" stream, in UTF-16.
bool isEncryptedPackage(const QString &path)
{
    static const QByteArray name = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray tail;
    for (QByteArray piece; !(piece = file.read(1024 * 1024)).isEmpty();) {
        const QByteArray window = tail + piece;
        if (window.contains(name))
            return true;
        // Carrying the last 31 bytes, one fewer than the name, into the next window finds a name
        // split across two 1 MB reads without reading the whole file at once.
        tail = window.right(name.size() - 1);
    }
    return false;
}

// Whether the first bytes of a file are those of text: no NUL and hardly any other control
// character (a UTF-16 text has its byte-order mark).
bool looksLikeText(const QByteArray &head)
{
    // UTF-16 text of plain letters is full of zero bytes, which the NUL check below would reject,
    // so its byte-order mark settles the question first.
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF"))
        return true;
    qsizetype controls = 0;
    for (const char c : head) {
        const uchar u = uchar(c);
        if (u == 0)
            return false;
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != 0x1A) || u == 0x7F)
            ++controls;
    }
    // At most one control character per hundred bytes: a 1000-byte head passes with 10 and fails
    // with 11.
    return controls * 100 <= head.size();
}

bool looksLikeHtml(const QByteArray &head)
{
    QByteArray start = head.left(4096).toLower();
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    start = start.trimmed();
    if (start.startsWith("<?xml")) // an XHTML document
        start = start.mid(start.indexOf("?>") + 2).trimmed();
    return start.startsWith("<html") || start.startsWith("<!doctype html") || start.startsWith("<table") ||
           start.startsWith("<meta") || start.startsWith("<head") || start.startsWith("<body");
}

Kind kindOf(const QString &path, const QByteArray &head)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The leading bytes decide before the suffix, so a zip or OLE2 file is never taken for text
    // whatever it is named.
    if (head.startsWith("PK\x03\x04"))
        return zipKind(path);
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return Kind::Xls;
    if (!looksLikeText(head))
        return Kind::Unknown;
    // The suffix alone is enough here, so a text file named .htm is read as HTML even without
    // markup.
    if (looksLikeHtml(head) || suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        return Kind::Html;
    // Text in a file named as a workbook that is not text is a damaged workbook, not a CSV.
    static const QStringList workbooks = {QStringLiteral("xlsx"), QStringLiteral("xlsm"),
                                          QStringLiteral("ods"), QStringLiteral("ots"),
                                          QStringLiteral("xltx")};
    if (workbooks.contains(suffix))
        return Kind::Unknown;
    return Kind::Csv;
}

} // namespace

Result<SheetFile> SheetFile::open(const QString &path)
{
    Result<std::shared_ptr<const SheetReader>> reader = readerFor(path);
    if (!reader)
        return reader.failure().about(path);
    return SheetFile(std::move(reader.value()), path);
}

Result<std::shared_ptr<const SheetReader>> SheetFile::readerFor(const QString &path)
{
    QFile file(path);
    SystemError::clear();
    if (!file.open(QIODevice::ReadOnly))
        return Failure::ofSystem(SystemError::last());
    // The size is checked before anything is read; a zero-byte file is reported as empty rather
    // than as an unknown format.
    if (file.size() > kMaxFileBytes)
        return tooBigFile();
    if (file.size() == 0)
        return emptyFile();
    const QByteArray head = file.read(kHeadBytes);
    file.close();

    Result<std::shared_ptr<const SheetReader>> reader = unknownFormat();
    switch (kindOf(path, head)) {
    case Kind::Xlsx:
        reader = XlsxReader::open(path);
        break;
    case Kind::Ods:
        reader = OdsReader::open(path);
        break;
    case Kind::Xls:
        // An OLE2 file holding an EncryptedPackage fails as password-protected before the helper
        // runs; finding out may scan the whole file.
        reader = isEncryptedPackage(path) ? Result<std::shared_ptr<const SheetReader>>(passwordProtected())
                                          : XlsReader::open(path);
        break;
    case Kind::Html:
        reader = HtmlTableReader::open(path);
        break;
    case Kind::Csv:
        reader = CsvReader::open(path);
        break;
    case Kind::Unknown:
        break;
    }
    return reader;
}

QStringList SheetFile::sheetNames() const
{
    return m_reader->sheetNames();
}

QString SheetFile::kind() const
{
    return m_reader->kind();
}

Result<> SheetFile::read(int index, const std::function<bool(const SheetRow &)> &row) const
{
    // SheetReader::read takes the index as valid, so it is checked here.
    if (index < 0 || index >= m_reader->sheetNames().size())
        return Failure::of(QStringLiteral("Il foglio di lavoro richiesto non c'è"), m_path);
    if (Result<> done = m_reader->read(index, row); !done)
        return done.failure().about(m_path);
    return {};
}
