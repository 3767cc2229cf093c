/*
 * Turns the fields of a JSON record into checked C++ values, and the first fault into a thrown
 * DataError, so callers never see a half-valid value. The getters reach their field through Find,
 * which also notes its name in `read_`; Finish compares the record's keys with those names, so it
 * has to run after the last getter. A reader keeps only a reference to its JSON value: the parsed
 * document must outlive it, and so must anyone holding what Array or Object returned.
 */
#include "content/record_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Tidewell::Content {

namespace {
// The order matters: is_number() is also true for integers, so they are tested first. From parsed
// JSON text only an object is left for the last line.
std::string TypeName(const nlohmann::json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a boolean";
  if (v.is_number_integer() || v.is_number_unsigned()) return "an integer";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "a list";
  return "an object";
}
// Stream formatting keeps bounds short in messages: 600 prints as "600", where std::to_string
// would give "600.000000".
std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
// A whole number of the file: one above the range of long long is kept unsigned by the JSON library and
// would read back wrapped round, so it is range-checked as it stands.
bool WholeInRange(const nlohmann::json& v, int min, int max, std::string& text) {
  if (v.is_number_unsigned()) {
    const auto n = v.get<unsigned long long>();
    text = std::to_string(n);
    // The max >= 0 test comes first because a negative max cast to unsigned would become a huge
    // bound. A negative min counts as 0 here: for -5 to 10, the value 3 is tested as 0 <= 3 <= 10.
    return max >= 0 && n >= static_cast<unsigned long long>(std::max(min, 0)) &&
           n <= static_cast<unsigned long long>(max);
  }
  const auto n = v.get<long long>();
  text = std::to_string(n);
  return n >= min && n <= max;
}
}  // namespace

RecordReader::RecordReader(std::string file, std::string record, const nlohmann::json& value)
    : file_(std::move(file)), record_(std::move(record)), value_(value) {
  if (!value_.is_object()) Fail("", "must be an object, not " + TypeName(value_));
}

void Fault(const std::string& file, const std::string& record, const std::string& field,
           const std::string& message) {
  std::string text = file + ": record \"" + record + "\"";
  if (!field.empty()) text += ", field \"" + field + "\"";
  throw DataError(text + ": " + message);
}

// Calls Fault itself because `path_` already ends in a dot: for entry "animations[1]" the fault
// must name "animations[1]", not "animations[1].". The nested reader starts with its own empty
// `read_`, so it needs its own Finish call.
RecordReader::RecordReader(const RecordReader& outer, const std::string& path, const nlohmann::json& value)
    : file_(outer.file_), record_(outer.record_), path_(outer.path_ + path + "."), value_(value) {
  if (!value_.is_object())
    Fault(file_, record_, outer.path_ + path, "must be an object, not " + TypeName(value_));
}

// An empty field stays empty even in a nested record, so such a message names the outer record
// alone and not a bare path.
void RecordReader::Fail(const std::string& field, const std::string& message) const {
  Fault(file_, record_, field.empty() ? field : path_ + field, message);
}

// Does not mark the field as read: after Has alone, Finish still refuses it.
bool RecordReader::Has(const char* field) const {
  return value_.contains(field);
}

const nlohmann::json* RecordReader::Find(const char* field) {
  read_.insert(field);
  auto it = value_.find(field);
  return it == value_.end() ? nullptr : &*it;
}

// The fallback is returned as given, without a range check. A field written as null counts as
// present and fails the type test, as does 5.0, which the JSON library holds as a floating-point
// number.
int RecordReader::Int(const char* field, std::optional<int> fallback, int min, int max) {
  const nlohmann::json* v = Find(field);
  if (!v) {
    if (fallback) return *fallback;
    Fail(field, "is missing");
  }
  if (!v->is_number_integer() && !v->is_number_unsigned())
    Fail(field, "must be an integer, not " + TypeName(*v));
  std::string text;
  if (!WholeInRange(*v, min, max, text))
    Fail(field, text + " is out of range " + std::to_string(min) + " to " + std::to_string(max));
  return v->get<int>();
}

float RecordReader::Float(const char* field, std::optional<float> fallback, float min, float max) {
  const nlohmann::json* v = Find(field);
  if (!v) {
    if (fallback) return *fallback;
    Fail(field, "is missing");
  }
  if (!v->is_number()) Fail(field, "must be a number, not " + TypeName(*v));
  const double n = v->get<double>();
  // The range is checked before the cast to float. A NaN makes both comparisons false, so only
  // isfinite stops it.
  if (!std::isfinite(n) || n < min || n > max)
    Fail(field, Num(n) + " is out of range " + Num(min) + " to " + Num(max));
  return static_cast<float>(n);
}

bool RecordReader::Bool(const char* field, std::optional<bool> fallback) {
  const nlohmann::json* v = Find(field);
  if (!v) {
    if (fallback) return *fallback;
    Fail(field, "is missing");
  }
  if (!v->is_boolean()) Fail(field, "must be true or false, not " + TypeName(*v));
  return v->get<bool>();
}

// `allowEmpty` governs the file's text, not the fallback: with an empty fallback a missing field
// gives "", while "" written in the file is still refused.
std::string RecordReader::String(const char* field, std::optional<std::string> fallback, bool allowEmpty) {
  const nlohmann::json* v = Find(field);
  if (!v) {
    if (fallback) return *fallback;
    Fail(field, "is missing");
  }
  if (!v->is_string()) Fail(field, "must be a string, not " + TypeName(*v));
  std::string s = v->get<std::string>();
  if (s.empty() && !allowEmpty) Fail(field, "must not be empty");
  return s;
}

const nlohmann::json& RecordReader::Array(const char* field, bool allowEmpty) {
  const nlohmann::json* v = Find(field);
  if (!v) Fail(field, "is missing");
  if (!v->is_array()) Fail(field, "must be a list, not " + TypeName(*v));
  if (v->empty() && !allowEmpty) Fail(field, "must not be empty");
  return *v;
}

const nlohmann::json& RecordReader::Object(const char* field) {
  const nlohmann::json* v = Find(field);
  if (!v) Fail(field, "is missing");
  if (!v->is_object()) Fail(field, "must be an object, not " + TypeName(*v));
  return *v;
}

std::vector<int> RecordReader::IntList(const char* field, int min, int max, bool allowEmpty) {
  std::vector<int> out;
  for (const auto& e : Array(field, allowEmpty)) {
    if (!e.is_number_integer() && !e.is_number_unsigned())
      Fail(field, "holds " + TypeName(e) + ", not an integer");
    std::string text;
    if (!WholeInRange(e, min, max, text))
      Fail(field, "holds " + text + ", out of range " + std::to_string(min) + " to " + std::to_string(max));
    out.push_back(e.get<int>());
  }
  return out;
}

std::vector<std::string> RecordReader::StringList(const char* field, bool allowEmpty,
                                                  std::optional<std::vector<std::string>> fallback) {
  // Array has no fallback and fails on a missing field, so absence is settled first. A field that
  // is present is checked in full even when a fallback was given.
  if (fallback && !Has(field)) {
    read_.insert(field);
    return *fallback;
  }
  std::vector<std::string> out;
  for (const auto& e : Array(field, allowEmpty)) {
    if (!e.is_string()) Fail(field, "holds " + TypeName(e) + ", not a string");
    out.push_back(e.get<std::string>());
  }
  return out;
}

std::vector<std::string> RecordReader::StringSet(const char* field, bool allowEmpty,
                                                 std::optional<std::vector<std::string>> fallback) {
  std::vector<std::string> out = StringList(field, allowEmpty, std::move(fallback));
  // Order still matters to some lists; a repeat never adds anything and usually hides a typo.
  std::set<std::string> seen;
  // The set only detects repeats; the returned list keeps the file's order. The fallback passes
  // through this check too.
  for (const std::string& s : out) {
    if (!seen.insert(s).second) Fail(field, "lists \"" + s + "\" more than once");
  }
  return out;
}

// Looks at this record's own keys only, not inside nested values. A misspelt optional field is
// caught here, where its getter would have quietly used the default.
void RecordReader::Finish() const {
  for (auto it = value_.begin(); it != value_.end(); ++it) {
    if (!read_.count(it.key())) Fail(it.key(), "is not a known field");
  }
}

nlohmann::json ReadJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path + ": cannot be opened");
  try {
    // An empty file, or text after the first JSON value, is also a parse error and ends up as the
    // DataError below.
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    // Not only syntax: a number too large for a double is the library's out_of_range.
    throw DataError(path + ": is not valid JSON (" + e.what() + ")");
  }
}

}  // namespace Tidewell::Content
