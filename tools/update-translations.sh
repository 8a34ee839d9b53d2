#!/usr/bin/env bash
# Brings the English translation (translations/tarnwick_en.ts) up to date with the sources: a text
# new in the sources comes in unfinished, for a translator to fill (with Qt Linguist or any editor);
# a text gone from the sources goes from the file. The build turns the file into the program's
# resource with lrelease.
#   tools/update-translations.sh              update translations/tarnwick_en.ts
#   tools/update-translations.sh --into F     write the updated file to F and leave the sources' alone
# The core marks its texts with UiText and UI_TEXT_NOOP (src/text/shown_text.h); lupdate is told
# to read them as it reads translate and QT_TRANSLATE_NOOP.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
[[ -x "$lupdate" ]] || lupdate=$(command -v lupdate)
target=translations/tarnwick_en.ts
if [[ "${1:-}" == "--into" ]]; then
  cp "$target" "$2"
  target=$2
fi
"$lupdate" -silent -locations none -no-obsolete -source-language ja -target-language en \
  -tr-function-alias translate+=UiText,QT_TRANSLATE_NOOP+=UI_TEXT_NOOP \
  -extensions cpp,h,ui src -ts "$target"
