/*
 * Checks the help, info and splash windows and the help topic parser. parseHelpTopic is fed raw
 * bytes with different line ends, a byte order mark and accents. Each of the seven built-in topics
 * is found by title, counted and opened through showHelpTopic in a modal TfrmGuida. The link
 * labels are pressed and released while the TMisc test hook records what goes to the open
 * operation. Each window's caption, its lack of title-bar buttons and its own close button are
 * checked too. The program folder points at an empty temporary folder for the whole run.
 */
#include "AppTestSupport.h"
#include "WindowTestSupport.h"
#include "app/windows/TfrmInfo.h"
#include "app/windows/TfrmSplash.h"
#include "storage/ProgramFolder.h"
#include "text/HelpTopics.h"
#include "widgets/OpenURL.h"
#include "widgets/PictureButton.h"
#include "widgets/TfrmGuida.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <memory>

namespace {
// Any name other than the two checked gives a TfrmSplash, so a misspelt class name in the data
// rows quietly tests the splash window.
std::unique_ptr<QDialog> makeWindow(const QByteArray &cls)
{
    if (cls == "TfrmGuida")
        return std::make_unique<TfrmGuida>();
    if (cls == "TfrmInfo")
        return std::make_unique<TfrmInfo>();
    return std::make_unique<TfrmSplash>();
}
} // namespace

class tst_HelpWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        corvallaWindowTestInit();
        // The help link's expected text in links_data is built from programFolder(), so it follows
        // this folder even though no guide file is there.
        setProgramFolder(dir.path()); // no Guida.pdf there
    }
    // links installs a hook that captures its local `texts` list; clearing it after every test
    // keeps a later test from writing through that dangling capture.
    void cleanup() { TMisc::setTestHook(nullptr); }

    void parseTopic_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("paragraphs");
        // The title is the first line, and paragraphs are separated by blank lines; one or more
        // trailing blank lines add no empty paragraph.
        QTest::newRow("LF") << QByteArray("Titolo\n\nUno.\n\nDue due.\n") << "Titolo"
                            << QStringList{"Uno.", "Due due."};
        QTest::newRow("CR LF, no final line end")
            << QByteArray("Titolo\r\n\r\nUno.\r\n\r\nDue.") << "Titolo" << QStringList{"Uno.", "Due."};
        QTest::newRow("byte order mark, trailing blank lines")
            << QByteArray("\xEF\xBB\xBFTitolo\n\nUno.\n\n\n") << "Titolo" << QStringList{"Uno."};
        QTest::newRow("accents") << QByteArray("Perché\n\nè così.\n") << QStringLiteral("Perché")
                                 << QStringList{QStringLiteral("è così.")};
    }
    void parseTopic()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, title);
        QFETCH(QStringList, paragraphs);
        const std::optional<HelpTopic> topic = parseHelpTopic(file);
        QVERIFY(topic);
        QCOMPARE(topic->title, title);
        QCOMPARE(topic->paragraphs, paragraphs);
        // text() joins paragraphs with CR LF pairs, while the help window shows them joined by
        // plain "\n\n" (checked in builtInTopics).
        QCOMPARE(topic->text(), paragraphs.join(QStringLiteral("\r\n\r\n")));
    }

    void parseTopic_withoutTitle()
    {
        // Both empty input and input whose first line is blank give no topic.
        QVERIFY(!parseHelpTopic(QByteArray()));
        QVERIFY(!parseHelpTopic("\n\nUno.\n"));
    }

    void builtInTopics_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("paragraphs");
        // The expected paragraph counts per topic; editing a topic's text means updating its count
        // here.
        QTest::newRow("general") << "Uno sguardo a Corvalla" << 36;
        QTest::newRow("members") << "App Archivio Iscritti" << 10;
        QTest::newRow("cards") << "App Stampa Tessere" << 4;
        QTest::newRow("receipts") << "App Stampa Ricevute" << 11;
        QTest::newRow("takings") << "App Riepilogo Incassi" << 4;
        QTest::newRow("member export") << "Esportazione archivio iscritti in Microsoft Excel" << 3;
        QTest::newRow("receipt export") << "Esportazione archivio ricevute in Microsoft Excel" << 3;
    }
    void builtInTopics()
    {
        QFETCH(QString, title);
        QFETCH(int, paragraphs);
        const std::optional<HelpTopic> topic = findHelpTopic(title);
        QVERIFY2(topic, qPrintable(title));
        QCOMPARE(topic->paragraphs.size(), paragraphs);

        // Opened from any window, the help window shows the title and the text from its start.
        QWidget caller;
        QString shownTitle, shownText;
        int cursor = -1, scroll = -1;
        // withModalWindow runs the first callable, runs the second on the modal window that
        // appears, and returns that window's class name.
        const QByteArray seen =
            withModalWindow([&] { showHelpTopic(&caller, title); },
                            [&](QWidget *w) {
                                shownTitle = w->findChild<QLabel *>(QStringLiteral("lblTitolo"))->text();
                                auto *text = w->findChild<QPlainTextEdit *>(QStringLiteral("txtGuida"));
                                shownText = text->toPlainText();
                                cursor = text->textCursor().position();
                                scroll = text->verticalScrollBar()->value();
                                QVERIFY(text->isReadOnly());
                            });
        QCOMPARE(seen, QByteArray("TfrmGuida"));
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownText, topic->paragraphs.join(QStringLiteral("\n\n")));
        // Cursor and scroll bar both at 0 mean the text is shown from its start, whichever window
        // opened it.
        QCOMPARE(cursor, 0);
        QCOMPARE(scroll, 0);
    }

    void guida_beforeTopic()
    {
        TfrmGuida w;
        auto *title = w.findChild<QLabel *>(QStringLiteral("lblTitolo"));
        QCOMPARE(title->text(), QStringLiteral("Argomento della guida."));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0xDC, 0x14, 0x3C));
        QVERIFY(title->font().bold());
    }

    void links_data()
    {
        QTest::addColumn<QByteArray>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("linkText");
        QTest::addColumn<QString>("opened");
        // The quotes are part of the expected text: the hook receives the path or URL already
        // wrapped in double quotes.
        const QString pdf = QLatin1Char('"') + programFolder() + QStringLiteral("Guida.pdf\"");
        const QString mail =
            QStringLiteral("\"mailto:info@corvalla.it?subject=Software Corvalla&body=Salve, "
                           "desidererei avere le seguenti informazioni sul software in oggetto:\"");
        const QString web = QStringLiteral("https://www.corvalla.it");
        QTest::newRow("help link") << QByteArray("TfrmGuida") << "lnkWeb"
                                   << "Visualizza guida in formato PDF" << pdf;
        QTest::newRow("help icon") << QByteArray("TfrmGuida") << "imgPDF"
                                   << "Visualizza guida in formato PDF" << pdf;
        QTest::newRow("info link") << QByteArray("TfrmInfo") << "lnkWeb"
                                   << "info@corvalla.it" << mail;
        QTest::newRow("info icon") << QByteArray("TfrmInfo") << "imgEmail"
                                   << "info@corvalla.it" << mail;
        QTest::newRow("credits link") << QByteArray("TfrmSplash") << "lnkWeb" << web << web;
        QTest::newRow("credits icon") << QByteArray("TfrmSplash") << "imgWeb" << web << web;
    }
    void links()
    {
        QFETCH(QByteArray, window);
        QFETCH(QString, control);
        QFETCH(QString, linkText);
        QFETCH(QString, opened);
        std::unique_ptr<QDialog> w = makeWindow(window);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The label is always lnkWeb, even when `control` names the icon, because pressing the
        // icon must recolour the label too.
        auto *link = w->findChild<LinkLabel *>(QStringLiteral("lnkWeb"));
        QCOMPARE(link->text(), linkText);
        QVERIFY(link->font().underline());
        QCOMPARE(link->font().pointSize(), 14);

        QStringList texts;
        TMisc::setTestHook([&](const QString &s) { texts << s; });
        BoxRecorder boxes;
        QWidget *target = w->findChild<QWidget *>(control);
        QCOMPARE(link->linkColour(), LinkLabel::kRestColour);
        // The press only changes the colour. The text goes to the hook only on release, so `texts`
        // stays empty in between.
        QTest::mousePress(target, Qt::LeftButton);
        QCOMPARE(link->linkColour(), QColor::fromRgba(0xFFFFA500));
        QVERIFY(texts.isEmpty());
        QTest::mouseRelease(target, Qt::LeftButton);
        QCOMPARE(link->linkColour(), QColor::fromRgba(0xFF00008B));
        QCOMPARE(texts, QStringList{opened});
        // No message box shows, and the window stays open, even though the folder holds no
        // Guida.pdf.
        QVERIFY(boxes.boxes.isEmpty());
        QVERIFY(w->isVisible());
    }

    void closeButtons_data()
    {
        QTest::addColumn<QByteArray>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("help") << QByteArray("TfrmGuida") << " Guida all'utilizzo del software";
        QTest::newRow("info") << QByteArray("TfrmInfo") << " Informazioni su Corvalla";
        QTest::newRow("credits") << QByteArray("TfrmSplash") << " Corvalla - realizzato da Corvalla Software";
    }
    void closeButtons()
    {
        QFETCH(QByteArray, window);
        QFETCH(QString, caption);
        std::unique_ptr<QDialog> w = makeWindow(window);
        QCOMPARE(w->windowTitle(), caption);
        // With neither close nor minimise/maximise hints set, btnChiudi is the window's only own
        // way to close, and clicking it hides the window.
        QVERIFY(!(w->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        w->show();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnChiudi")), Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(tst_HelpWindows)
#include "tst_helpwindows.moc"
