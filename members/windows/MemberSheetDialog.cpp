/*
 * Wires the member sheet print window. On show it takes the sheet's photo, or a 297x184 fallback
 * picture when no sheet is set or the photo is null. Its prepare step lays out MemberSheetPage
 * with the sheet's current record and that photo, and fails when no sheet was set.
 */
#include "members/windows/MemberSheetDialog.h"

#include "members/MemberSheetPage.h"
#include "storage/ResourceImage.h"

namespace {
const QSize kFallbackSize(297, 184);
} // namespace

MemberSheetDialog::MemberSheetDialog(Output output, const Texts &texts, QWidget *parent)
    : PrintWindow(output, texts, parent)
{
    setOnShow([this] {
        m_photo = m_sheet ? m_sheet->photo() : QImage();
        if (m_photo.isNull())
            m_photo = resourceImage(QStringLiteral(":/pictures/foto_fallback.svg"), kFallbackSize);
    });
    setPrepare([this](Reports::PreparedReport *out) -> Result<> {
        if (!m_sheet)
            return Failure::of(QStringLiteral("La finestra non è stata aperta dalla scheda iscritto"));
        return MemberSheetPage::prepare(m_sheet->sheetRecord(), m_photo, out);
    });
}
