// Core commands: variable symbol, and money texts in a currency's layout.

#include "core/format.h"
#include "core/pricing.h"
#include "core/numbering.h"
#include "tool/tool.h"

namespace zel::tool {

namespace {

// Needs exactly one argument and answers with the variable symbol that Variabilni_symbol derives
// from it; any other count of arguments is a usage failure.
Answer vs(Context& ctx)
{
    if (ctx.args.size() != 1)
        return Answer::failure(usage, QStringLiteral("vs takes one number"));
    return Answer::success({{QStringLiteral("vs"), Variabilni_symbol(ctx.args[0])}});
}

Answer amountFormat(Context& ctx)
{
    if (ctx.args.size() != 2)
        return Answer::failure(usage, QStringLiteral("amount-format takes an amount and a currency"));
    Money amount;
    // The amount is parsed before the currency is looked up, so a text without a decimal point is
    // reported even when the currency is unknown as well.
    if (!Money::parseFixed(ctx.args[0], &amount))
        return Answer::failure(bad_input, QStringLiteral("not an amount with a decimal point: %1").arg(ctx.args[0]));
    const Tmena* mena = ctx.registr().Najit_menu(ctx.args[1]);
    if (!mena)
        return Answer::failure(bad_input, QStringLiteral("unknown currency: %1").arg(ctx.args[1]));
    return Answer::success({{QStringLiteral("text"), Castka_s_menou_na_text(amount, mena)}});
}

Answer amountParse(Context& ctx)
{
    if (ctx.args.size() != 1)
        return Answer::failure(usage, QStringLiteral("amount-parse takes one text"));
    // The text is converted first; the range check then looks both at the raw text and at the
    // converted amount, and either one failing gives the same out-of-range message.
    const Money amount = Text_na_castku(ctx.args[0]);
    if (Je_cislo_mimo_rozsah(ctx.args[0]) || !Je_castka_dokladu(amount))
        return Answer::failure(bad_input, Zprava_castka_mimo_rozsah());
    // The accepted amount is answered in the fixed four-decimal text of toFixed4.
    return Answer::success({{QStringLiteral("amount"), amount.toFixed4()}});
}

} // namespace

// Each entry pairs a command name, its usage line and its handler.
void add_core_commands(std::vector<CommandEntry>& out)
{
    out.push_back({"vs", "vs NUMBER", vs});
    out.push_back({"amount-format", "amount-format AMOUNT CURRENCY", amountFormat});
    out.push_back({"amount-parse", "amount-parse TEXT", amountParse});
}

} // namespace zel::tool
