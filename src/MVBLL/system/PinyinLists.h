// The letter lists of the pinyin initials: for each initial, the characters read with it.
#pragma once

#include <string_view>

namespace mvbll {

struct PinyinLetterList {
    char letter;
    std::u16string_view characters;
};

// A..Z without I, U and V, in alphabetical order. Generated into PinyinLists.cpp.
inline constexpr int kPinyinLetterCount = 23;
extern const PinyinLetterList kPinyinLetterLists[kPinyinLetterCount];

} // namespace mvbll
