#pragma once

#include "text/Failure.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

struct ZipArchive;

// The expanded content of one part of a zip package, read as it inflates. Past
// SheetLimits::kMaxEntryBytes it stops with a read error (a zip bomb), and so it does when the
// compressed data are broken; failure() then tells which. It reads through its package, which
// must outlive it; once another part of the package is opened it reads nothing more.
class ZipPartDevice : public QIODevice
{
public:
    ~ZipPartDevice() override;

    bool isSequential() const override { return true; }
    // Why reading stopped early, or a Failure without reason when it did not.
    Failure failure() const { return m_failure; }
    bool stoppedEarly() const { return !m_failure.reason.isEmpty(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    friend class ZipPackage;
    friend struct ZipArchive;
    explicit ZipPartDevice(ZipArchive *archive);

    ZipArchive *m_archive; // null once the package let go of this part
    qint64 m_total = 0;
    Failure m_failure;
};

// A zip package (an .xlsx or .ods file) opened for reading its parts by name. Part names are
// matched without regard to case, as Excel does.
class ZipPackage
{
public:
    explicit ZipPackage(const QString &path);
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    // Opens the package; a Failure when it is no readable zip.
    Result<> open();
    bool contains(const QString &part);
    // The part's expanded content, streamed; one part at a time.
    Result<std::unique_ptr<ZipPartDevice>> openPart(const QString &part);
    // The whole expanded content of a small part.
    Result<QByteArray> readPart(const QString &part);

private:
    QString m_path;
    std::unique_ptr<ZipArchive> m_archive;
};
