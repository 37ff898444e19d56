#pragma once
// The web service: every path the program calls, over HTTPS (or plain HTTP on
// a loopback address behind a reverse proxy), on a pool of threads. The
// process keeps no state of its own beyond caches: several processes behind a
// load balancer serve the same database.

#include "core/result.h"
#include "server/config.h"

#include <memory>

namespace zel {

class Databaze;
class Hodiny;

class Webova_sluzba {
public:
    Webova_sluzba(const Konfigurace& k, Databaze& db, Hodiny& hodiny);
    ~Webova_sluzba();

    // Binds the configured address and port (port 0: any free port); the
    // port bound. The certificate and key are read here.
    Result<int> Pripravit();
    // Serves until Zastavit (blocks the calling thread).
    void Obsluhovat();
    void Zastavit();
    // Starts the exchange-rate refresh beside the serving.
    void Spustit_kurzy();

private:
    struct Soukrome;
    std::unique_ptr<Soukrome> d;
};

} // namespace zel
