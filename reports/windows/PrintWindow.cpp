/*
 * Builds the modal print or preview window: a picture, two instruction labels, optional content
 * controls and a busy text, then the main button and "Annulla". A click on the main button runs
 * the prepare callback into a local PreparedReport. It then hands the report to Reports::preview
 * or Reports::print, according to the Output fixed at construction, shows the window's warning on
 * any failure, and closes. The picture is loaded on the first non-spontaneous show, which also
 * runs the onShow callback. setContent and setBusyText insert into the layouts the constructor
 * builds, so they can only follow it.
 */
#include "reports/windows/PrintWindow.h"

#include "reports/windows/ReportOutput.h"
#include "storage/ResourceImage.h"
#include "widgets/MsgBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// Fixed size of the picture label, and also the size the resource pixmap is requested at.
const QSize kPictureSize(96, 96);

// Both the heading and the text are HTML-escaped, so a "<" or "&" in the UTF-8 texts shows as
// itself and not as markup; a null heading leaves out the first paragraph.
QString instructionHtml(const char *heading, const char *text)
{
    QString html;
    if (heading)
        html += QStringLiteral("<p style=\"font-size:13pt; font-weight:bold; color:#1f3f8f;\">%1</p>")
                    .arg(QString::fromUtf8(heading).toHtmlEscaped());
    html += QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(text).toHtmlEscaped());
    return html;
}

// With word wrap on and a fixed width of 360, a long instruction grows the label's height instead
// of its width.
QLabel *instructionLabel(QWidget *parent, const char *name, const QString &html)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    label->setWordWrap(true);
    label->setFixedWidth(360);
    return label;
}
} // namespace

PrintWindow::PrintWindow(Output output, const Texts &texts, QWidget *parent)
    : QDialog(parent), m_output(output), m_texts(texts)
{
    setObjectName(QString::fromLatin1(texts.objectName));
    setWindowTitle(QString::fromUtf8(texts.caption));
    setModal(true);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgIcona"));
    m_picture->setFixedSize(kPictureSize);
    m_picture->setAlignment(Qt::AlignCenter);

    // The first label carries the heading and the explanation.
    QLabel *first =
        instructionLabel(this, "imgIstruzioni01", instructionHtml(texts.heading, texts.explanation));
    // The second label has no heading and gets the boxed style below.
    QLabel *second = instructionLabel(this, "imgIstruzioni02", instructionHtml(nullptr, texts.instruction));
    second->setStyleSheet(QStringLiteral("QLabel { background: #fff8dc; border: 1px solid #d8c890;"
                                         " padding: 6px; }"));

    m_btnStampa = new QPushButton(QString::fromUtf8(texts.mainButton), this);
    m_btnStampa->setObjectName(QStringLiteral("btnStampa"));
    // As the default button, it is triggered by Enter anywhere in the dialog.
    m_btnStampa->setDefault(true);
    m_btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    m_btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));

    auto *text = new QVBoxLayout;
    text->addWidget(first);
    text->addWidget(second);
    auto *top = new QHBoxLayout;
    top->addWidget(m_picture, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    m_buttons->addWidget(m_btnStampa);
    m_buttons->addWidget(m_btnAnnulla);
    m_layout = new QVBoxLayout(this);
    m_layout->addLayout(top);
    m_layout->addSpacing(8);
    m_layout->addLayout(m_buttons);
    // SetFixedSize keeps the window at its layout's size hint, so later content or the busy label
    // changes the window's size, and the user can't resize it.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_btnStampa, &QPushButton::clicked, this, &PrintWindow::btnStampaClick);
    // "Annulla" rejects without ever calling the prepare callback.
    connect(m_btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

// Both indexes are looked up from m_buttons, so each call puts its widget and an 8 px gap directly
// above the button row, after the widgets of earlier calls; reparenting makes the window delete
// the content.
void PrintWindow::setContent(QWidget *content)
{
    content->setParent(this);
    m_layout->insertWidget(m_layout->indexOf(m_buttons), content);
    m_layout->insertSpacing(m_layout->indexOf(m_buttons), 8);
}

void PrintWindow::setBusyText(const QString &text)
{
    // The label and its pressed connection are created only on the first call; later calls just
    // replace the text.
    if (!m_lblAttendere) {
        m_lblAttendere = new QLabel(this);
        m_lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
        m_lblAttendere->setStyleSheet(QStringLiteral("QLabel { color: #8B0000; font-weight: bold; }"));
        // Hidden without giving up its room, so that the window keeps its size when it shows.
        QSizePolicy policy = m_lblAttendere->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        m_lblAttendere->setSizePolicy(policy);
        m_lblAttendere->hide();
        // Index 0 puts the text at the left end of the button row, before the stretch.
        m_buttons->insertWidget(0, m_lblAttendere);
        // pressed fires when the mouse button goes down, before clicked runs the slow preparation.
        connect(m_btnStampa, &QPushButton::pressed, this, &PrintWindow::showBusyText);
    }
    m_lblAttendere->setText(text);
}

void PrintWindow::showBusyText()
{
    // Nothing to show when setBusyText was never called.
    if (!m_lblAttendere)
        return;
    m_lblAttendere->show();
    m_lblAttendere->repaint(); // at once: the work that follows keeps the window from repainting
}

void PrintWindow::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, such as a restore from the task bar; only
    // shows requested by the program reload or re-run anything.
    if (!event->spontaneous()) {
        // The pixmap is loaded once and then kept for later shows.
        if (m_picture->pixmap().isNull())
            m_picture->setPixmap(resourcePixmap(QString::fromLatin1(m_texts.picture), kPictureSize));
        if (m_onShow)
            m_onShow();
    }
    QDialog::showEvent(event);
}

void PrintWindow::btnStampaClick()
{
    Reports::PreparedReport prepared;
    showBusyText(); // also when the button is pressed from the keyboard
    // Without a prepare callback, the click fails with a fixed message and still shows the
    // warning.
    Result<> done = m_prepare ? m_prepare(&prepared)
                              : Result<>(Failure::of(QStringLiteral("Nessuna pagina da stampare")));
    if (m_lblAttendere)
        m_lblAttendere->hide();
    // Preview or printing runs only after a successful preparation, and its result replaces done;
    // a cancelled print dialog counts as success, so no warning follows.
    if (done)
        done =
            m_output == Output::Preview ? Reports::preview(prepared, this) : Reports::print(prepared, this);
    if (!done)
        MsgBox::failure(this, MsgBox::Kind::Warning, QString::fromUtf8(m_texts.failure),
                        m_output == Output::Preview ? QStringLiteral("anteprima di stampa")
                                                    : QStringLiteral("stampa"),
                        done.failure());
    // The window closes after success and after failure alike.
    close();
}
