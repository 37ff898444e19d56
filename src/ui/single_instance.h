#pragma once
// One running program per user: a lock file that only one process can hold.
// A second start finds it held, says so (Text_druheho_spusteni) and ends.

#include <QLockFile>
#include <QString>

#include <memory>

namespace zel::ui {

class Jedina_instance {
public:
    // The lock file's path; by default one per user in the user's runtime
    // folder (or the temporary folder where there is none).
    explicit Jedina_instance(const QString& zamek = Vychozi_zamek());

    // True when this process is now the only instance. The lock of a process
    // that died is taken over.
    bool Ziskat();
    bool drzi() const { return m_drzi; }

    static QString Vychozi_zamek();

private:
    std::unique_ptr<QLockFile> m_zamek;
    bool m_drzi = false;
};

// What a second start says: the program runs already, or is still ending.
QString Text_druheho_spusteni();

} // namespace zel::ui
