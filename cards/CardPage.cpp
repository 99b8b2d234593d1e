/*
 * Describes the membership card as one table of rows and turns that table into report page
 * designs, then fills a report from a card's content. Each row becomes a rectangle, picture or
 * text object in table order, so later rows draw over earlier ones. The print and preview designs
 * are built once and differ only in the top of the notes line. fill matches pictures and texts to
 * rows through each row's filledFrom. prepare joins a design, the orientation, the margins and the
 * filled content into a prepared report.
 */
#include "cards/CardPage.h"

#include "text/TextUtil.h"

namespace CardPage {

namespace {

using Reports::ObjectKind;
namespace C = Reports::Colour;
constexpr QRgb None = Reports::kNoColour;
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr ObjectKind Rect = ObjectKind::Rectangle;
constexpr ObjectKind Pic = ObjectKind::Picture;
constexpr ObjectKind Txt = ObjectKind::Text;

// In the preview's copy of the design the notes line stands here instead.
constexpr double kPreviewNotesTop = 58.2;
const char *const kNotesLine = "txtAnnotazioni";

// clang-format off
const std::vector<Row> kRows = {
    // name               kind  left  top   width height pt   bold   text       fill      border    align   control             filled from   fixed text
    {"shpSfondo",         Rect, 10.0, 10.0, 86.0, 54.0, 0,    false, C::Black,  C::White, C::Black, Left,   nullptr,            -1,           nullptr},
    {"imgFoto",           Pic,  12.0, 25.8, 26.0, 28.8, 0,    false, C::Black,  None,     None,     Centre, "imgFoto",          Foto,         nullptr},
    {"imgLogo",           Pic,  72.2, 34.4, 22.0, 21.0, 0,    false, C::Black,  None,     None,     Centre, "imgLogo",          Logo,         nullptr},
    {"shpHeader",         Rect, 11.0, 11.0, 83.8, 12.0, 0,    false, C::Black,  C::Navy,  C::Navy,  Left,   nullptr,            -1,           nullptr},
    {"shpFooter",         Rect, 11.0, 57.0, 83.8,  6.0, 0,    false, C::Black,  C::Navy,  C::Navy,  Left,   nullptr,            -1,           nullptr},
    {"txtAssociazione",   Txt,  12.0, 12.0, 54.0,  3.8, 8,    true,  C::White,  None,     None,     Left,   "titAssociazione",  Associazione, nullptr},
    {"txtSottotitolo01",  Txt,  12.0, 15.7, 54.0,  3.7, 7,    false, C::White,  None,     None,     Left,   "titSottotitolo01", Sottotitolo01, nullptr},
    {"txtSottotitolo02",  Txt,  12.0, 19.0, 54.0,  3.7, 7,    false, C::White,  None,     None,     Left,   "titSottotitolo02", Sottotitolo02, nullptr},
    {"txtAnnotazioni",    Txt,  12.0, 58.0, 82.0,  3.8, 8,    true,  C::White,  None,     None,     Centre, "titAnnotazioni",   Annotazioni,  nullptr},
    {"txtTesserato",      Txt,  40.0, 25.0, 55.0,  4.0, 9,    true,  C::Black,  None,     None,     Left,   "txtTesserato",     Tesserato,    nullptr},
    {"txtCarica",         Txt,  40.0, 29.0, 55.0,  3.8, 7.3,  true,  C::Black,  None,     None,     Left,   "txtCarica",        Attivita,       nullptr},
    {"txtNumTessera",     Txt,  40.0, 33.8, 31.0,  3.5, 7.3,  true,  C::Brown,  None,     None,     Left,   "txtNumTessera",    NumTessera,   nullptr},
    {"titDataRil",        Txt,  40.0, 38.0, 23.0,  3.4, 7,    false, C::Black,  None,     None,     Left,   "titDataRil",       -1,           "Data rilascio:"},
    {"shpDataRil",        Rect, 40.0, 42.0, 25.0,  4.0, 0,    false, C::Black,  C::Beige, C::Black, Left,   nullptr,            -1,           nullptr},
    {"titDataScade",      Txt,  40.0, 47.0, 23.0,  3.4, 7,    false, C::Black,  None,     None,     Left,   "titDataScade",     -1,           "Data scadenza:"},
    {"txtDataRil",        Txt,  41.4, 42.6, 22.2,  3.0, 7.3,  true,  C::Black,  None,     None,     Centre, "txtDataRil",       DataRil,      nullptr},
    {"shpDataScade",      Rect, 40.0, 51.0, 25.0,  4.0, 0,    false, C::Black,  C::Beige, C::Black, Left,   nullptr,            -1,           nullptr},
    {"txtDataScade",      Txt,  41.4, 51.6, 22.2,  3.0, 7.3,  true,  C::Black,  None,     None,     Centre, "txtDataScade",     DataScade,    nullptr},
};
// clang-format on

Reports::ObjectDesign objectOf(const Row &row)
{
    // Rectangles and pictures return at once with their geometry and, for rectangles, fill and
    // border. Text rows, and any Line row, fall through to become text objects with the row's
    // font, colours and alignment.
    const QString name = QString::fromLatin1(row.name);
    switch (row.kind) {
    case ObjectKind::Rectangle:
        return Reports::rectangleObject(name, row.left, row.top, row.width, row.height, row.fill, row.border);
    case ObjectKind::Picture:
        return Reports::pictureObject(name, row.left, row.top, row.width, row.height);
    case ObjectKind::Text:
    case ObjectKind::Line:
        break;
    }
    Reports::FontSpec font;
    font.pointSize = row.pointSize;
    font.bold = row.bold;
    return Reports::textObject(name, row.left, row.top, row.width, row.height, font, row.textColour, row.fill,
                               row.alignment, row.text ? QString::fromUtf8(row.text) : QString());
}

Reports::PageDesign makeDesign(Copy copy)
{
    Reports::PageDesign d;
    d.name = QStringLiteral("Tesserino");
    // The page margins are zero; prepare sets the user's margins on each report.
    d.pageSize = QPageSize::A4;
    d.orientation = QPageLayout::Portrait;
    d.margins = QMarginsF(0, 0, 0, 0);
    for (const Row &row : kRows) {
        Reports::ObjectDesign o = objectOf(row);
        // Matched by name, and only in the preview copy: the notes line's top moves from 58.0 to
        // 58.2 mm.
        if (copy == Copy::Preview && qstrcmp(row.name, kNotesLine) == 0)
            o.top = kPreviewNotesTop;
        d.objects.push_back(std::move(o));
    }
    return d;
}

} // namespace

const std::vector<Row> &rows()
{
    return kRows;
}

QRectF cardOutline()
{
    // Reads the first table row, so shpSfondo has to stay first. Its left 10, top 10, width 86 and
    // height 54 give the rectangle from (10, 10) to (96, 64) mm.
    const Row &outline = kRows.front();
    return QRectF(outline.left, outline.top, outline.width, outline.height);
}

const Reports::PageDesign &design(Copy copy)
{
    // The first call builds both designs, whichever copy it asks for. They last for the rest of
    // the run, so the returned reference stays valid.
    static const Reports::PageDesign print = makeDesign(Copy::Print);
    static const Reports::PageDesign preview = makeDesign(Copy::Preview);
    return copy == Copy::Print ? print : preview;
}

Result<> fill(Reports::Report &report, const Content &content)
{
    // The logo goes before the photo, and each image goes into every picture row filled from it.
    // The first failure from the report is returned at once, and nothing after it is set.
    const std::pair<Picture, const QImage *> pictures[] = {{Logo, &content.logo}, {Foto, &content.photo}};
    for (const auto &[picture, image] : pictures)
        for (const Row &row : kRows)
            if (row.kind == ObjectKind::Picture && row.filledFrom == picture)
                if (Result<> set = report.setPicture(QString::fromLatin1(row.name), *image); !set)
                    return set;
    // Each text prints on its one line, whatever it holds.
    for (int text = 0; text < TextCount; ++text)
        for (const Row &row : kRows)
            if (row.kind == ObjectKind::Text && row.filledFrom == text)
                if (Result<> set = report.setLines(QString::fromLatin1(row.name),
                                                   {trimBlanks(content.texts[size_t(text)])});
                    !set)
                    return set;
    // Every picture and text row was set without failure.
    return {};
}

Result<> prepare(Copy copy, const Content &content, QPageLayout::Orientation orientation,
                 const QMarginsF &margins, Reports::PreparedReport *out)
{
    // Orientation and margins are set before filling. A failed fill returns before report.prepare,
    // so `out` is not written.
    Reports::Report report(design(copy));
    report.setOrientation(orientation);
    report.setMargins(margins);
    if (Result<> filled = fill(report, content); !filled)
        return filled;
    return report.prepare(out);
}

} // namespace CardPage
