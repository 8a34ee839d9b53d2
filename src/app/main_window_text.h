#pragma once
// Texts of the main window's memos. The settings keep "\r\n" between the lines of a memo, as the
// Windows memos did; a Qt text edit holds "\n". A stored text may also come with bare CR or LF
// from a file edited by hand: any of the three is a line break.
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

namespace tarnwick {

inline QString MemoTextFrom(const QString& text) {
  QString memo = text;
  memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  memo.replace(QChar('\r'), QChar('\n'));
  return memo;
}

inline QString MemoTextFrom(std::string_view stored) {
  return MemoTextFrom(QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size())));
}

inline std::string StoredTextFrom(const QString& memoText) {
  QString stored = memoText;
  stored.replace(QChar('\n'), QStringLiteral("\r\n"));
  return stored.toStdString();
}

// The lines of a memo text. A line break at the very end starts no line of its own, as a memo
// counts its lines.
inline QStringList MemoLines(const QString& memoText) {
  if (memoText.isEmpty()) return {};
  QStringList lines = memoText.split(QChar('\n'));
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace tarnwick
