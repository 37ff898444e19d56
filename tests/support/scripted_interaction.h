#pragma once
// The tests' interaction: it records every message the library shows (its
// text already in the chosen form of address) and answers from a script of
// button indexes; past the script, with a fixed answer.

#include "core/interaction.h"

#include <deque>
#include <functional>
#include <vector>

namespace zel::test {

class Skriptovana_interakce : public Interakce {
public:
    std::vector<Zprava> zpravy;
    std::deque<int> odpovedi; // answered in order
    int odpoved = 0;          // afterwards

protected:
    int Ukazat(const Zprava& zprava) override
    {
        zpravy.push_back(zprava);
        if (odpovedi.empty())
            return odpoved;
        const int a = odpovedi.front();
        odpovedi.pop_front();
        return a;
    }
};

} // namespace zel::test

namespace zel::test {

// A message as the store tests look at it.
struct Hlaseni {
    QString titulek;
    QString text;
};

// Records every message through a callback and answers with the message's
// default-and-cancel button.
class Zaznam_hlaseni : public Interakce {
public:
    explicit Zaznam_hlaseni(std::function<void(const Hlaseni&)> zapsat) : m_zapsat(std::move(zapsat)) {}

protected:
    int Ukazat(const Zprava& zprava) override
    {
        m_zapsat({zprava.nazev_okna, zprava.text_zpravy});
        return zprava.vychozi_zruseni;
    }

private:
    std::function<void(const Hlaseni&)> m_zapsat;
};

} // namespace zel::test

namespace zel::test {

// Answers through a function of the test (which may change the world, as the
// user would before answering).
class Interakce_funkci : public Interakce {
public:
    explicit Interakce_funkci(std::function<int(const Zprava&)> odpoved) : m_odpoved(std::move(odpoved)) {}

protected:
    int Ukazat(const Zprava& zprava) override { return m_odpoved(zprava); }

private:
    std::function<int(const Zprava&)> m_odpoved;
};

} // namespace zel::test
