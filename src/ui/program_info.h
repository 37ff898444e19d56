#pragma once
// Facts about the program itself that its windows show: the version and
// what it brings, the year it started serving, and where the user reaches
// its author.

namespace zel::ui {

// The version as a decimal number: year, month, day and build of the day
// (its date is read from it, see Verze_s_datem).
inline constexpr const char* kVerze = "2612130";
// What this version brings; the new-version dialog shows it after an update.
inline constexpr const char* kCo_je_nove = "- Nové okno programu.";
inline constexpr const char* kRok_zacatku = "2013";
inline constexpr const char* kWeb = "https://www.zelvarinka.cz";
inline constexpr const char* kWeb_popisek = "www.zelvarinka.cz";
inline constexpr const char* kEmail_podpory = "podpora@zelvarinka.cz";

} // namespace zel::ui
