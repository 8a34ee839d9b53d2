#include "extract/page_split.h"

#include "text/text_utils.h"

namespace tarnwick {

std::string DecodeEntities(std::string_view page) {
  std::string text = ReplaceAll(page, "&quot;", "\"");
  text = ReplaceAll(text, "&amp;", "&");
  text = ReplaceAll(text, "&lt;", "<");
  text = ReplaceAll(text, "&gt;", ">");
  return ReplaceAll(text, "&nbsp;", " ");
}

SplitPageResult SplitPage(std::string_view decodedPage, std::string_view startWord, std::string_view endWord) {
  std::string text = ReplaceAll(ReplaceAll(decodedPage, "\r", ""), "\n", "");
  text = ReplaceAll(text, startWord, std::string("\r\n").append(startWord));
  text = ReplaceAll(text, endWord, std::string(endWord).append("\r\n"));

  SplitPageResult result;
  // As a list of lines takes a text: a break at the very end opens no further line, and an
  // empty text has no line at all.
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t lineEnd = rest.find("\r\n");
    if (lineEnd == std::string_view::npos) {
      result.PageLines.emplace_back(rest);
      break;
    }
    result.PageLines.emplace_back(rest.substr(0, lineEnd));
    rest.remove_prefix(lineEnd + 2);
  }
  if (startWord.empty()) return result;
  for (const std::string& line : result.PageLines) {
    if (line.starts_with(startWord)) result.SpotLines.push_back(line);
  }
  return result;
}

}  // namespace tarnwick
