/*
 * Builds and runs a modal message box for each Kind: its vector icon, title, buttons, default and
 * Escape button, with the box's result translated back to an Answer. A test hook answers the box
 * from inside exec through a zero-delay timer, by clicking the matching button, so the code under
 * test takes the same path as with a real click. failure writes the failure log, naming the
 * parent's window, before the box is shown.
 */
#include "widgets/MsgBox.h"

#include "storage/FailureLog.h"
#include "storage/ResourceImage.h"
#include "widgets/TestSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QTimer>

namespace MsgBox {

namespace {
TestHook &hook()
{
    return TestSeam<TestHook>::hook();
}

QMessageBox::StandardButton standardFor(Answer a)
{
    switch (a) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    // Reached only for a value outside the enumerators.
    return QMessageBox::Ok;
}
// The box's icon: the program's own vector picture, drawn at the screen's pixel density (the
// toolkit's icons are bitmaps, blurred on a magnified screen).
void setIcon(QMessageBox &box, const char *picture)
{
    // The icon side comes from the style, so the picture fills the place a toolkit icon would
    // take.
    const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    box.setIconPixmap(
        resourcePixmap(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(picture)), QSize(side, side)));
}
} // namespace

QString displayText(const QString &text)
{
    QString t = text;
    // "A\n\r\n\rB" becomes "A\n\nB" and "A\r\nB" becomes "A\nB"; any lone "\r" left is removed.
    t.replace(QStringLiteral("\n\r\n\r"), QStringLiteral("\n\n"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.remove(QLatin1Char('\r'));
    return t;
}

Answer show(QWidget *parent, Kind kind, const QString &text)
{
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("msgBox"));
    // The box records its kind and the text as given, before conversion.
    box.setProperty("corvallaKind", int(kind));
    box.setProperty("corvallaText", text);
    // Plain text, so "<" and "&" in a message show literally.
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(text));
    // Warning, Information and Error keep these: Ok and Cancel, with Ok as the default.
    QMessageBox::StandardButtons buttons = QMessageBox::Ok | QMessageBox::Cancel;
    QMessageBox::StandardButton def = QMessageBox::Ok;
    switch (kind) {
    case Kind::Warning:
        setIcon(box, "msg_attenzione");
        box.setWindowTitle(QStringLiteral("Attenzione"));
        break;
    case Kind::Information:
        setIcon(box, "msg_informazione");
        box.setWindowTitle(QStringLiteral("Informazione"));
        break;
    case Kind::Error:
        setIcon(box, "msg_errore");
        box.setWindowTitle(QStringLiteral("Errore"));
        break;
    case Kind::Confirmation:
        setIcon(box, "msg_domanda");
        box.setWindowTitle(QStringLiteral("Conferma"));
        buttons = QMessageBox::Yes | QMessageBox::No;
        def = QMessageBox::Yes;
        break;
    case Kind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        box.setWindowTitle(QStringLiteral("Corvalla"));
        buttons = QMessageBox::Ok;
        break;
    }
    box.setStandardButtons(buttons);
    box.setDefaultButton(def);
    // Escape answers No for a confirmation, Ok for a plain box and Cancel for the rest.
    box.setEscapeButton(kind == Kind::Confirmation ? QMessageBox::No
                        : kind == Kind::Plain      ? QMessageBox::Ok
                                                   : QMessageBox::Cancel);

    if (hook()) {
        // The guard turns null once the box is destroyed, checked before and after the hook runs.
        QPointer<QMessageBox> guard(&box);
        // A copy, so the answer comes from the hook set when the box was shown.
        const TestHook h = hook();
        QTimer::singleShot(0, &box, [guard, h, kind, text]() {
            if (!guard)
                return;
            const Answer a = h(kind, text);
            if (!guard)
                return;
            // An answer with no button on this box (Yes on a warning) rejects it, which exec
            // reports as neither Ok, Yes nor No.
            if (QAbstractButton *b = guard->button(standardFor(a)))
                b->click();
            else
                guard->reject();
        });
    }

    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Escape, closing or a rejection: No for a confirmation, Cancel for every other kind,
        // Plain included.
        return kind == Kind::Confirmation ? Answer::No : Answer::Cancel;
    }
}

void setTestHook(TestHook h)
{
    TestSeam<TestHook>::set(std::move(h));
}

void logFailure(const QWidget *parent, const QString &operation, const Failure &failure)
{
    // The name is the window's object name, else its class name, or "Corvalla" when there is no
    // parent.
    const QWidget *window = parent ? parent->window() : nullptr;
    const QString name = !window ? QStringLiteral("Corvalla")
                         : window->objectName().isEmpty()
                             ? QString::fromLatin1(window->metaObject()->className())
                             : window->objectName();
    FailureLog::write(name, operation, failure);
}

Answer failure(QWidget *parent, Kind kind, const QString &message, const QString &operation,
               const Failure &failure, Reason reason)
{
    logFailure(parent, operation, failure);
    // The log is always written first; the failure's reason is added to the shown text only for
    // Reason::Shown.
    return show(parent, kind, reason == Reason::Shown ? withReason(message, failure) : message);
}

} // namespace MsgBox
