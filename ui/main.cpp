// The cooling-coil calculator's desktop program.
#include "ui/program.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The main input form alone decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    Program program;
    return QApplication::exec();
}
