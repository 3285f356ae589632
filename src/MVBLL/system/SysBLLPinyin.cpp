// Pinyin initials: the search codes of named records, worked out on code page 936 bytes.
#include <MVBLL/SysBLL.h>

#include "PinyinLists.h"

#include <platform/CodePage.h>

#include <array>
#include <new>
#include <string_view>

namespace {

struct PositionRange {
    int last;
    char letter;
};

// Level-1 GB2312 characters are ordered by pinyin: the last position code of each initial.
constexpr PositionRange kPositionRanges[] = {
    {1636, 'A'}, {1832, 'B'}, {2077, 'C'}, {2273, 'D'}, {2301, 'E'}, {2432, 'F'}, {2593, 'G'}, {2786, 'H'},
    {3105, 'J'}, {3211, 'K'}, {3471, 'L'}, {3634, 'M'}, {3721, 'N'}, {3729, 'O'}, {3857, 'P'}, {4026, 'Q'},
    {4085, 'R'}, {4389, 'S'}, {4557, 'T'}, {4683, 'W'}, {4924, 'X'}, {5248, 'Y'}, {5589, 'Z'},
};
constexpr int kFirstPositionCode = 1601;
constexpr int kLastPositionCode = 5589;

// The backward search looks at C before D, so a character listed under both gets C either way.
constexpr char kBackwardOrder[] = "ZYXWTSRQPONMLKJHGFECDBA";

int PositionCode(unsigned char lead, unsigned char trail)
{
    return (lead - 160) * 100 + (trail - 160);
}

bool InRangeTable(int code)
{
    return code >= kFirstPositionCode && code <= kLastPositionCode;
}

// A single code unit's letter both ways, worked out once from the lists: a name of many characters looks
// each one up instead of searching every list for it.
struct UnitLetters {
    std::array<char, 0x10000> forward;
    std::array<char, 0x10000> backward;
};

const UnitLetters& Letters()
{
    static const UnitLetters letters = [] {
        UnitLetters made;
        made.forward.fill(' ');
        made.backward.fill(' ');
        for (const mvbll::PinyinLetterList& list : mvbll::kPinyinLetterLists) {
            for (const char16_t unit : list.characters) {
                if (made.forward[unit] == ' ')
                    made.forward[unit] = list.letter;
            }
        }
        for (const char letter : std::string_view(kBackwardOrder)) {
            for (const mvbll::PinyinLetterList& list : mvbll::kPinyinLetterLists) {
                if (list.letter != letter)
                    continue;
                for (const char16_t unit : list.characters) {
                    if (made.backward[unit] == ' ')
                        made.backward[unit] = letter;
                }
            }
        }
        return made;
    }();
    return letters;
}

} // namespace

void CSysBLL::FirstLetter(int positionCode, std::string& letter)
{
    if (!InRangeTable(positionCode))
        return;
    for (const PositionRange& range : kPositionRanges) {
        if (positionCode <= range.last) {
            letter.assign(1, range.letter);
            return;
        }
    }
}

char CSysBLL::FirstLetter(CString character, int direction)
{
    // An empty text would be found in the first list searched; it names no character.
    if (character.IsEmpty())
        return ' ';
    const std::u16string_view wanted(character.str());
    if (wanted.size() == 1) {
        const UnitLetters& letters = Letters();
        return direction != 0 ? letters.forward[wanted[0]] : letters.backward[wanted[0]];
    }
    auto listed = [&](const mvbll::PinyinLetterList& list) {
        return list.characters.find(wanted) != std::u16string_view::npos;
    };
    if (direction != 0) {
        for (const mvbll::PinyinLetterList& list : mvbll::kPinyinLetterLists)
            if (listed(list))
                return list.letter;
        return ' ';
    }
    for (const char letter : std::string_view(kBackwardOrder)) {
        for (const mvbll::PinyinLetterList& list : mvbll::kPinyinLetterLists)
            if (list.letter == letter && listed(list))
                return letter;
    }
    return ' ';
}

int CSysBLL::GetFirstPY(std::string text, std::string& code)
{
    code.clear();
    if (text.empty())
        return 0;

    std::string main;
    std::string second;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            main += text[i];
            second += text[i];
            continue;
        }
        // A lead byte with no trail byte left is no character: it gets a blank.
        if (i + 1 >= text.size()) {
            main += ' ';
            second += ' ';
            break;
        }
        const auto trail = static_cast<unsigned char>(text[i + 1]);
        const CString character(platform::ToWide(text.substr(i, 2), CP_ACP));

        const char forward = FirstLetter(character, 1);
        const char backward = FirstLetter(character, 0);

        // Bytes that give a level-1 position take the range table's letter, GB2312 or not.
        const int position = PositionCode(lead, trail);
        std::string letter(1, forward);
        if (InRangeTable(position))
            FirstLetter(position, letter);

        main += letter;
        if (forward == backward)
            second += letter;
        else
            second += forward;
        ++i;
    }

    code = main;
    if (second != main)
        code += "-" + second;
    return static_cast<unsigned char>(text[0]) < 0x80 ? 1 : 0;
}

int CSysBLL::GetFirstPY(std::u16string text, std::u16string& code)
{
    try {
        std::string bytes = platform::ToBytes(text, CP_OEMCP);
        std::string result;
        const int value = GetFirstPY(std::move(bytes), result);
        code = platform::ToWide(result, CP_ACP);
        return value;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int CSysBLL::GetFirstPY(CString& text, CString& code)
{
    std::u16string result = code.str();
    GetFirstPY(text.str(), result);
    code = CString(result);
    return 1;
}

CString CSysBLL::GetFirstLetter(CString text)
{
    CString letters;
    for (const char16_t ch : text.str())
        letters += static_cast<char16_t>(FirstLetter(CString(ch), 1));
    return letters;
}
