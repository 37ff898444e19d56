#pragma once
// One request of a public-service call under the program's retry rule, where
// "failed" covers more than a broken line: an answer that arrived but cannot
// be used (a server error, a body that does not parse, a different subject
// than asked for) is retried and then offered to the user exactly like a lost
// connection. What counts as usable is decided by the caller's judge.

#include "services/web_call.h"

#include <functional>

namespace zel {

struct Pravidlo_opakovani {
    int pocet_tichych = 4;         // silent retries before the question
    int zakladni_timeout_ms = 500; // both time-outs after a Yes
    QString co_selhalo;            // continues "Nepodařil..."
    QString titulek;               // caption of the question
    // Who answers the question; none (a worker thread): give up with the
    // question in Poslat_s_kontrolou's `rozhodnuti`.
    Interakce* interakce = nullptr;
};

// Reads an answer of any status; true when the caller can use it. The judge
// may keep what it read (it runs once per answer, on the caller's thread).
using Posudek_odpovedi = std::function<bool(const HttpResponse&)>;

// Sends until the judge accepts an answer (returned) or the user gives up
// (the last failure as an error). The client keeps its time-outs between
// calls; the rule doubles and resets them as Opakovat_pozadavek does.
Result<HttpResponse> Poslat_s_kontrolou(HttpClient& client, const HttpRequest& request,
                                        const Pravidlo_opakovani& pravidlo, const Posudek_odpovedi& pouzitelna,
                                        std::optional<Zprava>* rozhodnuti = nullptr);

} // namespace zel
