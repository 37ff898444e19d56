#pragma once
// Helpers of the GUI tests: a temporary program folder with the reference
// files, a data folder beside it, answering modal dialogs from inside their
// event loop, a message recorder and a catcher of the addresses the program
// would open in the browser.

#include "dialogs/message_dialog.h"
#include "ui/startup.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <vector>

namespace zel::ui::test {

// A program folder with copies of the shipped required files, and an
// application-data folder that is not the user's.
struct Docasny_program {
    QTemporaryDir dir;
    Docasny_program();
    QString program() const { return dir.path() + QStringLiteral("/program/"); }
    QString aplikacni_data() const { return dir.path() + QStringLiteral("/appdata"); }
    // The data folder the program will choose ("my data" beside it).
    QString data() const { return program() + QStringLiteral("my data/"); }
    void Zapsat(const QString& cesta, const QByteArray& obsah) const;
};

// The start-up options of the program in that folder.
inline Volby_startu Volby(const Docasny_program& p)
{
    Volby_startu v;
    v.slozka_programu = p.program();
    v.aplikacni_data = p.aplikacni_data();
    return v;
}

// Runs `odpoved` on the first modal dialog that shows up (from inside its own
// event loop); gives up after `limit_ms` without touching anything.
class Odpovidac : public QObject {
public:
    explicit Odpovidac(std::function<void(QWidget*)> odpoved, int limit_ms = 20000);
    bool odpovezeno() const { return m_odpovezeno; }

private:
    std::function<void(QWidget*)> m_odpoved;
    QTimer m_casovac;
    int m_zbyva;
    bool m_odpovezeno = false;
};

// Types the text key by key, letters with diacritics too.
void Napsat(QWidget* pole, const QString& text);

// Records every message (in the form of address chosen) and answers with a
// fixed button.
struct Zaznam_zprav : Interakce {
    std::vector<Zprava> zpravy;
    int odpoved = 0;

protected:
    int Ukazat(const Zprava& z) override
    {
        zpravy.push_back(z);
        return odpoved;
    }
};

// While it lives, the web addresses the program opens through the desktop
// (QDesktopServices) are recorded here instead of reaching a browser.
class Zachytavac_odkazu : public QObject {
    Q_OBJECT
public:
    Zachytavac_odkazu();
    ~Zachytavac_odkazu() override;
    QList<QUrl> adresy;

public slots:
    void otevrit(const QUrl& adresa) { adresy.append(adresa); }
};

} // namespace zel::ui::test
