// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <fstream>

#include "JsonSchema.h"
#include "formats/LevelFiles.h"
#include "platform/GameFile.h"
#include "support/BrokenLevel.h"
#include "support/RunCommand.h"
#include "support/TestData.h"

namespace {

// Tests the JSON validator on small documents first, then uses it to hold the real output of info
// and check against the schema files. For the second part, MakeBrokenGame rewrites a copied game
// so that the runs also meet a faulty and an absent level, and ReadSchema supplies the schema for
// each command. ExpectCamelCaseKeys adds a check on key names at every depth. The commands pass
// through a shell, so Quote wraps the paths in single quotes.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// A file that cannot be read or parsed has already failed the test when this returns an empty
// object. An empty schema accepts any value, so those expectations are what keeps the problem from
// passing unseen.
QJsonObject ReadSchema(const char* command) {
    QFile file(QStringLiteral(QUORVIK_JSON_SCHEMAS "/%1.schema.json").arg(QLatin1String(command)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << command << ": " << error.errorString().toStdString();
    return doc.object();
}

// Joining the lines lets one search cover all violations, and comparing the text with "" prints
// them when a test fails.
std::string Lines(const std::vector<std::string>& errors) {
    std::string text;
    for (const std::string& e : errors)
        text += e + "\n";
    return text;
}

// Every key of `value`, at any depth, in camelCase.
void ExpectCamelCaseKeys(const QJsonValue& value, const std::string& path) {
    // Accepts levelCount but neither level_count nor Level. Being static, it is built once for the
    // whole recursion.
    static const QRegularExpression camel(QStringLiteral("^[a-z][a-zA-Z0-9]*$"));
    if (value.isArray())
        for (qsizetype i = 0; i < value.toArray().size(); ++i)
            ExpectCamelCaseKeys(value.toArray()[i], path + "/" + std::to_string(i));
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        EXPECT_TRUE(camel.match(it.key()).hasMatch()) << path << "/" << it.key().toStdString();
        ExpectCamelCaseKeys(it.value(), path + "/" + it.key().toStdString());
    }
}

// The validator finds each kind of fault the schemas rely on it to find.
TEST(JsonSchemaValidator, FindsEveryKindOfViolation) {
    const QJsonObject schema = QJsonDocument::fromJson(R"({
        "type": "object", "required": ["v", "items"], "additionalProperties": false,
        "properties": {
            "v": {"const": 1},
            "path": {"type": "string", "pattern": "^/"},
            "kind": {"enum": ["a", "b"]},
            "items": {"type": "array", "maxItems": 2, "items": {"$ref": "#/$defs/item"}}
        },
        "$defs": {"item": {"oneOf": [
            {"type": "object", "required": ["gone"], "properties": {"gone": {"const": true}}},
            {"type": "object", "required": ["n"], "properties": {"n": {"type": "integer", "minimum": 0}}}
        ]}}
    })")
                                   .object();
    // A slip in the raw string above would give an empty schema, under which nothing is a
    // violation.
    ASSERT_FALSE(schema.isEmpty());
    struct Case {
        const char* json;
        const char* finds;  // nullptr: conforms
    };
    // Neither oneOf option forbids further keys, so an item with both n and gone satisfies both
    // and is reported as 2 matches. An n of 1.5 or -1 satisfies neither and gives 0.
    const Case cases[] = {
        {R"({"v": 1, "items": [{"n": 3}, {"gone": true}], "path": "/x", "kind": "a"})", nullptr},
        {R"({"items": []})", "/: lacks the key \"v\""},
        {R"({"v": 2, "items": []})", "/v: is not 1"},
        {R"({"v": 1, "items": [], "extra": 0})", "/extra: is not a key the schema knows"},
        {R"({"v": 1, "items": {}})", "/items: is not of type \"array\""},
        {R"({"v": 1, "items": [{"n": 1.5}]})", "/items/0: matches 0 of the oneOf schemas"},
        {R"({"v": 1, "items": [{"n": -1}]})", "/items/0: matches 0"},
        {R"({"v": 1, "items": [{"n": 1, "gone": true}]})", "/items/0: matches 2 of the oneOf schemas"},
        {R"({"v": 1, "items": [{"n": 1}, {"n": 2}, {"n": 3}]})", "/items: has more than 2 items"},
        {R"({"v": 1, "items": [], "path": "relative"})", "/path: does not match ^/"},
        {R"({"v": 1, "items": [], "kind": "c"})", "/kind: is none of"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = ValidateJson(QJsonDocument::fromJson(c.json).object(), schema);
        if (!c.finds) {
            EXPECT_TRUE(errors.empty()) << c.json << "\n" << Lines(errors);
            // A null finds must not reach the search below, which needs a real string.
            continue;
        }
        // Looks for the expected text among all the lines, so further violations in the same
        // document do not fail the case.
        EXPECT_NE(Lines(errors).find(c.finds), std::string::npos) << c.json << "\n" << Lines(errors);
    }
    // The empty object meets the type rule, which leaves the unsupported keyword as the one thing
    // to report.
    const QJsonObject unsupported = QJsonDocument::fromJson(R"({"type": "object", "maxProperties": 1})").object();
    EXPECT_NE(Lines(ValidateJson(QJsonObject{}, unsupported)).find("unsupported keyword 'maxProperties'"),
              std::string::npos);
}

// A copy of the shareware whose level 0 breaks three rules and whose level 3 is absent.
void MakeBrokenGame(const fs::path& dir) {
    std::vector<std::uint8_t> maphead, gamemaps;
    ASSERT_TRUE(platform::ReadFileBytes(dir / "MAPHEAD.WL1", maphead));
    ASSERT_TRUE(platform::ReadFileBytes(dir / "GAMEMAPS.WL1", gamemaps));
    std::vector<StoredLevel> levels;
    // All ten levels are read into memory first, because both files are built anew and then
    // overwritten.
    for (int i = 0; i < 10; ++i)
        levels.push_back(ReadStoredLevel(maphead, gamemaps, i));
    BreakLevelZero(levels[0].Plane0, levels[0].Plane1);
    std::vector<std::uint8_t> head, maps;
    // The order matters: start both buffers, append the levels in slot order, then finish the
    // header for ten levels.
    StartLevelFiles(head, maps);
    for (const StoredLevel& level : levels)
        AppendStoredLevel(level, head, maps);
    FinishMaphead(head, 10);
    // The level offsets start at byte 2 with four bytes per slot, so slot 3 occupies bytes 14 to
    // 17. This comes after FinishMaphead so that the zeros are what gets written; the level's data
    // stays in the other buffer.
    std::fill(head.begin() + 2 + 4 * 3, head.begin() + 2 + 4 * 4, 0);  // no level in slot 3
    for (const auto& [name, bytes] : {std::pair{"MAPHEAD.WL1", &head}, std::pair{"GAMEMAPS.WL1", &maps}}) {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
}

// The real --json outputs, run with a relative game folder, conform to their schemas.
TEST(JsonSchemas, InfoAndCheckOutputsConform) {
    REQUIRE_SHAREWARE();
    TempDir shipped, broken;
    shipped.CopyFrom(SharewareDir());
    broken.CopyFrom(SharewareDir());
    MakeBrokenGame(broken.path());
    // A failed ASSERT inside MakeBrokenGame only leaves that function, so the test has to stop
    // itself here.
    if (HasFatalFailure())
        return;
    // The order is fixed: the loop below picks index 0 for info and 1 for check.
    const QJsonObject schemas[] = {ReadSchema("info"), ReadSchema("check")};
    struct Case {
        const TempDir* game;
        const char* command;  // "info" or "check"
        const char* options;
        int exitCode;
    };
    // The exit code of check follows what it examines: 1 for the whole broken game and for its
    // level 0, but 0 for the absent level 3. info exits with 0 on both games.
    const Case cases[] = {
        {&shipped, "info", "", 0},
        {&shipped, "check", "", 0},
        {&shipped, "check", " --level 9", 0},
        {&broken, "info", "", 0},
        {&broken, "check", "", 1},
        {&broken, "check", " --level 3", 0},
        {&broken, "check", " --level 0", 1},
    };
    for (const Case& c : cases) {
        const fs::path folder = c.game->path();
        const std::string what = std::string(c.command) + c.options + " on " + folder.filename().string();
        // From the folder's parent, with the folder as "./NAME/."
        const CommandRun run = RunCommand("cd " + Quote(folder.parent_path()) + " && '" QUORVIK_CLI "' " + c.command +
                                          " ./" + Quote(folder.filename()) + "/." + c.options + " --json");
        ASSERT_EQ(run.exitCode, c.exitCode) << what << "\n" << run.err;
        QJsonParseError error{};
        const QJsonObject out = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << what;
        // The command is compared as a std::string, since == on two char pointers would compare
        // addresses.
        const QJsonObject& schema = schemas[std::string(c.command) == "info" ? 0 : 1];
        EXPECT_EQ(Lines(ValidateJson(out, schema)), "") << what;
        ExpectCamelCaseKeys(out, what);
        EXPECT_EQ(out["schemaVersion"], QJsonValue(1)) << what;
        // The tool was given ./NAME/., so this holds only if it resolves the folder against the
        // working directory and drops the dots.
        EXPECT_EQ(out["directory"].toString().toStdString(), folder.string()) << what;
        // A missing absent key reads as false, so only slot 3 of the broken game has to carry it
        // as true. The level's own index is used because --level may shorten the list.
        for (const QJsonValue level : out["levels"].toArray())
            EXPECT_EQ(level["absent"].toBool(), c.game == &broken && level["index"].toInt() == 3)
                << what << " level " << level["index"].toInt();
    }
}

}  // namespace
