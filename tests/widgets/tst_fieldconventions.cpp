/*
 * Exercises the Conventions field helpers on one small work window. It covers focus-driven field
 * colours with an exit rule, a highlight band, the Enter ring, typing rules and a character
 * filter. It also covers date picker fields that open TfrmCalendario and an information bar fed by
 * hovering. Window builds its fields inside a background panel and wires every helper in its
 * constructor, so each test makes a fresh one and shows it before checking anything that depends
 * on focus or the mouse. onModal answers the next modal window and is set up before the key press
 * that opens it; type sends key events carrying accented text; pixelAt reads what a widget paints.
 */
#include "ModalHelper.h"
#include "WindowTestSupport.h"

#include "widgets/FieldConventions.h"
#include "widgets/TfrmCalendario.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace Conventions;

namespace {

// A small work window: three coloured fields in a ring, a date field, an amount field, a label
// and a button over a background panel, and an information bar.
struct Window
{
    QWidget window;
    QWidget *panel = nullptr;
    QLineEdit *first = nullptr, *second = nullptr, *third = nullptr, *date = nullptr, *amount = nullptr;
    QLabel *caption = nullptr, *bar = nullptr;
    QPushButton *button = nullptr;
    // Counts the calls of the exit rule given to first.
    int exits = 0;

    Window()
    {
        window.setObjectName(QStringLiteral("frmProva"));
        auto *layout = new QVBoxLayout(&window);
        panel = new QWidget(&window);
        panel->setObjectName(QStringLiteral("shpSfondo"));
        auto *panelLayout = new QVBoxLayout(panel);
        auto add = [&](const char *name) {
            auto *f = new QLineEdit(panel);
            f->setObjectName(QLatin1String(name));
            panelLayout->addWidget(f);
            return f;
        };
        first = add("txtPrimo");
        second = add("txtSecondo");
        third = add("txtTerzo");
        date = add("txtStudio");
        amount = add("txtQuota");
        caption = new QLabel(QStringLiteral("Etichetta"), panel);
        panelLayout->addWidget(caption);
        button = new QPushButton(QStringLiteral("Pulsante"), panel);
        // NoFocus keeps the button from taking focus away from the fields.
        button->setFocusPolicy(Qt::NoFocus);
        panelLayout->addWidget(button);
        bar = new QLabel(&window);
        layout->addWidget(panel);
        layout->addWidget(bar);

        // The third argument runs when first is left; exitRuleRunsWhenTheFieldIsLeftOnly shows
        // that another window activating does not run it.
        applyFieldColour(first, kRequiredColour, [this] { ++exits; });
        applyFieldColour(second, kOptionalColour);
        applyFieldColour(third, kOptionalColour);
        // Each pair sends Enter from its first field to its second, closing a ring from first to
        // second to third and back to first.
        setEnterRing({{first, second}, {second, third}, {third, first}});
        // Enter in the date field, and in the amount field below, moves to first, the last
        // argument.
        makeDatePickerField(date, first);
        setCharacterFilter(amount, QStringLiteral("0123456789,"), first);
        // Sets the resting text Pronto, the hint for button, and the two widgets whose hover
        // clears the bar; both get mouse tracking.
        setupInfoBar(bar, QStringLiteral("Pronto"), {{button, QStringLiteral("Suggerimento")}},
                     {&window, panel});
    }

    bool show()
    {
        window.resize(400, 400);
        window.show();
        window.activateWindow();
        // Returns whether the window became active, which the focus changes in the tests need;
        // callers wrap it in QVERIFY.
        return QTest::qWaitForWindowActive(&window);
    }
};

// Runs `answer` on the next modal window once it is on screen.
void onModal(std::function<void(QWidget *)> answer)
{
    // The modal window is handed over as a plain QWidget, so the answer can check its class.
    Modal::whenShown<QWidget>(std::move(answer));
}

// Types a text key by key, accented letters included.
void type(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        // The key code comes from the upper-case character and the event text from the character
        // itself, so letters outside A-Z still arrive as typed.
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        // Events go straight to the widget, not through focus, so the field needs no shown window.
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

QColor pixelAt(QWidget *w, QPoint p)
{
    // grab() renders the widget into a pixmap, so the point is in the widget's own coordinates.
    return w->grab().toImage().pixelColor(p);
}

} // namespace

class TestFieldConventions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { corvallaWindowTestInit(); }

    void coloursFollowTheFocus()
    {
        Window w;
        QVERIFY(w.show());
        w.second->setFocus();
        // Unfocused fields show their own colour, required or optional.
        QCOMPARE(fieldBackground(w.first), kRequiredColour);
        QCOMPARE(fieldBackground(w.third), kOptionalColour);

        // first comes twice, so returning to a field already visited is covered too. Each time,
        // exactly one field shows kFocusColour, and it is the focused one.
        for (QLineEdit *f : {w.first, w.second, w.third, w.first}) {
            f->setFocus(Qt::TabFocusReason);
            int yellow = 0;
            for (QLineEdit *g : {w.first, w.second, w.third}) {
                if (fieldBackground(g) == kFocusColour) {
                    ++yellow;
                    QCOMPARE(g, f);
                }
            }
            QCOMPARE(yellow, 1);
        }
        // The paint fills the whole field inside its sky-blue border, corners included.
        QCOMPARE(pixelAt(w.first, QPoint(1, 1)), kFocusColour);
        QCOMPARE(pixelAt(w.first, QPoint(w.first->width() - 2, w.first->height() - 2)), kFocusColour);
        // The outermost ring of pixels is the border, for the focused and the unfocused field
        // alike.
        QCOMPARE(pixelAt(w.first, QPoint(0, 0)), kBorderColour);
        QCOMPARE(pixelAt(w.second, QPoint(1, 1)), kOptionalColour);
        QCOMPARE(pixelAt(w.second, QPoint(0, w.second->height() / 2)), kBorderColour);
    }

    void exitRuleRunsWhenTheFieldIsLeftOnly()
    {
        Window w;
        QVERIFY(w.show());
        w.first->setFocus();
        QCOMPARE(w.exits, 0);
        // A box coming to the front does not leave the field.
        QWidget box(&w.window, Qt::Dialog);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QCOMPARE(w.exits, 0);
        // The field keeps its focus colour while the other window is in front.
        QCOMPARE(fieldBackground(w.first), kFocusColour);
        box.close();
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // Focus moving to another field in the same window runs the rule, once, and restores the
        // required colour.
        w.second->setFocus();
        QCOMPARE(w.exits, 1);
        QCOMPARE(fieldBackground(w.first), kRequiredColour);
    }

    void highlightBandShowsExactlyWhileFocused()
    {
        Window w;
        // The band gets the given object name and is placed beside the field, in the same parent.
        QWidget *band = attachHighlightBand(w.second, QStringLiteral("effSecondo"));
        QVERIFY(w.show());
        QCOMPARE(band->objectName(), QStringLiteral("effSecondo"));
        QCOMPARE(band->parentWidget(), w.second->parentWidget());
        QVERIFY(!band->isVisible());
        w.second->setFocus();
        QVERIFY(band->isVisible());
        // Strictly larger than the field and containing it, so it shows as a rim around the field.
        QVERIFY(band->geometry().contains(w.second->geometry()));
        QVERIFY(band->geometry() != w.second->geometry());
        // Behind the field: the field is painted over it.
        const QList<QObject *> siblings = w.panel->children();
        QVERIFY(siblings.indexOf(band) < siblings.indexOf(w.second));
        w.third->setFocus();
        QVERIFY(!band->isVisible());
        // It follows the field when the window is resized.
        w.second->setFocus();
        w.window.resize(600, 500);
        // QTRY, because the layout settles the new field geometry only as events are processed.
        QTRY_VERIFY(band->geometry().contains(w.second->geometry()));
        // Yellow inside, white at the outer edge.
        const QImage look = band->grab().toImage();
        QCOMPARE(look.pixelColor(look.width() / 2, look.height() / 2), kFocusColour);
        QCOMPARE(look.pixelColor(0, 0), QColor(Qt::white));
    }

    void enterFollowsTheRing_data()
    {
        QTest::addColumn<int>("key");
        // Return and keypad Enter behave alike.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    void enterFollowsTheRing()
    {
        QFETCH(int, key);
        Window w;
        QVERIFY(w.show());
        w.first->setFocus();
        QTest::keyClick(w.first, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), w.second);
        QTest::keyClick(w.second, Qt::Key(key));
        // From third, the ring wraps back to first.
        QTest::keyClick(w.third, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), w.first);
        // Other keys are left to the field.
        QTest::keyClicks(w.first, QStringLiteral("ab"));
        QCOMPARE(w.first->text(), QStringLiteral("ab"));
        QCOMPARE(QApplication::focusWidget(), w.first);
    }

    void typingRules_data()
    {
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Letters are raised to upper case as typed; digits are left alone.
        QTest::newRow("upper letters") << true << "rssmra85t10"
                                       << "RSSMRA85T10";
        QTest::newRow("upper leading blank") << true << " m"
                                             << "M";
        QTest::newRow("upper trailing blank") << true << "ab "
                                              << "AB";
        // A blank typed at the end goes at once, so blanks cannot be typed between letters either.
        QTest::newRow("upper blank between letters") << true << "a b"
                                                     << "AB";
        // Only A-Z are raised; accented letters stay lower case.
        QTest::newRow("upper accents untouched") << true << "àè"
                                                 << "àè";
        // Trim mode removes blanks at both ends and leaves the case alone.
        QTest::newRow("trim blanks around") << false << " a@b.it "
                                            << "a@b.it";
        QTest::newRow("trim keeps case") << false << "Mario@Posta.it"
                                         << "Mario@Posta.it";
    }

    void typingRules()
    {
        QFETCH(bool, upper);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit field;
        // A bare field that is never shown: type sends its events straight to it.
        upper ? setUpperCaseWhileTyping(&field) : setTrimWhileTyping(&field);
        type(&field, typed);
        QCOMPARE(field.text(), shown);
    }

    void typingRuleKeepsTheCaret()
    {
        QLineEdit field;
        setUpperCaseWhileTyping(&field);
        QTest::keyClicks(&field, QStringLiteral("ace"));
        field.setCursorPosition(1);
        QTest::keyClicks(&field, QStringLiteral("b"));
        // Typing b with the caret after A inserts it there and leaves the caret after it, at 2.
        QCOMPARE(field.text(), QStringLiteral("ABCE"));
        QCOMPARE(field.cursorPosition(), 2);
    }

    void characterFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Only the characters in the filter string get in, digits and the comma, whatever else is
        // typed.
        QTest::newRow("digits and comma") << "25,50"
                                          << "25,50";
        QTest::newRow("full stop ignored") << "2.5"
                                           << "25";
        QTest::newRow("letters ignored") << "1a2B"
                                         << "12";
        QTest::newRow("blank and minus ignored") << "- 7"
                                                 << "7";
    }

    void characterFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Window w;
        QVERIFY(w.show());
        w.amount->setFocus();
        QTest::keyClicks(w.amount, typed);
        QCOMPARE(w.amount->text(), shown);
    }

    void characterFilterEditingKeys()
    {
        Window w;
        QVERIFY(w.show());
        w.amount->setFocus();
        QTest::keyClicks(w.amount, QStringLiteral("123"));
        QTest::keyClick(w.amount, Qt::Key_Left);
        QTest::keyClick(w.amount, Qt::Key_Backspace);
        // Traced: 123 leaves the caret at 3, Left moves it to 2, and Backspace drops the 2, giving
        // 13 with the caret at 1. Left moves to 0, and Delete drops the 1, leaving 3.
        QCOMPARE(w.amount->text(), QStringLiteral("13"));
        QTest::keyClick(w.amount, Qt::Key_Left);
        QTest::keyClick(w.amount, Qt::Key_Delete);
        QCOMPARE(w.amount->text(), QStringLiteral("3"));
        QTest::keyClick(w.amount, Qt::Key_Right);
        QTest::keyClick(w.amount, Qt::Key_Comma);
        // A keypad digit is let through like a plain one.
        QTest::keyClick(w.amount, Qt::Key_5, Qt::KeypadModifier);
        QCOMPARE(w.amount->text(), QStringLiteral("3,5"));
        // Home is not one of the keys let through.
        QTest::keyClick(w.amount, Qt::Key_Home);
        QCOMPARE(w.amount->cursorPosition(), 3);
        QTest::keyClick(w.amount, Qt::Key_Return);
        // Return is let through too and moves to first, the field given to setCharacterFilter.
        QCOMPARE(QApplication::focusWidget(), w.first);
    }

    void datePickerFieldEditingKeys()
    {
        Window w;
        QVERIFY(w.show());
        // The date field is read-only, so typing does not edit its text.
        QVERIFY(w.date->isReadOnly());
        for (int key : {int(Qt::Key_Backspace), int(Qt::Key_Delete)}) {
            w.date->setText(QStringLiteral("01/01/2020"));
            w.date->setFocus();
            w.date->setCursorPosition(3);
            // Backspace and Delete clear the whole date wherever the caret is, not just one
            // character.
            QTest::keyClick(w.date, Qt::Key(key));
            QCOMPARE(w.date->text(), QString());
        }
        QTest::keyClick(w.date, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.first);
    }

    void datePickerFieldOpensThePicker_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        // Letters, digits, the blank and arrows open the picker; Tab and Backtab, modifiers alone,
        // Escape and a Control shortcut do not.
        QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << true;
        QTest::newRow("capital letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << true;
        QTest::newRow("digit") << int(Qt::Key_7) << int(Qt::NoModifier) << true;
        QTest::newRow("blank") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("arrow") << int(Qt::Key_Down) << int(Qt::NoModifier) << true;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
        QTest::newRow("Backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Control alone") << int(Qt::Key_Control) << int(Qt::ControlModifier) << false;
        QTest::newRow("Alt alone") << int(Qt::Key_Alt) << int(Qt::AltModifier) << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
        QTest::newRow("copy shortcut") << int(Qt::Key_C) << int(Qt::ControlModifier) << false;
    }

    void datePickerFieldOpensThePicker()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        Window w;
        QVERIFY(w.show());
        w.date->setText(QStringLiteral("01/01/2020"));
        w.date->setFocus();

        QString seenClass;
        QWidget *seenParent = nullptr;
        QPointer<QWidget> picker;
        if (opens) {
            // Records the modal's class and parent and cancels it at once.
            onModal([&](QWidget *modal) {
                seenClass = QString::fromLatin1(modal->metaObject()->className());
                seenParent = modal->parentWidget();
                picker = modal;
                modal->findChild<QPushButton *>(QStringLiteral("btnAnnulla"))->click();
            });
        }
        QTest::keyClick(w.date, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (opens) {
            QCOMPARE(seenClass, QStringLiteral("TfrmCalendario"));
            // The picker's parent is the top-level window, not the panel the field sits in.
            QCOMPARE(seenParent, &w.window);
            QVERIFY(picker.isNull()); // destroyed once closed
        }
        // No modal window is left open after the key, whether or not one was opened.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // Nothing typed into the field, whatever the key.
        QCOMPARE(w.date->text(), QStringLiteral("01/01/2020"));
    }

    void datePickerFieldTakesThePickedDate()
    {
        Window w;
        QVERIFY(w.show());
        w.date->setFocus();
        // Coloured while it already has focus; after the picker closes, the field must show the
        // focus colour, not this one.
        applyFieldColour(w.date, kRequiredColour);
        onModal([](QWidget *modal) {
            modal->findChild<QPushButton *>(QStringLiteral("btnImportaData"))->click();
        });
        // X opens the picker, and Importa takes the picker's starting day, today.
        QTest::keyClick(w.date, Qt::Key_X);
        QCOMPARE(fieldBackground(w.date), kFocusColour);
        QCOMPARE(w.date->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // The field is still its window's focus, and still looks it.
        QCOMPARE(w.window.focusWidget(), w.date);
    }

    void infoBar()
    {
        Window w;
        QVERIFY(w.show());
        QCOMPARE(w.bar->text(), QStringLiteral("Pronto"));
        // A point on the panel itself, three pixels in from its right edge.
        const QPoint onPanel(w.panel->width() - 3, w.panel->height() / 2);

        // Entering a button shows its hint; so does moving over it.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), w.button->mapToGlobal(QPointF(2, 2)));
        // The enter event is sent directly, so the hint appears without waiting for the mouse.
        QApplication::sendEvent(w.button, &enter);
        QCOMPARE(w.bar->text(), QStringLiteral("Suggerimento"));
        QTest::mouseMove(w.panel, onPanel);
        // Moving onto the panel clears the bar to empty text, not to the resting Pronto; QTRY
        // waits for the hover events to arrive.
        QTRY_COMPARE(w.bar->text(), QString());
        QTest::mouseMove(w.button, w.button->rect().center());
        QTRY_COMPARE(w.bar->text(), QStringLiteral("Suggerimento"));

        // Labels and entry fields neither set nor clear it.
        QTest::mouseMove(w.caption, w.caption->rect().center());
        QTest::mouseMove(w.first, w.first->rect().center());
        // A short wait gives any hover events time to arrive before checking that nothing changed.
        QTest::qWait(20);
        QCOMPARE(w.bar->text(), QStringLiteral("Suggerimento"));

        // The resting text does not come back by itself.
        QTest::mouseMove(w.panel, onPanel);
        QTRY_COMPARE(w.bar->text(), QString());
        // Hovering the window itself, outside the panel, also leaves the bar empty.
        QTest::mouseMove(&w.window, QPoint(1, 1));
        QTest::qWait(20);
        QCOMPARE(w.bar->text(), QString());
        // setupInfoBar turned on mouse tracking for both clearing widgets, so moves made without a
        // button held reach them.
        QVERIFY(w.panel->hasMouseTracking());
        QVERIFY(w.window.hasMouseTracking());
    }
};

QTEST_MAIN(TestFieldConventions)
#include "tst_fieldconventions.moc"
