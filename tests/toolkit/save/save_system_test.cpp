/*
 * Saves and loads one entity's components through a real file in the data folder of a test world.
 * The fixtures put the managers, a fake saveable and the save system on one scene object; a test
 * changes fields, calls Save or Load, then looks at the fields, the log or the decoded file. The
 * file is a dictionary from entity id to that entity's captured state, so the tests check both the
 * entity's own entry and that the entries of others survive. Two derived fixtures start from a
 * damaged file and from a golden one.
 */
#include "toolkit/save/save_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "saveable_fakes.h"
#include "support/test_data.h"
#include "support/test_world.h"
#include "toolkit/managers/game_manager.h"
#include "toolkit/managers/level_list.h"
#include "toolkit/managers/level_manager.h"
#include "toolkit/music/music_manager.h"
#include "toolkit/save/atomic_file.h"
#include "toolkit/save/nrbf/dictionary.h"
#include "toolkit/save/nrbf/reader.h"
#include "toolkit/save/nrbf/writer.h"
#include "toolkit/score/score_manager.h"

namespace {

using namespace SaveableFakes;
using Veltro::SaveSystem::SaveableEntity;
using Veltro::SaveSystem::SaveSystem;

// The key of one entry in the golden file. The entity must carry this id before Load can find that
// entry.
constexpr const char* kGoldenId = "3f2a9c1e-0b7d-4e58-9a61-2c4d8e0f1b23";

std::string ReadFile(const std::filesystem::path& path) {
    return Veltro::SaveSystem::ReadWholeFile(path);
}

// Takes the bytes as they are, so a test can put down content that is no valid stream.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    Veltro::SaveSystem::WriteFileAtomically(path, std::as_bytes(std::span(bytes)));
}

void WriteRoot(const std::filesystem::path& path, const Nrbf::Value& root) {
    const std::vector<std::byte> bytes = Nrbf::WriteStream(root);
    Veltro::SaveSystem::WriteFileAtomically(path, bytes);
}

/// A record of a library this code knows nothing of: it must survive our saves as it was.
Nrbf::Value ForeignRecord() {
    using Nrbf::TypeInfo;
    // This one part goes under both "part" and "again" below, so the record refers to it twice.
    auto part = Nrbf::ClassObject::Make(
        "Other.Part", "Other, Version=2.0.0.0",
        {{"label", TypeInfo::String(), Nrbf::Value::String("kept")}}, false);
    return Nrbf::Value::Class(Nrbf::ClassObject::Make(
        "Other.Settings+Data", "Other, Version=2.0.0.0",
        {{"volume", TypeInfo::Primitive(Nrbf::PrimitiveType::Single), Nrbf::Value::Single(0.5f)},
         {"part", TypeInfo::Class("Other.Part", "Other, Version=2.0.0.0"),
          Nrbf::Value::Class(part)},
         {"again", TypeInfo::Class("Other.Part", "Other, Version=2.0.0.0"),
          Nrbf::Value::Class(part)}},
        true));
}

// Switches the object off and hands it back, which lets a member initialiser use it. Components
// added afterwards do not wake until the fixture's constructor activates the object.
Engine::SceneObject& Inactive(Engine::SceneObject& object) {
    object.SetActive(false);
    return object;
}

/// One scene object carrying the managers (the music manager saves without an audio source), a
/// stand-in for another saveable,
/// the entity "b" and its save system, woken once the editor fields are set.
class SaveSystemTest : public ::testing::Test {
protected:
    // Declared first because members are built in declaration order and the scene object below
    // comes from this world.
    TestSupport::TestWorld world;
    LevelList levels;
    Engine::SceneObject& object = Inactive(world.Create("Managers"));
    SaveableEntity& entity = object.AddComponent<SaveableEntity>();
    GameManager& game = object.AddComponent<GameManager>();
    // Starts at 7, the number that a load which restores nothing has to leave in place.
    FakeSaveable& fake = object.AddComponent<FakeSaveable>("Test.Fake", 7);
    MusicManager& music = object.AddComponent<MusicManager>();
    LevelManager& level = object.AddComponent<LevelManager>();
    Veltro::Score::ScoreManager& score = object.AddComponent<Veltro::Score::ScoreManager>();
    SaveSystem& saves = object.AddComponent<SaveSystem>();

    // The id, the level list and the entity reference are set while the object is still inactive.
    // Activating it comes last, so the components wake with these fields already filled in.
    SaveSystemTest() {
        entity.id = "b";
        level.gameLevels.list = &levels;
        saves.saveableEntity = Engine::Ref<SaveableEntity>(entity);
        object.SetActive(true);
    }

    std::filesystem::path SavePath() const { return world.DataFolder() / "save.sav"; }

    // Reads and decodes the file again on each call, so the checks see what is on disk at that
    // moment.
    Nrbf::DictionaryEntries FileEntries() const {
        return Nrbf::ReadDictionary(Nrbf::ReadStream(ReadFile(SavePath())));
    }

    // Searches the entries one by one. The result points into `entries` and is valid only while
    // they live; it is null when the key is missing.
    static const Nrbf::Value* Find(const Nrbf::DictionaryEntries& entries, const std::string& key) {
        for (const auto& [name, value] : entries) {
            if (name == key)
                return &value;
        }
        return nullptr;
    }
};

TEST_F(SaveSystemTest, TheSaveFileSitsDirectlyInTheDataFolder) {
    EXPECT_EQ(SaveSystem::SavePath(), world.DataFolder().string() + "/save.sav");
    EXPECT_EQ(SaveSystem::Instance.TryGet(), &saves);
    // Waking all the components with no save file present must not log anything.
    EXPECT_TRUE(world.log.Entries().empty());
}

TEST_F(SaveSystemTest, SavingWithNoFileWritesTheOneEntry) {
    game.vibration = false;
    saves.Save();

    const Nrbf::DictionaryEntries entries = FileEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "b");
    // Nothing has changed since Save, so a fresh capture must equal the state that was written.
    EXPECT_TRUE(Nrbf::Equivalent(entries[0].second, entity.CaptureState()));
}

// A missing file is an ordinary first start: onLoad is still raised once, but no component is
// restored, no file appears and nothing is logged.
TEST_F(SaveSystemTest, LoadingWithNoFileRestoresNothingAndCreatesNothing) {
    int loads = 0;
    Engine::Subscription token = saves.onLoad.AddListener([&] { ++loads; });
    saves.Load();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(fake.restores, 0);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_TRUE(world.log.Entries().empty());
}

TEST_F(SaveSystemTest, SavingOneEntityKeepsTheOthersExactly) {
    // Entry "a" holds a record of an unknown type, and "b" an old value that Save has to replace.
    // Save must carry "a" over without understanding what is in it.
    const Nrbf::Value otherState = Nrbf::MakeDictionary({{"Other.Settings", ForeignRecord()}});
    WriteRoot(SavePath(), Nrbf::MakeDictionary({{"a", otherState}, {"b", FakeRecord(1)}}));
    game.sounds = false;

    saves.Save();

    const Nrbf::DictionaryEntries entries = FileEntries();
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_NE(Find(entries, "a"), nullptr);
    EXPECT_TRUE(Nrbf::Equivalent(*Find(entries, "a"), otherState));
    ASSERT_NE(Find(entries, "b"), nullptr);
    EXPECT_TRUE(Nrbf::Equivalent(*Find(entries, "b"), entity.CaptureState()));
}

TEST_F(SaveSystemTest, SaveThenLoadGivesEveryComponentItsState) {
    game.sounds = false;
    fake.number = 42;
    saves.Save();
    // Both fields are moved away from their saved values, so the values seen after Load can only
    // have come from the file.
    game.sounds = true;
    fake.number = 0;

    saves.Load();

    EXPECT_FALSE(game.sounds);
    EXPECT_EQ(fake.number, 42);
}

TEST_F(SaveSystemTest, OnSaveIsRaisedBeforeTheFileIsRead) {
    // A listener that writes the file shows whether Save read it before or after raising.
    Engine::Subscription token = saves.onSave.AddListener([&] {
        WriteRoot(SavePath(), Nrbf::MakeDictionary({{"early", FakeRecord(5)}}));
    });
    saves.Save();
    // Had Save read before raising, it would have found no file and written "b" alone over the
    // listener's entry. The temporary entries live until the end of the statement, long enough for
    // the pointer to be compared with null.
    EXPECT_NE(Find(FileEntries(), "early"), nullptr);
    EXPECT_NE(Find(FileEntries(), "b"), nullptr);
}

TEST_F(SaveSystemTest, OnLoadIsRaisedBeforeAnythingIsRestored) {
    fake.number = 42;
    saves.Save();
    fake.number = 0;
    // -1 is neither the current 0 nor the saved 42, so it would show that the listener never ran.
    int seenDuringOnLoad = -1;
    Engine::Subscription token = saves.onLoad.AddListener([&] { seenDuringOnLoad = fake.number; });
    saves.Load();
    EXPECT_EQ(seenDuringOnLoad, 0);
    EXPECT_EQ(fake.number, 42);
}

TEST_F(SaveSystemTest, LoadingWithoutAnEntryForTheIdChangesNothingAndRaisesOnlyOnLoad) {
    WriteRoot(SavePath(), Nrbf::MakeDictionary({{"a", Nrbf::MakeDictionary({})}}));
    int loads = 0;
    int savesRaised = 0;
    Engine::Subscription onLoad = saves.onLoad.AddListener([&] { ++loads; });
    Engine::Subscription onSave = saves.onSave.AddListener([&] { ++savesRaised; });
    // Compared byte for byte later, which is stricter than comparing entries: Load must not even
    // encode the same content differently.
    const std::string before = ReadFile(SavePath());

    saves.Load();

    EXPECT_EQ(loads, 1);
    EXPECT_EQ(savesRaised, 0);
    EXPECT_EQ(fake.restores, 0);
    EXPECT_EQ(ReadFile(SavePath()), before);
}

// An empty id is not refused but used as a key like any other, so entities without an id land on
// the same entry.
TEST_F(SaveSystemTest, EntitiesWithoutAnIdShareTheEmptyEntry) {
    entity.id.clear();
    saves.Save();
    const Nrbf::DictionaryEntries entries = FileEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "");
}

TEST_F(SaveSystemTest, ASaveCutShortLeavesThePreviousFile) {
    saves.Save();
    const std::string before = ReadFile(SavePath());
    game.hasAds = false;
    {
        // Throws from inside the write, and Save lets the exception through to its caller. The
        // fault ends with this block, before the file is compared.
        Veltro::SaveSystem::ScopedWriteFault fault(
            [](std::size_t) { throw std::runtime_error("disk full"); });
        EXPECT_ANY_THROW(saves.Save());
    }
    EXPECT_EQ(ReadFile(SavePath()), before);
}

TEST_F(SaveSystemTest, ARefusedRecordEndsTheLoadQuietly) {
    // GameManager is given a record of the fake's type, which it refuses. It comes before the fake
    // both on the object and in the entry, and the load stops there: one error is logged, and the
    // fake keeps 7 instead of taking 9 although its own record is sound.
    WriteRoot(SavePath(), Nrbf::MakeDictionary({{"b", Nrbf::MakeDictionary({
                                                          {"GameManager", FakeRecord(1)},
                                                          {"Test.Fake", FakeRecord(9)},
                                                      })}}));
    EXPECT_NO_THROW(saves.Load());
    EXPECT_EQ(world.log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(game.sounds);
    EXPECT_EQ(fake.number, 7);
}

// One kind of broken save file: the name ends up in the test's name, the bytes become the file.
struct Damage {
    const char* name;
    std::string bytes;
};

// A valid stream whose root is a class record, so reading the stream can succeed and only the step
// to dictionary entries has to fail.
std::string NotADictionary() {
    const std::vector<std::byte> bytes = Nrbf::WriteStream(FakeRecord(3));
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Keeps the first half of a valid dictionary stream, so the data begins well and ends too soon.
std::string Truncated() {
    const std::vector<std::byte> bytes =
        Nrbf::WriteStream(Nrbf::MakeDictionary({{"a", Nrbf::MakeDictionary({})}}));
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size() / 2);
}

class DamagedSaveFileTest : public SaveSystemTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSaveFileTest, SaveKeepsACopyLogsOnceAndWritesAFreshFile) {
    WriteFile(SavePath(), GetParam().bytes);
    saves.Save();

    // The unreadable bytes are kept under a second name, unchanged, although the save file itself
    // is replaced.
    EXPECT_EQ(ReadFile(world.DataFolder() / "save.sav.damaged"), GetParam().bytes);
    EXPECT_EQ(world.log.Count(Engine::LogLevel::Error), 1u);
    const Nrbf::DictionaryEntries entries = FileEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "b");

    // The first save left a sound file, so the second finds nothing to report and the error count
    // stays at 1.
    saves.Save();
    EXPECT_EQ(world.log.Count(Engine::LogLevel::Error), 1u);
}

TEST_P(DamagedSaveFileTest, LoadRestoresNothingLogsAndReturns) {
    WriteFile(SavePath(), GetParam().bytes);
    fake.number = 5;
    EXPECT_NO_THROW(saves.Load());
    EXPECT_EQ(fake.number, 5);
    EXPECT_EQ(world.log.Count(Engine::LogLevel::Error), 1u);
    // Loading leaves the damaged bytes where they are; replacing them is left to a later save.
    EXPECT_EQ(ReadFile(SavePath()), GetParam().bytes);
}

// An empty file counts as damaged, unlike a missing one, which loads without an error. The last
// argument builds the test names, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSaveFileTest,
                         ::testing::Values(Damage{"Garbage", "not a save file at all"},
                                           Damage{"Empty", ""}, Damage{"Truncated", Truncated()},
                                           Damage{"RootOfAnotherKind", NotADictionary()}),
                         [](const auto& info) { return std::string(info.param.name); });

class GoldenSaveFileTest : public SaveSystemTest {
protected:
    std::filesystem::path golden = TestData::File("nrbf/save_sav.bin");

    // The base fixture is complete by now, so the data folder exists. Working on a copy keeps the
    // golden file unchanged by saves. copy_file throws if the target exists, so this also relies
    // on the base fixture not having saved anything.
    GoldenSaveFileTest() { std::filesystem::copy_file(golden, SavePath()); }
};

TEST_F(GoldenSaveFileTest, LoadRestoresEveryManagerFromTheGoldenFile) {
    // The entity woke with the id "b". Changing it here is enough, because Load looks up the id
    // the entity has when it is called.
    entity.id = kGoldenId;
    saves.Load();
    EXPECT_FALSE(game.sounds);
    EXPECT_TRUE(game.hasAds);
    EXPECT_FALSE(game.vibration);
    EXPECT_EQ(level.level, 5);
    EXPECT_EQ(level.prevLevel, 4);
    // 12345.5 has an exact binary form, so plain equality works. 0.3 has none, hence the tolerant
    // comparison for the volume.
    EXPECT_EQ(score.Score(), 12345.5);
    EXPECT_TRUE(music.mute);
    EXPECT_FLOAT_EQ(music.volume, 0.3f);
    EXPECT_TRUE(world.log.Entries().empty());
}

TEST_F(GoldenSaveFileTest, SavingAnotherEntityKeepsTheGoldenEntries) {
    const Nrbf::DictionaryEntries before = FileEntries();
    // The entity still has the id "b", so the file ends with three entries: the golden id, "a" and
    // "b".
    saves.Save();
    const Nrbf::DictionaryEntries after = FileEntries();
    ASSERT_EQ(after.size(), 3u);
    for (const char* id : {kGoldenId, "a"}) {
        ASSERT_NE(Find(after, id), nullptr) << id;
        EXPECT_TRUE(Nrbf::Equivalent(*Find(after, id), *Find(before, id))) << id;
    }
}

}  // namespace
