/*
 * Prepares widget test processes, types text into a widget (ASCII as key clicks, other characters
 * as text-only key events) and writes a sparse record file whose blank part alone exceeds the
 * background-read size.
 */
#include "WindowTestSupport.h"

#include "widgets/BackgroundWork.h"
#include "widgets/WidgetSetup.h"

#include <QFile>
#include <QtTest>

void corvallaWindowTestInit()
{
    Corvalla::initWidgets();
}

void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void writeHugeFile(const QString &path, int recordSize, const QByteArray &tail)
{
    // Whole records: the threshold divided down to records plus 1000 more, times the record size.
    const qint64 blank = (kReadInBackground / recordSize + 1000) * recordSize;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !f.resize(blank) || !f.seek(blank) ||
        f.write(tail) != tail.size())
        qFatal("cannot write the large file %s", qPrintable(path));
}
