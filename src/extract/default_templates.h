#pragma once
// The designed start texts of the spot pass: the extraction template (the lines of Memo_pcre),
// the notification template (Edit1) and the welcome text that Memo_Log shows until the first
// spot is logged. The settings model uses them as defaults, the demo builds its pages to match
// them, and the spot pass recognises the welcome text by its first line.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// With these lines the slots hold: 1 the spot number, 2 the date without its first two digits,
// 3 the time, 4 the spotted call sign, 5 the frequency, 6 the mode, 7 the location code, 8 the
// location name, 9 the distance, 10 the comments, 11 the reporter's call sign, 12 the reporter's
// location name, 13 the reporter's location code.
inline constexpr std::array<std::string_view, 13> kDefaultExtractionTemplate = {
    "<LineStart><!--$#01--></LineStart>",
    "<Date>20$#02</Date>",
    "<Time>$#03</Time>",
    "<CallSignTo>$#04</CallSignTo>",
    "<Freq>$#05</Freq>",
    "<Mode>$#06</Mode>",
    "<Qth>$#07</Qth>",
    "<QthName>$#08</QthName>",
    "<Distance>$#09</Distance>",
    "<Comments>$#10</Comments>",
    "<CallSignFrom>$#11</CallSignFrom>",
    "<font title='$#12'><QthFrom>",
    "<QthFrom>$#13</QthFrom>",
};

inline std::vector<std::string> DefaultExtractionTemplateLines() {
  return {kDefaultExtractionTemplate.begin(), kDefaultExtractionTemplate.end()};
}

// "\r\n" here is typed text (a backslash and a letter), not a line break: only the mail body
// turns it into one. A "!" after a slot marker puts the slot's value into the search text.
inline constexpr std::string_view kDefaultBodyTemplate =
    R"($#01 $#02 \r\n $#03 $#04! \r\n $#05! $#06! \r\n $#07! $#08! $#09 $#10! \r\n $#11＠$#12#$#13 \r\n \r\n)";

// Every line starts with one space; the third is two spaces. No log line can look like the
// first one, because a log line starts with its four-character list marker.
inline constexpr std::array<std::string_view, 5> kWelcomeLines = {
    " Tarnwickをご利用いただき誠にありがとうございます。",
    " 使用方法はﾏｳｽｶｰｿﾙ下の説明ﾋﾝﾄ表示をご参照ください。",
    "  ",
    "",
    " --- 73 es 88 cu agn ..  de qx3zed/qy6mar jcc9090 op vorn ---",
};

}  // namespace tarnwick
