#pragma once
#include <QString>

namespace kelmora {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 4;

// "Version : 1 . 0 . 4"
QString AboutVersionText();
// The product name spaced out for the About box: "K e l m o r a".
QString AboutProductText();

} // namespace kelmora
