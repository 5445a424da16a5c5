/*
 * Writes the report as one JSON object for scripts. Keys come out in the order they are assigned,
 * because ordered_json keeps insertion order. Values that do not apply are mostly written as null,
 * but the shape's keys and the voicings are left out altogether when they were not asked for.
 */
#include <nlohmann/json.hpp>

#include "commands/identify/identify_renderers.h"

namespace {

using Json = nlohmann::ordered_json;

Json NullOr(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

Json Texts(const std::vector<SpelledNote>& notes) {
  // Made an array explicitly, since a default Json value with nothing pushed would be written as
  // null instead of [].
  Json array = Json::array();
  for (const SpelledNote& note : notes) array.push_back(SpelledNoteText(note));
  return array;
}

}  // namespace

std::string RenderIdentifyJson(const IdentifyReport& report) {
  Json json;
  json["notes"] = report.notes;
  json["bass"] = NullOr(report.bass);
  json["interval"] = NullOr(report.interval);
  if (!report.shape.empty()) {
    json["frets"] = report.shape;
    json["tuning"] = report.tuning;
  }
  json["chords"] = Json::array();
  for (const ChordName& chord : report.chords) {
    Json entry;
    entry["name"] = chord.name;
    entry["root"] = SpelledNoteText(chord.root);
    // The chord's bass: the note after the slash, or the root in the bass.
    entry["bass"] = chord.bass    ? Json(SpelledNoteText(*chord.bass))
                    : report.bass ? Json(SpelledNoteText(chord.root))
                                  : Json(nullptr);
    entry["quality"] = chord.quality;
    entry["notes"] = Texts(chord.notes);
    entry["degrees"] = chord.degrees;
    entry["inversion"] = chord.inversion.empty() ? Json(nullptr) : Json(chord.inversion);
    entry["omitted"] = chord.omitted;
    entry["rootless"] = chord.rootless;
    json["chords"].push_back(entry);
  }
  json["items"] = Json::array();
  for (const ReportedItem& item : report.items) {
    Json entry;
    entry["name"] = item.name;
    entry["kind"] = item.kind;
    entry["key"] = item.key;
    entry["notes"] = item.notes;
    entry["extra"] = item.extra;
    json["items"].push_back(entry);
  }
  if (report.voiced) {
    Json voicings = Json::array();
    // A braced list whose elements are all pairs starting with a string becomes an object, so each
    // voicing is written with its two keys.
    for (const IdentifyReport::Voiced& v : report.voicings)
      voicings.push_back({{"frets", v.frets}, {"cost", v.cost}});
    json["voicings"] = {{"chord", report.voicedChord.empty() ? Json(nullptr) : Json(report.voicedChord)},
                        {"tuning", report.voicedTuning},
                        {"shapes", voicings}};
  }
  // By default dump throws on strings that are not UTF-8, so text put into the report has to be
  // converted beforehand, as BuildReport does with item names.
  return json.dump(2) + "\n";
}
