// The record reader's faults, each naming the file, the record (nested ones by their path) and the field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/record_reader.h"

namespace {

using nlohmann::json;
using Tidewell::Content::DataError;
using Tidewell::Content::RecordReader;

// Returns the message of the first fault, or an empty string if the value reads cleanly. The
// reader is built inside the try because its constructor already throws for a value that is not an
// object.
std::string ErrorOf(const json& value, const std::function<void(RecordReader&)>& read) {
  try {
    RecordReader r("levels.json", "Beach", value);
    read(r);
    // Finish reports fields that nobody asked for. It runs after `read`, so a fault in a field
    // that was read is reported ahead of an unknown one.
    r.Finish();
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

// Each case owns its JSON and its reading steps, so the cases share no state and can be reordered
// freely.
struct Case {
  const char* name;
  json value;
  std::function<void(RecordReader&)> read;
  const char* expected;  // empty: reads cleanly
};

TEST(RecordReaderTest, EveryFaultNamesFileRecordAndField) {
  // A type fault names the JSON type found, so 1.5 read as an integer is called "a number" and not
  // a fraction. A range fault quotes the offending value and both bounds: -1 read with 0 and 100
  // gives "-1 is out of range 0 to 100".
  const Case cases[] = {
      {"clean", json{{"speed", 3}, {"title", "Beach"}},
       [](RecordReader& r) {
         // Both fields have to be read for this case to be clean, since Finish would reject the
         // one left over.
         r.Int("speed");
         r.String("title");
       },
       ""},
      {"missing", json::object(), [](RecordReader& r) { r.Int("speed"); },
       "levels.json: record \"Beach\", field \"speed\": is missing"},
      {"default fills a gap", json::object(), [](RecordReader& r) { EXPECT_EQ(r.Int("speed", 4), 4); }, ""},
      {"wrong type", json{{"speed", "fast"}}, [](RecordReader& r) { r.Int("speed"); },
       "levels.json: record \"Beach\", field \"speed\": must be an integer, not a string"},
      {"fraction for an integer", json{{"speed", 1.5}}, [](RecordReader& r) { r.Int("speed"); },
       "levels.json: record \"Beach\", field \"speed\": must be an integer, not a number"},
      {"below range", json{{"percent", -1}}, [](RecordReader& r) { r.Int("percent", {}, 0, 100); },
       "levels.json: record \"Beach\", field \"percent\": -1 is out of range 0 to 100"},
      {"unknown field", json{{"speed", 3}, {"sped", 3}}, [](RecordReader& r) { r.Int("speed"); },
       "levels.json: record \"Beach\", field \"sped\": is not a known field"},
      {"whole numbers in an integer range", json{{"cost", -1}},
       [](RecordReader& r) { r.Int("cost", {}, 0, INT32_MAX); },
       "levels.json: record \"Beach\", field \"cost\": -1 is out of range 0 to 2147483647"},
      {"empty list", json{{"kinds", json::array()}}, [](RecordReader& r) { r.IntList("kinds", 0, 6, false); },
       "levels.json: record \"Beach\", field \"kinds\": must not be empty"},
      {"kind outside", json{{"kinds", {1, 7}}}, [](RecordReader& r) { r.IntList("kinds", 0, 6, false); },
       "levels.json: record \"Beach\", field \"kinds\": holds 7, out of range 0 to 6"},
      {"empty string", json{{"title", ""}}, [](RecordReader& r) { r.String("title"); },
       "levels.json: record \"Beach\", field \"title\": must not be empty"},
      {"not a number", json{{"speed", true}}, [](RecordReader& r) { r.Float("speed"); },
       "levels.json: record \"Beach\", field \"speed\": must be a number, not a boolean"},
      {"not an object", json::array(), [](RecordReader&) {},
       "levels.json: record \"Beach\": must be an object, not a list"},
  };
  // The loop uses EXPECT, so one wrong message does not hide the cases after it, and the name
  // tells which case failed.
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf(c.value, c.read), c.expected) << c.name;
}

TEST(RecordReaderTest, NestedRecordsNameTheOuterRecordAndTheirPath) {
  // The list holds an object at index 0 and a plain string at index 1, so the same value serves
  // both the field faults and the "not an object" fault.
  const json value = {{"animations", {{{"name", "Walk"}, {"fps", 3}}, "Idle"}}};
  const Case cases[] = {
      {"missing", value,
       [](RecordReader& r) {
         // The nested reader takes the file and record names from its parent and puts its own path
         // before each field with a dot: "animations[0]" and "frameCount" become
         // "animations[0].frameCount".
         RecordReader nested(r, "animations[0]", r.Array("animations", false)[0]);
         nested.Int("frameCount");
       },
       "levels.json: record \"Beach\", field \"animations[0].frameCount\": is missing"},
      {"unknown", value,
       [](RecordReader& r) {
         RecordReader nested(r, "animations[0]", r.Array("animations", false)[0]);
         nested.String("name");
         // Only `name` has been read, so the nested Finish finds `fps` left over. It throws before
         // the outer reader's own Finish is reached.
         nested.Finish();
       },
       "levels.json: record \"Beach\", field \"animations[0].fps\": is not a known field"},
      {"not an object", value,
       [](RecordReader& r) { RecordReader nested(r, "animations[1]", r.Array("animations", false)[1]); },
       "levels.json: record \"Beach\", field \"animations[1]\": must be an object, not a string"},
      {"two levels deep", json{{"a", {{"b", {{"c", true}}}}}},
       [](RecordReader& r) {
         RecordReader a(r, "a", r.Object("a"));
         // The parent here is itself nested, so paths add up: "a", then "a.b", then "a.b.c" for
         // the field read below.
         RecordReader b(a, "b", a.Object("b"));
         b.Int("c");
       },
       "levels.json: record \"Beach\", field \"a.b.c\": must be an integer, not a boolean"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf(c.value, c.read), c.expected) << c.name;
}

TEST(RecordReaderTest, UnreadableFilesNameTheFile) {
  // This line proves that something is thrown. The try block after it checks only the text and
  // would pass silently if the call returned normally.
  EXPECT_THROW(Tidewell::Content::ReadJsonFile("/nonexistent/levels.json"), DataError);
  try {
    Tidewell::Content::ReadJsonFile("/nonexistent/levels.json");
  } catch (const DataError& e) {
    // The file fails before any record exists, so the message holds the path and the reason alone.
    EXPECT_EQ(std::string(e.what()), "/nonexistent/levels.json: cannot be opened");
  }
}

}  // namespace
