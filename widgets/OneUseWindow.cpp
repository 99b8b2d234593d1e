/*
 * Runs a one-use window modally and reports whether it was accepted.
 */
#include "widgets/OneUseWindow.h"

#include <QDialog>

bool showOneUse(QDialog &window)
{
    return window.exec() == QDialog::Accepted;
}
