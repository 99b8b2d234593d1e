/*
 * Reads the help topics stored as UTF-8 text resources under :/help. Each file becomes a title and
 * its non-blank lines as paragraphs. Files are taken in name order, and a file that cannot be
 * opened or has no title is left out. findHelpTopic rereads every file on each call.
 */
#include "text/HelpTopics.h"

#include <QDir>
#include <QFile>

std::optional<HelpTopic> parseHelpTopic(const QByteArray &content)
{
    QString text = QString::fromUtf8(content);
    // A leading byte order mark is dropped so it does not become the title's first character.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Removing CR makes CR LF files split the same way as LF files.
    text.remove(QLatin1Char('\r'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    HelpTopic topic;
    // Only the first line can be the title, so a file starting with a blank line gives nullopt
    // even when text follows.
    topic.title = lines.value(0).trimmed();
    if (topic.title.isEmpty())
        return std::nullopt;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString paragraph = lines[i].trimmed();
        // Blank or all-space lines are skipped, so consecutive text lines become separate
        // paragraphs.
        if (!paragraph.isEmpty())
            topic.paragraphs.append(paragraph);
    }
    return topic;
}

QList<HelpTopic> helpTopics()
{
    QList<HelpTopic> topics;
    const QDir dir(QStringLiteral(":/help"));
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (std::optional<HelpTopic> topic = parseHelpTopic(file.readAll()))
            topics.append(*topic);
    }
    return topics;
}

std::optional<HelpTopic> findHelpTopic(const QString &title)
{
    // Every call loads all topics again. With duplicate titles the first in file-name order wins,
    // and the match is case-sensitive.
    const QList<HelpTopic> topics = helpTopics();
    for (const HelpTopic &t : topics)
        if (t.title == title)
            return t;
    return std::nullopt;
}
