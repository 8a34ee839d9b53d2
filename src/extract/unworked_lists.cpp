#include "extract/unworked_lists.h"

#include <algorithm>
#include <cstdint>
#include <utility>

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
    seenInSpot_.push_back(0);
    trieBuilt_ = false;
  }
  return it->second;
}

void UnworkedListMatcher::BuildTrie() {
  std::vector<std::pair<std::string_view, WordId>> words(wordIds_.begin(), wordIds_.end());
  std::sort(words.begin(), words.end());
  trie_.assign(1, TrieNode{});
  trieBytes_.assign(1, 0);
  // Breadth first, so that the children of a node are made one after the other. Each node stands
  // for the sorted words [begin, end) that share its first `depth` bytes.
  struct Pending {
    uint32_t node;
    size_t begin, end, depth;
  };
  std::vector<Pending> pending = {{0, 0, words.size(), 0}};
  for (size_t next = 0; next < pending.size(); ++next) {
    auto [node, begin, end, depth] = pending[next];
    if (begin < end && words[begin].first.size() == depth) trie_[node].word = words[begin++].second;
    trie_[node].firstChild = static_cast<uint32_t>(trie_.size());
    while (begin < end) {
      const char byte = words[begin].first[depth];
      size_t groupEnd = begin + 1;
      while (groupEnd < end && words[groupEnd].first[depth] == byte) ++groupEnd;
      pending.push_back({static_cast<uint32_t>(trie_.size()), begin, groupEnd, depth + 1});
      trie_.emplace_back();
      trieBytes_.push_back(static_cast<unsigned char>(byte));
      begin = groupEnd;
    }
    trie_[node].childCount = static_cast<uint32_t>(trie_.size()) - trie_[node].firstChild;
  }
  rootChildren_.fill(kNoNode);
  for (uint32_t child = trie_[0].firstChild; child < trie_[0].firstChild + trie_[0].childCount; ++child) {
    rootChildren_[trieBytes_[child]] = child;
  }
  trieBuilt_ = true;
}

uint32_t UnworkedListMatcher::ChildOf(uint32_t node, unsigned char byte) const {
  if (node == 0) return rootChildren_[byte];
  const auto first = trieBytes_.begin() + trie_[node].firstChild;
  const auto last = first + trie_[node].childCount;
  const auto found = std::lower_bound(first, last, byte);
  return found != last && *found == byte ? static_cast<uint32_t>(found - trieBytes_.begin()) : kNoNode;
}

void UnworkedListMatcher::AddList(const UnworkedList& lines) {
  List list;
  struct Entry {
    std::vector<WordId> ids;
    std::string text;
    uint32_t position;
  };
  std::vector<Entry> entries;
  for (const std::string& line : lines) {
    std::vector<std::string> words = EntryWords(line);
    if (words.empty()) continue;
    std::vector<WordId> ids;
    for (const std::string& word : words) ids.push_back(IdOf(word));
    // An entry asks whether each of its words occurs, so neither their order nor a repeat of a
    // word or of a whole entry changes an answer.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    entries.push_back({std::move(ids), std::string(Trim(line)), static_cast<uint32_t>(entries.size())});
  }
  // Of entries alike, the first in the list is the one a verdict names.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.ids < b.ids; });
  entries.erase(std::unique(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.ids == b.ids; }),
                entries.end());
  for (Entry& entry : entries) {
    list.entries.push_back(std::move(entry.ids));
    list.entryTexts.push_back(std::move(entry.text));
    list.entryPositions.push_back(entry.position);
  }
  // Each entry is keyed by its word that the fewest entries hold, so that a common word ("cw" in
  // thousands of entries) does not bring all of them to be checked for every spot it occurs in.
  std::unordered_map<WordId, uint32_t> entriesHolding;
  for (const std::vector<WordId>& entry : list.entries) {
    for (WordId word : entry) ++entriesHolding[word];
  }
  for (uint32_t entry = 0; entry < list.entries.size(); ++entry) {
    const std::vector<WordId>& words = list.entries[entry];
    const WordId key = *std::min_element(words.begin(), words.end(),
                                         [&](WordId a, WordId b) { return entriesHolding[a] < entriesHolding[b]; });
    list.entriesByKeyWord[key].push_back(entry);
  }
  lists_.push_back(std::move(list));
}

std::vector<bool> UnworkedListMatcher::Matches(std::string_view searchText) {
  std::vector<bool> answers(lists_.size(), false);
  presentWords_.clear();  // MatchedEntry reads them: none for a text that finds nothing
  const std::string text = FoldSearchText(searchText);
  if (text.empty() || wordIds_.empty()) return answers;

  // A fresh stamp marks the words of this spot without clearing the table of the last one.
  if (++spotStamp_ == 0) {
    std::fill(seenInSpot_.begin(), seenInSpot_.end(), 0);
    spotStamp_ = 1;
  }
  if (!trieBuilt_) BuildTrie();
  for (size_t pos = 0; pos < text.size(); ++pos) {
    // A word of valid UTF-8 never starts inside a character.
    if (IsUtf8Continuation(static_cast<unsigned char>(text[pos]))) continue;
    uint32_t node = 0;
    for (size_t at = pos; at < text.size(); ++at) {
      node = ChildOf(node, static_cast<unsigned char>(text[at]));
      if (node == kNoNode) break;
      const WordId word = trie_[node].word;
      if (word == kNoWord || Present(word)) continue;
      seenInSpot_[word] = spotStamp_;
      presentWords_.push_back(word);
    }
  }

  for (size_t k = 0; k < lists_.size(); ++k) {
    const List& list = lists_[k];
    for (WordId word : presentWords_) {
      auto keyed = list.entriesByKeyWord.find(word);
      if (keyed == list.entriesByKeyWord.end()) continue;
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

const std::string* UnworkedListMatcher::MatchedEntry(size_t listIndex) const {
  if (listIndex >= lists_.size() || spotStamp_ == 0) return nullptr;
  const List& list = lists_[listIndex];
  const std::string* first = nullptr;
  uint32_t firstPosition = UINT32_MAX;
  for (WordId word : presentWords_) {
    auto keyed = list.entriesByKeyWord.find(word);
    if (keyed == list.entriesByKeyWord.end()) continue;
    for (uint32_t entry : keyed->second) {
      const std::vector<WordId>& words = list.entries[entry];
      if (list.entryPositions[entry] < firstPosition &&
          std::all_of(words.begin(), words.end(), [&](WordId id) { return Present(id); })) {
        firstPosition = list.entryPositions[entry];
        first = &list.entryTexts[entry];
      }
    }
  }
  return first;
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
