#pragma once

// Support for the tests of windows and widgets, on top of TestSupport.h.
#include "TestSupport.h"
#include "widgets/MsgBox.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;

// Prepares a test process like the program prepares itself before its first window: what
// corvallaTestInit() does, then the keyboard and screen-reader access, the font and the captions.
void corvallaWindowTestInit();

// A record file larger than the program reads at once (the size it reads on a thread of its own):
// blank (zero-filled) records of `recordSize` bytes, which take no room on the disk, then `tail`.
void writeHugeFile(const QString &path, int recordSize, const QByteArray &tail);

// Key by key, as a keyboard types it: plain keys for ASCII, the character itself otherwise.
void typeKeys(QWidget *widget, const QString &text);

// Records every message box the windows show and presses OK (or Yes) on it.
class BoxRecorder
{
public:
    BoxRecorder()
    {
        MsgBox::setTestHook([this](MsgBox::Kind kind, const QString &text) {
            boxes.append({kind, text});
            return kind == MsgBox::Kind::Confirmation ? MsgBox::Answer::Yes : MsgBox::Answer::Ok;
        });
    }
    ~BoxRecorder() { MsgBox::setTestHook(nullptr); }
    BoxRecorder(const BoxRecorder &) = delete;
    BoxRecorder &operator=(const BoxRecorder &) = delete;

    QStringList texts() const
    {
        QStringList out;
        for (const auto &b : boxes)
            out << b.second;
        return out;
    }

    QList<QPair<MsgBox::Kind, QString>> boxes;
};
