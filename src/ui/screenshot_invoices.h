#pragma once
// The invoice page in the screenshot run: a document of every type of both
// directions on the "Faktura" page, one picture each.

#include <functional>

class QString;

namespace zel::ui {

class Hlavni_okno;

// Puts onto the invoice page, one after the other, an outgoing regular
// invoice (by bank transfer and in cash, and a new empty one), proforma,
// advance, cancellation and corrective document, an incoming regular invoice of a VAT payer and of a
// non-payer, incoming advance, cancellation and corrective documents, and an
// incoming document entered by totals of a payer (VAT rows) and of a
// non-payer (a single price). Stored documents of the company are taken
// where it has them; the others are made on the page as a user makes them,
// and are not saved. `vyfotit` is called with each picture's name
// ("invoice-out-bezna") while its document shows. The page ends with a new
// outgoing regular invoice. Nothing happens without an open company with
// partners.
void Vyfotit_doklady(Hlavni_okno& okno, const std::function<void(const QString& jmeno)>& vyfotit);

} // namespace zel::ui
