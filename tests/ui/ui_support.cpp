// The GUI tests' fixtures.

#include "ui_support.h"

#include "services/required_files.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>

namespace zel::ui::test {

// Each required file is copied from the built program folder, with its subfolders created first
// (for example fonts/), and then the data folder is created.
Docasny_program::Docasny_program()
{
    const QString zdroj = QStringLiteral(ZELVARINKA_PROGRAM_DIR) + u'/';
    for (const QString& soubor : Potrebne_soubory()) {
        QDir().mkpath(QFileInfo(program() + soubor).absolutePath());
        QFile::copy(zdroj + soubor, program() + soubor);
    }
    QDir().mkpath(data());
}

void Docasny_program::Zapsat(const QString& cesta, const QByteArray& obsah) const
{
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    QFile f(cesta);
    f.open(QIODevice::WriteOnly);
    f.write(obsah);
}

// ASCII characters go through keyClicks; any other character is sent as a press and release with
// Key_unknown, carrying the character as the event text, so a line edit inserts it, for example
// "é".
void Napsat(QWidget* pole, const QString& text)
{
    for (const QChar znak : text) {
        if (znak.unicode() < 128) {
            QTest::keyClicks(pole, QString(znak));
            continue;
        }
        QKeyEvent stisk(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(znak));
        QApplication::sendEvent(pole, &stisk);
        QKeyEvent uvolneni(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(znak));
        QApplication::sendEvent(pole, &uvolneni);
    }
}

Zachytavac_odkazu::Zachytavac_odkazu()
{
    // The otevrit slot of this object handles every https address until the destructor removes the
    // handler.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "otevrit");
}

Zachytavac_odkazu::~Zachytavac_odkazu()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// The limit is counted in 10 ms ticks: the default of 20000 gives 2000 ticks. The timer stops
// before the answer runs, so at most one dialog is answered.
Odpovidac::Odpovidac(std::function<void(QWidget*)> odpoved, int limit_ms)
    : m_odpoved(std::move(odpoved)), m_zbyva(limit_ms / 10)
{
    m_casovac.setInterval(10);
    QObject::connect(&m_casovac, &QTimer::timeout, [this] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            m_casovac.stop();
            m_odpovezeno = true;
            m_odpoved(w);
        } else if (--m_zbyva <= 0) {
            m_casovac.stop();
        }
    });
    m_casovac.start();
}

} // namespace zel::ui::test
