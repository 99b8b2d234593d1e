#pragma once

#include "text/Failure.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

class QuaZip;
class QuaZipFile;

// The expanded content of one part of a zip package, read as it inflates. Past
// SheetLimits::kMaxEntryBytes it stops with a read error (a zip bomb), and so it does when the
// compressed data are broken; failure() then tells which.
class ZipPartDevice : public QIODevice
{
public:
    explicit ZipPartDevice(std::unique_ptr<QuaZipFile> file);
    ~ZipPartDevice() override;

    bool isSequential() const override { return true; }
    // Why reading stopped early, or a Failure without reason when it did not.
    Failure failure() const { return m_failure; }
    bool stoppedEarly() const { return !m_failure.reason.isEmpty(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::unique_ptr<QuaZipFile> m_file;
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
    std::unique_ptr<QuaZip> m_zip;
};
