/*
 * Turns a system error number into an Italian cause or advice, through the running system's table
 * of causes.
 */
#include "text/SystemError.h"

#include "text/SystemErrorTable.h"

namespace SystemError {

QString text(int number)
{
    // Zero is tested before the table. A number missing from the table, such as 9999, gives "Causa
    // indicata dal sistema con il numero 9999".
    if (number == 0)
        return QStringLiteral("Operazione non completata");
    if (const char *cause = causeOf(number))
        return QString::fromUtf8(cause);
    return QStringLiteral("Causa indicata dal sistema con il numero %1").arg(number);
}

QString diskFullAdvice(const QString &again)
{
    return QStringLiteral("Lo spazio sul disco è esaurito: liberare spazio e ripetere ") + again +
           QLatin1Char('.');
}

QString writeAdvice(int number, const QString &again)
{
    if (isDiskFull(number))
        return diskFullAdvice(again);
    return QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                          "del programma.");
}

} // namespace SystemError
