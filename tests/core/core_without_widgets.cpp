// corvalla_core links and works in a program without Qt Widgets: records, archives, search lines,
// member photos, report layout and PDF output.
#include "members/MemberSearch.h"
#include "records/MemberPhoto.h"
#include "records/MemberRecord.h"
#include "reports/ListReportPage.h"
#include "reports/Report.h"
#include "storage/RecordArchive.h"
#include "storage/ResourceImage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef QT_WIDGETS_LIB
#error "corvalla_core must build without Qt Widgets"
#endif

// QTEST_MAIN builds this class and runs each private slot as a separate test case.
class CoreWithoutWidgets : public QObject
{
    Q_OBJECT

private slots:
    void noWidgetsLibraryIsLoaded()
    {
        // The process's memory maps list every shared library loaded so far, so this check needs a
        // Linux /proc filesystem.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray loaded = maps.readAll();
        // Requiring the Qt GUI library shows that the maps were really read, so the two absence
        // checks below mean something.
        QVERIFY(loaded.contains("libQt6Gui"));
        QVERIFY(!loaded.contains("libQt6Widgets"));
        QVERIFY(!loaded.contains("libQt6PrintSupport"));
    }

    void recordsSearchAndReports()
    {
        QTemporaryDir dir;
        // The archive file lives in the temporary folder, which is deleted when dir goes out of
        // scope at the end of the test.
        const RecordArchive archive(dir.filePath(QStringLiteral("Archivio_Iscritti.pro")), Member::layout());
        Member::Record r;
        r[Member::Tiratore] = QStringLiteral("Rossi Mario");
        r[Member::Quota] = QStringLiteral("25,00");
        // valueOr(-1) turns a failed append into -1; the test expects the first record of a new
        // file at index 0.
        QCOMPARE(archive.appendBytes(Member::encode(r)).valueOr(-1), qint64(0));
        QByteArray bytes;
        QVERIFY(archive.readBytes(0, bytes));
        QCOMPARE(Member::decode(bytes)[Member::Tiratore], QStringLiteral("Rossi Mario"));
        // buildLine works from the raw record bytes, not from the decoded record.
        QVERIFY(MemberSearch::buildLine(MemberSearch::LineKind::Result, bytes.constData())
                    .startsWith(QStringLiteral("Rossi Mario")));

        QVERIFY(!resourceImage(QStringLiteral(":/pictures/foto_vuota.svg"), QSize(30, 40)).isNull());
        QCOMPARE(MemberPhoto::placeholder().size(), QSize(307, 394));

        Reports::PreparedReport report;
        const Result<> prepared =
            ListReportPage::prepare(QStringLiteral("Riepilogo"), {QStringLiteral("Rossi Mario")}, &report);
        // On failure, QVERIFY2 shows the reason the report could not be prepared.
        QVERIFY2(prepared, qPrintable(prepared.failure().reason));
        const QString pdf = dir.filePath(QStringLiteral("riepilogo.pdf"));
        const Result<> rendered = Reports::renderPdf(report, pdf);
        QVERIFY2(rendered, qPrintable(rendered.failure().reason));
        QVERIFY(QFile(pdf).size() > 0);
    }
};

QTEST_MAIN(CoreWithoutWidgets)
#include "core_without_widgets.moc"
