/*
 * Describes the list page once and fills a copy of it for each printed list. The title and footer
 * texts are set on the page. The list lines go into the data band's text. The text and its band
 * are then sized to hold every line, so the report flow can continue the band onto further pages.
 * The report then lays the pages out with `now` as the printing moment.
 */
#include "reports/ListReportPage.h"

#include "reports/Report.h"

namespace ListReportPage {

namespace {
using namespace Reports;

constexpr QRgb kSlateGrey = 0xFF708090;
// Height of one list line in report units; the data text and its band are sized from it.
constexpr double kLineUnits = 12.822;
// Extra height, in report units, that the MasterData band gets beyond its text, set in prepare.
constexpr double kBandExtraUnits = 10.0;

const PageDesign &design()
{
    // Built on first use and reused; each Report takes its own copy of it, so prepare never
    // changes the shared design.
    static const PageDesign page = [] {
        PageDesign d;
        d.name = QStringLiteral("Riepilogo");
        d.pageSize = QPageSize::A4;
        d.orientation = QPageLayout::Landscape;
        d.margins = QMarginsF(10, 10, 10, 10);

        BandDesign title{QStringLiteral("ReportTitle"), BandKind::Title, 8, {}};
        title.objects.push_back(textObject(QStringLiteral("txtTitolo"), 2, 1, 273, 5, {"Verdana", 9, true},
                                           kWhite, kSlateGrey, Qt::AlignHCenter | Qt::AlignVCenter,
                                           QStringLiteral("Riepilogo")));

        // Band and text heights start at 0 because prepare sets both from the number of lines of
        // each list.
        BandDesign data{QStringLiteral("MasterData"), BandKind::Data, 0, {}};
        ObjectDesign lines =
            textObject(QStringLiteral("txtRiepilogo"), 3, 0, 273, 0, {"Courier New", 8, false}, kBlack,
                       kNoColour, Qt::AlignLeft | Qt::AlignTop);
        lines.linePitch = kLineUnits;
        data.objects.push_back(lines);

        BandDesign footer{QStringLiteral("PageFooter"), BandKind::Footer, 8, {}};
        ObjectDesign stamp =
            textObject(QStringLiteral("txtPagina"), 3, 2, 272, 5, {"Verdana", 8, true}, kWhite, kSlateGrey,
                       Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Stampa eseguita in data [DATE]"));
        stamp.stampsDateTime = true;
        footer.objects.push_back(stamp);

        d.bands = {title, data, footer};
        return d;
    }();
    return page;
}
} // namespace

Result<> prepare(const QString &title, const QStringList &lines, Reports::PreparedReport *out,
                 const QDateTime &now)
{
    Page page;
    page.title = title;
    return prepare(page, lines, out, now);
}

Result<> prepare(const Page &page, const QStringList &lines, Reports::PreparedReport *out,
                 const QDateTime &now)
{
    Report report(design());
    // An empty reportName falls back to the title, so the print job is never named after the
    // design's "Riepilogo" unless the title is.
    report.setDocumentName(page.reportName.isEmpty() ? page.title : page.reportName);
    // For example, 3 lines give 3 × 12.822 = 38.466 units of text and a band of 48.466 units.
    const double height = double(lines.size()) * kLineUnits;
    // Every setter in the list runs before firstFailure sees the results, because a braced list
    // evaluates all of its elements.
    if (const Result<> filled = firstFailure({
            report.setText(QStringLiteral("txtTitolo"), page.title),
            report.setText(QStringLiteral("txtPagina"), page.footer),
            report.setLines(QStringLiteral("txtRiepilogo"), lines),
            report.setObjectHeight(QStringLiteral("txtRiepilogo"), height),
            report.setBandHeight(QStringLiteral("MasterData"), height + kBandExtraUnits),
        });
        !filled)
        return filled;
    return report.prepare(out, now);
}

} // namespace ListReportPage
