/*
 * Gives Settings its starting texts and drives loading, saving and comparing through the one table
 * SettingsRows(). LoadSettings first fills the fields row by row and then rewrites old page
 * addresses, the mail subject and the extraction template, so defaults still in their old form are
 * converted as well as values from the file. WriteSettings only changes lines in the IniFile; the
 * caller puts them on disk with IniFile::Save. CutNumberRanges is a separate step that
 * LoadSettings does not run.
 */
#include "settings/settings.h"

#include <cstdio>

#include "settings/settings_rows.h"
#include "extract/default_templates.h"
#include "text/text_utils.h"

namespace tarnwick {

const std::array<PageAddressMigration, 3> kPageAddressMigrations = {{
    {"http://spots.example.jp/html/40CW.html", "https://spots.example.jp/request.aspx?parm=CW_7M"},
    {"http://spots.example.jp/html/80CW.html", "https://spots.example.jp/request.aspx?parm=CW_3_5M"},
    {"http://spots.example.jp/html/ALL25.html", "https://spots.example.jp/request.aspx?parm=latest25"},
}};

namespace {

constexpr std::array<std::string_view, 3> kSubjectSuffixes = {" 1'st(A)", " 1'st(B)", " 1'st(C)"};

constexpr std::string_view kExampleList3 =
    "100101 千代田区\r\n北海道\r\n那覇市\r\nJA1ZZA\r\nJH1ZZB\r\nJR2ZZC\r\nJE3ZZD\r\nJF6ZZE\r\n7K1ZZF\r\nJD1ZZG";

std::string JoinLines(const auto& lines) {
  std::string text;
  for (std::string_view line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

}  // namespace

Settings::Settings() {
  for (int n = 0; n < 3; ++n) {
    logbook[n].subjectText = std::string(kSubjectSuffixes[n]);
    urls[n] = std::string(kPageAddressMigrations[n].oldAddress);
  }
  bodyTemplate = std::string(kDefaultBodyTemplate);
  extractionTemplate = JoinLines(kDefaultExtractionTemplate);
  lists[2] = std::string(kExampleList3);
}

std::string MigrateExtractionTemplate(std::string_view text) {
  std::string out(text);
  for (std::string_view tag : {std::string_view("CallSignTo"), std::string_view("CallSignFrom")}) {
    for (int slot = 1; slot <= 20; ++slot) {
      char marker[8];
      // Slot 7 gives "$#07", so "<CallSignTo>$#07</CallSignTo>" becomes " >
      // $#07</a></CallSignTo>". The result no longer holds the opening tag, so the run on the next
      // load finds nothing to replace.
      std::snprintf(marker, sizeof marker, "$#%02d", slot);
      std::string tagText(tag);
      out = ReplaceAll(out, "<" + tagText + ">" + marker + "</" + tagText + ">",
                       std::string(" > ") + marker + "</a></" + tagText + ">");
    }
  }
  return out;
}

void CutNumberRanges(Settings& settings) {
  for (ListLogbookSettings& block : settings.logbook) {
    block.numLow = std::string(LeftCharacters(block.numLow, 9));
    block.numHigh = std::string(LeftCharacters(block.numHigh, 9));
  }
}

void LoadSettings(const IniFile& file, Settings& s, platform::SecretProtection& protection) {
  for (const SettingsRow& row : SettingsRows()) row.Load(file, s, protection);
  for (size_t n = 0; n < s.urls.size(); ++n) {
    // Slot n is checked against migration n only; the old address of another slot stays as it is.
    s.urls[n] = ReplaceAll(s.urls[n], kPageAddressMigrations[n].oldAddress, kPageAddressMigrations[n].newAddress);
  }
  s.subject = ReplaceAll(s.subject, "TARNWICK V2", "TARNWICK V3");
  s.extractionTemplate = MigrateExtractionTemplate(s.extractionTemplate);
}

void WriteSettings(const Settings& settings, IniFile& file, platform::SecretProtection& protection) {
  for (const SettingsRow& row : SettingsRows()) row.Save(settings, file, protection);
}

SettingsChanges ChangedGroups(const Settings& before, const Settings& after) {
  SettingsChanges changes;
  for (const SettingsRow& row : SettingsRows()) {
    // Several rows share a group; adding its bit again changes nothing.
    if (!row.SameValue(before, after)) changes.Add(row.group);
  }
  return changes;
}

}  // namespace tarnwick
