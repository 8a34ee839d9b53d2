/*
 * Drives the mail status window by hand, with no notifier attached, and reads back its memo, lines
 * and visibility.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "notify/mail_status_window.h"

namespace tarnwick {
namespace {

TEST(TForm3, CaptionMemoAndAttempts) {
  TForm3 window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Tarnwick  メール送信ステータス"));
  EXPECT_FALSE(window.isVisible());  // hidden until Label17 asks for it
  ASSERT_NE(window.Memo1(), nullptr);
  EXPECT_EQ(window.Memo1()->objectName(), "Memo1");
  EXPECT_TRUE(window.Memo1()->isReadOnly());

  // Starting the second attempt discards the first one's heading and reply, so two of the four
  // lines remain.
  window.StartAttempt("--  Send Mail status  2025/07/01 21:05:09  --");
  window.AddLine("S: 220 ready");
  window.StartAttempt("--  Send Mail status  2025/07/01 21:07:10  --");
  window.AddLine("--  Mail sent  --");
  EXPECT_EQ(window.StatusLines(), QStringList({"--  Send Mail status  2025/07/01 21:07:10  --", "--  Mail sent  --"}));

  window.ShowStatus();
  EXPECT_TRUE(window.isVisible());
  // Top-level and not modal, so other windows still take input while it is open.
  EXPECT_TRUE(window.isWindow());
  EXPECT_FALSE(window.isModal());
}

}  // namespace
}  // namespace tarnwick
