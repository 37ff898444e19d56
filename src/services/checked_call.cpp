// The retry loop shared by the register lookup, the rate downloads and any
// call whose answers must be read before they count as a success.

#include "services/checked_call.h"

namespace zel {

Result<HttpResponse> Poslat_s_kontrolou(HttpClient& client, const HttpRequest& request,
                                        const Pravidlo_opakovani& pravidlo, const Posudek_odpovedi& pouzitelna,
                                        std::optional<Zprava>* rozhodnuti)
{
    Opakovani stav;
    for (;;) {
        Omezit_pokus(client, stav);
        Result<HttpResponse> answer = client.send(request);
        QString error;
        if (answer.ok()) {
            if (!pouzitelna || pouzitelna(answer.value()))
                return answer;
            error = QStringLiteral("%1 %2: unusable answer (status %3)")
                        .arg(request.method.toUpper(), request.url)
                        .arg(answer->status);
        } else {
            error = answer.error();
        }
        Opakovat_pozadavek(client, stav, pravidlo.pocet_tichych, pravidlo.zakladni_timeout_ms, pravidlo.co_selhalo,
                           pravidlo.titulek, pravidlo.interakce);
        if (stav.vzdat || !stav.opakovat) {
            if (rozhodnuti)
                *rozhodnuti = stav.rozhodnuti;
            return fail(error);
        }
    }
}

} // namespace zel
