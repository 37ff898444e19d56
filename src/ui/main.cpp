// The program's entry. The main window grows with the application shell; for
// now it opens on the program and data folders and closes.

#include "store/folders.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowTitle(QStringLiteral("Zelvarinka"));
    const auto data = zel::Datova_slozka(QCoreApplication::applicationDirPath());
    auto* label = new QLabel(data ? QStringLiteral("Datová složka: %1").arg(data.value()) : data.error(), &window);
    label->setMargin(24);
    window.setCentralWidget(label);
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
