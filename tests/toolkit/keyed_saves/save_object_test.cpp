/*
 * Saves small records under string keys in a temporary data folder, then checks what loads back,
 * what lies on disk and what is logged, also when opening, writing or decoding fails. Failures
 * come from scoped fault hooks, lifted when their block ends, or from something placed at the
 * save's path beforehand. Whether progress was kept is process-wide state, changed by saves and
 * read through static calls. The parameterised test depends on the order of load and save: what
 * the load met decides whether later saves may replace it.
 */
#include "toolkit/keyed_saves/save_object.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "engine/platform/log.h"
#include "support/temp_folder.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/save_files.h"

namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

// NrbfMembers pairs a stored name with the field it fills, and the type name turns up in the error
// when a stream is refused as this type.
struct LevelsRecord {
    std::int32_t level = 0;
    std::int32_t version = 0;
    static constexpr std::string_view kNrbfTypeName = "Game.LevelSettings+SaveData";
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Nrbf::Field("level", &LevelsRecord::level),
                               Nrbf::Field("version", &LevelsRecord::version));
    }
};

// Holds a string so that the encoded size follows the content, and so that its shape differs from
// LevelsRecord when one is read as the other.
struct NoteRecord {
    std::string text;
    static constexpr std::string_view kNrbfTypeName = "Munchfire.Tests+Note";
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Nrbf::Field("text", &NoteRecord::text));
    }
};

class SaveObjectTest : public ::testing::Test {
protected:
    ScopedDataFolder folder;
    Engine::LogCapture log;
};

TEST_F(SaveObjectTest, FreshInstallGetsAnEmptySavesFolderAndAFileBesideIt) {
    EXPECT_FALSE(SaveObject::SaveExists("Levels"));
    SaveObject::Save(LevelsRecord{3, 2}, "Levels");
    // The key is appended to "saves" without a separator, so "Levels" becomes the file
    // "savesLevels" and the folder, though created, stays empty.
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "saves"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "saves"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "savesLevels"));
    EXPECT_TRUE(SaveObject::SaveExists("Levels"));
    EXPECT_FALSE(SaveObject::SaveExists("GDPR"));

    const LevelsRecord loaded = SaveObject::Load<LevelsRecord>("Levels");
    EXPECT_EQ(loaded.level, 3);
    EXPECT_EQ(loaded.version, 2);
}

TEST_F(SaveObjectTest, MissingKeyGivesTheEmptyRecordAndLogsEachTime) {
    // Loads twice to show that the first miss leaves nothing behind that would silence the second
    // message.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const LevelsRecord loaded = SaveObject::Load<LevelsRecord>("Levels");
        EXPECT_EQ(loaded.level, 0);
        EXPECT_EQ(loaded.version, 0);
    }
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].message, "no save yet under \"Levels\": a new game starts");
    EXPECT_EQ(log.Entries()[1].message, "no save yet under \"Levels\": a new game starts");
    // A load does not create the folder; the first save does.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "saves"));
}

TEST_F(SaveObjectTest, SavingAgainLeavesOnlyTheSecondRecord) {
    // The second text is far shorter than the first, so writing over the old file without
    // truncating it would leave a tail. Decoding might not notice that, but the size comparison
    // does.
    SaveObject::Save(NoteRecord{std::string(500, 'x')}, "Note");
    SaveObject::Save(NoteRecord{"short"}, "Note");
    EXPECT_EQ(SaveObject::Load<NoteRecord>("Note").text, "short");
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "savesNote"),
              Nrbf::Encode(NoteRecord{"short"}).size());
}

TEST_F(SaveObjectTest, ARecordOfAnotherTypeIsRefused) {
    SaveObject::Save(NoteRecord{"hello"}, "Levels");
    try {
        SaveObject::Load<LevelsRecord>("Levels");
        // FAIL records the failure and returns, so the handler below cannot swallow it. A load
        // that treated the note as a missing key would return an empty record and end up here too.
        FAIL() << "a note was read as level progress";
    } catch (const Nrbf::FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("Game.LevelSettings+SaveData"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(log.Entries().empty()) << "a refused load logs nothing itself";
}

TEST_F(SaveObjectTest, AnInterruptedSaveKeepsThePreviousOne) {
    SaveObject::Save(LevelsRecord{4, 1}, "Levels");
    {
        // Throws from the write step whatever argument it gets, as a full disk would. The block
        // ends the fault before the load below, which must find level 4 and not 5.
        Veltro::SaveSystem::ScopedWriteFault fault([](std::size_t) {
            throw Veltro::SaveSystem::SaveFileError("no space left on device");
        });
        EXPECT_THROW(SaveObject::Save(LevelsRecord{5, 1}, "Levels"),
                     Veltro::SaveSystem::SaveFileError);
    }
    EXPECT_EQ(SaveObject::Load<LevelsRecord>("Levels").level, 4);
}

TEST_F(SaveObjectTest, AFolderThatCannotBeMadeIsAnError) {
    std::filesystem::remove_all(folder.Path());
    {
        // The inner block closes the stream, leaving a plain file at the path where a directory
        // has to be made.
        std::ofstream blocker(folder.Path().string());  // a file where the data folder should be
    }
    EXPECT_THROW(SaveObject::Save(LevelsRecord{}, "Levels"), Veltro::SaveSystem::SaveFileError);
    // Puts a real folder back, so that the fixture ends with the kind of path it started with.
    std::filesystem::remove(folder.Path());
    std::filesystem::create_directories(folder.Path());
}

// Reads in binary mode so that bytes compare exactly; a file that cannot be opened gives an empty
// string.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SaveObjectTest, AFailedSaveIsReportedUntilALaterOneLands) {
    using Veltro::SaveSystem::SaveFiles;
    SaveObject::Save(LevelsRecord{4, 1}, "Levels");
    EXPECT_TRUE(SaveFiles::ProgressKept());
    {
        Veltro::SaveSystem::ScopedWriteFault fault([](std::size_t) {
            throw Veltro::SaveSystem::SaveFileError("no space left on device");
        });
        EXPECT_THROW(SaveObject::Save(LevelsRecord{5, 1}, "Levels"),
                     Veltro::SaveSystem::SaveFileError);
    }
    EXPECT_FALSE(SaveFiles::ProgressKept());
    // The report names the file concerned, and a later successful save to that same file clears
    // it.
    EXPECT_NE(SaveFiles::LostProgress().find("savesLevels"), std::string::npos);
    SaveObject::Save(LevelsRecord{5, 1}, "Levels");
    EXPECT_TRUE(SaveFiles::ProgressKept());
}

// What is in the way of a save decides what happens to it: a file that cannot be read is left as
// it is for the whole run; one that reads but holds no usable record is kept aside first.
enum class InTheWay { UNREADABLE, FOLDER, GARBAGE, OTHER_RECORD, HUGE };

// `name` becomes the suffix of the test's name, so it must be unique and hold only letters, digits
// or underscores. `keptAside` is the outcome expected after a failed load and two saves.
struct InTheWayCase {
    const char* name;
    InTheWay what;
    bool keptAside;
};

class SaveObjectInTheWayTest : public SaveObjectTest,
                               public ::testing::WithParamInterface<InTheWayCase> {
protected:
    std::filesystem::path File() const { return folder.Path() / "savesLevels"; }
    void Place() {
        switch (GetParam().what) {
            // Both cases put the same bytes on disk; what makes one unreadable is the open fault
            // in the test body.
            case InTheWay::UNREADABLE:
            case InTheWay::GARBAGE:
                std::ofstream(File(), std::ios::binary) << "not a stream at all";
                break;
            case InTheWay::FOLDER:
                std::filesystem::create_directory(File());
                break;
            case InTheWay::OTHER_RECORD:
                // Goes through a real save, so the file is a well-formed stream that merely holds
                // the wrong type.
                SaveObject::Save(NoteRecord{"hello"}, "Levels");
                break;
            case InTheWay::HUGE: {
                std::ofstream(File(), std::ios::binary) << "x";
            }
                // Stretches the one-byte file to 200 * 1,048,576 = 209,715,200 bytes. The stream
                // above closed at the end of its statement, so nothing is still buffered when the
                // size changes.
                std::filesystem::resize_file(File(), 200u << 20);
                break;
        }
    }
};

TEST_P(SaveObjectInTheWayTest, IsNeverReplacedWithoutACopy) {
    using Veltro::SaveSystem::SaveFiles;
    const InTheWayCase& c = GetParam();
    Place();
    const bool folderInTheWay = c.what == InTheWay::FOLDER;
    const bool huge = c.what == InTheWay::HUGE;
    // A folder has no bytes to read and the huge file is compared by size, so neither is read into
    // memory here.
    const std::string before = folderInTheWay || huge ? "" : FileBytes(File());
    {
        // As an ordinary user meets a file of mode 000; root would read it.
        Veltro::SaveSystem::ScopedOpenFault denied([&](const std::filesystem::path& path) {
            // An error number refuses the open and 0 lets it through. The fault covers the load
            // alone, so the later saves must leave the file untouched because of what that load
            // met.
            return c.what == InTheWay::UNREADABLE && path == File() ? EACCES : 0;
        });
        EXPECT_ANY_THROW(SaveObject::TryLoad<LevelsRecord>("Levels"));
    }
    SaveObject::Save(LevelsRecord{2, 1}, "Levels");
    // The second save shows that the decision lasts: an obstacle left in place is still there, and
    // one moved aside is not moved or reported again.
    SaveObject::Save(LevelsRecord{3, 1}, "Levels");

    const std::filesystem::path aside = File().string() + ".damaged";
    if (c.keptAside) {
        if (huge) {
            EXPECT_EQ(std::filesystem::file_size(aside), 200u << 20);
        } else {
            EXPECT_EQ(FileBytes(aside), before);
        }
        // Level 3 proves that the second save landed as well as the first.
        EXPECT_EQ(SaveObject::Load<LevelsRecord>("Levels").level, 3);
        EXPECT_TRUE(SaveFiles::ProgressKept());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "kept aside once, said once";
    } else {
        EXPECT_FALSE(std::filesystem::exists(aside));
        // One check for both cases: the folder must still be a folder, and the unreadable file
        // must not have turned into one.
        EXPECT_EQ(std::filesystem::is_directory(File()), folderInTheWay);
        if (!folderInTheWay) {
            EXPECT_EQ(FileBytes(File()), before);
        }
        // Neither save threw, so this flag is how a caller learns that the progress was not
        // written.
        EXPECT_FALSE(SaveFiles::ProgressKept());
        EXPECT_TRUE(log.Entries().empty()) << "the load's caller says it, once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveObjectInTheWayTest,
    ::testing::Values(InTheWayCase{"Unreadable", InTheWay::UNREADABLE, false},
                      InTheWayCase{"AFolder", InTheWay::FOLDER, false},
                      InTheWayCase{"Garbage", InTheWay::GARBAGE, true},
                      InTheWayCase{"AnotherRecord", InTheWay::OTHER_RECORD, true},
                      InTheWayCase{"TwoHundredMegabytes", InTheWay::HUGE, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveObjectTest, WithWritesOffNothingIsWrittenAndTheLossIsReported) {
    using Veltro::SaveSystem::SaveFiles;
    SaveFiles::DisableWrites("the data folder is read-only");
    // With writes off Save returns normally and does not even create the folder; the reason given
    // above comes back unchanged as the loss report.
    SaveObject::Save(LevelsRecord{2, 1}, "Levels");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "saves"));
    EXPECT_FALSE(SaveObject::SaveExists("Levels"));
    EXPECT_EQ(SaveFiles::LostProgress(), "the data folder is read-only");
}

}  // namespace
