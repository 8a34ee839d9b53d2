// The demo as a newcomer runs it: the demo server started on 127.0.0.1, the page addresses taken
// from the demo settings file, each page fetched by the real fetch worker.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acquire/fetch_test_support.h"
#include "acquire/fetch_worker.h"
#include "app/ini_file.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

using test::Fetch;
using test::Outcome;

// The fields of the default extraction template as it stands after loading (call signs in
// links): the text before and after each value in a spot line.
constexpr std::pair<std::string_view, std::string_view> kTemplateFields[] = {
    {"<LineStart><!--", "--></LineStart>"},
    {"<Date>20", "</Date>"},
    {"<Time>", "</Time>"},
    {" > ", "</a></CallSignTo>"},
    {"<Freq>", "</Freq>"},
    {"<Mode>", "</Mode>"},
    {"<Qth>", "</Qth>"},
    {"<QthName>", "</QthName>"},
    {"<Distance>", "</Distance>"},
    {"<Comments>", "</Comments>"},
    {" > ", "</a></CallSignFrom>"},
    {"<font title='", "'><QthFrom>"},
    {"<QthFrom>", "</QthFrom>"},
};

// The page joined into one line and cut from each start word through the next end word.
std::vector<std::string> SpotLines(const std::string& page) {
  const std::string flat = ReplaceAll(ReplaceAll(page, "\r", ""), "\n", "");
  std::vector<std::string> spots;
  for (size_t start = flat.find("<LineStart>"); start != std::string::npos;) {
    const size_t end = flat.find("</LineEnd>", start);
    if (end == std::string::npos) break;
    spots.push_back(flat.substr(start, end + 10 - start));
    start = flat.find("<LineStart>", end);
  }
  return spots;
}

// The value between the first occurrence of the field's closing text and the nearest opening
// text before it; empty when the field is missing.
std::string FieldValue(const std::string& spot, std::string_view before, std::string_view after) {
  const size_t close = spot.find(after);
  if (close == std::string::npos) return {};
  const size_t open = spot.rfind(before, close - std::min(close, before.size()));
  if (open == std::string::npos) return {};
  return spot.substr(open + before.size(), close - open - before.size());
}

class DemoSiteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qputenv("no_proxy", "127.0.0.1"); }

  void SetUp() override {
    const QString source = QStringLiteral(TARNWICK_SOURCE_DIR);
    sourceDir_ = source.toStdString();
    server_.setProgram("/usr/bin/python3");
    server_.setArguments({source + "/demo/demo_server.py", "--port", "0", "--quiet"});
    server_.start();
    ASSERT_TRUE(server_.waitForStarted(10000));
    ASSERT_TRUE(server_.waitForReadyRead(20000)) << server_.readAllStandardError().toStdString();
    address_ = server_.readLine().trimmed().toStdString();
    ASSERT_TRUE(address_.starts_with("http://127.0.0.1:")) << address_;
  }

  void TearDown() override {
    server_.terminate();
    if (!server_.waitForFinished(10000)) {
      server_.kill();
      server_.waitForFinished(10000);
    }
  }

  // A page address of the settings file, moved to the port this run's server listens on.
  std::string Served(const std::string& url) const {
    const std::string fixedSite = "http://127.0.0.1:18080/";
    EXPECT_TRUE(url.starts_with(fixedSite)) << url;
    return address_ + url.substr(std::min(url.size(), fixedSite.size()));
  }

  std::string sourceDir_;
  std::string address_;
  QProcess server_;
};

TEST_F(DemoSiteTest, SettingsPointAtPagesWhoseSpotsHoldEveryTemplateField) {
  const IniFile settings = IniFile::Load(sourceDir_ + "/demo/tarnwick-demo.ini");
  ASSERT_TRUE(settings.Exists());
  TMyThread1 worker;
  for (const char* key : {"Url1", "Url2", "Url3"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(settings.ReadBool("Inet", std::string("ChkURL") + key[3], false));
    const Outcome page = Fetch(worker, Served(settings.ReadString("Inet", key, "")));
    ASSERT_EQ(page.status, TMyThread1::kStatusAnswered);
    const std::vector<std::string> spots = SpotLines(page.response);
    EXPECT_GE(spots.size(), 5u);
    for (const std::string& spot : spots) {
      for (const auto& [before, after] : kTemplateFields) {
        const std::string value = FieldValue(spot, before, after);
        EXPECT_FALSE(value.empty()) << before << "…" << after << " in " << spot;
        EXPECT_EQ(value.find('<'), std::string::npos) << value;
      }
    }
  }
  // The lists are read as the long texts they are, with their typed line breaks undone later.
  for (const char* section : {"List1", "List2", "List3"}) {
    EXPECT_NE(settings.Read(section, "List", settings.FileLength()).value_or(""), "") << section;
  }
}

TEST_F(DemoSiteTest, EveryFetchBringsAFreshSpotOnTop) {
  TMyThread1 worker;
  const std::vector<std::string> before = SpotLines(Fetch(worker, address_ + "latest.html").response);
  const std::vector<std::string> after = SpotLines(Fetch(worker, address_ + "latest.html").response);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(std::vector<std::string>(after.begin() + 1, after.end()), before);
  EXPECT_EQ(std::find(before.begin(), before.end(), after.front()), before.end());
}

}  // namespace
}  // namespace tarnwick
