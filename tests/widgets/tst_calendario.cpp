/*
 * Exercises the TfrmCalendario date picker: its texts and starting calendar state, its fixed size
 * and position over the caller, and its Importa and Annulla results. It also follows the path from
 * a date field set up by Conventions::makeDatePickerField, through the picker, back into that
 * field. Caller builds a window with one line edit per date-field name, each holding kOld, so a
 * changed field stands out. Where the picker opens from a key press, Modal::whenShown is set up
 * before the key is sent. Its callback is then waiting when the picker appears, and it picks a day
 * and presses a button.
 */
#include "ModalHelper.h"
#include "WindowTestSupport.h"

#include "widgets/FieldConventions.h"
#include "widgets/TfrmCalendario.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Object names of every date field the picker is expected to fill; each one gets a row per button.
const char *const kDateFields[] = {"txtData", "txtDal", "txtAl", "txtStudio", "txtInizioTes", "txtFineTes"};
// An old date unlike the 05/03/2024 picked in the tests, so an unchanged field can be told apart.
const QString kOld = QStringLiteral("01/01/2020");

// A caller window holding every date field the picker knows, each with an old date.
struct Caller
{
    QWidget window;
    Caller()
    {
        auto *layout = new QVBoxLayout(&window);
        for (const char *name : kDateFields) {
            auto *f = new QLineEdit(kOld, &window);
            f->setObjectName(QLatin1String(name));
            layout->addWidget(f);
        }
        window.setGeometry(200, 150, 500, 400);
    }
    // Looks a field up by object name; only names from kDateFields are passed.
    QString text(const QString &name) const { return window.findChild<QLineEdit *>(name)->text(); }
};

QPushButton *button(QWidget *picker, const char *name)
{
    return picker->findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class TestCalendario : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { corvallaWindowTestInit(); }

    void content()
    {
        Caller caller;
        // The caller window is the picker's parent; the picker is not shown, as only its contents
        // are read.
        TfrmCalendario picker(&caller.window);
        QCOMPARE(picker.windowTitle(), QStringLiteral(" Importazione data"));
        bool captionFound = false;
        for (QLabel *l : picker.findChildren<QLabel *>())
            captionFound |= l->text() == QStringLiteral("Importare una data:");
        QVERIFY(captionFound);
        QCOMPARE(button(&picker, "btnImportaData")->text(), QStringLiteral("Importa"));
        QCOMPARE(button(&picker, "btnAnnulla")->text(), QStringLiteral("Annulla"));
        auto *calendar = picker.findChild<QCalendarWidget *>(QStringLiteral("calAppuntamenti"));
        QVERIFY(calendar);
        // A fresh picker selects today and starts its weeks on Monday.
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
    }

    void fixedSizeAndCentredOverItsCaller()
    {
        Caller caller;
        // Both windows are shown and exposed first, so the frame geometries compared below are the
        // real ones.
        caller.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&caller.window));
        TfrmCalendario picker(&caller.window);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        // Equal minimum and maximum sizes mean the picker cannot be resized.
        QCOMPARE(picker.minimumSize(), picker.maximumSize());
        const QPoint offset = picker.frameGeometry().center() - caller.window.frameGeometry().center();
        // A few pixels of slack, measured as |dx| + |dy|, allow for rounding of frame sizes.
        QVERIFY2(offset.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("offset %1,%2").arg(offset.x()).arg(offset.y())));
    }

    // A date field opens its own picker; "Importa" fills that field and no other, "Annulla" none.
    void pickerFillsItsFieldOnly_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("press");
        for (const char *name : kDateFields) {
            QTest::newRow(qPrintable(QStringLiteral("%1 Importa").arg(QLatin1String(name))))
                << QString::fromLatin1(name) << QStringLiteral("btnImportaData");
            QTest::newRow(qPrintable(QStringLiteral("%1 Annulla").arg(QLatin1String(name))))
                << QString::fromLatin1(name) << QStringLiteral("btnAnnulla");
        }
    }
    void pickerFillsItsFieldOnly()
    {
        QFETCH(QString, field);
        QFETCH(QString, press);
        Caller caller;
        for (QLineEdit *f : caller.window.findChildren<QLineEdit *>())
            Conventions::makeDatePickerField(f, nullptr);
        caller.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&caller.window));
        // Once the picker is on screen, chooses 5 March 2024 and presses the row's button; ran
        // tells whether this callback ran at all.
        const auto ran = Modal::whenShown<TfrmCalendario>([&](TfrmCalendario *picker) {
            picker->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2024, 3, 5));
            button(picker, qPrintable(press))->click();
        });
        // A letter typed into the chosen field opens that field's picker.
        QTest::keyClick(caller.window.findChild<QLineEdit *>(field), Qt::Key_A);
        QVERIFY(*ran);
        const bool imported = press == QStringLiteral("btnImportaData");
        for (const char *name : kDateFields) {
            const QString other = QLatin1String(name);
            // Only the field the key went to changes, and only on Importa, to the dd/MM/yyyy form
            // of the picked day.
            QCOMPARE(caller.text(other), other == field && imported ? QStringLiteral("05/03/2024") : kOld);
        }
    }

    void importAcceptsWithThePickedDay()
    {
        Caller caller;
        TfrmCalendario picker(&caller.window);
        // Shown non-modally, so the click returns at once and result() and date() can be read
        // after it.
        picker.show();
        picker.findChild<QCalendarWidget *>()->setSelectedDate(QDate(2024, 3, 5));
        button(&picker, "btnImportaData")->click();
        QVERIFY(!picker.isVisible());
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        QCOMPARE(picker.date(), QDate(2024, 3, 5));
    }

    void annullaRejects()
    {
        Caller caller;
        TfrmCalendario picker(&caller.window);
        picker.show();
        button(&picker, "btnAnnulla")->click();
        QVERIFY(!picker.isVisible());
        QCOMPARE(picker.result(), int(QDialog::Rejected));
    }

    void eachPickerStartsAtToday()
    {
        Caller caller;
        for (int i = 0; i < 2; ++i) {
            // Each picker is built and deleted in turn; the date set on the first must not carry
            // over to the second.
            auto *picker = new TfrmCalendario(&caller.window);
            auto *calendar = picker->findChild<QCalendarWidget *>();
            QCOMPARE(calendar->selectedDate(), QDate::currentDate());
            calendar->setSelectedDate(QDate(2020, 1, 1));
            delete picker;
        }
    }
};

QTEST_MAIN(TestCalendario)
#include "tst_calendario.moc"
