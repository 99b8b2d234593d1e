// Prints one receipt with fixed texts to a PDF file through the program's printing path (the
// receipt page laid out and drawn by Qt's PDF output), loading the fonts the program brings as the
// program does. Run on Linux and on Windows, the two files must place every text alike.
// Usage: corvalla_receipt_sample <output.pdf>
#include "receipts/ReceiptLogo.h"
#include "receipts/ReceiptPage.h"
#include "storage/BundledFonts.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: corvalla_receipt_sample <output.pdf>\n");
        return 2;
    }
    BundledFonts::load(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    Receipt::Record receipt;
    const QList<QPair<Receipt::Field, const char *>> texts = {
        {Receipt::NumRic, "27"},
        {Receipt::Data, "13/12/2026"},
        {Receipt::Importo, "1234"},
        {Receipt::Cents, "50"},
        {Receipt::ImpLettere, "MILLEDUECENTOTRENTAQUATTRO"},
        {Receipt::CentLettere, "50"},
        {Receipt::Ricevente01, "A.S.D. Società Sportiva Corvalla"},
        {Receipt::Ricevente02, "Via dell'Università 12 - 40100 Bologna"},
        {Receipt::Ricevente03, "Codice fiscale 91234560370"},
        {Receipt::Ricevente04, "Affiliata F.I.N. n. 4567"},
        {Receipt::Pagatore, "Nicolò Àlvarez Perù"},
        {Receipt::CodFisc, "LVRNCL80A01H501U"},
        {Receipt::Sport, "Nuoto agonistico"},
        {Receipt::Dal, "01/09/2026"},
        {Receipt::Al, "30/06/2027"},
        {Receipt::Praticante, "Gioele Àlvarez"},
        {Receipt::LuogoNasc, "Forlì"},
        {Receipt::DataNasc, "14/02/2014"},
        {Receipt::Indirizzo, "Piazza Maggiore 1, Bologna"},
    };
    for (const auto &text : texts)
        receipt[text.first] = QString::fromUtf8(text.second);
    Reports::PreparedReport report;
    Result<> made = ReceiptPage::prepare(receipt, ReceiptLogo::defaultLogo(), &report);
    if (made)
        made = Reports::renderPdf(report, args[1]);
    if (!made) {
        std::fprintf(stderr, "corvalla_receipt_sample: %s\n", qPrintable(made.failure().reason));
        return 1;
    }
    return 0;
}
