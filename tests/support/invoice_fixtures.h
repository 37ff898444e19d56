#pragma once
// A data folder with the shipped reference data, a partner and a store
// context that collects the messages it would show; and sample companies.

#include "core/model.h"
#include "core/registry.h"
#include "store/store_context.h"
#include "support/scripted_interaction.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zel::test {

class Invoice_folder : public ::testing::Test {
protected:
    Invoice_folder();

    QTemporaryDir dir;
    Registr registr;
    QStringList zpravy; // "title|text" of every message shown
    Zaznam_hlaseni interakce{[this](const Hlaseni& h) { zpravy << h.titulek + u'|' + h.text; }};
    Kontext_uloziste ctx;
    Tpartner* partner = nullptr; // "ZELENY-KOPEC" of the partner list
};

Tfirma modra_sova();    // payer, Praha
Tfirma zeleny_kopec();  // payer, Praha
Tfirma modra_sova_zs(); // not a payer, Brno
Tfirma smolikova();     // not a payer, České Budějovice

DateTime den(int y, int m, int d);
DateTime cas(int y, int m, int d, int h, int min, int s);

} // namespace zel::test
