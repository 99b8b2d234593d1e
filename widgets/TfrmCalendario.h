#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QPushButton;

// The date picker: a one-use window opened by a date field. "Importa" (or Enter on the day grid)
// accepts it with the picked day, which the field then reads through date().
class TfrmCalendario : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget *parent = nullptr);

    // The day picked (today until another is chosen).
    QDate date() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnImportaDataClick();

    QCalendarWidget *calAppuntamenti;
    QPushButton *btnImportaData;
    QPushButton *btnAnnulla;
    QWidget *m_days = nullptr; // the calendar's day grid
};
