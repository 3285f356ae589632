#pragma once
// One pass over a request body before it is parsed: the text must be UTF-8, no text
// may hold NUL (raw or escaped), nesting stays shallow, and the top-level "cmd" and
// "sid" are found without building a tree, so a body's bound can be chosen before the
// parser spends memory on it. The grammar itself is the parser's business.
#include <array>
#include <cstddef>
#include <string_view>

namespace msbd {

class RequestScreen {
public:
    // The program's requests nest two or three levels (a bill with its lines).
    static constexpr int kMaxDepth = 64;

    explicit RequestScreen(std::string_view body);

    // False when the body is no UTF-8, holds NUL or nests deeper than kMaxDepth.
    bool Passed() const { return m_passed; }
    // The last top-level string member of that name, unescaped; empty when missing, not a
    // string, or longer than any command name or session id.
    std::string_view Cmd() const { return m_cmd.View(); }
    std::string_view Sid() const { return m_sid.View(); }

private:
    // A short text unescaped in place; overflow marks it as none.
    struct Capture {
        std::array<char, 128> text{};
        std::size_t size = 0;
        bool overflow = false;
        void Clear();
        void Append(unsigned codePoint);
        std::string_view View() const;
    };

    void Scan(std::string_view body);
    // The string starting after the opening quote at `at`; the index after its closing
    // quote, or npos when the text fails the screen. Unescaped into `capture` when given.
    std::size_t ScanString(std::string_view body, std::size_t at, Capture* capture);

    bool m_passed = false;
    Capture m_cmd;
    Capture m_sid;
};

// Length of the UTF-8 sequence at `at` (1 to 4), 0 when it is not a valid one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at);

}  // namespace msbd
