/*
 * Declares the command line of the print command by binding each option to a field of
 * PrintOptions. Parsing happens later and writes into those fields, so the options object must
 * outlive the parse. No validators are attached here: texts such as the fret window are stored for
 * a later check.
 */
#include "commands/print/print_options.h"

#include <CLI/CLI.hpp>

#include "base/library_options.h"
#include "commands/print/output_formats.h"
#include "music/model/instruments.h"
#include "music/model/positions.h"

void DeclarePrintOptions(CLI::App& app, PrintOptions& options) {
  // A name without dashes makes this a positional argument.
  app.add_option("NAME", options.name,
                 "The scale or arpeggio: its name, another name for it (Ionian, m7b5), or a prefix only it "
                 "has, either case");
  // default_str and type_name shape the help only. The value used when the option is absent is the
  // one the field already holds, so the two must be kept in step, here and below.
  app.add_option("-k,--key", options.key,
                 "The root: C C# Db D D# Eb E F F# Gb G G# Ab A A# Bb B E# Fb B# Cb (or with the sharp and "
                 "flat signs)")
      ->type_name("NOTE")
      ->default_str("C");
  app.add_flag("-a,--arpeggio", options.arpeggio, "NAME is an arpeggio (else scales first, then arpeggios)");
  app.add_option("-t,--tuning", options.tuning,
                 "A tuning of the library, or 4 to 8 notes lowest string first: \"E A D G B E\", DADGAD, "
                 "\"E2 A2 D3 G3 B3 E4\"")
      ->type_name("NAME|NOTES");
  // The choices come from the instrument list, so the help follows it.
  app.add_option("--instrument", options.instrument,
                 "An instrument's standard tuning: " + InstrumentChoices())
      ->type_name("NAME");
  app.add_option("--frets", options.frets, "The fret window, 0 <= A < B <= 24, no leading zeros")
      ->type_name("A-B")
      ->default_str("0-12");
  app.add_option("-l,--labels", options.labels, "What the markers show: names, intervals or dots")
      ->type_name("STYLE")
      ->default_str("names");
  app.add_flag("--left-handed", options.leftHanded, "The neck mirrored, nut on the right");
  app.add_option("--spelling", options.spelling, "key (spelled for the key), sharps or flats")
      ->type_name("RULE")
      ->default_str("key");
  // The names come from the table of formats, so a new row shows up here by itself. The note about
  // text being the default is plain wording and has to be changed by hand.
  app.add_option("-f,--format", options.format,
                 OutputFormatChoices() + " (text unless given; ansi is text in colour)")
      ->type_name("FORMAT");
  app.add_option("--color", options.color,
                 "Text in colour: auto (on a terminal, unless NO_COLOR is set or TERM=dumb), always or never")
      ->type_name("WHEN")
      ->default_str("auto");
  // No default_str is given, since the width used when the option is absent depends on where the
  // output goes, as the help says.
  app.add_option("--width", options.width,
                 "Columns the text may take (0: no limit); else the terminal's, or 80 off a terminal")
      ->type_name("COLUMNS");
  app.add_option("--paper", options.paper, "The paper of -f pdf and -f html: a4 or letter")
      ->type_name("SIZE")
      ->default_str("a4");
  app.add_option("-o,--output", options.output,
                 "Write to FILE instead of standard output (- is standard output)")
      ->type_name("FILE");
  app.add_flag("--all", options.all, "Every scale (with -a every arpeggio), in library order");
  app.add_option("--list", options.list,
                 "The names of scales, arpeggios or tunings, one a line (-f json: an array)")
      ->type_name("LIST");
  // The library and verbose options are declared by shared helpers, which keeps their names and
  // help out of this function.
  AddLibraryOptions(app, options.library, options.user);
  AddVerboseOption(app, options.verbose);
  // The two arguments are the separators of the list: a comma between names and "or" before the
  // last.
  app.add_option("--positions", options.positions,
                 "One diagram per position of the item (nps: notes per string): " +
                     PositionSystemChoices(", ", " or "))
      ->type_name("SYSTEM");
  // The link to --positions is told only in the help text; no needs() is declared, so the parser
  // itself accepts --position or --context alone.
  app.add_option("--position", options.position, "Only position N (with --positions)")->type_name("N");
  app.add_flag("--context", options.context, "With --positions, the item's other notes shown faint");
}
