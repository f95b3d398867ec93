// The command line of quor-print.
#include "quor_print_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// A whole decimal number, all of the text.
bool ReadWhole(const std::string &text, long &value) {
  // strtol by itself would accept a sign or a leading space, and would read an empty text as 0, so
  // these are refused before it runs.
  if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return false;
  char *end = nullptr;
  // strtol reports a number too large for long through errno but does not clear it on success; an
  // old value left there would refuse a good number.
  errno = 0;
  value = strtol(text.c_str(), &end, 10);
  // The end check refuses trailing text: "2x" stops at the x.
  return errno == 0 && end && *end == '\0';
}

// Four margins in inches, "L,R,T,B", each a finite number of at least 0.
bool ReadMargins(const std::string &text, QuorPrintOptions &options) {
  double values[4];
  size_t at = 0;
  for (int i = 0; i < 4; i++) {
    const size_t comma = text.find(',', at);
    // The comma must be missing at the fourth number and present at the other three. "1,2,3" fails
    // at i == 2, where no comma follows, and "1,2,3,4,5" at i == 3, where one does.
    if ((comma == std::string::npos) != (i == 3)) return false;
    const std::string word = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    if (word.empty() || word[0] == ' ') return false;
    char *end = nullptr;
    values[i] = strtod(word.c_str(), &end);
    // strtod also reads "inf" and "nan", and gives infinity for a number too large, hence the test
    // for a finite value.
    if (!end || *end != '\0' || !std::isfinite(values[i]) || values[i] < 0) return false;
    at = comma + 1;
  }
  // Stored after all four have passed, so a refused list changes no margin.
  options.left = values[0];
  options.right = values[1];
  options.top = values[2];
  options.bottom = values[3];
  return true;
}

}  // namespace

// One pass over the words, so an option given twice keeps its last value. Whether there are too
// many or too few pictures is decided after the loop, since they may stand before or after the
// options.
bool QuorParsePrintOptions(const std::vector<std::string> &arguments, QuorPrintOptions &options,
                           std::string &error) {
  options = QuorPrintOptions();
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); i++) {
    const std::string &word = arguments[i];
    // An empty word and a lone "-" count as pictures. After "--" so does a word such as "-x.png".
    if (optionsEnded || word.empty() || word[0] != '-' || word == "-") {
      options.pictures.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // Help returns at once: the words after it are not checked, and no picture is needed. A bad
    // word before it still fails.
    if (word == "--help" || word == "-h") {
      options.action = QuorPrintOptions::Action::Help;
      return true;
    }
    if (word == "--list") {
      options.action = QuorPrintOptions::Action::List;
      continue;
    }
    if (word == "--landscape") {
      options.landscape = true;
      continue;
    }

    // The options with a value: its name and the value, joined or next.
    std::string name = word, value;
    // Kept apart from the value because "--title=" joins an empty one, which must not make the
    // parser take the next word instead.
    bool joined = false;
    // "-POffice" gives the value "Office"; a bare "-P" is left to take the next word.
    if (word.compare(0, 2, "-P") == 0 && word.size() > 2) {
      name = "-P";
      value = word.substr(2);
      joined = true;
    } else if (word.compare(0, 2, "--") == 0 && word.find('=') != std::string::npos) {
      // Split at the first '=', so "--title=a=b" gives the title "a=b".
      name = word.substr(0, word.find('='));
      value = word.substr(word.find('=') + 1);
      joined = true;
    }
    // Checked before a value is fetched, so a mistyped last option is reported as unknown and not
    // as lacking a value. "--landscape=1" ends here too.
    if (name != "-P" && name != "--copies" && name != "--margins" && name != "--title") {
      error = "unknown option '" + word + "'";
      return false;
    }
    if (!joined) {
      if (i + 1 >= arguments.size()) {
        error = "the option " + name + " needs a value";
        return false;
      }
      // The next word is the value whatever it looks like, even with a leading '-'. Advancing i
      // keeps the loop from reading it again.
      value = arguments[++i];
    }
    if (name == "-P") {
      // An empty name would otherwise pass for the default printer.
      if (value.empty()) {
        error = "the option -P needs a printer's name";
        return false;
      }
      options.printer = value;
    } else if (name == "--copies") {
      long copies = 0;
      // The range is checked while the number is still a long, so the narrowing to int below loses
      // nothing.
      if (!ReadWhole(value, copies) || copies < 1 || copies > kQuorPrintMaxCopies) {
        error = "--copies takes a whole number from 1 to " + std::to_string(kQuorPrintMaxCopies) + ", not '" +
                value + "'";
        return false;
      }
      options.copies = int(copies);
    } else if (name == "--margins") {
      if (!ReadMargins(value, options)) {
        error = "--margins takes four numbers of inches, left,right,top,bottom (such as 0.5,0.5,1,1), not '" +
                value + "'";
        return false;
      }
    } else {
      options.title = value;
    }
  }
  if (options.action == QuorPrintOptions::Action::List) {
    if (!options.pictures.empty()) {
      error = "--list prints no picture: give it alone";
      return false;
    }
    return true;
  }
  if (options.pictures.empty()) {
    error = "no picture to print (quor-print --help shows how)";
    return false;
  }
  return true;
}

// The copies limit and the default margins are written out in this text, so a change to
// kQuorPrintMaxCopies or to the defaults in QuorPrintOptions must be made here as well.
void QuorPrintUsage(FILE *out) {
  fputs(
      "usage: quor-print --list\n"
      "       quor-print [-P PRINTER] [--copies N] [--landscape] [--margins L,R,T,B] [--title TEXT] PICTURE...\n"
      "\n"
      "Prints the pictures (GIF, JPEG, PNG, BMP or ICO) as one job, one page each, every picture\n"
      "stretched over the page inside the margins.\n"
      "\n"
      "  --list             the printers, one a line, the default marked\n"
      "  -P PRINTER         print there instead of on the default printer\n"
      "  --copies N         copies of the job (1 to 999; default 1)\n"
      "  --landscape        the pictures lie across the paper\n"
      "  --margins L,R,T,B  margins in inches on the paper as it lies in portrait (default 0.5 each)\n"
      "  --title TEXT       the job's name (default: the first picture's file name)\n"
      "\n"
      "Exit status 0 when the scheduler accepted the job, 1 otherwise, with the reason on standard error.\n",
      out);
}
