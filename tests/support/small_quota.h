#pragma once
// Limits the size of the files this process writes while it lives, as a full
// disk would, whoever runs the test (root too): a write past 64 bytes fails.

#include <sys/resource.h>

#include <csignal>

namespace zel::test {

class Mala_kvota {
public:
    Mala_kvota()
    {
        getrlimit(RLIMIT_FSIZE, &m_puvodni);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = m_puvodni;
        r.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~Mala_kvota()
    {
        setrlimit(RLIMIT_FSIZE, &m_puvodni);
        std::signal(SIGXFSZ, m_signal);
    }
    Mala_kvota(const Mala_kvota&) = delete;
    Mala_kvota& operator=(const Mala_kvota&) = delete;

private:
    rlimit m_puvodni{};
    void (*m_signal)(int);
};

} // namespace zel::test
