// tarnwick-logbook: answers the program's first-QSO questions from the logbook library of the
// list's folder, one line at a time over standard input and output (logbook_helper_protocol.h).
// On Windows it is built 32-bit, as the logging program's library is, while the program is 64-bit;
// a library that crashes takes down this process only, and the program starts it again.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "logbook/hamlog_library.h"
#include "logbook/logbook_helper_protocol.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

void Answer(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

// The next line of standard input without its line end; nothing at the end of input. A line longer
// than the protocol allows is read to its end and given back empty with `tooLong` set.
std::optional<std::string> ReadLine(bool& tooLong) {
  std::string line;
  tooLong = false;
  for (int c; (c = std::getchar()) != EOF;) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (line.size() < tarnwick::kHelperLineLimit) {
      line += static_cast<char>(c);
    } else {
      tooLong = true;
      line.clear();
    }
  }
  return std::nullopt;
}

}  // namespace

int main() {
#ifdef _WIN32
  // Bytes as they are: no CR added before LF, and none taken away.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  tarnwick::HamlogLibraryLoader loader;
  bool tooLong = false;
  while (const std::optional<std::string> line = ReadLine(tooLong)) {
    if (tooLong) {
      Answer("ERROR request too long\n");
    } else if (*line == "HELLO") {
      Answer(std::string(tarnwick::kHelperGreeting) + "\n");
    } else if (const std::optional<tarnwick::OwnedFirstQsoQuery> query = tarnwick::DecodeCheckRequest(*line)) {
      try {
        Answer(tarnwick::EncodeAnswer(tarnwick::CheckFirstQso(query->View(), loader)));
      } catch (const std::exception& error) {
        // Out of memory and the like: the question is answered no, and the helper goes on.
        Answer("ERROR " + tarnwick::EscapeHelperField(error.what()) + "\n");
      }
    } else {
      Answer("ERROR unreadable request\n");
    }
  }
  return 0;
}
