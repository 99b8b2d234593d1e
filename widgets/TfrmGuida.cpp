/*
 * The help window: a title picture, the topic title in bold crimson, a read-only topic text, a
 * link to the PDF manual and Chiudi, all at fixed size. showHelpTopic builds one on the stack,
 * fills it from the built-in topics and runs it modally. The PDF link opens Guida.pdf from the
 * program folder.
 */
#include "widgets/TfrmGuida.h"

#include "text/HelpTopics.h"

#include "storage/ProgramFolder.h"
#include "widgets/LinkWindow.h"
#include "widgets/OpenURL.h"
#include "widgets/PictureButton.h"
#include "widgets/Placement.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmGuida::TfrmGuida(QWidget *parent) : QDialog(parent, Placement::kNoTitleButtons)
{
    setObjectName(QStringLiteral("TfrmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));

    // The title picture is drawn at 600 x 70.
    auto *picture = new PictureButton(QStringLiteral(":/pictures/guida_titolo.svg"), QSize(600, 70), this);
    picture->setObjectName(QStringLiteral("imgTitolo"));

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    QFont titleFont(QStringLiteral("Arial"), 16);
    titleFont.setBold(true);
    lblTitolo->setFont(titleFont);
    QPalette titlePalette = lblTitolo->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(0xDC, 0x14, 0x3C)); // crimson
    lblTitolo->setPalette(titlePalette);

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setAccessibleName(QStringLiteral("Testo della guida"));
    // The topic can be scrolled and selected but not edited.
    txtGuida->setReadOnly(true);
    QFont textFont(QStringLiteral("Verdana"), 12);
    textFont.setBold(true);
    txtGuida->setFont(textFont);
    // The text keeps its height on an ordinary screen and gives way on a small one (it scrolls), so
    // that the window always fits with its buttons: the window around the text takes about 170
    // pixels, its title bar and frame some 40 more.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // 768 stands in when there is no primary screen.
    const int room = screen ? screen->availableGeometry().height() : 768;
    // The height stays between 240 and 420. Example: a room of 1040 gives 830, which is capped at
    // 420; 600 gives 390; 400 gives 190, which is raised to 240.
    txtGuida->setFixedSize(760, qBound(240, room - 210, 420));

    const LinkWindow::IconLink pdf =
        LinkWindow::makeIconLink(this, QStringLiteral(":/pictures/pdf.svg"), QStringLiteral("imgPDF"),
                                 QStringLiteral("Visualizza guida in formato PDF"));
    imgPDF = pdf.icon;
    lnkWeb = pdf.link;
    // A click on the link opens the PDF manual.
    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmGuida::lnkWebClick);

    btnChiudi = LinkWindow::makeCloseButton(this);

    auto *foot = new QHBoxLayout;
    foot->addWidget(imgPDF);
    foot->addWidget(lnkWeb);
    foot->addStretch(1);
    foot->addWidget(btnChiudi);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // the help window is not resizable
    // Left-aligned, so the picture keeps its own width instead of stretching.
    layout->addWidget(picture, 0, Qt::AlignLeft);
    layout->addWidget(lblTitolo);
    layout->addWidget(txtGuida);
    layout->addLayout(foot);
}

void TfrmGuida::setTopic(const QString &title, const QString &text)
{
    lblTitolo->setText(title);
    QString shown = text;
    // CR LF line ends become LF before the text goes in, so the blank line between paragraphs
    // shows as one blank line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtGuida->setPlainText(shown);
    // Without this the text could open scrolled away from its first line.
    txtGuida->moveCursor(QTextCursor::Start);
}

void TfrmGuida::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for re-centres the window; a return from being minimised leaves
    // it where the user put it.
    if (!event->spontaneous())
        Placement::centreOnScreen(this);
}

void TfrmGuida::lnkWebClick()
{
    // The manual's path goes to TMisc::Open wrapped in double quotes.
    TMisc::Open(QLatin1Char('"') + programFolder() + QStringLiteral("Guida.pdf") + QLatin1Char('"'));
}

void showHelpTopic(QWidget *parent, const QString &title)
{
    // The topic is looked up by its title; none found gives an empty text under the title.
    const std::optional<HelpTopic> topic = findHelpTopic(title);
    // On the stack, so the window is destroyed when this function returns.
    TfrmGuida window(parent);
    window.setTopic(title, topic ? topic->text() : QString());
    window.exec();
}
