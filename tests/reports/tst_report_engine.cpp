/*
 * Checks the report engine through ListReportPage and Report: each test prepares a PreparedReport,
 * then looks up placed objects by page and name, renders pages to images at a chosen dpi, or
 * writes them to PDF and reads the text back. A list report is prepared from a title and lines at
 * the fixed moment kNow, so stamped footers come out the same on every run. Free page designs are
 * built from the object helpers, filled with setText, and given orientation and margins just
 * before prepare. Positions are compared in millimetres within kEps, and pixels with the loose
 * colour match of hasColour. Failures are checked as Result values carrying a reason text.
 */
#include "TestSupport.h"

#include "PdfText.h"
#include "reports/ListReportPage.h"
#include "reports/windows/ReportOutput.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace Reports;

namespace {
// The fixed moment every stamped text is prepared with: footers must show its date as
// day/month/year and its time as hh:mm:ss, whatever the clock says when the test runs.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 30, 0));
// Placed boxes are doubles, so positions are compared within a hundredth of a millimetre rather
// than exactly.
constexpr double kEps = 0.01;          // mm
constexpr double kPrintableTop = 10.0; // mm, landscape A4 with 10 mm margins
// Landscape A4 is 210 mm high, so a 10 mm bottom margin ends the printable area at 210 - 10 = 200
// mm.
constexpr double kPrintableBottom = 200.0;
// The colour looked for where the list title is and, in renderedListPages, on the last page where
// the footer is; hasColour matches it within 12 per channel.
const QColor kSlate(0x70, 0x80, 0x90);

// Builds `count` distinct lines numbered from 1 with three zero-padded digits, both %1 taking the
// same number (the 7th reads "Socio 007 … T-007"), so a lost, repeated or reordered line shows
// when the printed lines are compared with the input; zero gives an empty list.
QStringList listLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Socio %1                 Tel. 06 1234567       Cel. 333 1234567"
                                    "      Tessera n. T-%1                Scad. 31/12/2024  Quota: € 25,00")
                         .arg(i, 3, 10, QLatin1Char('0')));
    return lines;
}

// Whether the image (at `dpi`) holds a pixel near `colour` between two heights in mm. Text is
// anti-aliased, so black is taken loosely.
bool hasColour(const QImage &image, double dpi, double fromMm, double toMm, const QColor &colour)
{
    // Anti-aliased black text yields greys, so any channel difference under 110 counts as black;
    // other colours must match within 12 per channel, which keeps grey text from passing for
    // slate.
    const int tolerance = colour == QColor(Qt::black) ? 110 : 12;
    // Millimetres become pixel rows by mm / 25.4 * dpi: at 50 dpi the band 10–18 mm covers rows 20
    // up to, not including, 35; both ends are clamped to the image.
    const int y0 = qMax(0, qRound(fromMm / 25.4 * dpi));
    const int y1 = qMin(image.height(), qRound(toMm / 25.4 * dpi));
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // All three channels must be close at the same pixel; the first such pixel ends the
            // scan.
            if (qAbs(c.red() - colour.red()) < tolerance && qAbs(c.green() - colour.green()) < tolerance &&
                qAbs(c.blue() - colour.blue()) < tolerance)
                return true;
        }
    }
    return false;
}
} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    // Shared set-up from TestSupport, run once before the first test.
    void initTestCase() { corvallaTestInit(); }

    // The data band continues on the next page between two lines, every line prints once and in
    // order, the title only opens the report and the footer follows the last line once.
    void listBandSplitsBetweenLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("firstPageLines");
        // Columns are the lines given, the pages expected and the lines expected on the first
        // page; an empty list still yields one page, holding the title and the footer.
        QTest::newRow("empty list") << 0 << 1 << 0;
        QTest::newRow("one line") << 1 << 1 << 1;
        // 50 lines leave room for the footer below them; at 53 the lines fill the first page and
        // only the footer moves to a second page; at 54 the 54th line opens the second page.
        QTest::newRow("title, lines and footer fill one page") << 50 << 1 << 50;
        QTest::newRow("lines fill the first page, footer on the next") << 53 << 2 << 53;
        QTest::newRow("one line over") << 54 << 2 << 53;
        // 53 lines on the first page and the other 147 on the later pages, with the footer on the
        // fourth.
        QTest::newRow("200 lines") << 200 << 4 << 53;
    }
    void listBandSplitsBetweenLines()
    {
        QFETCH(int, lines);
        QFETCH(int, pages);
        QFETCH(int, firstPageLines);
        const QStringList input = listLines(lines);
        PreparedReport r;
        QVERIFY_OK(ListReportPage::prepare(QStringLiteral("Riepilogo schede iscritti"), input, &r, kNow));
        QCOMPARE(r.pages.size(), pages);
        // The printable limits kPrintableTop and kPrintableBottom assume landscape, so the list
        // page is expected in that orientation.
        QCOMPARE(r.orientation, QPageLayout::Landscape);

        QStringList printed;
        // Starts at the printable top so the footer check after the loop has a lower bound even
        // when no line has been seen.
        double lastLineBottom = kPrintableTop;
        for (int p = 0; p < r.pages.size(); ++p) {
            const PlacedObject *data = r.find(p, QStringLiteral("txtRiepilogo"));
            const PlacedObject *title = r.find(p, QStringLiteral("txtTitolo"));
            // The title is expected on the first page and on no other.
            QCOMPARE(title != nullptr, p == 0);
            // A page may carry no data band, such as the page that holds only the footer when 53
            // lines fill the first page.
            if (!data)
                continue;
            if (p == 0)
                QCOMPARE(data->lines.size(), firstPageLines);
            for (int i = 0; i < data->lines.size(); ++i) {
                const PlacedLine &line = data->lines[i];
                printed.append(line.text);
                QVERIFY(line.box.top() >= kPrintableTop - kEps);
                QVERIFY2(line.box.bottom() <= kPrintableBottom + kEps, "a line runs past the page");
                // The band's clip must enclose each line; shrinking the line box by kEps at top
                // and bottom lets a line that touches the clip edge pass despite rounding.
                QVERIFY(data->clip.contains(line.box.adjusted(0, kEps, 0, -kEps)));
                if (p > 0 && i == 0) // a continued band starts at the top of the page
                    QVERIFY(qAbs(line.box.top() - kPrintableTop) < kEps);
                // Kept across pages, so after the loop it holds the bottom of the last printed
                // line.
                lastLineBottom = line.box.bottom();
            }
        }
        // The bands of all pages, read in page order, must give back the input exactly.
        QCOMPARE(printed, input);

        // pages.size() is a qsizetype; the cast gives the int index of the last page, which exists
        // even for an empty list.
        const int last = int(r.pages.size()) - 1;
        // The footer belongs on no page before the last.
        for (int p = 0; p < last; ++p)
            QVERIFY(!r.find(p, QStringLiteral("txtPagina")));
        const PlacedObject *footer = r.find(last, QStringLiteral("txtPagina"));
        QVERIFY(footer);
        QVERIFY(footer->box.bottom() <= kPrintableBottom + kEps);
        // The order check needs a data band on the last page; when the footer sits alone on its
        // own page, the last line was on an earlier page and the check is skipped.
        if (r.find(last, QStringLiteral("txtRiepilogo")) && lines > 0)
            QVERIFY(footer->box.top() >= lastLineBottom);
        // The default footer is one line with kNow's date stamped into it.
        QCOMPARE(footer->lines.size(), 1);
        QCOMPARE(footer->lines[0].text, QStringLiteral("Stampa eseguita in data 05/03/2024"));
    }

    // The same 200-line list as pixels: the slate-grey title only on the first page, text at the
    // top of a continued page, the grey footer only on the last page.
    void renderedListPages()
    {
        PreparedReport r;
        QVERIFY(
            ListReportPage::prepare(QStringLiteral("Riepilogo schede iscritti"), listLines(200), &r, kNow));
        QCOMPARE(r.pages.size(), 4);
        // At 50 dpi an A4 landscape page is 297 / 25.4 * 50 ≈ 584.6 → 585 by 210 / 25.4 * 50 ≈
        // 413.4 → 413 pixels, as the size comparison checks.
        const double dpi = 50;
        const QImage first = renderPage(r, 0, dpi);
        const QImage second = renderPage(r, 1, dpi);
        const QImage last = renderPage(r, 3, dpi);
        QCOMPARE(first.size(), QSize(qRound(297 / 25.4 * dpi), qRound(210 / 25.4 * dpi)));
        // The slate title lies between 10 and 18 mm on the first page, and slate appears nowhere
        // on the second.
        QVERIFY(hasColour(first, dpi, 10, 18, kSlate));
        QVERIFY(!hasColour(second, dpi, 0, 210, kSlate));
        // A continued page starts its text right at the 10 mm top: black within 10–14 mm, none
        // above 9.5 mm or below 200.5 mm, the half millimetre absorbing anti-aliased edges.
        QVERIFY(hasColour(second, dpi, 10, 14, Qt::black));
        QVERIFY(!hasColour(second, dpi, 0, 9.5, Qt::black));
        QVERIFY(!hasColour(second, dpi, 200.5, 210, Qt::black));
        QVERIFY(hasColour(last, dpi, 10, 200, kSlate));
    }

    // Texts print literally; only the footer's [DATE] (and [TIME]) become the moment of printing.
    void bracketsPrintLiterallyButTheFooterDateIsStamped()
    {
        const QString title = QStringLiteral("Elenco [DATE] [TIME] [Rossi]");
        const QStringList lines = {QStringLiteral("[DATE] Bianchi [Anna]")};
        PreparedReport r;
        QVERIFY(ListReportPage::prepare(title, lines, &r, kNow));
        // Title and line keep their brackets verbatim, [DATE] included, since neither is a
        // stamping object.
        QCOMPARE(r.find(0, QStringLiteral("txtTitolo"))->lines[0].text, title);
        QCOMPARE(r.find(0, QStringLiteral("txtRiepilogo"))->lines[0].text, lines[0]);

        // A free design with one text object that stamps date and time, to see the substitution
        // outside the list page.
        PageDesign design;
        design.margins = QMarginsF(10, 10, 10, 10);
        ObjectDesign both =
            textObject(QStringLiteral("txtOra"), 0, 0, 100, 10, {}, kBlack, kNoColour, Qt::AlignLeft);
        both.stampsDateTime = true;
        design.objects.push_back(both);
        Report report(design);
        // Only the upper-case [DATE] and [TIME] are replaced from kNow; the lower-case [date]
        // stays as written.
        QVERIFY(report.setText(QStringLiteral("txtOra"), QStringLiteral("[DATE] alle [TIME] [date]")));
        QVERIFY(report.prepare(&r, kNow));
        QCOMPARE(r.find(0, QStringLiteral("txtOra"))->lines[0].text,
                 QStringLiteral("05/03/2024 alle 14:30:00 [date]"));

        // And so they read in the PDF.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("elenco.pdf"));
        // r now holds the one-object report; preparing the list again replaces its pages before
        // the PDF is written.
        QVERIFY(ListReportPage::prepare(title, lines, &r, kNow));
        QVERIFY_OK(renderPdf(r, pdf));
        bool ok = false;
        // ok tells whether the text could be extracted; the whole text is printed when the title
        // is not found in it.
        const QString text = PdfText::text(pdf, &ok);
        QVERIFY(ok);
        QVERIFY2(text.contains(title), qPrintable(text));
        QVERIFY(text.contains(lines[0]));
        QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data 05/03/2024")));
    }

    void namedColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("colour");
        // Names match in any letter case, a '#RRGGBB' text gives the same value as its name, and
        // "none", unknown names and the empty text all give kNoColour.
        QTest::newRow("AliceBlue") << "AliceBlue" << uint(Colour::AliceBlue);
        QTest::newRow("snow, any case") << "snow" << uint(0xFFFFFAFA);
        QTest::newRow("navy") << "Navy" << uint(0xFF000080);
        QTest::newRow("beige") << "beige" << uint(Colour::Beige);
        QTest::newRow("brown") << "brown" << uint(Colour::Brown);
        QTest::newRow("hex") << "#F0F8FF" << uint(Colour::AliceBlue);
        QTest::newRow("none") << "none" << uint(kNoColour);
        QTest::newRow("unknown") << "Azzurrino" << uint(kNoColour);
        QTest::newRow("empty") << "" << uint(kNoColour);
    }
    void namedColours()
    {
        QFETCH(QString, name);
        QFETCH(uint, colour);
        QCOMPARE(uint(namedColour(name)), colour);
    }

    // The lower copy of a two-copy page: the group moved down with "_B" names, some objects left
    // out for the caller to place itself; the originals stay as they were.
    void copyGroupMovesAndRenames()
    {
        const std::vector<ObjectDesign> upper = {
            rectangleObject(QStringLiteral("shpNumero"), 144, 14, 52, 9, Colour::AliceBlue, kBlack),
            textObject(QStringLiteral("txtNumero"), 146, 16, 49, 5, {"Arial", 12, true}, kBlack, kNoColour,
                       Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ricevuta n. ")),
            lineObject(QStringLiteral("lineTaglio"), 10, 140, 190, 0, kBlack),
        };
        // Offset 155 is added to each top, so shpNumero goes from 14 to 169 and txtNumero from 16
        // to 171; lineTaglio is in the excluded list, so two of the three objects come back, each
        // name ending in "_B", with lefts, fills, texts and fonts unchanged.
        const std::vector<ObjectDesign> lower = copyGroup(upper, 155, QStringLiteral("_B"), {"lineTaglio"});
        QCOMPARE(int(lower.size()), 2);
        QCOMPARE(lower[0].name, QStringLiteral("shpNumero_B"));
        QCOMPARE(lower[0].top, 169.0);
        QCOMPARE(lower[0].left, 144.0);
        QCOMPARE(lower[0].fill, Colour::AliceBlue);
        QCOMPARE(lower[1].name, QStringLiteral("txtNumero_B"));
        QCOMPARE(lower[1].top, 171.0);
        QCOMPARE(lower[1].text, QStringLiteral("Ricevuta n. "));
        QVERIFY(lower[1].font.bold);
        // The originals keep their names and tops after the copy.
        QCOMPARE(upper[0].name, QStringLiteral("shpNumero"));
        QCOMPARE(upper[0].top, 14.0);

        // Both groups on one page: setting the copy's text must leave the upper object with its
        // design text, so the renamed objects are told apart by name.
        PageDesign page;
        page.objects = upper;
        page.objects.insert(page.objects.end(), lower.begin(), lower.end());
        Report report(page);
        QVERIFY(report.setText(QStringLiteral("txtNumero_B"), QStringLiteral("Ricevuta n. 7")));
        PreparedReport r;
        QVERIFY(report.prepare(&r));
        QCOMPARE(r.find(0, QStringLiteral("txtNumero_B"))->lines[0].text, QStringLiteral("Ricevuta n. 7"));
        QCOMPARE(r.find(0, QStringLiteral("txtNumero"))->lines[0].text, QStringLiteral("Ricevuta n. "));
    }

    // Orientation and margins set just before printing move the objects from the paper's corner;
    // a negative margin moves them up or to the left. Italic and colours reach the page.
    void orientationAndMarginsAtPrintTime_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        // Only the left and top margins vary; the last row uses negative values to shift
        // everything up and to the left of the design position.
        QTest::newRow("portrait, no margins") << false << 0.0 << 0.0;
        QTest::newRow("portrait, margins") << false << 5.0 << 12.0;
        QTest::newRow("landscape, negative margins") << true << -4.0 << -2.0;
    }
    void orientationAndMarginsAtPrintTime()
    {
        QFETCH(bool, landscape);
        QFETCH(double, left);
        QFETCH(double, top);
        PageDesign design; // A4 portrait, no margins
        design.objects.push_back(
            rectangleObject(QStringLiteral("shpSfondo"), 10, 10, 86, 54, Colour::White, kBlack));
        // The header lies inside the frame, 11–94.8 mm across and 11–23 mm down, filled navy.
        design.objects.push_back(
            rectangleObject(QStringLiteral("shpHeader"), 11, 11, 83.8, 12, Colour::Navy, Colour::Navy));
        ObjectDesign name = textObject(QStringLiteral("txtNome"), 40, 30, 55, 6, {"Arial", 12, true, true},
                                       Colour::Brown, kNoColour, Qt::AlignLeft | Qt::AlignVCenter);
        design.objects.push_back(name);
        Report report(design);
        // Orientation and margins are set after the design is built and before prepare.
        report.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        report.setMargins(QMarginsF(left, top, 0, 0));
        QVERIFY(report.setText(QStringLiteral("txtNome"), QStringLiteral("Corsivo")));
        PreparedReport r;
        QVERIFY_OK(report.prepare(&r));
        // The page size follows the orientation chosen here, not the design's portrait.
        QCOMPARE(r.pageSizeMm(), landscape ? QSizeF(297, 210) : QSizeF(210, 297));
        const PlacedObject *frame = r.find(0, QStringLiteral("shpSfondo"));
        // The frame designed at (10, 10) must land at (10 + left, 10 + top): at (6, 8) for the
        // negative row.
        QVERIFY(qAbs(frame->box.left() - (10 + left)) < kEps);
        QVERIFY(qAbs(frame->box.top() - (10 + top)) < kEps);
        QVERIFY(r.find(0, QStringLiteral("txtNome"))->design.font.italic);

        const double dpi = 100;
        const QImage image = renderPage(r, 0, dpi);
        // At 100 dpi px(30) = 118 and px(16) = 63.
        auto px = [dpi](double mm) { return qRound(mm / 25.4 * dpi); };
        // (30, 16) mm lies inside the navy header; (30, 40) lies inside the white frame but left
        // of the name, which starts at 40 mm, so it shows plain background.
        QCOMPARE(image.pixelColor(px(30 + left), px(16 + top)), QColor(0, 0, 128));
        QCOMPARE(image.pixelColor(px(30 + left), px(40 + top)), QColor(Qt::white));

        // On a printer that reserves a border of its own, the card still lands where the design
        // says, measured from the paper's corner.
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("carta.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(r.orientation);
        // The printer reserves 20 and 25 mm of its own, yet the expected word position ignores
        // them: objects are measured from the paper's corner, not from the printer's printable
        // area.
        printer.setPageMargins(QMarginsF(20, 25, 20, 25), QPageLayout::Millimeter);
        QVERIFY_OK(printOn(r, &printer));
        bool ok = false;
        const QList<PdfText::Word> words = PdfText::words(printer.outputFileName(), &ok);
        QVERIFY(ok);
        // Only the name prints text; the rectangles give no words.
        QCOMPARE(words.size(), 1);
        QCOMPARE(words[0].text, QStringLiteral("Corsivo"));
        // The name box starts at 40 mm across and spans 30–36 mm down; the bounds 39.5–42 and
        // 29–37 allow for the glyphs filling less than the box.
        QVERIFY2(words[0].box.left() > 39.5 + left && words[0].box.left() < 42 + left,
                 qPrintable(QString::number(words[0].box.left())));
        QVERIFY2(words[0].box.top() > 29 + top && words[0].box.bottom() < 37 + top,
                 qPrintable(QString::number(words[0].box.top())));
    }

    // A list page takes its own report name, title and footer text.
    void listPageTexts()
    {
        ListReportPage::Page page;
        page.title = QStringLiteral("Riepilogo incassi [dal]");
        page.footer = QStringLiteral("Stampa eseguita in data [DATE] alle ore [TIME]");
        // The report name becomes the document name; the title keeps "[dal]" literally, while the
        // footer's [DATE] and [TIME] are stamped from kNow.
        page.reportName = QStringLiteral("Riepilogo incassi");
        PreparedReport r;
        QVERIFY_OK(ListReportPage::prepare(page, {QStringLiteral("riga")}, &r, kNow));
        QCOMPARE(r.documentName, QStringLiteral("Riepilogo incassi"));
        QCOMPARE(r.find(0, QStringLiteral("txtTitolo"))->lines[0].text, page.title);
        QCOMPARE(r.find(0, QStringLiteral("txtPagina"))->lines[0].text,
                 QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 14:30:00"));
    }

    // Failures come back as values with a reason.
    void failuresAreReported()
    {
        // In an empty design, setText on an unknown object fails with a reason that names it, and
        // setBandHeight fails for a band the design lacks.
        Report report(PageDesign{});
        const Result<> unknown = report.setText(QStringLiteral("txtNessuno"), QStringLiteral("x"));
        QCOMPARE(unknown.failure().reason,
                 QStringLiteral("Il modello di stampa non contiene l'oggetto \"txtNessuno\""));
        QVERIFY(!report.setBandHeight(QStringLiteral("MasterData"), 10));

        PageDesign tight;
        // Top and bottom margins of 150 mm add up to 300 mm, more than the 297 mm height of the
        // default A4 portrait page, so nothing is left to print on.
        tight.margins = QMarginsF(10, 150, 10, 150);
        PreparedReport r;
        QCOMPARE(Report(tight).prepare(&r).failure().reason,
                 QStringLiteral("Il formato della pagina non è valido"));

        PreparedReport list;
        // An empty list prepares without error; only writing the PDF into a folder that does not
        // exist fails.
        QVERIFY(ListReportPage::prepare(QStringLiteral("x"), {}, &list));
        QCOMPARE(renderPdf(list, QStringLiteral("/nonexistent-folder/x.pdf")).failure().reason,
                 QStringLiteral("Impossibile avviare la stampa"));
    }
};

// Generates main(), which runs each private slot of TestReportEngine in turn; the moc include
// supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
