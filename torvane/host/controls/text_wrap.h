#pragma once
#include <functional>
#include <string>
#include <vector>

namespace torvane {

// Splits a label's text into the lines it is drawn in: at line breaks (CR, LF or CR LF)
// and, with wordWrap, before a word that would reach past `width` pixels as measured by
// `textWidth`. A word wider than the line stands alone on its line (and is clipped when
// drawn); the blanks at a wrapping point belong to no line.
std::vector<std::string> WrapText(const std::string& text, int width, bool wordWrap,
                                  const std::function<int(const std::string&)>& textWidth);

}  // namespace torvane
