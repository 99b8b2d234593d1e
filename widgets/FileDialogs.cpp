/*
 * Shows Qt's own, non-native open or save dialog for a request, or passes the request to a test
 * hook instead. Both public getters build a Request and go through run, which converts the "|"
 * filter with toQtFilter, swaps the date column for an Italian one through a proxy model and, for
 * saving, takes a default suffix from the first "*." pattern. A zero-delay timer then widens the
 * headings once the dialog's event loop is running. The answer is the first selected path, or an
 * empty text when the user cancels.
 */
#include "widgets/FileDialogs.h"

#include "widgets/TestSeam.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QTreeView>

namespace FileDialogs {

namespace {

// The dialog's file list in the program's language: Qt's own file model writes the modification
// date in the system's locale ("10 Dec"), whatever language the program speaks.
class ItalianDates : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        // Only the displayed text of the date column is replaced; other roles and columns come
        // from the file model unchanged.
        if (files && role == Qt::DisplayRole && index.column() == kDateColumn) {
            const QDateTime modified = files->lastModified(mapToSource(index));
            // A file modified at 14:05 on 10 December 2023 shows as "10/12/2023 14:05".
            return QLocale(QLocale::Italian, QLocale::Italy)
                .toString(modified, QStringLiteral("dd/MM/yyyy HH:mm"));
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int kDateColumn = 3;
};

// Column headings as wide as their Italian words ("Dimensione", "Data di modifica"), margins and
// sort mark included, so that none is cut.
void fitHeaders(QFileDialog &dialog)
{
    for (QTreeView *view : dialog.findChildren<QTreeView *>()) {
        QHeaderView *header = view->header();
        // A section is never narrowed: it keeps the larger of its current width and its hint.
        for (int i = 0; i < header->count(); ++i)
            header->resizeSection(i, qMax(header->sectionSize(i), header->sectionSizeHint(i)));
    }
}

TestHook &hook()
{
    return TestSeam<TestHook>::hook();
}

QString run(QWidget *parent, const Request &r)
{
    // With a hook set, no dialog is built and the hook's path is returned as it is.
    if (hook())
        return hook()(r);
    QFileDialog dialog(parent, r.title, QString(), toQtFilter(r.filter));
    // Proxy models are honoured only by the non-native dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new ItalianDates(&dialog));
    dialog.setObjectName(r.kind == Request::Kind::Open ? QStringLiteral("dlgApri")
                                                       : QStringLiteral("dlgSalva"));
    if (r.kind == Request::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(r.proposedName);
        // Take the suffix of the first pattern, so that "Foto" is saved as "Foto.jpg".
        const qsizetype dot = r.filter.indexOf(QStringLiteral("*."));
        if (dot >= 0) {
            QString suffix = r.filter.mid(dot + 2);
            // For "Immagine JPEG (*.jpg; *.jpeg)|…" the text after the first "*." is "jpg;
            // *.jpeg)…", cut at the ";" to "jpg". When no such character follows, indexOf gives -1
            // and left(-1) keeps the whole rest.
            suffix = suffix.left(suffix.indexOf(QRegularExpression(QStringLiteral("[^A-Za-z0-9]"))));
            dialog.setDefaultSuffix(suffix);
        }
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Once the dialog has laid itself out on screen.
    QTimer::singleShot(0, &dialog, [&dialog] { fitHeaders(dialog); });
    // Cancelling, or accepting with nothing selected, both give an empty text.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
} // namespace

QString toQtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Entries are taken in pairs; a trailing description with no patterns after it is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // The description's own list in brackets is cut off and rebuilt from the pattern part, so
        // "Immagine JPEG (*.jpg; *.jpeg)" with "*.jpg;*.jpeg" becomes "Immagine JPEG (*.jpg
        // *.jpeg)".
        const qsizetype paren = description.indexOf(QLatin1Char('('));
        if (paren >= 0)
            description = description.left(paren);
        // Empty patterns from doubled or trailing ";" are skipped, and each is trimmed.
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        out.append(description.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

QString getOpenFileName(QWidget *parent, const QString &title, const QString &filter)
{
    return run(parent, {Request::Kind::Open, title, filter, QString()});
}

QString getSaveFileName(QWidget *parent, const QString &title, const QString &filter,
                        const QString &proposedName)
{
    return run(parent, {Request::Kind::Save, title, filter, proposedName});
}

void setTestHook(TestHook h)
{
    TestSeam<TestHook>::set(std::move(h));
}

} // namespace FileDialogs
