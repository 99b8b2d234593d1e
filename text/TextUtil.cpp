/*
 * Trims, folds and compares texts by raw UTF-16 code, changing the case of ASCII letters only, so
 * results never vary with the locale.
 */
#include "text/TextUtil.h"

QStringView trimBlanksView(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    // Every code up to 32 counts as blank, so tabs and control characters are trimmed but a
    // non-breaking space (above 32) is kept. An all-blank text yields an empty view.
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

QString trimBlanks(QStringView s)
{
    return trimBlanksView(s).toString();
}

QString upperAZ(QStringView s)
{
    QString out = s.toString();
    for (QChar &c : out)
        c = QChar(foldUpAZ(c.unicode()));
    return out;
}

QString lowerAZ(QStringView s)
{
    QString out = s.toString();
    for (QChar &c : out)
        c = QChar(foldDownAZ(c.unicode()));
    return out;
}

// Trims first, then fits the length. For example, "  Rossi " with n 7 gives "Rossi  ", and with n
// 3 gives "Ros".
QString fitText(QStringView s, int n)
{
    QString t = trimBlanks(s);
    if (t.size() > n)
        t.truncate(n);
    else if (t.size() < n)
        t.append(QString(n - t.size(), QLatin1Char(' ')));
    return t;
}

int compareFoldedAZ(QStringView a, QStringView b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = foldUpAZ(a[i].unicode());
        const char16_t y = foldUpAZ(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter comes first: "ab" against "ABC" gives
    // -1. Accented letters keep their code, so "éta" sorts after "Zeta".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
