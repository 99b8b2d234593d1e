/*
 * Runs the automatic data copy once, on a worker thread, started by the menu's first Show event,
 * and reports a failure back on the window thread. While the copy runs, m_cancel is the only
 * member both threads touch. m_result is written by the worker and read only after the finished
 * signal or a wait.
 */
#include "app/windows/DataCopyRunner.h"

#include "widgets/MsgBox.h"

#include <QEvent>
#include <QThread>
#include <QWidget>

DataCopyRunner::DataCopyRunner(QWidget *menu, QString programFolder)
    : QObject(menu), m_menu(menu), m_programFolder(std::move(programFolder))
{
    // Watching the menu's events is how the first showing is noticed; the constructor itself
    // starts nothing.
    menu->installEventFilter(this);
}

DataCopyRunner::~DataCopyRunner()
{
    // Cancelling and then waiting means the worker never outlives the members it writes.
    if (m_thread) {
        m_cancel = true;
        m_thread->wait();
        delete m_thread;
    }
}

bool DataCopyRunner::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is removed at the first Show, and m_thread is checked too, so a second showing
    // never starts a second copy.
    if (watched == m_menu && event->type() == QEvent::Show && !m_thread) {
        m_menu->removeEventFilter(this);
        start();
    }
    return QObject::eventFilter(watched, event);
}

void DataCopyRunner::start()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_thread =
        QThread::create([this, now] { m_result = DataCopies::makeCopy(m_programFolder, now, &m_cancel); });
    m_thread->setObjectName(QStringLiteral("Copie di sicurezza"));
    connect(m_thread, &QThread::finished, this, &DataCopyRunner::report); // on this (the window) thread
    m_thread->start(QThread::LowPriority);
}

void DataCopyRunner::report()
{
    // Only a failed copy is told; any other outcome just emits finished.
    if (m_result.outcome == DataCopies::CopyResult::Outcome::Failed)
        // The message tells the reason already.
        MsgBox::failure(m_menu, MsgBox::Kind::Warning, DataCopies::failureMessage(m_result.reason),
                        QStringLiteral("copia di sicurezza automatica"),
                        Failure::of(m_result.reason, m_result.path), MsgBox::Reason::LoggedOnly);
    emit finished();
}

bool DataCopyRunner::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void DataCopyRunner::waitForFinished()
{
    if (m_thread)
        m_thread->wait();
}
