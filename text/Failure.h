#pragma once

#include "text/SystemError.h"

#include <QString>
#include <initializer_list>
#include <optional>
#include <utility>
#include <variant>

// Why an operation failed: the reason in Italian, as a sentence without the final full stop
// ("Spazio esaurito sul disco", "Il file non è un foglio di lavoro"), the system's error number
// when the system gave one (0 when the program itself found the fault), and the file or folder
// the operation failed on, when it concerns one. Every failure of the storage and printing code
// carries one, so that a window can tell it and the log can keep it; the code that knows the
// file names it, as the program names it (a path as the program opened it).
struct Failure
{
    QString reason;
    int errorNumber = 0;
    QString path; // empty when no file or folder is concerned

    Failure() = default;
    Failure(QString why, int number, QString file = QString())
        : reason(std::move(why)), errorNumber(number), path(std::move(file))
    {
    }

    // A failure the system reported with error number `number` (SystemError::last()).
    static Failure ofSystem(int number, QString file = QString())
    {
        return {SystemError::text(number), number, std::move(file)};
    }
    // A failure the program found itself.
    static Failure of(QString why, QString file = QString()) { return {std::move(why), 0, std::move(file)}; }

    // The same failure, said of `file` unless it names a file already (the code below, which
    // knows the very file that failed, may have named another than its caller's).
    Failure about(const QString &file) const
    {
        Failure named = *this;
        if (named.path.isEmpty())
            named.path = file;
        return named;
    }

    bool isDiskFull() const { return SystemError::isDiskFull(errorNumber); }
};

// `message` followed by the failure's reason as a paragraph of its own, in the way the program's
// messages separate paragraphs: "<message>\n\r\n\rErrore del sistema: <reason>." for an error the
// system reported (as the export's message has always told it), "<message>\n\r\n\rCausa: <reason>."
// for one the program found. A failure without a reason leaves the message as it is.
inline QString withReason(const QString &message, const Failure &failure)
{
    if (failure.reason.isEmpty())
        return message;
    const QString label =
        failure.errorNumber != 0 ? QStringLiteral("Errore del sistema: ") : QStringLiteral("Causa: ");
    // A reason quoted from elsewhere may end its own sentence.
    const bool ended = failure.reason.endsWith(QLatin1Char('.')) || failure.reason.endsWith(QLatin1Char('!'));
    return message + QStringLiteral("\n\r\n\r") + label + failure.reason +
           (ended ? QString() : QStringLiteral("."));
}

// The outcome of an operation that gives a value of type T or fails: a value, or a Failure.
// Tested as a bool; value() may be read only when it holds one.
template <typename T = void> class [[nodiscard]] Result
{
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Failure failure) : m_state(std::move(failure)) {}

    explicit operator bool() const { return m_state.index() == 0; }
    bool ok() const { return m_state.index() == 0; }

    const T &value() const { return std::get<0>(m_state); }
    T &value() { return std::get<0>(m_state); }
    const T &operator*() const { return value(); }
    const T *operator->() const { return &value(); }
    // The value, or `fallback` when the operation failed.
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

    // The failure; a Failure without reason when the operation succeeded.
    Failure failure() const { return ok() ? Failure{} : std::get<1>(m_state); }

private:
    std::variant<T, Failure> m_state;
};

// The outcome of an operation that gives nothing but can fail.
template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)) {}

    explicit operator bool() const { return !m_failure; }
    bool ok() const { return !m_failure; }
    Failure failure() const { return m_failure.value_or(Failure{}); }

private:
    std::optional<Failure> m_failure;
};

// The first of several results that failed, or success: for steps that may all run whatever the
// others give (the texts of a page, say), checked together once they have run.
inline Result<> firstFailure(std::initializer_list<Result<>> results)
{
    for (const Result<> &result : results)
        if (!result)
            return result;
    return {};
}
