#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>

// --help as every command prints it: lines that fit 80 columns, and only
// the words a user wrote. CLI11's own help runs its internals into the
// option column ("N:INT in [0 - 2147483647]=10", "Excludes: --no-config"):
// here the column holds the option's names and the value's name alone, a
// default goes into the description ("(default 10)"), and descriptions,
// the first line and the footer are wrapped.
class FittedHelp : public CLI::Formatter {
 public:
  static constexpr std::size_t kWidth = 80;
  static constexpr std::size_t kOptionColumn = 30;

  FittedHelp() { column_width(kOptionColumn); }

  std::string make_option_opts(const CLI::Option* option) const override;
  std::string make_option_desc(const CLI::Option* option) const override;
  std::string make_description(const CLI::App* app) const override;
  std::string make_footer(const CLI::App* app) const override;
  std::string make_subcommand(const CLI::App* command) const override;
};

// TEXT with its lines broken at spaces so that none is longer than WIDTH
// (a word longer than that stands alone); its own line breaks are kept.
std::string WrapText(const std::string& text, std::size_t width);
