#pragma once
// The unworked lists List1..List3: wanted stations or conditions, one entry per line.
//
// An entry is a line of words separated by half-width spaces; blanks at both ends are ignored
// and a blank line is no entry. An entry matches a spot's SearchText when every one of its
// words occurs somewhere in it as a substring (an AND search), so the entry "ja1 cw" matches
// "JA1ABC 7025.0 CW" in any order, and a call-sign prefix finds every call that begins with it.
// Only ASCII letters are folded: a full-width "Ａ" finds only "Ａ". An entry whose first
// character is "*" is switched off and never matches.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/text_utils.h"

namespace tarnwick {

// The lines of one list memo (Memo_List1..Memo_List3), one entry per line.
using UnworkedList = std::vector<std::string>;

// True when an entry of `list` matches `searchText`. An empty search text, or one of
// blanks only, matches nothing.
bool MatchList(const UnworkedList& list, std::string_view searchText);

// Lists cut into entries and words once, for matching every spot of a page against them.
//
// A list may hold thousands of entries, and a pass asks all three lists about every spot, so
// the search text is not searched once per word. Instead the list words form a trie of their
// bytes, and one walk from each position of the search text meets every list word that begins
// there (a lookup per word length would hash the same bytes again for every length); what a spot
// costs then grows with its search text, not with the lists. Only the entries keyed by a word
// that occurs are then checked word by word.
//
// Matches keeps its scratch state in the object; one matcher serves one pass on one thread.
class UnworkedListMatcher {
 public:
  // Adds a list; its number is the index of its answer in Matches.
  void AddList(const UnworkedList& list);

  // For each added list, in order: whether one of its entries matches `searchText`.
  std::vector<bool> Matches(std::string_view searchText);
  // After Matches: the first entry of list `listIndex` that matched that search text, as the list
  // holds it (blanks trimmed); null when none did. Asked only to explain a verdict, so it walks again.
  const std::string* MatchedEntry(size_t listIndex) const;

 private:
  using WordId = uint32_t;
  struct List {
    std::vector<std::vector<WordId>> entries;  // each a set of words: sorted, without repeats
    std::vector<std::string> entryTexts;       // entries[i] as the list wrote it ...
    std::vector<uint32_t> entryPositions;      // ... and where among the list's entries
    // Entries by one of their words, the one fewest entries hold: an entry can only match when
    // that word occurs.
    std::unordered_map<WordId, std::vector<uint32_t>> entriesByKeyWord;
  };

  // A node of the trie of list words; node 0 is the root, the empty start of every word.
  struct TrieNode {
    uint32_t firstChild = 0;  // the children stand together, in the order of their bytes
    uint32_t childCount = 0;
    WordId word = kNoWord;  // the word that ends at this node
  };
  static constexpr WordId kNoWord = UINT32_MAX;
  static constexpr uint32_t kNoNode = 0;  // the root is nobody's child

  WordId IdOf(const std::string& foldedWord);
  bool Present(WordId id) const { return seenInSpot_[id] == spotStamp_; }
  // Built when a spot is first matched after a list was added.
  void BuildTrie();
  uint32_t ChildOf(uint32_t node, unsigned char byte) const;

  std::unordered_map<std::string, WordId, TextHash, std::equal_to<>> wordIds_;
  std::vector<List> lists_;
  std::vector<TrieNode> trie_;
  std::vector<unsigned char> trieBytes_;  // trieBytes_[node]: the byte that leads to the node
  std::array<uint32_t, 256> rootChildren_ = {};
  bool trieBuilt_ = false;

  // seenInSpot_[word] == spotStamp_: the word occurs in the search text of the current spot.
  std::vector<uint32_t> seenInSpot_;
  std::vector<WordId> presentWords_;
  uint32_t spotStamp_ = 0;
};

// The form in which a search text is compared: blanks trimmed, ASCII letters lower-cased.
std::string FoldSearchText(std::string_view searchText);

}  // namespace tarnwick
