/*
 * Turns text into drawable lines in two passes: hard line breaks first, then, if wrapping is on, a
 * greedy word fill of each resulting paragraph. Widths come from the caller's measuring function,
 * which is given the whole candidate line rather than single words to add up.
 */
#include "torvane/host/controls/text_wrap.h"

namespace torvane {

namespace {

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // CR LF counts as one break: the LF is skipped here, so a, CR, LF, b gives two lines,
            // not three.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Runs even when the line is empty, so empty text gives one empty line and a trailing break
    // adds one.
    lines.push_back(line);
    return lines;
}

// Breaks one paragraph: each line takes as many whole words as fit.
void WrapParagraph(const std::string& text, int width, const std::function<int(const std::string&)>& textWidth,
                   std::vector<std::string>& out)
{
    std::size_t start = 0;
    while (true) {
        std::size_t end = start;  // end of the last word that fits
        std::size_t pos = start;
        while (pos < text.size()) {
            std::size_t wordEnd = text.find(' ', pos);
            if (wordEnd == std::string::npos)
                wordEnd = text.size();
            // While end equals start no word has been taken yet, so the first is accepted
            // unmeasured; otherwise a word wider than the line would never be placed.
            if (end != start && textWidth(text.substr(start, wordEnd - start)) > width)
                break;
            end = wordEnd;
            pos = text.find_first_not_of(' ', wordEnd);
            if (pos == std::string::npos)
                pos = text.size();
        }
        out.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(' ', end);
        if (start == std::string::npos)
            return;
    }
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int width, bool wordWrap,
                                  const std::function<int(const std::string&)>& textWidth)
{
    std::vector<std::string> paragraphs = SplitLines(text);
    if (!wordWrap)
        return paragraphs;
    std::vector<std::string> lines;
    for (const std::string& p : paragraphs)
        WrapParagraph(p, width, textWidth, lines);
    return lines;
}

}  // namespace torvane
