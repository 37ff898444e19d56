#pragma once
// Facts about the program itself that its windows show: the version, the
// year it started serving, and where the user reaches its author.

namespace zel::ui {

// The version as a decimal number (year, month, day, build of the day) and its date.
inline constexpr const char* kVerze = "2612130";
inline constexpr const char* kDatum_verze = "13. 12. 2026";
inline constexpr const char* kRok_zacatku = "2013";
inline constexpr const char* kWeb = "https://www.zelvarinka.cz";
inline constexpr const char* kWeb_popisek = "www.zelvarinka.cz";
inline constexpr const char* kEmail_podpory = "podpora@zelvarinka.cz";

} // namespace zel::ui
