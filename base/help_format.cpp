/*
 * Lays out CLI11's help for a fixed page: option names and value names on the left, wrapped text
 * on the right. CLI11 calls the overrides while it builds the help text, and each one that returns
 * prose passes it through WrapText, at the full width for the description and footer and at what
 * the option column leaves for the rest.
 */
#include "base/help_format.h"

#include <sstream>

std::string WrapText(const std::string& text, std::size_t width) {
  std::string out;
  std::istringstream lines(text);
  std::string line;
  bool firstLine = true;
  while (std::getline(lines, line)) {
    if (!firstLine) out += '\n';
    firstLine = false;
    // The line's own indent is kept on each piece it is broken into.
    const std::size_t indent =
        line.find_first_not_of(' ') == std::string::npos ? 0 : line.find_first_not_of(' ');
    // Only leading spaces survive; runs of blanks between words become one space, and a line of
    // spaces alone becomes empty.
    std::string current = line.substr(0, indent);
    std::istringstream words(line.substr(indent));
    std::string word;
    bool empty = true;
    while (words >> word) {
      // With width 10, "  alpha beta" breaks: 7 + 1 + 4 is 12, so "beta" starts a new piece with
      // the same two spaces. The check on empty lets an overlong word stand alone without a blank
      // line before it.
      if (!empty && current.size() + 1 + word.size() > width) {
        out += current + '\n';
        current = std::string(indent, ' ');
        empty = true;
      }
      if (!empty) current += ' ';
      current += word;
      empty = false;
    }
    out += current;
  }
  return out;
}

std::string FittedHelp::make_option_opts(const CLI::Option* option) const {
  // A type size of 0 marks a flag, which takes no value to name.
  if (option->get_type_size() == 0) return {};
  std::string type = option->get_type_name();
  // (a check's own words follow the name after a colon)
  type = type.substr(0, type.find(':'));
  std::string opts = option->get_positional() || type.empty() ? std::string() : " " + type;
  if (option->get_expected_max() == CLI::detail::expected_max_vector_size) opts += " ...";
  return opts;
}

std::string FittedHelp::make_option_desc(const CLI::Option* option) const {
  std::string description = option->get_description();
  const std::string fallback = option->get_default_str();
  // A description that already mentions a default is left alone, so it is not stated twice.
  if (option->get_type_size() != 0 && !fallback.empty() && description.find("default") == std::string::npos)
    description += " (default " + fallback + ")";
  return WrapText(description, kWidth - kOptionColumn);
}

std::string FittedHelp::make_description(const CLI::App* app) const {
  const std::string description = app->get_description();
  return description.empty() ? std::string() : WrapText(description, kWidth) + "\n";
}

std::string FittedHelp::make_footer(const CLI::App* app) const {
  const std::string footer = app->get_footer();
  return footer.empty() ? std::string() : WrapText(footer, kWidth) + "\n";
}

std::string FittedHelp::make_subcommand(const CLI::App* command) const {
  std::stringstream out;
  CLI::detail::format_help(out, command->get_display_name(true),
                           WrapText(command->get_description(), kWidth - kOptionColumn), column_width_);
  return out.str();
}
