#pragma once
// One run of a service's work on its own thread, owned by the object that
// starts it: the run starts once, can be waited for, and the owner's end
// waits for it, so the work never outlives the data it reads. Declare it as
// the owner's last member, so that it is destroyed (and waited for) before
// the members the work uses.

#include <QThread>

#include <functional>
#include <memory>

namespace zel {

class Vlakno_behu {
public:
    Vlakno_behu() = default;
    Vlakno_behu(const Vlakno_behu&) = delete;
    Vlakno_behu& operator=(const Vlakno_behu&) = delete;
    ~Vlakno_behu() { Cekat(); }

    bool spusteno() const { return m_vlakno != nullptr; }
    // Starts the work; false when a run was started before.
    bool Spustit(std::function<void()> prace)
    {
        if (m_vlakno)
            return false;
        m_vlakno.reset(QThread::create(std::move(prace)));
        m_vlakno->start();
        return true;
    }
    // True when the run has ended or never started (-1: no limit).
    bool Cekat(int ms = -1)
    {
        if (!m_vlakno)
            return true;
        return ms < 0 ? m_vlakno->wait() : m_vlakno->wait(QDeadlineTimer(ms));
    }

private:
    std::unique_ptr<QThread> m_vlakno;
};

} // namespace zel
