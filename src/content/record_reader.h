#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tidewell::Content {

// A fault in authored data: the message names the file, the record and the field, so whoever edits
// the data can go straight to it. Loaders throw it internally and turn it into one error line.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws the DataError of one field of one record: "<file>: record "<name>", field "<field>": <message>".
// Checks that span several records use it directly; an empty field leaves the field out.
[[noreturn]] void Fault(const std::string& file, const std::string& record, const std::string& field,
                        const std::string& message);

// Reads one record (a JSON object) strictly: every field it asks for must be there with the right type
// and range unless a default is given, and Finish() refuses any field nobody asked for.
class RecordReader {
 public:
  RecordReader(std::string file, std::string record, const nlohmann::json& value);
  // A record nested in a field of another, such as one entry of a list: its faults name the outer
  // record, and the field as `path` followed by a dot and the nested field ("animations[1].loop").
  RecordReader(const RecordReader& outer, const std::string& path, const nlohmann::json& value);

  const std::string& File() const { return file_; }
  const std::string& Record() const { return record_; }

  bool Has(const char* field) const;
  int Int(const char* field, std::optional<int> fallback = std::nullopt, int min = INT32_MIN,
          int max = INT32_MAX);
  float Float(const char* field, std::optional<float> fallback = std::nullopt, float min = -1e30f,
              float max = 1e30f);
  bool Bool(const char* field, std::optional<bool> fallback = std::nullopt);
  std::string String(const char* field, std::optional<std::string> fallback = std::nullopt,
                     bool allowEmpty = false);
  std::vector<int> IntList(const char* field, int min, int max, bool allowEmpty);
  std::vector<std::string> StringList(const char* field, bool allowEmpty,
                                      std::optional<std::vector<std::string>> fallback = std::nullopt);
  // A list whose entries are a set: each may stand once.
  std::vector<std::string> StringSet(const char* field, bool allowEmpty,
                                     std::optional<std::vector<std::string>> fallback = std::nullopt);
  // The raw array of a field, for lists of nested records.
  const nlohmann::json& Array(const char* field, bool allowEmpty);
  const nlohmann::json& Object(const char* field);

  // Refuses the fields that were never read.
  void Finish() const;
  [[noreturn]] void Fail(const std::string& field, const std::string& message) const;

 private:
  const nlohmann::json* Find(const char* field);

  std::string file_;
  std::string record_;
  std::string path_;  // with its trailing dot; empty for a record of its own
  const nlohmann::json& value_;
  std::set<std::string> read_;
};

// Parses a data file; a missing file or bad JSON is a DataError naming the file.
nlohmann::json ReadJsonFile(const std::string& path);

}  // namespace Tidewell::Content
