/*
 * Runs the start-up code on a Qt application and returns its result as the exit code.
 */
#include "app/windows/Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return Corvalla::runProgram(app);
}
