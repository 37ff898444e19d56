#pragma once
// The screenshot run of the development scripts: with ZELVARINKA_SCREENSHOTS
// set to a path prefix, the program saves a picture of each dialog it shows
// (answering it the harmless way), of every visible page, of the invoice
// page with a document of every type and direction (screenshot_invoices.h)
// and of the About dialog and the close question, then ends without saving
// anything.

#include <QObject>
#include <QString>

class QTimer;

namespace zel::ui {

class Snimkovac : public QObject {
    Q_OBJECT
public:
    // Null when the variable is not set.
    static Snimkovac* Z_prostredi(QObject* rodic);
    Snimkovac(QString predpona, QObject* rodic);

private:
    void Krok();
    void Ulozit(QWidget* okno, const QString& jmeno);

    QString m_predpona;
    QTimer* m_casovac = nullptr;
    int m_faze = 0;
};

} // namespace zel::ui
