#pragma once
// Texts of the main window's memos. The settings keep "\r\n" between the lines of a memo, as the
// Windows memos did; a Qt text edit holds "\n". A stored text may also come with bare CR or LF
// from a file edited by hand: any of the three is a line break.
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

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

// Lines of the core as a Qt list.
inline QStringList ToStringList(const std::vector<std::string>& lines) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) list << QString::fromStdString(line);
  return list;
}

}  // namespace tarnwick
