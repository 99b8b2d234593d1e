// The program's file dialogs speak Italian through and through: dates in the file list, and
// column headings wide enough for their Italian words.
#include "ModalHelper.h"
#include "WindowTestSupport.h"

#include "widgets/FileDialogs.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// Each private slot is a Qt Test function, run in declaration order with initTestCase first.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { corvallaWindowTestInit(); }

    // Writes one file with a fixed modification time, opens the program's open-file dialog and,
    // from a hook that runs while it is on screen, reads the first row's date and collects every
    // heading narrower than it wants.
    void detailViewShowsItalianDatesAndWholeHeadings()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("verbale.pdf")), "verbale");
        QFile file(dir.filePath(QStringLiteral("verbale.pdf")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The modification time is set through the open file, and a fixed time lets the expected
        // date text be compared exactly.
        QVERIFY(
            file.setFileTime(QDateTime(QDate(2026, 12, 10), QTime(9, 5)), QFileDevice::FileModificationTime));
        file.close();

        QString date;
        QStringList cut;
        const auto ran = Modal::whenShown<QFileDialog>([&](QFileDialog *dialog) {
            dialog->setDirectory(dir.path());
            dialog->setViewMode(QFileDialog::Detail);
            auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            QElapsedTimer clock;
            clock.start();
            // The directory is listed asynchronously, so this polls every 20 ms for up to 10 s
            // until a row appears, then waits 100 ms more for the columns to settle.
            while (view->model()->rowCount(view->rootIndex()) < 1 && clock.elapsed() < 10000)
                QTest::qWait(20);
            QTest::qWait(100);
            // Column 3 of the detail view holds the modification date, expected as day/month/year
            // and 24-hour hour:minute.
            date = view->model()->index(0, 3, view->rootIndex()).data().toString();
            const QHeaderView *header = view->header();
            for (int i = 0; i < header->count(); ++i) {
                const QString heading = header->model()->headerData(i, Qt::Horizontal).toString();
                // A section smaller than its size hint cannot show its whole heading; the cut
                // headings become the failure message below.
                if (header->sectionSizeHint(i) > header->sectionSize(i))
                    cut << heading;
            }
            // Rejecting the dialog lets getOpenFileName return, so the checks below run only after
            // the hook has filled date and cut.
            dialog->reject();
        });
        FileDialogs::getOpenFileName(nullptr, QStringLiteral("Selezionare il file da allegare:"),
                                     QStringLiteral("Tutti i file (*.*)|*"));
        QVERIFY(*ran);
        QCOMPARE(date, QStringLiteral("10/12/2026 09:05"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char(','))));
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
