// The data-folder fixture of the store tests.

#include "support/data_folder.h"

#include "store/reference_data.h"

namespace zel::test {

// registr is declared before ctx, so it already exists when ctx_firmy binds to it; banks and
// currencies load afterwards into that same registry.
Data_folder::Data_folder(const QString& firma) : ctx(ctx_firmy(registr, firma))
{
    Nacist_banky(registr, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    Nacist_meny(registr, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
}

Kontext_uloziste Data_folder::ctx_firmy(Registr& r, const QString& firma)
{
    // The data folder is the temporary folder with a trailing slash, the company folder is named
    // after firma beneath it, and store messages go to interakce.
    return Kontext_uloziste{r, dir.path() + u'/', dir.path() + u'/' + firma + u'/', &interakce};
}

DateTime Cas(int plus_sekund)
{
    return DateTime::fromQDateTime(QDateTime(QDate(2024, 3, 31), QTime(14, 5, 9)).addSecs(plus_sekund));
}

} // namespace zel::test
