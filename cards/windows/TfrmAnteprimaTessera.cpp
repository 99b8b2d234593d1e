/*
 * Builds the card preview window on the shared print window: the preview output, its fixed texts
 * and a prepare step that lays out whatever card was handed over through setCard.
 */
#include "cards/windows/TfrmAnteprimaTessera.h"

namespace {
const PrintWindow::Texts kTexts = {
    "TfrmAnteprimaTessera",
    " Anteprima di stampa",
    "Mostra anteprima",
    "Anteprima di stampa",
    "Questa operazione consente di visualizzare sullo schermo i dati che appariranno in stampa.",
    "Fare clic su Mostra anteprima per visualizzare il documento sullo schermo prima di eseguire la "
    "stampa su carta.",
    ":/pictures/anteprima_grande.svg",
    "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.\n\r\n\r"
    "Accertarsi che la stampante sia configurata correttamente.",
};
} // namespace

TfrmAnteprimaTessera::TfrmAnteprimaTessera(QWidget *parent) : PrintWindow(Output::Preview, kTexts, parent)
{
    setBusyText(QStringLiteral("Elaborazione in corso. Attendere..."));
    // Always a portrait page without margins, whatever the print settings say.
    setPrepare([this](Reports::PreparedReport *out) {
        // m_card is read when the preview is prepared, not when the window is built, so the card
        // given to setCard after construction is the one shown.
        return CardPage::prepare(CardPage::Copy::Preview, m_card, QPageLayout::Portrait, QMarginsF(), out);
    });
}
