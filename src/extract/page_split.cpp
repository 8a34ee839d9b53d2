#include "extract/page_split.h"

#include <algorithm>
#include <functional>

#include "text/text_utils.h"

namespace tarnwick {

// One pass that gives what the five replace passes give in their order, without five copies of a
// page of megabytes. Every entity begins with the only "&" it holds, so no two of them overlap in
// the page; "&quot;" goes before "&amp;" and is never formed by it; "&amp;" leaves an "&" that the
// three later passes read together with the text after it ("&amp;lt;" is "<"), and nothing else
// forms an entity, since "<", ">" and " " begin none.
std::string DecodeEntities(std::string_view page) {
  std::string text;
  text.reserve(page.size());
  size_t pos = 0;
  for (size_t ampersand; (ampersand = page.find('&', pos)) != std::string_view::npos;) {
    text.append(page, pos, ampersand - pos);
    const std::string_view entity = page.substr(ampersand);
    if (entity.starts_with("&quot;")) {
      text.push_back('"');
      pos = ampersand + 6;
      continue;
    }
    const bool ampersandEntity = entity.starts_with("&amp;");
    const size_t name = ampersand + (ampersandEntity ? 5 : 1);
    const std::string_view rest = page.substr(name);
    if (rest.starts_with("lt;")) {
      text.push_back('<');
      pos = name + 3;
    } else if (rest.starts_with("gt;")) {
      text.push_back('>');
      pos = name + 3;
    } else if (rest.starts_with("nbsp;")) {
      text.push_back(' ');
      pos = name + 5;
    } else {
      text.push_back('&');
      pos = name;
    }
  }
  text.append(page.substr(pos));
  return text;
}

namespace {

// string_view::find for a start or end word in a page of megabytes: such a word begins with "<",
// and so does every tag of the page, where find would stop each time. A Boyer-Moore-Horspool
// search passes over most of the page a word's length at a time.
class WordFinder {
 public:
  explicit WordFinder(std::string_view word) : word_(word), searcher_(word.begin(), word.end()) {}

  // As text.find(word, from).
  size_t Find(std::string_view text, size_t from) const {
    if (from > text.size()) return std::string_view::npos;
    if (word_.empty()) return from;
    const auto found = searcher_(text.begin() + static_cast<std::ptrdiff_t>(from), text.end()).first;
    return found == text.end() ? std::string_view::npos : static_cast<size_t>(found - text.begin());
  }

 private:
  std::string_view word_;
  std::boyer_moore_horspool_searcher<std::string_view::const_iterator> searcher_;
};

// Where the flattened page `text` breaks, as the two replace passes put the breaks: before every
// start word, then after every end word of that result. Computed on `text` itself, so that a page
// of megabytes is not copied twice more. A break is put before a start word where the word begins;
// an end word is found where the passes would find it, that is not across such a break. Equal
// positions are two breaks with an empty line between them. Needs an end word without CR and LF,
// which could otherwise meet the breaks themselves.
std::vector<size_t> BreakPositions(std::string_view text, std::string_view startWord, std::string_view endWord) {
  std::vector<size_t> starts;
  if (!startWord.empty()) {
    const WordFinder start(startWord);
    for (size_t at = start.Find(text, 0); at != std::string_view::npos; at = start.Find(text, at + startWord.size())) {
      starts.push_back(at);
    }
  }
  std::vector<size_t> breaks;
  breaks.reserve(starts.size() * 2);
  auto nextStart = starts.begin();
  if (!endWord.empty()) {
    const WordFinder end(endWord);
    for (size_t at = end.Find(text, 0); at != std::string_view::npos;) {
      const size_t after = at + endWord.size();
      for (; nextStart != starts.end() && *nextStart <= at; ++nextStart) breaks.push_back(*nextStart);
      if (nextStart != starts.end() && *nextStart < after) {
        at = end.Find(text, at + 1);
        continue;
      }
      breaks.push_back(after);
      at = end.Find(text, after);
    }
  }
  breaks.insert(breaks.end(), nextStart, starts.end());
  return breaks;
}

// As a list of lines takes a text with a line break at each position: a break at the very end
// opens no further line, and an empty text has no line at all. The lines are views of `text`.
std::vector<std::string_view> LinesBetween(std::string_view text, const std::vector<size_t>& breaks) {
  std::vector<std::string_view> lines;
  lines.reserve(breaks.size() + 1);
  size_t begin = 0;
  for (size_t at : breaks) {
    lines.push_back(text.substr(begin, at - begin));
    begin = at;
  }
  if (begin < text.size()) lines.push_back(text.substr(begin));
  return lines;
}

// The two replace passes as they stand, then the cut at CR LF.
std::vector<std::string> LinesByReplacing(std::string_view text, std::string_view startWord, std::string_view endWord) {
  std::string broken = ReplaceAll(text, startWord, std::string("\r\n").append(startWord));
  broken = ReplaceAll(broken, endWord, std::string(endWord).append("\r\n"));
  std::vector<std::string> lines;
  std::string_view rest = broken;
  while (!rest.empty()) {
    size_t lineEnd = rest.find("\r\n");
    if (lineEnd == std::string_view::npos) {
      lines.emplace_back(rest);
      break;
    }
    lines.emplace_back(rest.substr(0, lineEnd));
    rest.remove_prefix(lineEnd + 2);
  }
  return lines;
}

}  // namespace

SplitPageResult SplitPage(std::string_view decodedPage, std::string_view startWord, std::string_view endWord,
                          KeepPageLines keep) {
  // CR and LF removed in one pass: a page may be megabytes, and every pass is a copy of it.
  std::string text;
  text.reserve(decodedPage.size());
  // A plain walk: find_first_of calls memchr on its set for every byte of the page.
  for (size_t pos = 0; pos < decodedPage.size();) {
    size_t lineBreak = pos;
    while (lineBreak < decodedPage.size() && decodedPage[lineBreak] != '\r' && decodedPage[lineBreak] != '\n') {
      ++lineBreak;
    }
    text.append(decodedPage, pos, lineBreak - pos);
    pos = lineBreak + 1;
  }

  SplitPageResult result;
  // An end word with a line break in it meets the breaks themselves: then the passes are run as
  // they stand, on a copy (no real page has such an end word).
  std::vector<std::string> replaced;
  std::vector<std::string_view> lines;
  if (endWord.find_first_of("\r\n") == std::string_view::npos) {
    lines = LinesBetween(text, BreakPositions(text, startWord, endWord));
  } else {
    replaced = LinesByReplacing(text, startWord, endWord);
    lines.assign(replaced.begin(), replaced.end());
  }
  if (keep == KeepPageLines::Yes) result.PageLines.assign(lines.begin(), lines.end());
  if (startWord.empty()) return result;
  for (const std::string_view line : lines) {
    if (!line.starts_with(startWord)) continue;
    if (line.size() > kSpotLineByteLimit) {
      ++result.skippedSpotLines;
      size_t cut = kSkippedLineStartBytes;
      // The page is UTF-8 by now: a cut never splits a character.
      while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
      result.skippedLineStarts.emplace_back(line.substr(0, cut));
      continue;
    }
    result.SpotLines.emplace_back(line);
  }
  return result;
}

}  // namespace tarnwick
