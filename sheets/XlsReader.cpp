#include "sheets/XlsReader.h"

#include "sheets/SheetLimits.h"
#include "sheets/XlsStream.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cmath>

using namespace SheetLimits;

namespace {

Failure unreadable()
{
    return damaged(QStringLiteral("il formato Excel 97-2003 non si può leggere"));
}

Failure failureOf(qint32 outcome)
{
    switch (outcome) {
    case XlsStream::kPasswordProtected:
        return passwordProtected();
    case XlsStream::kNoMemory:
        return Failure::of(QStringLiteral("Memoria insufficiente per leggere il file"));
    case XlsStream::kCannotOpen:
        return Failure::of(QStringLiteral("Il file non si può aprire"));
    case XlsStream::kNoWorkbook:
        return damaged(QStringLiteral("non contiene una cartella di lavoro di Excel"));
    case XlsStream::kUnsupportedCharset:
        return Failure::of(QStringLiteral("Il file usa una codifica dei caratteri non supportata"));
    default:
        return unreadable();
    }
}

// One run of the helper program, whose output is read as it comes: on the caller's thread, with
// or without an event loop. The helper is stopped when the run goes, however far it got.
class HelperRun
{
public:
    HelperRun(const XlsHelper &helper, const QStringList &arguments) : m_silenceMs(helper.silenceMs)
    {
        m_process.setProgram(helper.program);
        m_process.setArguments(arguments);
        m_process.setStandardInputFile(QProcess::nullDevice());
        // A crash of FreeXL is the expected end of a damaged file, not news for the log.
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QIODevice::ReadOnly);
        if (!m_process.waitForStarted(m_silenceMs))
            m_end = End::NotStarted;
    }

    ~HelperRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(m_silenceMs);
        }
    }

    HelperRun(const HelperRun &) = delete;
    HelperRun &operator=(const HelperRun &) = delete;

    // Reads exactly `size` bytes of the output; false when it ended first, the helper wrote nothing
    // for too long, or it never started.
    bool read(void *data, qint64 size)
    {
        char *p = static_cast<char *>(data);
        while (size > 0 && m_end == End::None) {
            const qint64 got = m_process.read(p, size);
            if (got > 0) {
                p += got;
                size -= got;
            } else if (got < 0) {
                m_end = End::Ended;
            } else if (!m_process.waitForReadyRead(m_silenceMs) && m_process.bytesAvailable() == 0) {
                m_end = m_process.state() == QProcess::NotRunning ? End::Ended : End::TimedOut;
            }
        }
        return size == 0;
    }
    template <typename T> bool get(T &value) { return read(&value, sizeof value); }

    // Why reading the output failed: the helper did not start or did not answer in time, or its
    // output was not what the helper writes for a workbook it read to the end, which is how a
    // damaged file ends it.
    Failure failure() const
    {
        switch (m_end) {
        case End::NotStarted:
            return Failure::of(QStringLiteral("Il programma di lettura dei file Excel 97-2003 non si può "
                                              "avviare (") +
                               m_process.program() + QStringLiteral(": ") + m_process.errorString() +
                               QLatin1Char(')'));
        case End::TimedOut:
            return Failure::of(QStringLiteral("Il programma di lettura dei file Excel 97-2003 non risponde "
                                              "più: il file è forse danneggiato"));
        case End::None:
        case End::Ended:
            break;
        }
        return unreadable();
    }

private:
    enum class End
    {
        None,
        NotStarted,
        Ended,
        TimedOut
    };

    QProcess m_process;
    int m_silenceMs;
    End m_end = End::None;
};

// Starts the helper and reads the outcome of opening the file; a failure when it did not open it.
Result<> start(HelperRun &run)
{
    qint32 outcome = 0;
    if (!run.get(outcome))
        return run.failure();
    if (outcome != XlsStream::kOk)
        return failureOf(outcome);
    return {};
}

bool readText(HelperRun &run, QString &text)
{
    quint32 size = 0;
    if (!run.get(size) || size > XlsStream::kMaxTextBytes)
        return false;
    QByteArray utf8(qsizetype(size), Qt::Uninitialized);
    if (!run.read(utf8.data(), utf8.size()))
        return false;
    text = QString::fromUtf8(utf8);
    return true;
}

bool readCell(HelperRun &run, SheetCell &cell)
{
    quint8 kind = 0;
    if (!run.get(kind))
        return false;
    switch (SheetCell::Kind(kind)) {
    case SheetCell::Kind::Text: {
        QString text;
        if (!readText(run, text))
            return false;
        cell = text.isEmpty() ? SheetCell() : SheetCell::ofText(text);
        return true;
    }
    case SheetCell::Kind::Number: {
        double number = 0;
        if (!run.get(number) || !std::isfinite(number))
            return false;
        cell = SheetCell::ofNumber(number);
        return true;
    }
    case SheetCell::Kind::Date: {
        qint64 day = 0;
        if (!run.get(day))
            return false;
        cell = SheetCell::ofDate(QDate::fromJulianDay(day));
        return cell.date.isValid();
    }
    case SheetCell::Kind::Empty:
        cell = SheetCell();
        return true;
    }
    return false;
}

} // namespace

XlsHelper XlsHelper::standard()
{
    const QString name = QStringLiteral(CORVALLA_XLS_HELPER);
    QStringList folders;
    if (QCoreApplication::instance())
        folders.append(QCoreApplication::applicationDirPath());
    folders.append(QStringLiteral(CORVALLA_XLS_HELPER_DIR));
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return {path};
    }
    return {QDir(folders.first()).filePath(name)};
}

Result<std::shared_ptr<const SheetReader>> XlsReader::open(const QString &path, const XlsHelper &helper)
{
    HelperRun run(helper, {QStringLiteral("names"), path});
    if (Result<> started = start(run); !started)
        return started.failure();
    std::shared_ptr<XlsReader> reader(new XlsReader);
    reader->m_path = path;
    reader->m_helper = helper;
    quint32 count = 0;
    if (!run.get(count) || count > XlsStream::kMaxSheets)
        return run.failure();
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        if (!readText(run, name))
            return run.failure();
        reader->m_names.append(name);
    }
    return std::shared_ptr<const SheetReader>(std::move(reader));
}

Result<> XlsReader::read(int index, const RowSink &sink) const
{
    HelperRun run(m_helper, {QStringLiteral("rows"), QString::number(index), m_path});
    if (Result<> started = start(run); !started)
        return started;
    RowFeed feed(sink);
    for (;;) {
        quint32 size = 0;
        if (!run.get(size))
            return run.failure();
        if (size == XlsStream::kEndOfSheet) {
            qint32 outcome = 0;
            if (!run.get(outcome))
                return run.failure();
            return outcome == XlsStream::kOk ? feed.result() : failureOf(outcome);
        }
        if (size > quint32(kMaxColumns) + 1)
            return run.failure();
        SheetRow row(size);
        for (SheetCell &cell : row)
            if (!readCell(run, cell))
                return run.failure();
        if (!feed.add(std::move(row)))
            return feed.result(); // the helper is stopped as `run` goes
    }
}
