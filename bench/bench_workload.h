/*
 * Builds test text from small fixed vocabularies: single spots become table rows, rows become a
 * page, and a separate path makes wanted entries. Pages and lists draw from the same prefixes,
 * modes and places, so an entry can really match a spot. The only state handed along is the
 * caller's generator, which each draw advances. Adding, removing or reordering a draw therefore
 * changes everything made after it from the same seed.
 */
#pragma once
// Realistic spot pages and wanted lists for the benchmarks: random but fixed (seeded), with the
// page layout of the spot site and lists as operators keep them.
#include <random>
#include <string>
#include <vector>

namespace tarnwick::bench {

inline const std::vector<std::string> kPrefixes = {"JA1", "JA2", "JA3", "JA4", "JA5", "JA6", "JA7", "JA8", "JA9", "JA0",
                                            "JH1", "JH3", "JR6", "JE1", "JF2", "JG1", "JI3", "JJ1", "JK1", "JL3",
                                            "JM1", "JN1", "JO3", "JP1", "JQ1", "JS3", "7K1", "7L4", "7M3", "8J1"};
inline const std::vector<std::string> kModes = {"CW", "SSB", "FM", "FT8", "RTTY", "AM", "FT4", "PSK"};
// Drawn independently of the mode, so a spot may pair FM with 7025.0.
inline const std::vector<std::string> kFrequencies = {"1810.0",  "3530.0",  "7025.0",  "7041.0",  "10120.0", "14025.0",
                                               "14074.0", "18100.0", "21030.0", "28500.0", "50150.0", "144200.0"};
inline const std::vector<std::string> kPlaces = {
    "札幌市",       "函館市",       "青森市", "仙台市青葉区",     "秋田市",       "山形市",         "福島市",
    "水戸市",       "宇都宮市",     "前橋市", "さいたま市浦和区", "千葉市中央区", "東京都千代田区", "横浜市中区",
    "新潟市中央区", "富山市",       "金沢市", "福井市",           "甲府市",       "長野市",         "岐阜市",
    "静岡市葵区",   "名古屋市中区", "津市",   "大津市",           "京都市中京区", "大阪市北区",     "神戸市中央区",
    "奈良市",       "和歌山市",     "鳥取市", "松江市",           "岡山市北区",   "広島市中区",     "山口市",
    "徳島市",       "高松市",       "松山市", "高知市",           "福岡市中央区", "佐賀市",         "長崎市",
    "熊本市中央区", "大分市",       "宮崎市", "鹿児島市",         "那覇市",       "岡山県-01"};
inline const std::vector<std::string> kComments = {"599",     "CQ DX",    "QRP 5W", "/P 移動運用",   "QSL via buro",
                                            "tnx QSO", "pse QRZ?", "59 JCC", "ローカルQSO中", "FB sig"};
// Comments as a Japanese site shows them, for pages with Japanese text in every spot.
inline const std::vector<std::string> kJapaneseComments = {
    "移動運用中です",     "ローカルQSO中", "各局QSOありがとうございました", "山頂から運用中",  "QRP 5W 移動運用",
    "ペディション運用中", "コンテスト参加中", "信号強力です 59",            "ワッチ中 QRZ?", "市内から固定運用"};

inline std::string Pick(std::mt19937& random, const std::vector<std::string>& from) {
  // Both bounds are inclusive, hence the minus one; `from` must not be empty, or the upper bound
  // wraps round to the largest size_t.
  return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
}

inline std::string Letters(std::mt19937& random, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text.push_back(static_cast<char>('A' + std::uniform_int_distribution<int>(0, 25)(random)));
  return text;
}

inline std::string Lower(std::string text) {
  // Changes ASCII capitals only, whatever the locale; the bytes of multi-byte UTF-8 characters lie
  // outside A to Z and pass unchanged.
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

inline std::string Code(std::mt19937& random) {
  // Three to five digits, without leading zeros.
  return std::to_string(std::uniform_int_distribution<int>(100, 48999)(random));
}

inline std::string SpotHtml(std::mt19937& random, int number, const std::vector<std::string>& comments = kComments) {
  // The number also varies the row: 7 gives the time 12:17, three letters after the prefix and
  // 49km. Minutes stay within 10 to 59 and distances below 1500. The "&amp;" gives entity decoding
  // something to do in each row.
  return "<tr><td><LineStart><!--" + std::to_string(number) +
         "--></LineStart><Date>2024/05/01</Date><Time>12:" + std::to_string(10 + number % 50) +
         "</Time>\n<CallSignTo>" + Pick(random, kPrefixes) + Letters(random, 2 + number % 2) + "</CallSignTo><Freq>" +
         Pick(random, kFrequencies) + "</Freq><Mode>" + Pick(random, kModes) + "</Mode>\n<Qth>" + Code(random) +
         "</Qth><QthName>" + Pick(random, kPlaces) + "</QthName><Distance>" + std::to_string(number * 7 % 1500) +
         "km</Distance><Comments>" + Pick(random, comments) + " &amp; 73</Comments><CallSignFrom>" +
         Pick(random, kPrefixes) + Letters(random, 3) + "</CallSignFrom><font title='" + Pick(random, kPlaces) +
         "'><QthFrom>" + Code(random) + "</QthFrom></font></LineEnd></td></tr>\r\n";
}

// A list as operators keep them: call-sign prefixes with a mode, location names, location
// codes, whole call signs, entries switched off with "*", stray blanks and empty lines.
inline std::vector<std::string> ListOf(std::mt19937& random, int entries) {
  std::vector<std::string> list;
  for (int i = 0; i < entries; ++i) {
    int kind = std::uniform_int_distribution<int>(0, 19)(random);
    // Prefix and mode are drawn before the kind is looked at, so they use up random numbers even
    // for entries that leave them out.
    std::string prefix = Lower(Pick(random, kPrefixes));
    std::string mode = Lower(Pick(random, kModes));
    // Of the 20 kinds, 0 to 6 come here, about 35% of the entries, such as "ja1k cw". Duplicates
    // are not filtered out.
    if (kind < 7) {
      list.push_back(prefix + Lower(Letters(random, 1)) + " " + mode);
    } else if (kind < 10) {
      list.push_back(Pick(random, kPlaces) + (i % 2 ? " " + mode : ""));
    } else if (kind < 13) {
      list.push_back(Code(random) + " cw");
    } else if (kind < 16) {
      // Three letters make a six-character call, the length SpotHtml gives odd-numbered spots.
      list.push_back(prefix + Lower(Letters(random, 3)));
    } else if (kind < 18) {
      list.push_back("*" + prefix + " " + mode);
    } else if (kind < 19) {
      list.push_back("  " + prefix + "   ft8 " + Pick(random, kPlaces) + " ");
    } else {
      // Of these blank entries, those at an index divisible by 3 are empty and the others hold
      // only whitespace.
      list.push_back(i % 3 ? " \t " : "");
    }
  }
  return list;
}

// A page of `spots` spots as the site serves it.
inline std::string PageOf(std::mt19937& random, int spots) {
  std::string page = "<html><body><table>\r\n";
  // Numbers rise from 1 down the page; with zero spots the table stays empty.
  for (int number = 1; number <= spots; ++number) page += SpotHtml(random, number);
  return page + "</table></body></html>\r\n";
}

}  // namespace tarnwick::bench
