#include "window/form1/MessageBoxRule.h"

#include <algorithm>
#include <array>
#include <vector>

namespace velmarok::form1 {
namespace {

// What a box takes as the end of a line: line feeds, carriage returns, the
// other ASCII breaks and Unicode's line and paragraph separators.
constexpr std::array<std::string_view, 6> LINE_BREAKS{"\n", "\r", "\v", "\f", "\u2028", "\u2029"};

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto* lineBreak = std::ranges::find_if(
            LINE_BREAKS, [&](std::string_view mark) { return text.substr(at).starts_with(mark); });
        if (lineBreak == LINE_BREAKS.end()) {
            ++at;
            continue;
        }
        lines.push_back(text.substr(start, at - start));
        at += lineBreak->size();
        start = at;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The words of a line, which the box breaks only at blanks; a toolkit that
// also breaks elsewhere needs no more room than this.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start) {
            words.push_back(line.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

// How many lines line takes when wrapped greedily at blanks within
// wrapWidth: each line takes words while the text from its start to the end
// of the next word still fits. The first line keeps its leading blanks.
int wrappedLines(std::string_view line, const std::vector<std::string_view>& words,
                 const TextWidth& width, int wrapWidth) {
    int lines = 1;
    const char* lineStart = line.data();
    bool lineHasWord = false;
    for (const std::string_view word : words) {
        const std::string_view candidate(
            lineStart, static_cast<std::size_t>(word.data() + word.size() - lineStart));
        if (lineHasWord && width(candidate) > wrapWidth) {
            ++lines;
            lineStart = word.data();
        }
        lineHasWord = true;
    }
    return lines;
}

} // namespace

MessageBoxKind boxFor(std::string_view text, const TextWidth& width,
                      const NormalBoxLimits& limits) {
    if (text.size() > MAX_NORMAL_BOX_BYTES) {
        return MessageBoxKind::Scrollable;
    }
    const std::vector<std::string_view> lines = linesOf(text);
    std::vector<std::vector<std::string_view>> words;
    int widestWord = 0;
    int widestLine = 0;
    for (const std::string_view line : lines) {
        words.push_back(wordsOf(line));
        for (const std::string_view word : words.back()) {
            widestWord = std::max(widestWord, width(word));
        }
        widestLine = std::max(widestLine, width(line));
    }
    // A text narrower than the wrap width stays unwrapped; a wider one wraps
    // at that width, or at its widest word where that is wider.
    const int textWidth =
        widestLine <= limits.wrapWidth ? widestLine : std::max(limits.wrapWidth, widestWord);
    if (textWidth > limits.maxTextWidth) {
        return MessageBoxKind::Scrollable;
    }
    long long height = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        height += static_cast<long long>(limits.lineHeight) *
                  wrappedLines(lines[line], words[line], width, textWidth);
    }
    return height > limits.maxTextHeight ? MessageBoxKind::Scrollable : MessageBoxKind::Normal;
}

} // namespace velmarok::form1
