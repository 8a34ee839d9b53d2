#pragma once
// Cutting a fetched page into spot lines. The page is not parsed as HTML: five entities are
// decoded, the page is flattened into one line, and it is cut with two words the user chose,
// the start word (edtSepStart) and the end word (edtSepEnd), used exactly as typed.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// Replaces "&quot;", "&amp;", "&lt;", "&gt;" and "&nbsp;", in this order, each pass over the
// result of the one before. Because "&amp;" goes second, "&amp;lt;" ends up as "<" while
// "&amp;quot;" ends up as "&quot;". Numeric references, "&AMP;" and every other entity stay.
std::string DecodeEntities(std::string_view page);

// A spot line longer than this many bytes (of its UTF-8 text) is no spot: real ones take a few
// hundred bytes, and a hostile page with one line of megabytes would otherwise cost seconds and
// gigabytes in extraction, the log, its views, the mail and the telnet replies.
inline constexpr size_t kSpotLineByteLimit = 64 * 1024;
inline constexpr size_t kSkippedLineStartBytes = 120;

// Whether SplitPage also hands out every line of the page, or only the spot lines (a cycle needs
// no other, and a page of megabytes is then not copied line by line).
enum class KeepPageLines { No, Yes };

struct SplitPageResult {
  // With KeepPageLines::Yes: the flattened page cut before every start word and after every end
  // word. The text before the first start word is the first line; an empty piece between two
  // cuts is an empty line.
  std::vector<std::string> PageLines;
  // The lines that begin with the start word, in page order: each runs from its start word
  // through the next end word, or up to the next start word, or to the end of the page. Lines
  // over kSpotLineByteLimit are left out.
  std::vector<std::string> SpotLines;
  // Lines that began with the start word but were left out for their length ...
  size_t skippedSpotLines = 0;
  // ... and the first kSkippedLineStartBytes bytes of each (cut at a character's start).
  std::vector<std::string> skippedLineStarts;
};

// Every CR and LF is removed first, so a spot written over several lines of HTML becomes one
// line with its words joined without a space. An empty start word gives no spot line at all;
// an empty end word lets a spot line run up to the next start word.
SplitPageResult SplitPage(std::string_view decodedPage, std::string_view startWord, std::string_view endWord,
                          KeepPageLines keep = KeepPageLines::No);

}  // namespace tarnwick
