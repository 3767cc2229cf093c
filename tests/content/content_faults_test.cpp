// Loading faulty content: each fault refuses the data with one line naming the file, record and field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "content/load_content.h"
#include "game/progress/bonus_level.h"
#include "game/progress/snake_level.h"
#include "host/log.h"
#include "support/world.h"

namespace {

using nlohmann::json;
using Tidewell::Content::ContentData;
using Tidewell::Content::LoadGameContent;
using Files = std::map<std::string, json>;

// The smallest content that exercises every kind of link: a toxic item that waits for a level, a
// character unlocked by an item, a bonus level that waits for a snake level, a snake level that needs
// the toxic item, and one achievement of each kind.
Files SmallContent() {
  // The fault table below edits this content by position, as in f["levels.json"][2] for Dock, so
  // the order of records in a list is part of what the tests rely on. A record added here belongs
  // at the end of its list, and the counts checked after a clean load change with it.
  Files f;
  // These three kinds cover every TrashTypes list in the levels below. Taking out the sprite of
  // kind 6 therefore leaves Beach intact and makes Bay the first level without a picture. Dock
  // uses kind 6 as well, yet the fault expects Bay alone to be reported.
  f["trash_sprites.json"] = json::parse(R"([
    {"name": "0_apple", "kind": 0}, {"name": "1_paper", "kind": 1}, {"name": "6_battery", "kind": 6}])");
  // Walk comes first and Idle second because faults reach them as animations[0] and animations[1].
  // Both figures below share this set, so renaming Walk to Run breaks Rat and BigRat at once, and
  // the expected line names Rat, the earlier of the two.
  f["animation_sets.json"] = json::parse(R"([
    {"name": "Rat", "pattern": "{0}_{1}_{2}_{3}",
     "animations": [{"name": "Walk", "frameCount": 2}, {"name": "Idle", "frameCount": 1, "loop": false}]}])");
  // Toxic waits for Beach, a record of another file, so names have to be resolved across files.
  // Its Cost holds seven amounts, one per trash kind. RatFriend leaves Cost out, which lets a
  // clean load show what the default is.
  f["unlock_items.json"] = json::parse(R"([
    {"name": "Toxic", "RecycleTitle": "Toxic container", "Dependencies": ["Beach"], "Cost": [0, 5, 0, 0, 0, 0, 0]},
    {"name": "RatFriend", "RecycleTitle": "Big rat", "HiddenWhileDependencyIsLocked": true}])");
  // Rat has no UnlockedBy and no SpeedMultiplier, so both may be left out. BigRat carries the link
  // to an unlock item that two faults redirect, once to a name nobody has and once to a level.
  f["characters.json"] = json::parse(R"([
    {"name": "Rat", "animationSet": "Rat"},
    {"name": "BigRat", "UnlockedBy": "RatFriend", "SpeedMultiplier": 1.2, "animationSet": "Rat"}])");
  // Both playable levels name this group in characterType, and the group names both characters, so
  // a fault here still has a full chain of links around it.
  f["character_groups.json"] = json::parse(R"([{"name": "Heroes", "Characters": ["Rat", "BigRat"]}])");
  // The waits already form a chain: Dock needs Toxic, and Toxic needs Beach. One more link from
  // Beach back to Dock is enough for a cycle, which is how that fault comes to expect Toxic ->
  // Beach -> Dock -> Toxic. In the same way Bay waits for Beach, so making Beach wait for Bay
  // closes the shorter loop Beach -> Bay -> Beach.
  f["levels.json"] = json::parse(R"([
    {"name": "Beach", "kind": "snake", "AlwaysUnlocked": true, "music": "level_calm", "Title": "Beach: one",
     "SceneName": "Level_Beach", "TrashTypes": [0, 1], "characterType": "Heroes", "minStarTrash": [1, 2, 3],
     "layout": {"columns": 12, "rows": 14, "background": "sand", "heroStart": [6, 6],
                "obstacles": [{"column": 1, "row": 9, "columns": 2}, {"column": 9, "row": 1, "rows": 3, "sprite": "rock"}]}},
    {"name": "Bay", "kind": "bonus", "CompletionDependencies": ["Beach"], "music": "level_calm", "Title": "Bay",
     "SceneName": "Bonus_Bay", "TrashTypes": [0, 1, 6], "monsterManiaLocation": "the Bay"},
    {"name": "Dock", "kind": "snake", "Dependencies": ["Toxic"], "CompletionDependencies": ["Beach"],
     "Title": "Dock", "SceneName": "Level_Dock", "TrashTypes": [1, 6], "characterType": "Heroes",
     "minStarTrash": [5, 7, 9],
     "layout": {"columns": 20, "rows": 12, "background": "boards", "heroStart": [10, 6], "obstacles": []}}])");
  // A medal's place in this list is its trash kind, so the loop has to run from 0 to 6 in order.
  // Medal 2, for example, must count under "Trash[2].Total"; pointing it at "Trash[3].Total" is
  // one of the faults.
  json medals = json::array();
  for (int i = 0; i < 7; ++i) {
    const std::string n = std::to_string(i);
    // The claim key differs from medal to medal because the loader refuses a claim key used twice.
    // The inner {5} becomes a list of one threshold, not a plain number.
    medals.push_back({{"name", "Medal" + n},
                      {"title", "Medal " + n},
                      {"levels", {5}},
                      {"prefsKey", "Trash[" + n + "].Total"},
                      {"claimKey", "Medal" + n + ".Claimed"}});
  }
  // The extra braces make allStars a list holding one record, whereas totalTrash is a single
  // record. The field "levels" means two things here: level names under allStars, and totals to
  // reach under the other two.
  f["achievements.json"] = {
      {"allStars",
       {{{"name", "AllStars"},
         {"title", "All stars"},
         {"levels", {"Beach", "Dock"}},
         {"claimKey", "AllStars.Claimed"}}}},
      {"totalTrash",
       {{"name", "Total"}, {"title", "Total"}, {"levels", {10, 20}}, {"claimKey", "Total.Claimed"}}},
      {"byTrashType", medals}};
  return f;
}

// Every test gets a new fixture and so its own folder member, but one test may call Load many
// times, and all of those calls write into the same folder.
class ContentFaults : public ::testing::Test {
 protected:
  // Writes the files (a null one is left out) and loads them; the error lines the load logged.
  // `text` replaces a file with text that need not be JSON.
  std::vector<std::string> Load(const Files& files, ContentData& out, bool& loaded,
                                const std::map<std::string, std::string>& text = {}) {
    // Emptying the folder first matters when Load runs repeatedly. The missing-file fault passes
    // null for characters.json; without this step the copy written for the previous fault would
    // still be there, and the load would find it.
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    for (const auto& [name, value] : files) {
      // A null value has to be skipped rather than dumped, since dumping it would create a file
      // containing the word null. The stream is a temporary that closes at the end of the
      // statement, so the file is complete on disk before the load reads it.
      if (!value.is_null()) std::ofstream(folder.Path() / name) << value.dump(2);
    }
    // This runs after the JSON files are written, and opening a stream for output truncates the
    // file, so the raw text wins over the value of the same name.
    for (const auto& [name, value] : text)
      std::ofstream(folder.Path() / name) << value;
    // A log made for this call holds the lines of this load alone, which is what lets the callers
    // demand exactly one error.
    host::Log log;
    log.SetEcho(false);
    // The result goes out through a reference because the return value is taken by the log lines.
    // The callers preset it to the opposite of what they expect, so a value left over from before
    // cannot pass for a result.
    loaded = LoadGameContent(folder.Path(), out, log);
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
      // This check also runs for good content: a message of a lower level would fail here, and the
      // line it adds would fail the caller's count too.
      EXPECT_EQ(line.level, host::Log::Level::Error) << line.text;
      lines.push_back(line.text);
    }
    return lines;
  }

  // Its path is needed again after Load, because errors about a file that cannot be opened or
  // parsed give the full path, while errors about a record give just the file name.
  testing_support::TempFolder folder;
};

// This test is the baseline for the fault table. Each fault there is one change to this content,
// so its single error means something only while the unchanged content loads without a line.
TEST_F(ContentFaults, TheSmallContentLoadsAndLinksItsRecords) {
  ContentData data;
  bool loaded = false;
  EXPECT_TRUE(Load(SmallContent(), data, loaded).empty());
  // The fatal ASSERT form stops the test here, since the lines below index into lists that a
  // failed load need not have filled.
  ASSERT_TRUE(loaded);
  ASSERT_EQ(data.levels.size(), 3u);
  auto toxic = data.FindUnlockItem("Toxic");
  auto dock = data.levels[2];
  ASSERT_EQ(dock->Dependencies.size(), 1u);
  // Comparing shared pointers compares addresses, so this holds only if the link and the lookup
  // lead to the same object. A second record with equal fields would fail.
  EXPECT_EQ(dock->Dependencies[0], toxic) << "links are the records themselves";
  EXPECT_EQ(dock->CompletionDependencies[0], data.levels[0]);
  // Here Dependencies holds a level, while Dock's Dependencies hold an unlock item. The one field
  // takes either sort, which is why a level and an item may not share a name.
  EXPECT_EQ(toxic->Dependencies[0], data.levels[0]);
  // Beach and Bay both ask for "level_calm", and the pointers must be equal, so the clip is shared
  // between levels rather than made once for each of them.
  EXPECT_EQ(data.levels[0]->music, data.levels[1]->music) << "one clip per track name";
  // Dock names no track. That is no fault and leaves a null pointer, unlike an unknown name, which
  // refuses the content.
  EXPECT_EQ(dock->music, nullptr);

  // Fields left out keep the record's own defaults.
  auto* bay = dynamic_cast<Tidewell::Snake::BonusLevel*>(data.levels[1].get());
  // The list stores levels by their common type, so the cast checks that "kind": "bonus" really
  // produced a BonusLevel. A null here would make the next lines read through a null pointer,
  // hence ASSERT. The raw pointer owns nothing; data keeps the level alive.
  ASSERT_NE(bay, nullptr);
  EXPECT_EQ(bay->timeLimit, 60);
  EXPECT_EQ(bay->preSpawnedTrash, 30);
  EXPECT_TRUE(bay->ShowAds);
  auto* beach = dynamic_cast<Tidewell::Snake::SnakeLevel*>(data.levels[0].get());
  ASSERT_NE(beach, nullptr);
  // Beach gives no startMonsterCount, so 5 is the record's default. The fault that sets
  // maxMonsterCount to 0 has to reckon with it.
  EXPECT_EQ(beach->startMonsterCount, 5);
  EXPECT_EQ(beach->characterType, data.FindCharacterType("Heroes"));
  EXPECT_EQ(toxic->Cost, (std::vector<int>{0, 5, 0, 0, 0, 0, 0}));
  // A Cost left out becomes seven zeros, not an empty list, so code that indexes it by trash kind
  // finds an amount for every kind.
  EXPECT_EQ(data.FindUnlockItem("RatFriend")->Cost, std::vector<int>(7, 0));
  EXPECT_EQ(data.FindCharacter("BigRat")->UnlockedBy, data.FindUnlockItem("RatFriend"));

  // A frame for every animation, direction and frame number, named by the pattern.
  ASSERT_EQ(data.animationSets.size(), 1u);
  const auto& rat = *data.animationSets[0];
  // Walk has two frames and Idle one, which makes three, and each is drawn in eight directions: 3
  // x 8 = 24.
  EXPECT_EQ(rat.frames.size(), 3u * 8u);
  // The angle 90 selects Right, and 0.15 has already reached the second Walk frame, numbered 1
  // because frames count from 0. The name follows the pattern: set, animation, direction, frame
  // number.
  EXPECT_EQ(rat.GetFrame("Walk", 90, 0.15f), "Rat_Walk_Right_1");
  // The angle 180 selects Front. Idle has a single frame and does not loop, so even at 5 the frame
  // number stays 0.
  EXPECT_EQ(rat.GetFrame("Idle", 180, 5), "Rat_Idle_Front_0");
  EXPECT_FALSE(rat.animations[1].loop);

  // Each snake level's ground plan, by the level's name; a bonus level has none.
  ASSERT_EQ(data.layouts.size(), 2u);
  // The returned pointer is null for a level without a plan, as the check on Bay further down
  // shows, so it has to be tested before use.
  const Tidewell::Content::LevelLayout* plan = data.FindLayout("Beach");
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->Size(), (host::Vec2{12, 14}));
  EXPECT_EQ(plan->background, "sand");
  ASSERT_EQ(plan->obstacles.size(), 2u);
  EXPECT_EQ(plan->obstacles[0].columns, 2);
  // The first obstacle gives columns but no rows, and a side left out counts as one cell.
  EXPECT_EQ(plan->obstacles[0].rows, 1);
  EXPECT_EQ(plan->obstacles[0].sprite, "rock") << "the default picture";
  EXPECT_EQ(plan->obstacles[1].rows, 3);
  // The area is centred on the origin. For cell 6, 6 of a 12 x 14 area, x is 6 + 0.5 - 12 / 2 =
  // 0.5 and y is 6 + 0.5 - 14 / 2 = -0.5.
  EXPECT_EQ(plan->HeroStart(), (host::Vec2{0.5f, -0.5f})) << "cell centres count from the bottom-left cell";
  // The first obstacle starts at column 1 of row 9 and is two columns wide, so it covers columns 1
  // and 2. Column 3 is the first free cell, and the pair of checks pins the edge down from both
  // sides.
  EXPECT_TRUE(plan->Blocks(2, 9));
  EXPECT_FALSE(plan->Blocks(3, 9));
  // The second obstacle starts at row 1 and is three rows high, so it covers rows 1 to 3 of column
  // 9 and leaves row 4 free.
  EXPECT_TRUE(plan->Blocks(9, 3));
  EXPECT_FALSE(plan->Blocks(9, 4));
  // The centre of the whole block, not of its first cell: x is 9 + 1 / 2 - 6 = 3.5, and y is 1 + 3
  // / 2 - 7 = -4.5.
  EXPECT_EQ(plan->Centre(plan->obstacles[1]), (host::Vec2{3.5f, -4.5f}));
  EXPECT_EQ(data.FindLayout("Bay"), nullptr);
  EXPECT_TRUE(data.FindLayout("Dock")->obstacles.empty());

  EXPECT_EQ(data.achievements.allStars[0].levels[1], data.levels[2]);
  // These totals come from the JSON field "levels", which for the all-stars achievement holds
  // level names instead.
  EXPECT_EQ(data.achievements.totalTrash.thresholds, (std::vector<int>{10, 20}));
  EXPECT_EQ(data.achievements.byTrashType[3].prefsKey, "Trash[3].Total");
  // No medal above sets a format, so this is the default text.
  EXPECT_EQ(data.achievements.byTrashType[3].format, "{0} / {1}");
}

// A fault is one edit to otherwise good content, paired with the complete line it must produce.
// The wording is compared exactly, so rewording a loader message means changing its entry here.
struct Fault {
  const char* what;
  std::function<void(Files&)> change;
  const char* error;  // "{dir}" stands for the data folder
};

// Dock with no trash on its field; what monsters drop is then all there is to collect.
json& BareField(Files& f) {
  // The result is a reference into f, so the caller can go on editing Dock through it. It stays
  // usable as long as f lives and no record is added to or removed from the levels list.
  json& dock = f["levels.json"][2];
  dock["preSpawnedTrash"] = 0;
  dock["maxTrash"] = 0;
  return dock;
}
// Two faults share this text because trash from monsters can fail in two ways: monsters that drop
// nothing, or no monsters at all.
constexpr const char* kNothingToCollect =
    R"(levels.json: record "Dock", field "maxTrash": leaves nothing to collect: no trash on the field (preSpawnedTrash and maxTrash 0) and none dropped by monsters (monsterTrash or maxMonsterCount 0))";

TEST_F(ContentFaults, EachFaultRefusesTheContentWithOneLineNamingFileRecordAndField) {
  // The order of the entries has no effect on the results, since each one is applied to newly
  // built content. An entry must break one rule first and foremost: the test accepts exactly one
  // error line, even where the edit upsets other records too.
  const Fault faults[] = {
      {"unknown music track", [](Files& f) { f["levels.json"][0]["music"] = "jazz"; },
       R"(levels.json: record "Beach", field "music": "jazz" is not a music track: one of level_calm, level_busy, level_final, bonus_theme)"},
      {"unknown field", [](Files& f) { f["levels.json"][0]["Titel"] = "Beach"; },
       R"(levels.json: record "Beach", field "Titel": is not a known field)"},
      {"field of the other level kind", [](Files& f) { f["levels.json"][1]["heroSpeed"] = 1.0; },
       R"(levels.json: record "Bay", field "heroSpeed": is not a known field)"},
      {"missing field", [](Files& f) { f["levels.json"][0].erase("SceneName"); },
       R"(levels.json: record "Beach", field "SceneName": is missing)"},
      {"missing thresholds", [](Files& f) { f["levels.json"][2].erase("minStarTrash"); },
       R"(levels.json: record "Dock", field "minStarTrash": is missing)"},
      {"record without a name", [](Files& f) { f["levels.json"][2].erase("name"); },
       R"(levels.json: record "#3", field "name": is missing)"},
      {"wrong type", [](Files& f) { f["levels.json"][0]["maxTrash"] = "many"; },
       R"(levels.json: record "Beach", field "maxTrash": must be an integer, not a string)"},
      {"negative percentage", [](Files& f) { f["levels.json"][0]["preSpawnedTrash"] = -5; },
       R"(levels.json: record "Beach", field "preSpawnedTrash": -5 is out of range 0 to 100)"},
      {"hero that cannot move", [](Files& f) { f["levels.json"][0]["heroSpeed"] = 0; },
       R"(levels.json: record "Beach", field "heroSpeed": 0 is out of range 0.1 to 10)"},
      {"empty trash kinds", [](Files& f) { f["levels.json"][0]["TrashTypes"] = json::array(); },
       R"(levels.json: record "Beach", field "TrashTypes": must not be empty)"},
      {"kind beyond toxic",
       [](Files& f) {
         // Kind 0 is valid, so the error must pick out the offending element, 7, which lies just
         // past the highest kind.
         f["levels.json"][0]["TrashTypes"] = {0, 7};
       },
       R"(levels.json: record "Beach", field "TrashTypes": holds 7, out of range 0 to 6)"},
      {"negative kind", [](Files& f) { f["levels.json"][0]["TrashTypes"] = {-1}; },
       R"(levels.json: record "Beach", field "TrashTypes": holds -1, out of range 0 to 6)"},
      {"unknown level kind", [](Files& f) { f["levels.json"][0]["kind"] = "boss"; },
       R"(levels.json: record "Beach", field "kind": must be "snake" or "bonus", not "boss")"},
      {"two thresholds",
       [](Files& f) {
         // Two rising totals above 0 break no other rule, which leaves the count as the sole
         // fault.
         f["levels.json"][0]["minStarTrash"] = {1, 2};
       },
       R"(levels.json: record "Beach", field "minStarTrash": must hold 3 totals, for one, two and three stars, not 2)"},
      {"falling thresholds",
       [](Files& f) {
         // Neighbours are compared in turn: 10 to 30 passes, then 20 after 30 fails, and the
         // message quotes that pair.
         f["levels.json"][0]["minStarTrash"] = {10, 30, 20};
       },
       R"(levels.json: record "Beach", field "minStarTrash": must rise: 20 follows 30)"},
      {"two stars at one total",
       [](Files& f) {
         // Equal neighbours are refused as well as falling ones; a check for falling totals alone
         // would let 5, 5, 9 through.
         f["levels.json"][2]["minStarTrash"] = {5, 5, 9};
       },
       R"(levels.json: record "Dock", field "minStarTrash": must rise: 5 follows 5)"},
      {"stars for nothing",
       [](Files& f) {
         // Three zeros also fail to rise, yet the expected line speaks of the start. The first
         // total must therefore be checked against 0 before neighbours are compared.
         f["levels.json"][0]["minStarTrash"] = {0, 0, 0};
       },
       R"(levels.json: record "Beach", field "minStarTrash": must begin above 0: a star for a total of 0 is a star for nothing)"},
      {"nothing to collect", [](Files& f) { BareField(f)["monsterTrash"] = 0; }, kNothingToCollect},
      {"nothing to collect without monsters",
       [](Files& f) {
         json& dock = BareField(f);
         // The starting count has to go to 0 along with the maximum. Left at its default of 5 it
         // would exceed a maximum of 0, which is a different fault with a different message.
         dock["startMonsterCount"] = 0;
         dock["maxMonsterCount"] = 0;
       },
       kNothingToCollect},
      {"start stock above the maximum",
       [](Files& f) {
         // Both fields are set because the rule compares them with each other: 60 is a legal
         // percentage by itself and wrong only next to a maximum of 45.
         f["levels.json"][0]["preSpawnedTrash"] = 60;
         f["levels.json"][0]["maxTrash"] = 45;
       },
       R"(levels.json: record "Beach", field "preSpawnedTrash": 60 is above maxTrash 45)"},
      {"start monsters above the maximum",
       [](Files& f) {
         // Again both sides are given, so the case doesn't hang on the default maximum.
         f["levels.json"][0]["startMonsterCount"] = 9;
         f["levels.json"][0]["maxMonsterCount"] = 8;
       },
       R"(levels.json: record "Beach", field "startMonsterCount": 9 is above maxMonsterCount 8)"},
      {"two levels on one scene", [](Files& f) { f["levels.json"][2]["SceneName"] = "Level_Beach"; },
       R"(levels.json: record "Dock", field "SceneName": "Level_Beach" is already the scene of level "Beach")"},
      {"bonus level on a snake level's scene",
       [](Files& f) { f["levels.json"][1]["SceneName"] = "Level_Beach"; },
       R"(levels.json: record "Bay", field "SceneName": "Level_Beach" is already the scene of level "Beach")"},
      {"level on the menu's scene", [](Files& f) { f["levels.json"][0]["SceneName"] = "Main"; },
       R"(levels.json: record "Beach", field "SceneName": "Main" is the name of one of the game's own scenes)"},
      {"level on the shared snake scene", [](Files& f) { f["levels.json"][2]["SceneName"] = "SnakeLevel"; },
       R"(levels.json: record "Dock", field "SceneName": "SnakeLevel" is the name of one of the game's own scenes)"},
      {"count beyond any integer",
       [](Files& f) { f["levels.json"][0]["startMonsterCount"] = 18446744073709551615ull; },
       R"(levels.json: record "Beach", field "startMonsterCount": 18446744073709551615 is out of range 0 to 1000)"},
      {"kind beyond any integer",
       [](Files& f) {
         // This is the largest unsigned 64-bit number. Squeezed into a signed integer it would
         // typically turn into -1, so the message must quote the full value, which shows that the
         // range is checked before any narrowing.
         f["levels.json"][0]["TrashTypes"] = {0, 18446744073709551615ull};
       },
       R"(levels.json: record "Beach", field "TrashTypes": holds 18446744073709551615, out of range 0 to 6)"},
      {"dependency listed twice",
       [](Files& f) {
         // Both entries resolve to a real item, so the repetition is the one thing wrong.
         f["levels.json"][2]["Dependencies"] = {"Toxic", "Toxic"};
       },
       R"(levels.json: record "Dock", field "Dependencies": lists "Toxic" more than once)"},
      {"completion listed twice",
       [](Files& f) {
         // The two mentions of Beach are separated by Dock, so comparing neighbours would not be
         // enough to find the repetition.
         f["unlock_items.json"][1]["CompletionDependencies"] = {"Beach", "Dock", "Beach"};
       },
       R"(unlock_items.json: record "RatFriend", field "CompletionDependencies": lists "Beach" more than once)"},
      {"character listed twice in a group",
       [](Files& f) {
         f["character_groups.json"][0]["Characters"] = {"Rat", "BigRat", "Rat"};
       },
       R"(character_groups.json: record "Heroes", field "Characters": lists "Rat" more than once)"},
      {"all-stars level listed twice",
       [](Files& f) {
         // Without this rule a single level could be counted twice towards the achievement.
         f["achievements.json"]["allStars"][0]["levels"] = {"Beach", "Beach"};
       },
       R"(achievements.json: record "AllStars", field "levels": lists "Beach" more than once)"},
      {"pattern without the frame number",
       [](Files& f) { f["animation_sets.json"][0]["pattern"] = "{0}_{1}_{2}"; },
       R"(animation_sets.json: record "Rat", field "pattern": "{0}_{1}_{2}" names two frames "Rat_Walk_Back": each frame needs its own name ({0} set, {1} animation, {2} direction, {3} frame number))"},
      {"pattern without the set",
       [](Files& f) {
         // Mouse is a copy, not a reference, so renaming it leaves the Rat set as it was.
         json mouse = f["animation_sets.json"][0];
         mouse["name"] = "Mouse";
         // With the set name written out instead of {0}, Mouse produces "Rat_Walk_Back_0", which
         // the Rat set already has. Within Mouse the names are still distinct, so this case shows
         // that frame names must be unique across sets too.
         mouse["pattern"] = "Rat_{1}_{2}_{3}";
         f["animation_sets.json"].push_back(mouse);
       },
       R"(animation_sets.json: record "Mouse", field "pattern": "Rat_{1}_{2}_{3}" names two frames "Rat_Walk_Back_0", one of them of set "Rat": each frame needs its own name ({0} set, {1} animation, {2} direction, {3} frame number))"},
      {"monster set that cannot idle",
       [](Files& f) {
         // No character refers to this set, so the demand for Idle cannot come from a link to it.
         // It does have Walk, which leaves Idle as the one thing it lacks.
         f["animation_sets.json"].push_back(json::parse(R"(
           {"name": "Monster_Paper", "pattern": "{0}_{1}_{2}_{3}", "animations": [{"name": "Walk", "frameCount": 2}]})"));
       },
       R"(animation_sets.json: record "Monster_Paper", field "animations": has no "Idle" animation, which a monster's set needs)"},
      {"duplicate name in a file", [](Files& f) { f["levels.json"][2]["name"] = "Beach"; },
       R"(levels.json: record "Beach", field "name": is already the name of an earlier record)"},
      {"level named like an unlock item",
       [](Files& f) {
         // The item's name clashes with a level in another file. The line blames the level,
         // although the item was the record added.
         f["unlock_items.json"].push_back({{"name", "Bay"}, {"RecycleTitle", "Bay"}});
       },
       R"(levels.json: record "Bay", field "name": is already the name of a record in unlock_items.json)"},
      {"dependency that does not exist",
       [](Files& f) {
         // Toxic still resolves, so the lookup has to go on past a good first entry to find the
         // bad one.
         f["levels.json"][2]["Dependencies"] = {"Toxic", "Moon"};
       },
       R"(levels.json: record "Dock", field "Dependencies": "Moon" is not a level or an unlock item)"},
      {"completion of an unlock item",
       [](Files& f) { f["levels.json"][2]["CompletionDependencies"] = {"Toxic"}; },
       R"(levels.json: record "Dock", field "CompletionDependencies": "Toxic" is an unlock item, not a level)"},
      {"completion of nothing",
       [](Files& f) { f["unlock_items.json"][1]["CompletionDependencies"] = {"Moon"}; },
       R"(unlock_items.json: record "RatFriend", field "CompletionDependencies": "Moon" is not a level)"},
      {"cycle through levels and an item", [](Files& f) { f["levels.json"][0]["Dependencies"] = {"Dock"}; },
       R"(levels.json: record "Dock", field "Dependencies": "Toxic" closes a dependency cycle: Toxic -> Beach -> Dock -> Toxic)"},
      {"cycle through completions", [](Files& f) { f["levels.json"][0]["CompletionDependencies"] = {"Bay"}; },
       R"(levels.json: record "Bay", field "CompletionDependencies": "Beach" closes a dependency cycle: Beach -> Bay -> Beach)"},
      {"level waiting for itself",
       [](Files& f) { f["levels.json"][0]["CompletionDependencies"] = {"Beach"}; },
       R"(levels.json: record "Beach", field "CompletionDependencies": "Beach" closes a dependency cycle: Beach -> Beach)"},
      {"unknown character group", [](Files& f) { f["levels.json"][0]["characterType"] = "Villains"; },
       R"(levels.json: record "Beach", field "characterType": "Villains" is not a character group of character_groups.json)"},
      {"sprite of the wrong digit", [](Files& f) { f["trash_sprites.json"][1]["name"] = "2_paper"; },
       R"(trash_sprites.json: record "2_paper", field "name": must begin with 1, the digit of its kind Paper)"},
      {"sprite without a digit", [](Files& f) { f["trash_sprites.json"][0]["name"] = "apple"; },
       R"(trash_sprites.json: record "apple", field "name": must begin with 0, the digit of its kind Organic)"},
      {"sprite kind out of range", [](Files& f) { f["trash_sprites.json"][0]["kind"] = 9; },
       R"(trash_sprites.json: record "0_apple", field "kind": 9 is out of range 0 to 6)"},
      {"level kind without a sprite", [](Files& f) { f["trash_sprites.json"].erase(2); },
       R"(levels.json: record "Bay", field "TrashTypes": kind 6 (Toxic) has no trash sprite in trash_sprites.json)"},
      {"cost for eight kinds", [](Files& f) { f["unlock_items.json"][0]["Cost"] = {0, 0, 0, 0, 0, 0, 0, 1}; },
       R"(unlock_items.json: record "Toxic", field "Cost": must hold 7 amounts, one per trash kind, not 8)"},
      {"negative cost", [](Files& f) { f["unlock_items.json"][0]["Cost"] = {0, -1, 0, 0, 0, 0, 0}; },
       R"(unlock_items.json: record "Toxic", field "Cost": holds -1, out of range 0 to 2147483647)"},
      {"unlocker that does not exist", [](Files& f) { f["characters.json"][1]["UnlockedBy"] = "Nobody"; },
       R"(characters.json: record "BigRat", field "UnlockedBy": "Nobody" is not an unlock item of unlock_items.json)"},
      {"unlocker that is a level", [](Files& f) { f["characters.json"][1]["UnlockedBy"] = "Beach"; },
       R"(characters.json: record "BigRat", field "UnlockedBy": "Beach" is not an unlock item of unlock_items.json)"},
      {"unknown animation set", [](Files& f) { f["characters.json"][0]["animationSet"] = "Cat"; },
       R"(characters.json: record "Rat", field "animationSet": "Cat" is not an animation set of animation_sets.json)"},
      {"figure that cannot walk",
       [](Files& f) { f["animation_sets.json"][0]["animations"][0]["name"] = "Run"; },
       R"(characters.json: record "Rat", field "animationSet": "Rat" has no "Walk" animation)"},
      {"group of an unknown character",
       [](Files& f) {
         f["character_groups.json"][0]["Characters"] = {"Rat", "Cat"};
       },
       R"(character_groups.json: record "Heroes", field "Characters": "Cat" is not a character of characters.json)"},
      {"empty group", [](Files& f) { f["character_groups.json"][0]["Characters"] = json::array(); },
       R"(character_groups.json: record "Heroes", field "Characters": must not be empty)"},
      {"animation fault", [](Files& f) { f["animation_sets.json"][0]["animations"][1].erase("frameCount"); },
       R"(animation_sets.json: record "Rat", field "animations[1].frameCount": is missing)"},
      {"animation without frames",
       [](Files& f) { f["animation_sets.json"][0]["animations"][0]["frameCount"] = 0; },
       R"(animation_sets.json: record "Rat", field "animations[0].frameCount": 0 is out of range 1 to 1000)"},
      {"unknown animation field",
       [](Files& f) { f["animation_sets.json"][0]["animations"][0]["loops"] = true; },
       R"(animation_sets.json: record "Rat", field "animations[0].loops": is not a known field)"},
      {"animation that is not a record",
       [](Files& f) { f["animation_sets.json"][0]["animations"][1] = "Idle"; },
       R"(animation_sets.json: record "Rat", field "animations[1]": must be an object, not a string)"},
      {"animation named twice",
       [](Files& f) { f["animation_sets.json"][0]["animations"][1]["name"] = "Walk"; },
       R"(animation_sets.json: record "Rat", field "animations[1].name": "Walk" is already the name of an earlier animation)"},
      {"pattern with a stray placeholder",
       [](Files& f) { f["animation_sets.json"][0]["pattern"] = "{0}_{4}"; },
       R"(animation_sets.json: record "Rat", field "pattern": holds a placeholder other than {0} to {3}: "{0}_{4}")"},
      {"all-stars over a bonus level",
       [](Files& f) { f["achievements.json"]["allStars"][0]["levels"] = {"Bay"}; },
       R"(achievements.json: record "AllStars", field "levels": "Bay" is a bonus level, not a snake level)"},
      {"all-stars over nothing",
       [](Files& f) { f["achievements.json"]["allStars"][0]["levels"] = json::array(); },
       R"(achievements.json: record "AllStars", field "levels": must not be empty)"},
      {"all-stars over an unknown level",
       [](Files& f) { f["achievements.json"]["allStars"][0]["levels"] = {"Moon"}; },
       R"(achievements.json: record "AllStars", field "levels": "Moon" is not a level of levels.json)"},
      {"thresholds that do not rise",
       [](Files& f) {
         // The totals follow the same strict rule as a level's star totals: an equal neighbour
         // counts as not rising.
         f["achievements.json"]["totalTrash"]["levels"] = {10, 10};
       },
       R"(achievements.json: record "Total", field "levels": must rise: 10 follows 10)"},
      {"total that names a counter",
       [](Files& f) { f["achievements.json"]["totalTrash"]["prefsKey"] = "Trash[0].Total"; },
       R"(achievements.json: record "Total", field "prefsKey": is not a known field)"},
      {"medal counting another kind",
       [](Files& f) { f["achievements.json"]["byTrashType"][2]["prefsKey"] = "Trash[3].Total"; },
       R"(achievements.json: record "Medal2", field "prefsKey": must be "Trash[2].Total" or "Trash[2].Current", a counter of its kind Plastic)"},
      {"six medals", [](Files& f) { f["achievements.json"]["byTrashType"].erase(6); },
       R"(achievements.json: record "achievements", field "byTrashType": must hold 7 achievements, one per trash kind in kind order, not 6)"},
      {"claim key shared",
       [](Files& f) { f["achievements.json"]["byTrashType"][4]["claimKey"] = "Total.Claimed"; },
       R"(achievements.json: record "Medal4", field "claimKey": "Total.Claimed" is already the claim key of "Total")"},
      {"claim key over saved progress",
       [](Files& f) { f["achievements.json"]["allStars"][0]["claimKey"] = "Beach.Stars"; },
       R"(achievements.json: record "AllStars", field "claimKey": "Beach.Stars" is already a key of the saved progress)"},
      {"achievement named twice", [](Files& f) { f["achievements.json"]["totalTrash"]["name"] = "AllStars"; },
       R"(achievements.json: record "AllStars", field "name": is already the name of an earlier achievement)"},
      {"snake level without a layout", [](Files& f) { f["levels.json"][0].erase("layout"); },
       R"(levels.json: record "Beach", field "layout": is missing)"},
      {"layout on a bonus level",
       [](Files& f) { f["levels.json"][1]["layout"] = f["levels.json"][2]["layout"]; },
       R"(levels.json: record "Bay", field "layout": is not a known field)"},
      {"area too narrow for monster targets", [](Files& f) { f["levels.json"][2]["layout"]["columns"] = 10; },
       R"(levels.json: record "Dock", field "layout.columns": 10 is out of range 12 to 400)"},
      {"unknown layout field", [](Files& f) { f["levels.json"][2]["layout"]["walls"] = json::array(); },
       R"(levels.json: record "Dock", field "layout.walls": is not a known field)"},
      {"obstacle past the edge",
       [](Files& f) { f["levels.json"][0]["layout"]["obstacles"][0]["column"] = 11; },
       R"(levels.json: record "Beach", field "layout.obstacles[0].columns": 2 is out of range 1 to 1)"},
      {"obstacle outside the area",
       [](Files& f) { f["levels.json"][0]["layout"]["obstacles"][1]["row"] = 14; },
       R"(levels.json: record "Beach", field "layout.obstacles[1].row": 14 is out of range 0 to 13)"},
      {"hero next to an obstacle",
       [](Files& f) {
         // The first obstacle covers cells 1, 9 and 2, 9. Cell 3, 8 touches the second of them at
         // a corner, so diagonal neighbours count as next to an obstacle.
         f["levels.json"][0]["layout"]["heroStart"] = {3, 8};
       },
       R"(levels.json: record "Beach", field "layout.heroStart": cell 3, 8 is on or next to an obstacle)"},
      {"hero outside the area",
       [](Files& f) {
         // Dock has 20 columns, numbered 0 to 19, so column 20 is the first one outside.
         f["levels.json"][2]["layout"]["heroStart"] = {20, 3};
       },
       R"(levels.json: record "Dock", field "layout.heroStart": cell 20, 3 is outside the 20 x 12 area)"},
      {"hero on the edge",
       [](Files& f) {
         // Row 0 is inside the area but on its border. In a 20 x 12 area the hero may start in
         // columns 1 to 18 and rows 1 to 10.
         f["levels.json"][2]["layout"]["heroStart"] = {5, 0};
       },
       R"(levels.json: record "Dock", field "layout.heroStart": must be at least one cell inside the edge)"},
      {"hero start of three numbers",
       [](Files& f) {
         // The cell 5, 5 would be a fine start, so it is the number of values that is refused.
         f["levels.json"][2]["layout"]["heroStart"] = {5, 5, 5};
       },
       R"(levels.json: record "Dock", field "layout.heroStart": must hold a column and a row)"},
      {"toxic waste container renamed",
       [](Files& f) {
         // Renamed with the level that waits for it, so nothing but the game's own lookup misses it.
         f["unlock_items.json"][0]["name"] = "ToxicBin";
         f["levels.json"][2]["Dependencies"] = {"ToxicBin"};
       },
       R"(unlock_items.json: holds no record "Toxic": the game looks up the toxic waste container by that name)"},
      {"file that is not a list", [](Files& f) { f["levels.json"] = json::object(); },
       R"(levels.json: must be a list of records)"},
      {"missing file", [](Files& f) { f["characters.json"] = nullptr; },
       R"({dir}/characters.json: cannot be opened)"},
  };
  for (const Fault& fault : faults) {
    // The trace adds the fault's name to any failure until the end of this pass, which is how a
    // failing entry of the table is found.
    SCOPED_TRACE(fault.what);
    // Building the content anew keeps one fault's edit from leaking into the next.
    Files files = SmallContent();
    fault.change(files);
    ContentData data;
    // A marker the content files could not produce, since a sprite's name must begin with a digit.
    // If it survives, the refused load wrote nothing to this list.
    data.trashSprites = {"untouched"};
    bool loaded = true;
    const std::vector<std::string> errors = Load(files, data, loaded);
    std::string expected = fault.error;
    // The folder's path is known only at run time, so the table holds a placeholder. The 5 is the
    // length of "{dir}" and has to change with it.
    if (auto at = expected.find("{dir}"); at != std::string::npos)
      expected.replace(at, 5, folder.Path().string());
    EXPECT_FALSE(loaded);
    // This stops the whole test, not just this pass, so the entries after a fault with no line or
    // several lines are not run. Continuing would risk reading errors[0] from an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], expected);
    EXPECT_EQ(data.trashSprites, std::vector<std::string>{"untouched"})
        << "a refused load leaves the output alone";
  }
}

// The JSON library's own faults beyond syntax (a number no double holds) are content faults too.
TEST_F(ContentFaults, ANumberNoDoubleHoldsNamesTheFile) {
  // The case is built as text because a json value cannot carry it: 1e999 is too large for a
  // double, and the library writes an infinite number as null.
  const std::string levels = SmallContent()["levels.json"].dump();
  // The last ']' closes the outer list. Cutting there and adding one more record keeps the syntax
  // correct, so the oversized number is the first thing the parser can object to.
  const std::string huge = levels.substr(0, levels.rfind(']')) + R"(, {"heroSpeed": 1e999}])";
  // The number appears inside a record, as the whole document, and as a negative element of a
  // list, so the fault is caught wherever the parser meets it.
  const std::pair<std::string, std::string> cases[] = {
      {"levels.json", huge},
      {"achievements.json", "99e999"},
      {"trash_sprites.json", "[-1e999]"},
  };
  for (const auto& [file, text] : cases) {
    // The levels text is long, so the trace shows at most its last 30 characters, where the number
    // is. The size is compared first because subtracting 30 from the length of "99e999" would wrap
    // round to a huge unsigned offset.
    SCOPED_TRACE(file + ": " + text.substr(text.size() > 30 ? text.size() - 30 : 0));
    ContentData data;
    bool loaded = true;
    const std::vector<std::string> errors = Load(SmallContent(), data, loaded, {{file, text}});
    EXPECT_FALSE(loaded);
    ASSERT_EQ(errors.size(), 1u);
    // Just the start is compared exactly, as the words after the bracket come from the JSON
    // library.
    const std::string start = (folder.Path() / file).string() + ": is not valid JSON (";
    EXPECT_EQ(errors[0].substr(0, start.size()), start) << errors[0];
    // This separates the number fault from a plain syntax error, which begins with the same words.
    EXPECT_NE(errors[0].find("number overflow"), std::string::npos) << errors[0];
  }
}

TEST_F(ContentFaults, BrokenJsonNamesTheFile) {
  ContentData data;
  bool loaded = true;
  // The text breaks off after a comma, where another field should follow, so it fails as syntax
  // before any record can be looked at.
  const std::vector<std::string> errors =
      Load(SmallContent(), data, loaded, {{"unlock_items.json", R"([{"name": "Toxic",])"}});
  EXPECT_FALSE(loaded);
  ASSERT_EQ(errors.size(), 1u);
  const std::string start = (folder.Path() / "unlock_items.json").string() + ": is not valid JSON (";
  // The parser's own description after the bracket is left unchecked, so a change in the library's
  // wording does not break this test.
  EXPECT_EQ(errors[0].substr(0, start.size()), start);
}

}  // namespace
