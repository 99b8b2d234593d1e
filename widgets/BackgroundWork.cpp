/*
 * Runs `work` on a QThread while a 50 ms timer on the window's thread polls the shared
 * ReadProgress, creating the progress dialog only after 500 ms. The thread's `finished` signal,
 * queued to this object's thread, runs finish(), which joins and deletes the thread, removes the
 * dialog, restores the cursor and only then calls `done`. ReadProgress is held by shared_ptr so
 * the thread's lambda keeps its own reference. If the object is destroyed before finish(), the
 * destructor cancels the work and joins instead, and `done` is not called.
 */
#include "widgets/BackgroundWork.h"

#include <QApplication>
#include <QDateTime>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {
// A read of 300 ms ends before the dialog is created; the timer ticks about ten times before one
// can appear.
constexpr int kShowAfterMs = 500;
constexpr int kTickMs = 50;
} // namespace

BackgroundWork::BackgroundWork(QWidget *window, const QString &label,
                               std::function<void(ReadProgress &)> work, std::function<void()> done)
    : QObject(window), m_progress(std::make_shared<ReadProgress>()), m_done(std::move(done)),
      m_window(window), m_label(label)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_busyCursor = true;
    m_started = QDateTime::currentMSecsSinceEpoch();
    // A copy for the lambda, so the thread holds its own reference to the progress.
    std::shared_ptr<ReadProgress> progress = m_progress;
    m_thread = QThread::create([progress, work = std::move(work)] {
        const ReadProgress::Scope scope(progress.get());
        work(*progress);
    });
    // Queued, so finish() runs on this object's thread rather than on the worker thread that emits
    // `finished`.
    connect(m_thread, &QThread::finished, this, &BackgroundWork::finish, Qt::QueuedConnection);
    m_timer = new QTimer(this);
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &BackgroundWork::showProgress);
    m_timer->start();
    // Started last, after the connection exists, so the thread's end cannot be missed.
    m_thread->start();
}

BackgroundWork::~BackgroundWork()
{
    // A non-null thread means finish() has not run: the work is told to stop and joined before
    // deletion.
    if (m_thread) {
        m_progress->cancelled = true;
        m_thread->wait();
        delete m_thread;
    }
    // The QPointer is null if the dialog was never made or already destroyed, and deleting null
    // does nothing.
    delete m_dialog.data();
    if (m_busyCursor)
        QApplication::restoreOverrideCursor();
}

void BackgroundWork::cancel()
{
    m_progress->cancelled = true;
}

bool BackgroundWork::isRunning() const
{
    return m_thread != nullptr;
}

void BackgroundWork::showProgress()
{
    const qint64 total = m_progress->total;
    const qint64 done = m_progress->done;
    if (!m_dialog) {
        if (QDateTime::currentMSecsSinceEpoch() - m_started < kShowAfterMs)
            return;
        // The range 0 to 1000 is per mille. Auto close and auto reset are off, so reaching the
        // maximum neither hides nor resets the dialog. Only finish() removes it.
        m_dialog = new QProgressDialog(m_label, QStringLiteral("Annulla"), 0, 1000, m_window);
        m_dialog->setObjectName(QStringLiteral("dlgAvanzamento"));
        m_dialog->setWindowTitle(QStringLiteral(" Corvalla"));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        connect(m_dialog, &QProgressDialog::canceled, this, &BackgroundWork::cancel);
        m_dialog->show();
    }
    // The product is computed in qint64, so large byte counts do not overflow. For example, total
    // 2000 and done 500 give 250. A total of 0 gives 0.
    m_dialog->setValue(total > 0 ? int(done * 1000 / total) : 0);
}

void BackgroundWork::finish()
{
    m_timer->stop();
    m_thread->wait();
    delete m_thread;
    // Null makes isRunning() false and lets the destructor skip the join.
    m_thread = nullptr;
    delete m_dialog.data();
    if (m_busyCursor) {
        QApplication::restoreOverrideCursor();
        m_busyCursor = false;
    }
    // Called last, after all cleanup, so `done` may schedule this object's deletion.
    if (m_done)
        m_done();
}
