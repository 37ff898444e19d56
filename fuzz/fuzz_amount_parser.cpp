// Feeds arbitrary text to the parsers of typed amounts (the payment dialog's
// amount, the page's and the tool's): no crash, no signed overflow (the
// sanitizer watches), and the parsers agree with each other: an amount read
// within what a document holds prints and reads back to itself, and a typed
// amount is refused by the range check exactly when its text is beyond it.

#include "core/format.h"
#include "core/pricing.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<zel::Money> castka = zel::Precist_castku(text);
    if (castka.has_value() != zel::Je_platna_castka(text))
        __builtin_trap();
    if (castka && zel::Text_na_castku(text) != *castka)
        __builtin_trap();
    if (castka && zel::Je_cislo_mimo_rozsah(text))
        __builtin_trap(); // a number that reads is not too large to read
    if (castka && zel::Je_castka_dokladu(*castka)) {
        if (zel::Precist_castku(zel::Castka_na_prosty_text(*castka)) != castka)
            __builtin_trap();
        (void)zel::Castka_na_text(*castka);
    }
    if (zel::Je_castka_dokladu(zel::Zadana_castka(text)) == zel::Je_text_mimo_rozsah_dokladu(text))
        __builtin_trap();
    (void)zel::Text_na_castku_s_teckou(text);
    (void)zel::Text_na_cislo(text);
    (void)zel::Vice_nez_dve_desetiny(text);
    return 0;
}
