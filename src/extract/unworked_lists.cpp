#include "extract/unworked_lists.h"

#include <algorithm>

#include "text/text_utils.h"

namespace tarnwick {

namespace {

// The words of one entry, ASCII-lower-cased; none for a blank or switched-off line.
std::vector<std::string> EntryWords(std::string_view line) {
  std::vector<std::string> words;
  std::string_view entry = Trim(line);
  // A switched-off entry would otherwise look for its first word with the "*" in front and
  // match a search text that happens to hold such a word, a comment "*JA1" for instance.
  if (entry.empty() || entry.front() == '*') return words;
  while (!entry.empty()) {
    size_t space = entry.find(' ');
    // A TAB is no separator, but a word of blanks only ("a \t b" before normalisation) asks
    // for nothing and is left out rather than failing the entry.
    std::string_view word = Trim(entry.substr(0, space));
    if (!word.empty()) words.push_back(AsciiLower(word));
    if (space == std::string_view::npos) break;
    entry.remove_prefix(space);
    entry.remove_prefix(std::min(entry.find_first_not_of(' '), entry.size()));
  }
  return words;
}

bool IsUtf8Continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

UnworkedListMatcher::WordId UnworkedListMatcher::IdOf(const std::string& foldedWord) {
  auto [it, added] = wordIds_.try_emplace(foldedWord, static_cast<WordId>(wordIds_.size()));
  if (added) {
    std::vector<uint32_t>& lengths = lengthsByFirstByte_[static_cast<unsigned char>(foldedWord.front())];
    auto length = static_cast<uint32_t>(foldedWord.size());
    auto at = std::lower_bound(lengths.begin(), lengths.end(), length);
    if (at == lengths.end() || *at != length) lengths.insert(at, length);
    seenInSpot_.push_back(0);
  }
  return it->second;
}

void UnworkedListMatcher::AddList(const UnworkedList& lines) {
  List list;
  for (const std::string& line : lines) {
    std::vector<std::string> words = EntryWords(line);
    if (words.empty()) continue;
    std::vector<WordId> ids;
    for (const std::string& word : words) ids.push_back(IdOf(word));
    list.entriesByFirstWord[ids.front()].push_back(static_cast<uint32_t>(list.entries.size()));
    list.entries.push_back(std::move(ids));
  }
  lists_.push_back(std::move(list));
}

std::vector<bool> UnworkedListMatcher::Matches(std::string_view searchText) {
  std::vector<bool> answers(lists_.size(), false);
  const std::string text = FoldSearchText(searchText);
  if (text.empty() || wordIds_.empty()) return answers;

  // A fresh stamp marks the words of this spot without clearing the table of the last one.
  if (++spotStamp_ == 0) {
    std::fill(seenInSpot_.begin(), seenInSpot_.end(), 0);
    spotStamp_ = 1;
  }
  presentWords_.clear();
  const std::string_view view(text);
  for (size_t pos = 0; pos < view.size(); ++pos) {
    auto byte = static_cast<unsigned char>(view[pos]);
    // A word of valid UTF-8 never starts inside a character.
    if (IsUtf8Continuation(byte)) continue;
    for (uint32_t length : lengthsByFirstByte_[byte]) {
      if (length > view.size() - pos) break;
      auto found = wordIds_.find(view.substr(pos, length));
      if (found == wordIds_.end() || Present(found->second)) continue;
      seenInSpot_[found->second] = spotStamp_;
      presentWords_.push_back(found->second);
    }
  }

  for (size_t k = 0; k < lists_.size(); ++k) {
    const List& list = lists_[k];
    for (WordId word : presentWords_) {
      auto keyed = list.entriesByFirstWord.find(word);
      if (keyed == list.entriesByFirstWord.end()) continue;
      bool matched = std::any_of(keyed->second.begin(), keyed->second.end(), [&](uint32_t entry) {
        const std::vector<WordId>& words = list.entries[entry];
        return std::all_of(words.begin(), words.end(), [&](WordId id) { return Present(id); });
      });
      if (matched) {
        answers[k] = true;
        break;
      }
    }
  }
  return answers;
}

bool MatchList(const UnworkedList& list, std::string_view searchText) {
  UnworkedListMatcher matcher;
  matcher.AddList(list);
  return matcher.Matches(searchText)[0];
}

std::string FoldSearchText(std::string_view searchText) {
  return AsciiLower(Trim(searchText));
}

}  // namespace tarnwick
