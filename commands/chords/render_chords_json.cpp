/*
 * Writes a chord sheet as JSON in one of two shapes: the chords of a key, each with at most one
 * voicing, or a list of voicings for one chord. Both build a voicing through BoxJson, so it looks
 * the same in either. The ordered JSON type keeps keys as inserted, so the order of the
 * assignments is the order in the output.
 */
#include <nlohmann/json.hpp>

#include "commands/chords/chords_renderers.h"

namespace {

using Json = nlohmann::ordered_json;

Json BoxJson(const ChordBox& box) {
  const Voicing& v = box.voicing;
  Json json;
  json["name"] = box.name;
  // Left out when empty, unlike the fields below that turn null.
  if (!box.label.empty()) json["label"] = box.label;
  json["rank"] = box.rank;
  json["frets"] = FretsText(v.frets);
  Json strings = Json::array();
  for (int s = 0; s < v.frets.count; ++s) {
    const auto at = static_cast<std::size_t>(s);
    Json string;
    // Null marks a muted string, which keeps 0 for an open one.
    string["fret"] = v.frets.frets[at] == MUTED_STRING ? Json(nullptr) : Json(v.frets.frets[at]);
    // Finger 0 stands for no finger and becomes null.
    string["finger"] = v.fingering.fingers[at] == 0 ? Json(nullptr) : Json(v.fingering.fingers[at]);
    string["note"] = box.notes[at].empty() ? Json(nullptr) : Json(box.notes[at]);
    string["interval"] = box.intervals[at].empty() ? Json(nullptr) : Json(box.intervals[at]);
    strings.push_back(string);
  }
  json["strings"] = strings;
  if (v.fingering.barre) {
    // Strings are counted from the lowest, 1 the lowest, as the frets are written.
    json["barre"] = {{"fret", v.fingering.barre->fret},
                     {"from", v.fingering.barre->lowString + 1},
                     {"to", v.fingering.barre->highString + 1}};
  } else {
    // Written as null so that a reader finds the key in every voicing.
    json["barre"] = nullptr;
  }
  const VoicingCost& c = v.cost;
  json["cost"] = {{"total", c.total},
                  {"fingers", c.fingers},
                  {"barre", c.barre},
                  {"stretch", c.stretch},
                  {"root_not_bass", c.rootNotBass},
                  {"muted_inside", c.mutedInside},
                  {"muted_below", c.mutedBelow},
                  {"muted_above", c.mutedAbove},
                  {"reach", c.reach},
                  {"distance", c.distance}};
  return json;
}

}  // namespace

std::string RenderChordsJson(const ChordSheet& sheet) {
  Json json;
  json["title"] = sheet.title;
  json["tuning"] = sheet.tuningName;
  json["strings"] = TuningNotesText(sheet.tuning);
  json["capo"] = sheet.capo;
  // A sheet with key rows returns inside this branch, so its output has no "voicings" or "more".
  if (!sheet.key.empty()) {
    json["key"] = sheet.keyName;
    json["chords"] = Json::array();
    for (const KeyRow& row : sheet.key) {
      Json entry;
      entry["degree"] = row.chord.degree;
      entry["numeral"] = row.chord.numeral;
      entry["symbol"] = row.chord.symbol;
      Json notes = Json::array();
      // Every note of a key's chord must have its typed spelling set, since it is read without a
      // test.
      for (const GivenNote& note : row.chord.notes) notes.push_back(SpelledNoteText(*note.typed));
      entry["notes"] = notes;
      entry["scales"] = row.scales;
      entry["voicing"] = row.box ? BoxJson(*row.box) : Json(nullptr);
      json["chords"].push_back(entry);
    }
    return json.dump(2) + "\n";
  }
  // Set up front so that a sheet with no boxes gives [] and not null.
  json["voicings"] = Json::array();
  for (const ChordBox& box : sheet.boxes) json["voicings"].push_back(BoxJson(box));
  json["more"] = sheet.more;
  return json.dump(2) + "\n";
}
