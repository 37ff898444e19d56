#pragma once
// The server's clock. The documents carry local wall time of the users' zone
// (the server's configured time zone, Europe/Prague by default); the login
// attempts start again at its midnight. Tests set the time.

#include <QDateTime>
#include <QTimeZone>

#include <mutex>
#include <optional>

namespace zel {

class Hodiny {
public:
    explicit Hodiny(QTimeZone pasmo = QTimeZone("Europe/Prague")) : m_pasmo(std::move(pasmo)) {}

    QDateTime Ted() const;      // UTC
    QString Mistni_cas() const; // "yyyy-mm-dd hh:mm:ss" in the zone
    QString Dnes() const;       // "yyyy-mm-dd" in the zone
    qint64 Unix() const { return Ted().toSecsSinceEpoch(); }
    const QTimeZone& pasmo() const { return m_pasmo; }

    // Tests: the clock stands at this moment (UTC) until moved again.
    void Nastavit(std::optional<QDateTime> ted);

private:
    QTimeZone m_pasmo;
    mutable std::mutex m_zamek;
    std::optional<QDateTime> m_pevny;
};

} // namespace zel
