#pragma once

#include <string>

// The form the searches compare: Unicode case folding with the combining marks taken off, so that
// "creme" finds "Crème", "кофе" finds "КОФЕ", "strasse" finds "Straße" and "iz" finds "İz". The
// search indexes keep it (folding each row at every keystroke would read the whole table), and a
// keyword is folded the same way before it is looked up.
namespace searchFold {

// Compatibility forms are decomposed first (ligatures, full-width letters), then marks are dropped
// except the kana voicing marks, which make other letters, and the rest is recomposed: CJK, digits and
// punctuation come out as they went in.
std::string folded(const std::string& utf8);

} // namespace searchFold
